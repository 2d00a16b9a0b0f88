#pragma once

#include <string>

#include "core/IEventListener.h"
#include "core/config/SkinData.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/physics/IContactListener.h"
#include "engine/render/MeshRenderer.h"

namespace Game::Triggers {

// The try-skin pick-up a level places on the path: it shows the skin offered for trying and,
// when the player's sword (or any body) touches it, lends that skin for the rest of the
// level. It switches itself off when the try rotation has nothing left to offer, and looks
// again whenever a skin is equipped (a purchase can end the rotation)
class EquipSkinTrigger final : public Engine::Behaviour,
                               public Engine::IContactListener,
                               public Helpers::IEventListener {
public:
    // True when no try skin of the rotation is still unowned, or the current try skin is not
    // a skin of the list (or there is no skin system)
    static bool IsSkinTriggerDisabled();

    // The skin on offer, as of the last set-up
    const Data::Serializables::SkinData& SkinData() const { return _skinData; }

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnEvent(const BaseEvents::BaseEvent& baseEvent) override;

    static void Describe(Engine::FieldList<EquipSkinTrigger>& f);

    // Played when the trigger is taken
    std::string soundName;
    // Shows the offered skin's mesh
    Engine::Handle<Engine::MeshFilter> m_skinMeshFilter;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetUp();
    void ShowSkinMesh();
    void Take();

    Data::Serializables::SkinData _skinData;
    bool m_listening = false;
};

}  // namespace Game::Triggers
