/*
 * Tests the rating prompt, from choosing a star to the thank-you and the closing of the window.
 * PromptTemplate builds the window as JSON, with the stars and the confirm button under one parent
 * that can be hidden as a whole. Open loads and shows it, and the cases then call its click
 * handlers directly or press Back. Results are read from the rating events, the addresses passed
 * to the URL opener, the stored preferences and the time scale. Rating events are queued, so
 * Delivered has to run before they are checked.
 */
#include "ui/windows/UIReviewPrompt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/events/UIEvents.h"
#include "core/timescale/TimeScaleManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "tests/support/GameReset.h"
#include "tests/ui/UIFixture.h"

namespace {

using Helpers::UIReviewPrompt;
using UITest::Json;

constexpr const char* kStoreUrl = "https://play.google.com/store/apps/details?id=com.orvek.slashway";

// The index runs from 0 to 4 while ratings run from 1 to 5, so Star2 is the third star. The x
// position is -300 + 150 * i, giving -300, -150, 0, 150 and 300: a row centred on the window.
Json Star(int i) {
    std::string name = "Star" + std::to_string(i);
    return {{"name", name},
            {"components",
             {UITest::Rect({0.5, 0.5}, {0.5, 0.5}, {120, 120}, {-300 + 150 * i, 100}),
              {{"type", "Image"}, {"fields", {{"color", "#808080"}}}},
              {{"type", "Button"}, {"fields", {{"targetGraphic", "Main/" + name}}}}}}};
}

// The path is given apart from the name because it starts at the window root: Confirm lies under
// Main, Close directly under the root.
Json PromptButton(const std::string& name, const std::string& path, Json at) {
    return {{"name", name},
            {"components",
             {UITest::Rect({0.5, 0.5}, {0.5, 0.5}, {200, 100}, at),
              {{"type", "Image"}},
              {{"type", "Button"}, {"fields", {{"targetGraphic", path}}}}}}};
}

Json PromptTemplate(const std::string& url) {
    Json stars = Json::array();
    std::vector<std::string> paths;
    for (int i = 0; i < 5; ++i) {
        stars.push_back(Star(i));
        paths.push_back("Main/Star" + std::to_string(i));
    }
    // Confirm joins the stars under Main so that it disappears with them when the thank-you
    // replaces that part. Close stays outside and remains.
    stars.push_back(PromptButton("Confirm", "Main/Confirm", {0, -100}));
    Json main = {{"name", "Main"}, {"components", {UITest::StretchRect()}}, {"children", stars}};
    Json thanks = {{"name", "Thanks"}, {"components", {UITest::StretchRect()}}};
    Json fields = {{"m_starButtons", paths},           {"m_confirmRateButton", "Main/Confirm"},
                   {"m_closeButton", "Close"},         {"m_mainParentObject", "Main"},
                   {"m_thankYouObject", "Thanks"},     {"m_ratingURL_android", url},
                   {"m_autoCloseTimeAfterRating", 2.0}};
    return {{"name", "UIReviewPrompt"},
            {"components",
             {UITest::StretchRect(), {{"type", "Image"}}, {{"type", "UIReviewPrompt"}, {"fields", fields}}}},
            {"children", {main, thanks, PromptButton("Close", "Close", {400, 800})}}};
}

class Ratings : public Helpers::IEventListener {
public:
    std::vector<int> seen;
    // Registered for the object's lifetime; the fixture resets its pointer in TearDown to stop
    // listening before the engine state is cleared.
    Ratings() { Helpers::EventManager::AddListener(this, BaseEvents::Event_ReviewPrompt::ID); }
    ~Ratings() override { Helpers::EventManager::RemoveListener(this, BaseEvents::Event_ReviewPrompt::ID); }
    void OnEvent(const BaseEvents::BaseEvent& e) override {
        seen.push_back(e.As<BaseEvents::Event_ReviewPrompt>().rating);
    }
};

class UIReviewPromptTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        UIReviewPrompt::ResetForTests();
        dataFolder = TestSupport::FreshScratchFolder("review-data-");
        // Set before any prompt opens, and to a folder of this case's own, so runs do not share
        // stored data.
        Engine::Application::SetPersistentDataPath(dataFolder.string());
        ratings = std::make_unique<Ratings>();
        // Records the address instead of leaving the test for a browser.
        Engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // The pause checks read this component through its Instance, so it has to exist before a
        // prompt opens.
        Engine::GameObject::Create("TimeScale")->AddComponent<Helpers::TimeScaleManager>();
        manager->Init(6, 3, 9, nullptr);
    }
    void TearDown() override {
        ratings.reset();
        UIReviewPrompt::ResetForTests();
        UIFixture::TearDown();
        TestSupport::ResetGameState();
        Engine::Application::SetPersistentDataPath("");
        // Deleted last, once the data path no longer points at it.
        std::filesystem::remove_all(dataFolder);
    }

    UIReviewPrompt* Open(const std::string& url = kStoreUrl) {
        WriteTemplate("ui/test/Review", PromptTemplate(url));
        auto* element = manager->AddUIElement(*Load("ui/test/Review"), Helpers::UILifeTime::Permanent, false, 10000);
        Frames();
        // Null if the element is missing or is not a rating prompt.
        return dynamic_cast<UIReviewPrompt*>(element);
    }
    // A closed prompt may be destroyed or merely inactive, and both count. The handle turns false
    // when its object is destroyed, where a raw pointer would dangle.
    bool Gone(const Engine::Handle<UIReviewPrompt>& prompt) const {
        return !prompt || !prompt->GetGameObject()->ActiveInHierarchy();
    }
    void Delivered() { Helpers::EventManager::Process(1e9f); }

    std::filesystem::path dataFolder;
    std::vector<std::string> opened;
    std::unique_ptr<Ratings> ratings;
};

