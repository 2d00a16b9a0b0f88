/*
 * Checks three UI components on the fixture's scene: a button that tints its group, a button that
 * opens a link and a loading spinner. Each test builds its objects with Node, runs Frames so the
 * components update, then reads back colours, opened links or an angle. Time advances only through
 * such fixture calls, so the frame counts decide how far a fade or turn has got.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "flow/managers/LoadingPanel.h"
#include "tests/ui/UIFixture.h"
#include "ui/components/UIWidgets.h"

namespace {

using Engine::Color;

class UIWidgetsTest : public UITest::UIFixture {
protected:
    // The 200 x 100 size gives the node an area that a tap at its centre can hit.
    Engine::GameObject* Node(const std::string& name, Engine::Transform* parent) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        go->AddComponent<Engine::RectTransform>()->SetSizeDelta({200, 100});
        return go;
    }
};

// A failure is reported at the lines in here, so `what` tells which call it came from.
void ExpectColor(const Color& actual, const Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

// A disabled button tints its group with the disabled colour over the fade; images with a mask
// keep theirs, and a half transparent text comes out opaque times the tint
TEST_F(UIWidgetsTest, ATintGroupButtonFadesEveryImageAndTextOfItsGroup) {
    Engine::GameObject* go = Node("Buy", safeArea->GetTransform());
    auto* self = go->AddComponent<Engine::UiImage>();
    self->SetColor({1, 1, 1, 1});
    auto* button = go->AddComponent<Helpers::UIMultipleImageButton>();
    Engine::ColorBlock colors;
    colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
    // 0.25 s is 15 frames of 1/60 s: one frame leaves the fade under way, 20 more take it past its
    // end.
    colors.fadeDuration = 0.25f;
    button->SetColors(colors);
    auto* icon = Node("Icon", go->GetTransform())->AddComponent<Engine::UiImage>();
    icon->SetColor({1, 0.8f, 0.2f, 1});
    Engine::GameObject* masked = Node("Window", go->GetTransform());
    auto* maskedImage = masked->AddComponent<Engine::UiImage>();
    masked->AddComponent<Engine::Mask>();
    maskedImage->SetColor({0.2f, 0.4f, 0.6f, 1});
    auto* label = Node("Label", go->GetTransform())->AddComponent<Engine::Text>();
    // The half alpha tells the two rules apart: opaque times the tint ends at 0.5, its own alpha
    // times the tint would end at 0.25.
    label->SetColor({1, 1, 1, 0.5f});
    Frames();

    button->SetInteractable(false);
    Frames();
    EXPECT_GT(icon->GetColor().g, 0.41f) << "the fade takes its time";
    Frames(20);
    // The icon's colour times the tint, channel by channel: 1 x 0.5, 0.8 x 0.5, 0.2 x 0.5 and 1 x
    // 0.5.
    ExpectColor(icon->GetColor(), {0.5f, 0.4f, 0.1f, 0.5f}, "icon");
    ExpectColor(label->GetColor(), {0.5f, 0.5f, 0.5f, 0.5f}, "label: opaque times the tint");
    ExpectColor(maskedImage->GetColor(), {0.2f, 0.4f, 0.6f, 1}, "a masked image keeps its colour");
    ExpectColor(self->GetColor(), {1, 1, 1, 1}, "its own image is left alone");

    // An instant transition lands on the next frame
    colors.fadeDuration = 0.0f;
    button->SetColors(colors);
    button->SetInteractable(true);
    Frames();
    ExpectColor(icon->GetColor(), {1, 0.8f, 0.2f, 1}, "back to normal at once");
}

TEST_F(UIWidgetsTest, ALinkButtonOpensItsLinkAndAnEmptyOneDoesNothing) {
    std::vector<std::string> opened;
    // The opener holds `opened` by reference, so it has to be removed before the test returns; the
    // EXPECT checks let a failing test still reach that line.
    Engine::Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Engine::GameObject* go = Node("Privacy", safeArea->GetTransform());
    go->AddComponent<Engine::UiImage>();
    auto* button = go->AddComponent<Engine::Button>();
    auto* link = go->AddComponent<Helpers::UIHyperLinkButton>();
    Frames();
    glm::vec2 middle = go->GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    Tap(middle);
    EXPECT_TRUE(opened.empty());
    link->m_URL = "https://example.org/privacy";
    Tap(middle);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});
    // Two taps later there is still one listener: the link registers once, not per click.
    EXPECT_EQ(button->OnClick().ListenerCount(), 1u);
    Engine::Application::SetUrlOpener(nullptr);
}

// The boot's spinner turns once a second about the screen's normal by default
TEST_F(UIWidgetsTest, TheLoadingSpinnerTurnsWithTheFrameTime) {
    Engine::GameObject* panel = Node("LoadingPanel", canvas->GetTransform());
    Engine::GameObject* spinner = Node("Spinner", panel->GetTransform());
    auto* loading = panel->AddComponent<Game::Managers::LoadingPanel>();
    loading->rotationRoot = spinner->GetTransform();
    Frames(15);
    // 15 frames of 1/60 s are a quarter turn. Adding 360 before the fmod brings a negative angle
    // into range, so -270 reads as 90, while a turn the other way reads as 270 and fails.
    EXPECT_NEAR(std::fmod(spinner->GetTransform()->LocalEulerAngles().z + 360.0f, 360.0f), 90.0f, 0.5f);
}

}  // namespace
