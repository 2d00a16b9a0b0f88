#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "core/config/GameConfig.h"
#include "core/config/SkinsDataConfig.h"
#include "core/config/SoundTable.h"
#include "core/save/SaveDataManager.h"
#include "engine/audio/Haptics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/tween/Tweens.h"
#include "flow/levels/LevelManager.h"
#include "audio/AudioManager.h"
#include "gameplay/projectiles/ProjectileServices.h"
#include "gameplay/slicing/MeshSlicing.h"
#include "gameplay/slicing/Slicable.h"
#include "gameplay/sword/SwordCollisionHandler.h"
#include "gameplay/sword/SwordServices.h"
#include "tests/support/EngineReset.h"

namespace SlicingTests {

using Game::Players::SwordCollisionHandler;
using Game::Slicing::Slicable;

// Every sound asked for, by id, whether the table knows it or not
class RecordingAudioManager : public Game::Managers::AudioManager {
public:
    void PlaySound(std::string_view soundId) override { sounds.emplace_back(soundId); }
    std::vector<std::string> sounds;
};

// The engine reset around each case, a 1/60 s virtual-clock frame loop with physics, the
// game's physics layers, a level manager that debris goes under, the game configuration and
// save data through the sword's services, an audio manager that records, and a blade with the
// collision handler on the "Sword" layer. A few frames run first, so the unscaled clock is
// past the cut sound's first throttle window
class SlicingTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        TestSupport::ResetEngineState();
        Engine::Tweens::Reset();
        Engine::Layers::Reset();
        Engine::Physics::Reset();
        Engine::Haptics::ResetCounts();
        Game::Levels::LevelManager::ResetForTests();
        Game::Players::SwordLinks::ResetForTests();
        Game::Projectiles::ProjectileLinks::ResetForTests();
        Slicable::ResetForTests();
        for (auto [index, name] : {std::pair{8, "Player"}, {9, "Enemy"}, {11, "Sword"}, {12, "Protector"},
                                   {13, "Projectile_Player"}, {14, "Projectile_Enemy"}, {15, "Projectile_Reflected"},
                                   {16, "SlicedPart"}})
            Engine::Layers::SetName(index, name);
        loop = std::make_unique<Engine::FrameLoop>();
        Engine::Physics::AttachToFrameLoop(*loop);
        // Debris pushes are checked against plain impulse / mass, so nothing else pulls
        Engine::Physics::SetGravity(glm::vec3(0.0f));

        gameConfig.m_weaponDataArray.resize(3);
        gameConfig.m_slicableDestroyDelay = 2.0f;
        skins.Init();
        save = std::make_unique<Game::Managers::SaveDataManager>(gameConfig, skins);
        Game::Players::SwordServices services;
        services.gameConfig = [this] { return &gameConfig; };
        services.saveDataManager = [this] { return save.get(); };
        Game::Players::SwordLinks::Configure(std::move(services));

        Game::Projectiles::ProjectileServices projectileServices;
        projectileServices.gameConfig = [this] { return &gameConfig; };
        projectileServices.playSound = [this](std::string_view id) { sounds().emplace_back(id); };
        projectileServices.playProtectorVibration = [] {};
        Game::Projectiles::ProjectileLinks::Configure(std::move(projectileServices));

        Game::Levels::LevelManagerServices levelServices;
        levelServices.gdprInitialized = [] { return true; };
        levelServices.gameConfig = [this] { return &gameConfig; };
        levelServices.saveDataManager = [this] { return save.get(); };
        levelServices.commonLevelConfig = [] { return nullptr; };
        Game::Levels::LevelManager::Configure(std::move(levelServices));
        level = Engine::GameObject::Create("Level")->AddComponent<Game::Levels::LevelManager>();

        {
            Engine::World::ConstructionScope scope;
            audio = Engine::GameObject::Create("Audio")->AddComponent<RecordingAudioManager>();
            audio->SetSoundTable(std::make_shared<Data::Configs::SoundTable>());
        }

        Engine::GameObject* blade = Engine::GameObject::Create("Blade");
        blade->SetLayer(Engine::Layers::NameToLayer("Sword"));
        handler = blade->AddComponent<SwordCollisionHandler>();
        handler->OnSliceObject.Add([this](Slicable* slicable) { sliceAttempts.push_back(slicable); });
        Frames(12);
    }

    void TearDown() override {
        TestSupport::ResetEngineState();
        Engine::Tweens::Reset();
        Engine::Physics::Reset();
        Engine::Layers::Reset();
        Game::Levels::LevelManager::ResetForTests();
        Game::Players::SwordLinks::ResetForTests();
        Game::Projectiles::ProjectileLinks::ResetForTests();
        Slicable::ResetForTests();
        loop.reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop->RunFrame();
    }
    void Frame() { loop->RunFrame(); }
    // Frames until at least `seconds` of unscaled time have passed
    void Wait(float seconds) { Frames(int(seconds / kFrame) + 1); }

    std::vector<std::string>& sounds() { return audio->sounds; }
    int CutSounds() const {
        int count = 0;
        for (const std::string& id : audio->sounds) count += id == "slice_object_0" ? 1 : 0;
        return count;
    }

    // A closed box drawn by a mesh renderer with its own material, at `position`
    Engine::GameObject* MakeProp(const std::string& name, const glm::vec3& position = glm::vec3(0.0f, 1.0f, 2.0f),
                                 std::shared_ptr<Engine::Mesh> mesh = Engine::Meshes::Box(glm::vec3(0.6f))) {
        Engine::GameObject* prop = Engine::GameObject::Create(name);
        prop->GetTransform()->SetPosition(position);
        prop->AddComponent<Engine::MeshFilter>()->SetMesh(std::move(mesh));
        prop->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(surface);
        return prop;
    }
    Engine::GameObject* MakeSlicableProp(const std::string& name,
                                         const glm::vec3& position = glm::vec3(0.0f, 1.0f, 2.0f)) {
        Engine::GameObject* prop = MakeProp(name, position);
        prop->AddComponent<Slicable>();
        return prop;
    }

    // A cut through the prop's middle, across the blade held upright (a horizontal plane)
    void Cut(Engine::GameObject* prop, const glm::vec3& swing = glm::vec3(0.0f), float forceScale = 10.0f) {
        const glm::vec3 middle = prop->GetTransform()->Position();
        handler->SliceObject(prop, forceScale, glm::vec3(0.0f, 1.0f, 0.0f), middle, glm::vec3(0.0f, 0.0f, -1.0f),
                             swing);
    }

    // The debris under the level, in the order it was made (lower piece first)
    std::vector<Engine::GameObject*> Debris() const {
        std::vector<Engine::GameObject*> pieces;
        for (Engine::Transform* child : level->GetTransform()->Children()) {
            Engine::GameObject* piece = child->GetGameObject();
            if (!piece->IsDestroying() && piece->GetComponent<Slicable>()) pieces.push_back(piece);
        }
        return pieces;
    }

    std::unique_ptr<Engine::FrameLoop> loop;
    Data::Configs::GameConfig gameConfig;
    Data::Configs::SkinsDataConfig skins;
    std::unique_ptr<Game::Managers::SaveDataManager> save;
    Game::Levels::LevelManager* level = nullptr;
    RecordingAudioManager* audio = nullptr;
    SwordCollisionHandler* handler = nullptr;
    std::vector<Slicable*> sliceAttempts;
    std::shared_ptr<Engine::Material> surface = Engine::Material::Create("Lit", Engine::Color(0.6f, 0.4f, 0.2f, 1.0f));
};

}  // namespace SlicingTests