TEST_F(UIReviewPromptTest, ConfirmWaitsForAStarAndTheStarsLightUpToTheChoice) {
    UIReviewPrompt* prompt = Open();
    ASSERT_NE(prompt, nullptr);
    // Opening the window is enough to count as seen; done needs a confirmed rating.
    EXPECT_TRUE(UIReviewPrompt::HasSeenReview());
    EXPECT_FALSE(UIReviewPrompt::HasDoneReview());
    EXPECT_FALSE(prompt->ConfirmButton()->IsInteractable());
    // Calls the handler past the disabled button: without a star it must store nothing by itself.
    prompt->OnClickedConfirmRate();
    EXPECT_FALSE(Engine::Preferences::HasKey(UIReviewPrompt::m_playerPrefKeyReviewPrompt));

    prompt->OnClickedStarButton(3);
    Frames();
    EXPECT_TRUE(prompt->ConfirmButton()->IsInteractable());
    for (int i = 0; i < 5; ++i) {
        Engine::Color color = prompt->StarButtons()[size_t(i)]->TargetGraphic()->GetColor();
        // Compares both ways, so for a choice of 3 the stars at 0 to 2 must be lit and those at 3
        // and 4 must not.
        EXPECT_EQ(color == prompt->m_starClickedColor, i < 3) << "star " << i + 1;
    }
}

TEST_F(UIReviewPromptTest, AConfirmedRatingIsKeptThankedAndFromFourStarsOpensTheStore) {
    struct Case {
        int rating;
        bool opensStore;
    };
    // The values 3 and 4 lie on either side of the limit for opening the store, 1 and 5 at the
    // ends of the scale.
    for (Case c : {Case{1, false}, Case{3, false}, Case{4, true}, Case{5, true}}) {
        SCOPED_TRACE(c.rating);
        // All passes share one fixture, so what the previous rating left behind is cleared first.
        Engine::Preferences::DeleteAll();
        opened.clear();
        ratings->seen.clear();
        Engine::Handle<UIReviewPrompt> prompt = Open();
        prompt->OnClickedStarButton(c.rating);
        prompt->OnClickedConfirmRate();
        // A second press must neither report the rating again nor open the store twice.
        prompt->OnClickedConfirmRate();
        Delivered();
        EXPECT_EQ(ratings->seen, std::vector<int>{c.rating});
        EXPECT_TRUE(UIReviewPrompt::HasDoneReview());
        EXPECT_EQ(opened, c.opensStore ? std::vector<std::string>{kStoreUrl} : std::vector<std::string>{});
        EXPECT_FALSE(prompt->m_mainParentObject->ActiveSelf());
        EXPECT_TRUE(prompt->m_thankYouObject->ActiveSelf());
        // The thank-you stays for its time whatever is pressed, then the window goes by itself
        prompt->OnClickedClose();
        // The thank-you lasts 2.0 s, about 120 frames: after 100 it is still there, after 130 it
        // has gone.
        Frames(100);
        EXPECT_FALSE(Gone(prompt));
        Frames(30);
        EXPECT_TRUE(Gone(prompt));
        Delivered();
        // Closing after a rating must not add the 0 that an unrated close reports.
        EXPECT_EQ(ratings->seen, std::vector<int>{c.rating});
    }
}

TEST_F(UIReviewPromptTest, ClosingWithoutRatingReportsZeroAndLeavesThePromptFreeToReturn) {
    Engine::Handle<UIReviewPrompt> prompt = Open();
    // Chosen but never confirmed, so the rating reported below is 0 and not 5.
    prompt->OnClickedStarButton(5);
    pointer.Back();
    Frames(2);
    Delivered();
    EXPECT_EQ(ratings->seen, std::vector<int>{0});
    EXPECT_TRUE(Gone(prompt));
    // Without the stored key the prompt does not count as answered and may be shown again.
    EXPECT_FALSE(Engine::Preferences::HasKey(UIReviewPrompt::m_playerPrefKeyReviewPrompt));
    EXPECT_TRUE(opened.empty());
}

TEST_F(UIReviewPromptTest, TheGameStandsStillWhileItIsOpenHoweverItCloses) {
    for (bool rate : {false, true}) {
        SCOPED_TRACE(rate ? "closed by the thank-you timer" : "closed by its button");
        // On the second pass this frame follows the first prompt's close, and time must be running
        // normally before the next one opens.
        Frames();
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
        Engine::Handle<UIReviewPrompt> prompt = Open();
        Frames();
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
        EXPECT_TRUE(Helpers::TimeScaleManager::Instance()->IsGamePaused());
        if (rate) {
            prompt->OnClickedStarButton(2);
            prompt->OnClickedConfirmRate();
            // About half of the 2.0 s has passed and the game is still paused. The 140 frames in
            // total exceed 120, so the closing timer must run on although the time scale is 0.
            Frames(60);
            EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
            Frames(80);
        } else {
            prompt->OnClickedClose();
            Frames();
        }
        EXPECT_TRUE(Gone(prompt));
        EXPECT_FALSE(Helpers::TimeScaleManager::Instance()->IsGamePaused());
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    }
}

TEST_F(UIReviewPromptTest, WithoutAStoreAddressAHighRatingIsStillKeptAndThanked) {
    UIReviewPrompt* prompt = Open("");
    prompt->OnClickedStarButton(5);
    prompt->OnClickedConfirmRate();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(UIReviewPrompt::HasDoneReview());
    // Checked without running a frame, so the thank-you must begin within the confirm call.
    EXPECT_TRUE(prompt->IsThanking());
}

}  // namespace
