/*
 * Maps the current level index to an icon index and sets the sprite only when that index changes.
 * Awake caches the image; Update does nothing until both the image and the configuration are
 * there.
 */
#include "ui/components/UILevelSkinIcon.h"

#include "core/config/GameConfig.h"
#include "engine/ui/UiImage.h"
#include "flow/managers/Services.h"

namespace UI::Components {

void UILevelSkinIcon::Describe(Engine::FieldList<UILevelSkinIcon>& f) {
    f.Field("m_showNext", &UILevelSkinIcon::m_showNext);
}

int UILevelSkinIcon::SpriteIndex(int levelIndex, int levelSkinStep, int iconCount, bool showNext) {
    if (iconCount <= 0) return -1;
    // A step below 1 would divide by zero: every level is then a stage of its own
    int stage = levelIndex / (levelSkinStep > 0 ? levelSkinStep : 1) + (showNext ? 1 : 0);
    // Icons repeat in a cycle: level 13 at step 5 is stage 2, with showNext stage 3, which is icon
    // 0 of 3.
    int index = stage % iconCount;
    // The remainder of a negative stage is negative: stage -1 of 4 icons becomes 3.
    return index < 0 ? index + iconCount : index;
}

void UILevelSkinIcon::Awake() { m_image = GetComponent<Engine::UiImage>(); }

void UILevelSkinIcon::Update() {
    Engine::UiImage* image = m_image.Get();
    auto& services = Game::Managers::Services::Current();
    const Data::Configs::GameConfig* config = services.gameConfig();
    if (!image || !config) return;
    int index = SpriteIndex(services.currentLevelIndex(), config->m_levelSkinStep, int(config->m_levelSkinIcons.size()),
                            m_showNext);
    if (index < 0 || index == m_shownIndex) return;
    m_shownIndex = index;
    image->SetSprite(config->m_levelSkinIcons[size_t(index)].address);
}

}  // namespace UI::Components
