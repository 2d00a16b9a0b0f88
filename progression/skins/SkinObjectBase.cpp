#include "progression/skins/SkinObjectBase.h"

#include "core/config/SkinData.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace Game::Skins {
namespace {

constexpr const char* kTag = "SKINS";

}  // namespace

Engine::GameObject* CreateSkinInstance(const Data::Serializables::SkinData& skin, Engine::Transform* parent,
                                       int materialIndex, bool isInUI) {
    if (!skin.m_object.IsSet()) {
        Engine::Log::Error(kTag, "The skin \"" + skin.m_name + "\" has no object to show");
        return nullptr;
    }
    Engine::DataReport report;
    std::shared_ptr<const Engine::Template> tpl = Engine::Assets::LoadTemplate(skin.m_object.address, report);
    Engine::GameObject* instance = tpl ? tpl->Instantiate(parent, &report) : nullptr;
    if (!instance) {
        report.Log(kTag);
        Engine::Log::Error(kTag, "The object of the skin \"" + skin.m_name + "\" (" + skin.m_object.address +
                                     ") could not be placed");
        return nullptr;
    }
    if (auto* skinObject = instance->GetComponent<SkinObjectBase>()) skinObject->Create(materialIndex, isInUI);
    return instance;
}

void RetireSkinInstance(Engine::GameObject* instance) {
    if (!instance) return;
    instance->SetActive(false);
    Engine::Object::Destroy(instance);
}

}  // namespace Game::Skins
