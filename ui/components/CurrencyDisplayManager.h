#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/Timer.h"
#include "core/config/EnumNames.h"
#include "core/config/VibrationType.h"
#include "core/data/CurrencyType.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiEvent.h"
#include "flow/ICurrencyDisplay.h"
#include "ui/components/UIFlyerSpawnerData.h"
#include "ui/components/UINumberTextAnimator.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace UI::Components {
class UIFlyerSpawner;
}  // namespace UI::Components

namespace Helpers {

// The shown amount of one currency, a component of the first scene that the game manager
// resets from the save at boot and hands every change of the balance. A gain first sends
// flyers to the counter on screen and counts up once the first of them can have arrived,
// ticking and vibrating lightly as it goes; spending counts down after its delay, silently
class CurrencyDisplayManager : public Engine::Behaviour, public UI::Components::ICurrencyDisplay {
public:
    Data::Enums::CurrencyType m_currencyType = Data::Enums::CurrencyType::Coin;
    // Seconds of one count
    float m_textUpdateDuration = 1.0f;
    bool m_flyerSpawnEnabled = true;
    Engine::Handle<UI::Components::UIFlyerSpawner> m_flyerSpawner;
    UI::Components::UIFlyerSpawnerData m_flyerSpawnerData;
    // Raised when a count starts
    Engine::UiEvent<> m_eventAddedCurrency;
    Data::Enums::VibrationType m_vibrationCurrencyAdded = Data::Enums::VibrationType::Light;
    // Seconds between ticks while counting up
    float m_vibrationWithSoundDeltaTime = 0.05f;
    std::string m_soundId = "currency_added_tick";
    // Coins picked up in a level fly from where they were picked up on screen
    bool m_flyFromCollectedCoins = false;

    // The amount on screen now
    int64_t CurrentValue() const { return m_currentValue; }
    // What the running count ends on
    int64_t TargetValue() const { return int64_t(m_textAnimator.TargetValue()); }
    const UINumberTextAnimator& TextAnimator() const { return m_textAnimator; }
    // Gains still waiting for their flyers to leave
    size_t PendingGains() const { return m_events.size(); }

    void ResetCurrencyValue(int64_t initialValue);
    // Where the flyers land: the counter on screen sets it every frame
    void SetFlyerTarget(Engine::Transform* target);

    // ICurrencyDisplay
    Data::Enums::CurrencyType Currency() const override { return m_currencyType; }
    void Create(int64_t initialValue, const Game::Managers::ISettings& settings) override;
    void AddCurrencyEvent(int64_t newAmount, int64_t amountAdded, float delay,
                          std::optional<glm::vec2> startScreenPos) override;
    int64_t ShownValue() const override { return m_currentValue; }

    static void Describe(Engine::FieldList<CurrencyDisplayManager>& f);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct CurrencyEvent {
        int64_t newAmount = 0;
        int64_t amountAdded = 0;
        float delay = 0.0f;
        std::optional<Timer> flyerSpawnTimer;
        std::optional<glm::vec3> startScreenPos;
    };

    struct CollectedCoin {
        glm::vec2 screenPosition;
        double time;
    };

    void SpawnPendingFlyers();
    void UpdateTicks();
    void OnCoinCollected(const glm::vec3& worldPosition);
    void DropOldCollectedCoins();
    // Where the gain now announced was picked up, if it was picked up in the level just now
    std::optional<glm::vec2> TakeCollectedCoin();

    int64_t m_currentValue = 0;
    UINumberTextAnimator m_textAnimator{0.0, true, 1.0f};
    Timer m_textUpdateTimer;
    Timer m_vibrationTimer;
    const Game::Managers::ISettings* m_settings = nullptr;
    std::vector<CurrencyEvent> m_events;
    int64_t m_newAmount = 0;
    std::vector<CollectedCoin> m_collectedCoins;
    int m_coinSubscription = -1;
};

}  // namespace Helpers
