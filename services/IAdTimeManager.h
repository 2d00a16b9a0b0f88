#pragma once

namespace Helpers {

// The ad pacing, as the game manager drives it
class IAdTimeManager {
public:
    virtual ~IAdTimeManager() = default;

    // Sets the pacing state up for the rewarded ad of that id; on the game manager's first frame
    virtual void Create(int rewardedAdId) = 0;
    // Opens the review prompt when the pacing rules allow it
    virtual void ShowReviewPromptIfAllowed() = 0;
};

}  // namespace Helpers
