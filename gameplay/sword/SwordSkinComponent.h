#pragma once

#include <string>

#include "core/config/SkinsDataConfig.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Game::Players {

// Shows the equipped sword and trail skins: each parent holds one model per skin, named like
// the skin's object, and only the model of the skin in use is active. A skin lent for the
// level and a weapon's own sword skin take precedence over the equipped ones
class SwordSkinComponent : public Engine::Behaviour {
public:
    static constexpr int kTrailCategory = 0;
    static constexpr int kSwordCategory = 1;

    // The skin indices shown now; -1 until the first frame
    int SwordIndex() const { return m_swordIdx; }
    int TrailIndex() const { return m_trailIdx; }

    // The name a skin's model carries under its parent: the name of the skin's object
    static std::string SkinObjectName(const Data::Serializables::SkinData& skin);

    static void Describe(Engine::FieldList<SwordSkinComponent>& f);

    Engine::Handle<Engine::Transform> m_swordSkinsParent;
    Engine::Handle<Engine::Transform> m_trailSkinsParent;

protected:
    void Start() override;
    void Update() override;

private:
    void Refresh();
    const Data::Configs::SkinsDataConfig* SkinsData() const;
    const Data::Serializables::SkinData* SkinAt(int skinIndex) const;
    // Replaces the trail or sword skin by the skin lent for this level, if there is one
    void ApplyTrySkin(int& swordSkin, int& trailSkin);
    void ShowSkin(int skinIndex, Engine::Transform* parent, const char* notFound, const char* noObject);

    int m_swordIdx = -1;
    int m_trailIdx = -1;
    // The skin list loaded from the game configuration when none is configured
    Data::Configs::SkinsDataConfig m_ownSkinsData;
    bool m_hasOwnSkinsData = false;
};

}  // namespace Game::Players
