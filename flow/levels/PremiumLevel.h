#pragma once

#include <string>

#include "core/config/AssetKinds.h"
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace Engine {
class Template;
}  // namespace Engine

namespace Game::Levels {

// A level offered on its own with an icon and a header; authored data may carry it, the
// game does not act on it
class PremiumLevel : public Engine::Component {
public:
    static void Describe(Engine::FieldList<PremiumLevel>& f) {
        f.Field("m_levelPrefab", &PremiumLevel::m_levelPrefab);
        f.Field("m_icon", &PremiumLevel::m_icon);
        f.Field("m_headerText", &PremiumLevel::m_headerText);
    }

private:
    Engine::AssetRef<Engine::Template> m_levelPrefab;
    Engine::AssetRef<Data::Configs::SpriteAsset> m_icon;
    std::string m_headerText;
};

}  // namespace Game::Levels
