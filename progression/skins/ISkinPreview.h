#pragma once

namespace Game::Skins {

// The shop's preview holder as the skin system switches it: with the selected skin on, it
// follows the skin last clicked in the shop
class ISkinPreviewObject {
public:
    virtual ~ISkinPreviewObject() = default;
    virtual void SetUseSelectedSkin(bool useSelectedSkin) = 0;
};

// The preview's camera as the skin system switches it: with the flag on, it renders only
// while the shop is open
class ISkinPreviewCamera {
public:
    virtual ~ISkinPreviewCamera() = default;
    virtual void SetEnableOnlyIfSkinUnlockUIIsActive(bool enableOnlyIfActive) = 0;
};

}  // namespace Game::Skins
