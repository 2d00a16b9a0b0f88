#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class UiImage;
}  // namespace Engine

namespace UI::Components {

// The icon of the skin stage the current level belongs to (every m_levelSkinStep levels of
// the list is one stage), or with m_showNext of the stage after it
class UILevelSkinIcon : public Engine::Behaviour {
public:
    bool m_showNext = false;

    // The place in the configuration's m_levelSkinIcons for `levelIndex`; -1 without icons
    static int SpriteIndex(int levelIndex, int levelSkinStep, int iconCount, bool showNext);

    static void Describe(Engine::FieldList<UILevelSkinIcon>& f);

protected:
    void Awake() override;
    void Start() override { Update(); }
    void Update() override;

private:
    Engine::Handle<Engine::UiImage> m_image;
    // The sprite set last, so an unchanged stage costs no sprite look-up
    int m_shownIndex = -1;
};

}  // namespace UI::Components
