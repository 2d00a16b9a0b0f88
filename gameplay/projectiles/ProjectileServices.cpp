#include "gameplay/projectiles/ProjectileServices.h"

#include "core/config/GameConfig.h"
#include "core/config/VibrationsConfig.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/GameManager.h"
#include "audio/AudioManager.h"
#include "audio/VibrationService.h"
#include "gameplay/player/Player.h"

namespace Game::Projectiles::ProjectileLinks {
namespace {

ProjectileServices& Services() {
    static ProjectileServices services;
    return services;
}

// The rotation the template's root is authored with; identity when it gives none
glm::quat AuthoredRotation(const Engine::Template& prefab) {
    const Engine::Json& root = prefab.Root();
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    if (!root.is_object() || !root.contains("rotation")) return rotation;
    Engine::DataReport ignored;
    Engine::ReadContext ctx(ignored, prefab.File());
    Engine::FieldCodec<glm::quat>::Read(root["rotation"], rotation, ctx);
    return rotation;
}

}  // namespace

void Configure(ProjectileServices services) { Services() = std::move(services); }

void ResetForTests() { Services() = ProjectileServices{}; }

Players::Player* Player() {
    if (Services().player) return Services().player();
    Managers::GameManager* game = Managers::GameManager::Instance();
    return game ? dynamic_cast<Players::Player*>(game->Player()) : nullptr;
}

const Data::Configs::GameConfig* GameConfig() {
    return Services().gameConfig ? Services().gameConfig() : Managers::GameManager::Data();
}

Engine::Transform* SpawnParent() {
    if (Services().spawnParent) return Services().spawnParent();
    Levels::LevelManager* level = Levels::LevelManager::Instance();
    return level ? level->GetTransform() : nullptr;
}

void PlaySound(std::string_view soundId) {
    if (Services().playSound) {
        Services().playSound(soundId);
        return;
    }
    if (Managers::AudioManager* audio = Managers::AudioManager::Instance()) audio->PlaySound(soundId);
}

void PlayProtectorVibration() {
    if (Services().playProtectorVibration) {
        Services().playProtectorVibration();
        return;
    }
    const Data::Configs::GameConfig* config = GameConfig();
    if (!config) return;
    if (auto vibrations = Engine::Assets::LoadConfig(config->VibrationsConfig))
        Managers::VibrationService::Play(vibrations->collisionWithProtector);
}

Engine::GameObject* Spawn(const Engine::AssetRef<Engine::Template>& prefab, const glm::vec3& position,
                          bool keepTemplateRotation) {
    if (!prefab.IsSet()) return nullptr;
    auto loaded = Engine::Assets::LoadTemplate(prefab);
    if (!loaded) return nullptr;
    const glm::quat rotation = keepTemplateRotation ? AuthoredRotation(*loaded) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return loaded->Instantiate(position, rotation, SpawnParent());
}

}  // namespace Game::Projectiles::ProjectileLinks
