#include "gameplay/LevelSpawning.h"

#include <memory>

#include "engine/assets/Assets.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "flow/managers/Services.h"

namespace Game {
namespace {

// The rotation the template's root is authored with (Euler degrees); identity when it gives none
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

Engine::GameObject* SpawnUnderLevel(const Engine::AssetRef<Engine::Template>& prefab, const glm::vec3& position,
                                    bool keepTemplateRotation) {
    if (!prefab.IsSet()) return nullptr;
    std::shared_ptr<const Engine::Template> loaded = Engine::Assets::LoadTemplate(prefab);
    if (!loaded) {
        Engine::Log::Error("SPAWN", "Cannot spawn '" + prefab.address + "': no such template");
        return nullptr;
    }
    return SpawnUnderLevel(*loaded, position, keepTemplateRotation);
}

Engine::GameObject* SpawnUnderLevel(const Engine::Template& prefab, const glm::vec3& position,
                                    bool keepTemplateRotation) {
    const glm::quat rotation = keepTemplateRotation ? AuthoredRotation(prefab) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return prefab.Instantiate(position, rotation, Managers::Services::Current().spawnParent());
}

}  // namespace Game
