#include "gameplay/pickups/PickupServices.h"

#include "core/timescale/TimeScaleManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Log.h"
#include "engine/core/Transform.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/GameManager.h"
#include "audio/AudioManager.h"
#include "gameplay/player/Player.h"

namespace Game::Pickups::PickupLinks {
namespace {

PickupServices& Services() {
    static PickupServices services;
    return services;
}

constexpr const char* kTag = "Pickups";

// The rotation authored on the template's root, Euler degrees as the template reader takes them
glm::quat TemplateRotation(const Engine::Template& prefab) {
    const Engine::Json& root = prefab.Root();
    auto it = root.find("rotation");
    if (it == root.end() || !it->is_array() || it->size() != 3) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 degrees(0.0f);
    for (int i = 0; i < 3; ++i)
        if ((*it)[size_t(i)].is_number()) degrees[i] = (*it)[size_t(i)].get<float>();
    return Engine::Math::Euler(degrees);
}

}  // namespace

void Configure(PickupServices services) { Services() = std::move(services); }

void ResetForTests() { Services() = PickupServices{}; }

const Data::Configs::GameConfig* GameConfig() {
    return Services().gameConfig ? Services().gameConfig() : Managers::GameManager::Data();
}

std::optional<glm::vec3> PlayerTarget() {
    if (Services().playerTarget) return Services().playerTarget();
    Managers::GameManager* game = Managers::GameManager::Instance();
    auto* player = game ? dynamic_cast<Players::Player*>(game->Player()) : nullptr;
    if (!player) return std::nullopt;
    return player->ProjectileTargetPosition();
}

void PlaySound(std::string_view soundId) {
    if (Services().playSound) {
        Services().playSound(soundId);
        return;
    }
    if (Managers::AudioManager* audio = Managers::AudioManager::Instance()) audio->PlaySound(soundId);
}

void StartDefaultSlowMotion(bool shouldUseTimer, float timerDuration) {
    if (Services().startDefaultSlowMotion) {
        Services().startDefaultSlowMotion(shouldUseTimer, timerDuration);
        return;
    }
    if (Helpers::TimeScaleManager* timeScale = Helpers::TimeScaleManager::Instance())
        timeScale->StartDefaultSlowMotion(shouldUseTimer, timerDuration);
}

Engine::Transform* LevelRoot() {
    Levels::LevelManager* level = Levels::LevelManager::Instance();
    return level ? level->GetTransform() : nullptr;
}

Engine::GameObject* SpawnAtLevel(const Engine::AssetRef<Engine::Template>& prefab, const glm::vec3& position) {
    std::shared_ptr<const Engine::Template> loaded = Engine::Assets::LoadTemplate(prefab);
    if (!loaded) {
        Engine::Log::Error(kTag, "Cannot spawn '" + prefab.address + "': no such template");
        return nullptr;
    }
    return SpawnAtLevel(*loaded, position);
}

Engine::GameObject* SpawnAtLevel(const Engine::Template& prefab, const glm::vec3& position) {
    return prefab.Instantiate(position, TemplateRotation(prefab), LevelRoot());
}

}  // namespace Game::Pickups::PickupLinks
