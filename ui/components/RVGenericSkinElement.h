#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "ui/components/GameRewardedAdButton.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Game::UI::Shop {

// What a shop tile tells the components beside it: the skin it shows
class ISkinElementRole {
public:
    virtual ~ISkinElementRole() = default;
    // Index in the skin list; below 0 before the tile was filled
    virtual int32_t GetSkinIndex() const = 0;
};

// Beside a shop tile of a skin unlocked by watching videos: turns the tile's button into a
// rewarded-video button until the skin is unlocked, pressable once the player has completed
// the levels the skin asks for; every video watched to its end counts towards the skin
class RVGenericSkinElement : public Engine::Behaviour {
public:
    static constexpr const char* kUnlockSource = "rv_skin_selection_watch_count";

    std::string m_rvPlacementName = "rv_skin_generic_unlock";
    Engine::Handle<Engine::GameObject> m_enableWhileLoading;
    Engine::Handle<Engine::GameObject> m_disableWhileLoading;

    // The rewarded button it added, while the skin is still locked
    Helpers::GameRewardedAdButton* RewardedButton() const { return m_rvButton.Get(); }

    static void Describe(Engine::FieldList<RVGenericSkinElement>& f);

protected:
    void Start() override;
    void Update() override;

private:
    int32_t SkinIndex() const;
    bool IsSkinUnlocked() const;
    void OnRewardClosed(bool watched);
    void RemoveRewardedButton();

    ISkinElementRole* m_element = nullptr;
    Engine::Handle<Helpers::GameRewardedAdButton> m_rvButton;
    Engine::Handle<Engine::Button> m_button;
};

}  // namespace Game::UI::Shop
