/*
 * Base fixture for the UI tests: it clears the engine's global state around each case, steps
 * frames by hand and builds small canvas trees. A test makes a canvas first, hangs rectangles,
 * images or buttons under it, then calls Frame before it looks at results. The builders stack on
 * one another, a button on an image and an image on a rectangle, and return raw pointers that the
 * fixture neither keeps nor deletes.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace UiTests {

// A fresh world with a 1080 x 1920 screen for each case
class UiTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    // Runs both before and after a case, because these are process-wide statics and leftovers
    // would reach the next test in the same run.
    static void Reset() {
        Engine::Tweens::Reset();
        Engine::World::Reset();
        Engine::Time::Reset();
        Engine::Input::ResetForTests();
        Engine::EventSystem::ResetForTests();
        Engine::Screen::ResetForTests();
        // Set after the resets so that none of them can undo it.
        Engine::Input::SetScreenSize(1080, 1920);
    }

    // One frame as the loop runs it: input (and with it the UI's pointer pass), updates, then
    // the canvases as the renderer would update them
    static void Frame(float deltaTime = 1.0f / 60.0f) {
        Engine::Time::BeginFrame(deltaTime);
        Engine::Input::BeginFrame();
        Engine::World::RunStartPass();
        Engine::World::RunUpdate();
        Engine::World::RunLateUpdate();
        // Comes after the late updates, so changes made by scripts in this frame are included.
        Engine::Canvas::UpdateAll();
        Engine::World::EndFrame();
    }

    // With match 0 the scale follows the width alone: 1080 pixels give 1, and a picture 108 wide
    // gives 0.1.
    static Engine::Canvas* MakeCanvas(float match = 0.0f, const char* name = "Canvas") {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->AddComponent<Engine::RectTransform>();
        auto* canvas = go->AddComponent<Engine::Canvas>();
        go->AddComponent<Engine::CanvasScaler>()->SetMatchWidthOrHeight(match);
        return canvas;
    }

    // A child rectangle of `size` at `position` from the parent's centre
    static Engine::RectTransform* MakeRect(Engine::Component* parent, glm::vec2 position, glm::vec2 size,
                                           const char* name = "Rect") {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent->GetTransform());
        auto* rect = go->AddComponent<Engine::RectTransform>();
        // For example, a width of 400 at x 0 on a 1080 wide canvas spans 340 to 740.
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return rect;
    }

    static Engine::UiImage* MakeImage(Engine::Component* parent, glm::vec2 position, glm::vec2 size,
                                      const Engine::Color& color = Engine::Color::White, const char* name = "Image") {
        auto* image = MakeRect(parent, position, size, name)->GetGameObject()->AddComponent<Engine::UiImage>();
        image->SetColor(color);
        return image;
    }

    static Engine::Button* MakeButton(Engine::Component* parent, glm::vec2 position, glm::vec2 size, int* clicks,
                                      const char* name = "Button") {
        Engine::UiImage* image = MakeImage(parent, position, size, Engine::Color::White, name);
        auto* button = image->GetGameObject()->AddComponent<Engine::Button>();
        // The lambda copies the pointer, not the count, so the caller's int must outlive the
        // button's clicks. Null adds no listener.
        if (clicks) button->OnClick().AddListener([clicks] { ++*clicks; });
        return button;
    }

    // Screen pixels of a point given in canvas units from the screen's centre (scale 1)
    static glm::vec2 Screen(glm::vec2 fromCentre) { return glm::vec2(540.0f, 960.0f) + fromCentre; }

    Engine::InputInjector input;
};

}  // namespace UiTests
