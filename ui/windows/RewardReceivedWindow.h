#pragma once

#include "core/Timer.h"
#include "core/save/Reward.h"
#include "engine/assets/Fields.h"
#include "engine/core/Handle.h"
#include "ui/windows/UIElement.h"
#include "ui/windows/WindowRoles.h"

namespace Assets::Scripts::Game {

class RewardDisplay;

// The short pop-up that shows what the player just received. The game stands still while it
// shows, so its close runs on real time
class RewardReceivedWindow : public Helpers::UIElement, public UI::Windows::IRewardWindowRole {
public:
    float m_closeTime = 1.0f;

    // Shows the reward, pauses the game and closes after m_closeTime seconds of real time
    void Create(const Reward& reward);
    void SetReward(const Reward& reward) override { Create(reward); }
    // Destroyed at once, then the game goes on
    void StartClose(Helpers::FinalAction finalAction) override;

    static void Describe(Engine::FieldList<RewardReceivedWindow>& f);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Handle<RewardDisplay> m_rewardDisplay;
    Helpers::Timer m_closeTimer;
    bool m_paused = false;
};

}  // namespace Assets::Scripts::Game
