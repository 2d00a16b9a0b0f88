#pragma once

#include <functional>
#include <vector>

#include "core/save/Reward.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
}  // namespace Engine

namespace Assets::Scripts::Game {
class RewardDisplay;
}  // namespace Assets::Scripts::Game

namespace UI::Components {

// One chest of the chest room: closed until a key opens it, then it shows what it held
class UIChestElement : public Engine::Behaviour {
public:
    using Handler = std::function<void(UIChestElement&)>;

    Engine::Handle<Engine::Button> m_button;
    Engine::Handle<Engine::Animator> m_animator;
    // The closed and the opened look
    std::vector<Engine::Handle<Engine::GameObject>> m_lockObjs;
    std::vector<Engine::Handle<Engine::GameObject>> m_unlockedObjs;

    static constexpr const char* kOpenTrigger = "open";
    static constexpr const char* kOpenSound = "open_chest";

    // Sets the chest up closed with `reward`; a click goes to `handler`
    void Create(int index, const Assets::Scripts::Game::Reward& reward, Handler handler);
    int Index() const { return m_Index; }
    const Assets::Scripts::Game::Reward& GetReward() const { return m_Reward; }
    // The closed look is hidden
    bool Opened() const;
    // Shows the opened look; opening plays its animation and sound
    void SetOpened(bool opened);

    static void Describe(Engine::FieldList<UIChestElement>& f);

private:
    void OnClicked();

    int m_Index = 0;
    Assets::Scripts::Game::Reward m_Reward;
    Handler m_callback;
    Engine::Handle<Assets::Scripts::Game::RewardDisplay> m_rewardDisplay;
    bool m_init = true;
    bool m_opened = false;
};

}  // namespace UI::Components
