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
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "flow/levels/LevelManager.h"
#include "gameplay/slicing/MeshSlicing.h"
#include "gameplay/slicing/Slicable.h"
#include "gameplay/sword/SwordCollisionHandler.h"
#include "tests/support/GameplayHarness.h"

namespace SlicingTests {

using Game::Players::SwordCollisionHandler;
using Game::Slicing::Slicable;

// The gameplay harness on a 1/60 s frame loop without gravity, a placed level that debris
// goes under, and a blade with the collision handler on the "Sword" layer. A few frames run
// first, so the unscaled clock is past the cut sound's first throttle window
class SlicingTest : public TestSupport::GameplayHarness {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    SlicingTest() : GameplayHarness(kFrame) {}

    void SetUp() override {
        GameplayHarness::SetUp();
        // Debris pushes are checked against plain impulse / mass, so nothing else pulls
        Engine::Physics::SetGravity(glm::vec3(0.0f));
        gameConfig.m_slicableDestroyDelay = 2.0f;
        PlaceLevel("Level");

        Engine::GameObject* blade = Engine::GameObject::Create("Blade");
        blade->SetLayer(Engine::Layers::NameToLayer("Sword"));
        handler = blade->AddComponent<SwordCollisionHandler>();
        handler->OnSliceObject.Add([this](Slicable* slicable) { sliceAttempts.push_back(slicable); });
        Frames(12);
    }

    void Frame() { Frames(1); }
    // Frames until at least `seconds` of unscaled time have passed
    void Wait(float seconds) { Frames(int(seconds / kFrame) + 1); }

    int CutSounds() const { return CountSounds("slice_object_0"); }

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

    std::vector<Slicable*> sliceAttempts;
    std::shared_ptr<Engine::Material> surface = Engine::Material::Create("Lit", Engine::Color(0.6f, 0.4f, 0.2f, 1.0f));
};

}  // namespace SlicingTests
