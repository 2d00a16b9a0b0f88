/*
 * Puts the level number label and the level progress bar on bare objects and calls their update
 * methods directly instead of running frames. The inputs are the saved count of won levels and the
 * level and player functions of the shared services; the outputs read back are the text string and
 * the fill amount. The label is also tested through its static formatter, which needs no object.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "flow/IPlayer.h"
#include "flow/managers/Services.h"
#include "tests/support/GameplayHarness.h"
#include "ui/components/CurrentLevelLabel.h"
#include "ui/components/LevelProgressBar.h"

namespace {

using Game::Managers::Services;
using UI::Components::CurrentLevelLabel;
using UI::Components::LevelProgressBar;

// A player reduced to a settable path progress. Init ignores the spline and the config, so the bar
// can be given exact fractions without a path to run along.
class RunnerOnPath : public Game::Players::IPlayer {
public:
    float progress = 0.0f;
    void Init(Engine::Spline*, std::shared_ptr<const Data::Configs::PlayerConfig>) override {}
    float PathProgress() const override { return progress; }
};

class LevelWidgetsTest : public TestSupport::GameplayHarness {
protected:
    // Wires the text and the format by hand. Each call overwrites the shared text pointer, so
    // later checks read the label made last.
    CurrentLevelLabel* MakeLabel(const std::string& format) {
        Engine::GameObject* object = Engine::GameObject::Create("Level");
        object->AddComponent<Engine::RectTransform>();
        text = object->AddComponent<Engine::Text>();
        auto* label = object->AddComponent<CurrentLevelLabel>();
        label->label = text;
        label->format = format;
        return label;
    }

    Engine::Text* text = nullptr;
};

// The number is the count of won levels plus one, not the place in the level list, which
// starts over once every level has been played
TEST_F(LevelWidgetsTest, TheLabelCountsWonLevelsAlsoAfterTheListHasWrapped) {
    struct Case {
        int won;
        int listIndex;
        const char* format;
        const char* expected;
    };
    // The third and fourth cases tell the two numbers apart: with 34 won at list index 4 the label
    // must read 35, where the index would give 5.
    for (const Case& c :
         {Case{0, 0, "Level {0}", "Level 1"}, Case{9, 9, "Level {0}", "Level 10"}, Case{9, 4, "Level {0}", "Level 10"},
          Case{34, 4, "LEVEL {0}", "LEVEL 35"}, Case{9, 4, "{0}", "10"}}) {
        save->Data().m_levelCount = c.won;
        levelIndex = c.listIndex;
        CurrentLevelLabel* label = MakeLabel(c.format);
        label->UpdateLabelInfo();
        EXPECT_EQ(text->GetText(), c.expected) << c.won << " won, at " << c.listIndex;
    }
}

TEST_F(LevelWidgetsTest, TheFormatTakesItsPlaceholderAnywhereAndKeepsEscapedBraces) {
    EXPECT_EQ(CurrentLevelLabel::FormatNumber("{0}/{0}", 7), "7/7");
    // Doubled braces collapse to literal ones and what they enclose is not replaced, so only the
    // last {0} becomes 7.
    EXPECT_EQ(CurrentLevelLabel::FormatNumber("{{0}} is {0}", 7), "{0} is 7");
    EXPECT_EQ(CurrentLevelLabel::FormatNumber("Lv.{0:D}", 12), "Lv.12");
    // Another index or an open brace stays as written rather than being guessed at
    EXPECT_EQ(CurrentLevelLabel::FormatNumber("{1} {0", 7), "{1} {0");
    EXPECT_EQ(CurrentLevelLabel::FormatNumber("", 7), "");
}

TEST_F(LevelWidgetsTest, TheProgressBarFillsWithThePathAndHoldsWithoutALevelOrPlayer) {
    RunnerOnPath runner;
    bool loaded = true;
    Game::Players::IPlayer* current = &runner;
    // Both functions capture by reference, so changing loaded or current below changes what the
    // bar sees on its next update.
    Services::Current().levelLoaded = [&] { return loaded; };
    Services::Current().player = [&] { return current; };

    Engine::GameObject* object = Engine::GameObject::Create("Progress");
    object->AddComponent<Engine::RectTransform>();
    auto* fill = object->AddComponent<Engine::UiImage>();
    fill->SetType(Engine::UiImage::Type::Filled);
    fill->SetFillAmount(0.0f);
    auto* bar = object->AddComponent<LevelProgressBar>();
    bar->fillImage = fill;
    CurrentLevelLabel* label = MakeLabel("Level {0}");
    bar->currentLevelLabel = label;

    runner.progress = 0.4f;
    bar->UpdateCurrentLevelProgress();
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.4f);

    // The progress moves on before the level is taken away, so a bar that still followed the
    // player would show 0.9 instead of holding 0.4.
    runner.progress = 0.9f;
    loaded = false;
    bar->UpdateCurrentLevelProgress();
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.4f) << "no level is loaded";
    loaded = true;
    current = nullptr;
    bar->UpdateCurrentLevelProgress();
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.4f) << "no player";
    current = &runner;
    bar->UpdateCurrentLevelProgress();
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.9f);

    save->Data().m_levelCount = 4;
    bar->UpdateLevelLabel();
    EXPECT_EQ(text->GetText(), "Level 5");
}

}  // namespace
