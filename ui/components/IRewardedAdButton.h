#pragma once

#include <cstdint>
#include <functional>

namespace Helpers {

// What a rewarded-video button promises its owner about the callbacks
enum class RewardedAdButtonCreateType : int32_t {
    // The owner hears of the click and of the close, with whether the video was watched
    ClickedClosedWithResult = 0,
    RewardReceivedClickedClosed = 1,
};

// A button that offers a rewarded video, as the windows that pay with one see it
class IRewardedAdButton {
public:
    virtual ~IRewardedAdButton() = default;

    virtual RewardedAdButtonCreateType GetCreateType() const = 0;
    // `onClosed` learns whether the video was watched to its reward; either may be empty
    virtual void Create(std::function<void()> onClicked, std::function<void(bool)> onClosed) = 0;
    // The owner's permission; the button also needs a video to be available
    virtual void SetInteractable(bool interactable) = 0;
};

}  // namespace Helpers
