#pragma once

#include <cstdint>

namespace UI::Managers {

// Drawing layer of a managed element, higher drawn above. Layers from PopupWindow up to, not
// including, Debug count as pop-ups: they block the back key and the start of a run
enum class UILayer : int32_t {
    BlackBackground = -1,
    Default = 0,
    ComboHitFeedback = 1,
    WeaponSelection = 2,
    PopupWindow = 3,
    FloatingRV = 4,
    RewardReceived = 5,
    MessageBox = 6,
    ReviewPrompt = 7,
    PrivacyPolicy = 8,
    Debug = 9,
};

}  // namespace UI::Managers
