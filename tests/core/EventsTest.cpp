#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "core/events/AdEvents.h"
#include "core/events/LevelEvents.h"
#include "core/events/ProgressionEvents.h"
#include "core/events/UIEvents.h"
#include "core/events/UIWindowStateEvent.h"

namespace {

using namespace BaseEvents;
using namespace Data::Enums;

struct IdRow {
    const char* name;
    uint32_t expected;
    uint32_t declared;
    uint32_t constructed;
};

template <class T>
IdRow Row(const char* name, uint32_t expected) {
    return {name, expected, T::ID, T().id};
}

TEST(EventsTest, EveryEventCarriesItsFixedIdAndNoTwoShareOne) {
    const IdRow rows[] = {
        Row<LevelCompletedEvent>("LevelCompletedEvent", 0xCC349BCC),
        Row<LevelFailedEvent>("LevelFailedEvent", 0xB362D107),
        Row<LoadingLevelEvent>("LoadingLevelEvent", 0xDB189993),
        Row<WinScreenContinueEvent>("WinScreenContinueEvent", 0x848DA468),
        Row<LoseScreenRetryEvent>("LoseScreenRetryEvent", 0x5E9B038D),
        Row<AddCurrencyEvent>("AddCurrencyEvent", 0xB362D200),
        Row<SkinUnlockedEvent>("SkinUnlockedEvent", 0x7F09B6AC),
        Row<SkinEquippedEvent>("SkinEquippedEvent", 0x93E3233C),
        Row<ChestOpenedEvent>("ChestOpenedEvent", 0x3FA6F9D4),
        Row<MessageBoxEvent>("MessageBoxEvent", 0x54E1ED73),
        Row<UIMessageBoxClickedEvent>("UIMessageBoxClickedEvent", 0xE28E1582),
        Row<UIWindowStateEvent>("UIWindowStateEvent", 0xE2F1E7C0),
        Row<Event_ReviewPrompt>("Event_ReviewPrompt", 0x306A1AE2),
        Row<AppLovinStartShowAdEvent>("AppLovinStartShowAdEvent", 0x0266A17B),
        Row<AppLovinRewardedAdShownEvent>("AppLovinRewardedAdShownEvent", 0x0266A17A),
        Row<AppLovinUnrewardedAdShownEvent>("AppLovinUnrewardedAdShownEvent", 0xDD888E14),
        Row<AppLovinClosedAdEvent>("AppLovinClosedAdEvent", 0x2ADCDFB1),
        Row<AppLovinInfoEvent>("AppLovinInfoEvent", 0x90D160A8),
        Row<AppLovinErrorEvent>("AppLovinErrorEvent", 0x90D170A8),
        Row<AppLovinBannerAdEvent>("AppLovinBannerAdEvent", 0x90D360A8),
        Row<AppLovinInitEvent>("AppLovinInitEvent", 0x130E3319),
    };
    std::set<uint32_t> seen;
    for (const IdRow& row : rows) {
        EXPECT_EQ(row.declared, row.expected) << row.name;
        EXPECT_EQ(row.constructed, row.expected) << row.name;
        EXPECT_TRUE(seen.insert(row.expected).second) << row.name << " shares its id";
    }
}

TEST(EventsTest, PayloadsDefaultToZeroFalseAndEmpty) {
    EXPECT_EQ(LevelCompletedEvent().levelIndex, 0);
    EXPECT_EQ(LevelFailedEvent().levelIndex, 0);
    EXPECT_EQ(LoadingLevelEvent().newSceneIndex, 0);
    EXPECT_FALSE(LoadingLevelEvent().newSceneLoaded);

    const AddCurrencyEvent currency;
    EXPECT_EQ(currency.currencyType, CurrencyType::Coin);
    EXPECT_EQ(currency.data.newAmount, 0);
    EXPECT_EQ(currency.data.amountAdded, 0);
    EXPECT_EQ(currency.data.delay, 0.0f);
    EXPECT_EQ(SkinUnlockedEvent().skinIndex, 0);
    EXPECT_TRUE(SkinUnlockedEvent().unlockSource.empty());
    EXPECT_EQ(SkinEquippedEvent().skinIndex, 0);
    EXPECT_EQ(ChestOpenedEvent().chestIndex, 0);

    const MessageBoxEvent box;
    EXPECT_FALSE(box.isOpening);
    EXPECT_FALSE(box.isError);
    EXPECT_EQ(box.responseMask, 0);
    EXPECT_EQ(int(UIMessageBoxClickedEvent().response), 0);
    const UIWindowStateEvent window;
    EXPECT_FALSE(window.isOpening);
    EXPECT_FALSE(window.soundsEnabled);
    EXPECT_TRUE(window.windowName.empty());
    // The window class is only declared here, so compare ids rather than resolve the handle
    EXPECT_EQ(window.window.Id(), Engine::ObjectId{});
    EXPECT_EQ(Event_ReviewPrompt().rating, 0);

    const AppLovinStartShowAdEvent start;
    EXPECT_EQ(start.adId, 0);
    EXPECT_FALSE(start.isRewarded);
    EXPECT_TRUE(start.placementName.empty());
    EXPECT_EQ(AppLovinRewardedAdShownEvent().adId, 0);
    EXPECT_EQ(AppLovinUnrewardedAdShownEvent().adId, 0);
    const AppLovinClosedAdEvent closed;
    EXPECT_EQ(closed.adId, 0);
    EXPECT_FALSE(closed.resultWatched);
    EXPECT_FALSE(closed.resultClicked);
    EXPECT_EQ(AppLovinInfoEvent().error, AppLovinError::FailedToLoadAd);
    EXPECT_EQ(AppLovinErrorEvent().error, AppLovinError::FailedToLoadAd);
    EXPECT_EQ(AppLovinBannerAdEvent().type, BannerAdEventType::Loaded);
    EXPECT_EQ(AppLovinInitEvent().config, nullptr);
}

// Constructors whose arguments share a type could be wired to the wrong field unnoticed
TEST(EventsTest, PayloadConstructorsFillFieldsInDeclarationOrder) {
    const LoadingLevelEvent loading(4, true);
    EXPECT_EQ(loading.newSceneIndex, 4);
    EXPECT_TRUE(loading.newSceneLoaded);

    const AddCurrencyEvent currency(CurrencyType::Key, {.newAmount = 12, .amountAdded = 3, .delay = 0.5f});
    EXPECT_EQ(currency.currencyType, CurrencyType::Key);
    EXPECT_EQ(currency.data.newAmount, 12);
    EXPECT_EQ(currency.data.amountAdded, 3);
    EXPECT_EQ(currency.data.delay, 0.5f);

    const MessageBoxEvent box(false, true, int(MessageBoxResponse::Yes) | int(MessageBoxResponse::No));
    EXPECT_FALSE(box.isOpening);
    EXPECT_TRUE(box.isError);
    EXPECT_EQ(box.responseMask, 12);

    const UIWindowStateEvent window(false, true, "ShopWindow", {});
    EXPECT_FALSE(window.isOpening);
    EXPECT_TRUE(window.soundsEnabled);
    EXPECT_EQ(window.windowName, "ShopWindow");

    const AppLovinClosedAdEvent closed(1, false, true);
    EXPECT_EQ(closed.adId, 1);
    EXPECT_FALSE(closed.resultWatched);
    EXPECT_TRUE(closed.resultClicked);

    const AppLovinStartShowAdEvent start(1, true, "double_coins");
    EXPECT_EQ(start.adId, 1);
    EXPECT_TRUE(start.isRewarded);
    EXPECT_EQ(start.placementName, "double_coins");
}

TEST(EventsTest, ListenerReadsThePayloadThroughTheCheckedCast) {
    const SkinUnlockedEvent unlocked(7, "chest");
    const BaseEvent& received = unlocked;
    ASSERT_EQ(received.id, SkinUnlockedEvent::ID);
    EXPECT_EQ(received.As<SkinUnlockedEvent>().skinIndex, 7);
    EXPECT_EQ(received.As<SkinUnlockedEvent>().unlockSource, "chest");
}

}  // namespace
