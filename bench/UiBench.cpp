// One frame of a busy canvas, CPU side: 200 widgets (80 images, 80 texts, 40 buttons with a
// label each, half of them inside a mask), 20 of whose texts change every frame. Ours: layout,
// re-making what changed, batching and handing the draws to the (null) backend. Peer in the
// same run: Dear ImGui building the draw lists of the same 200 widgets, which it does afresh
// every frame. The other cases: our canvas when nothing changed, the text engine's share of
// the changing texts, half the widgets sliding (a window's open animation) and fading (a
// canvas group).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include <imgui.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace {

constexpr int kImages = 80, kTexts = 80, kButtons = 40, kChanging = 20;

struct Scene {
    std::unique_ptr<Engine::Graphics> graphics;
    Engine::Canvas* canvas = nullptr;
    std::vector<Engine::Text*> changing;
    int frame = 0;
};

Engine::RectTransform* Place(Engine::Transform* parent, const char* name, glm::vec2 position, glm::vec2 size) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

// Widgets laid out in a grid of four columns; the second half sits in a masked viewport
glm::vec2 Cell(int i) { return {float(i % 4) * 250.0f - 375.0f, 860.0f - float(i / 4) * 34.0f}; }

std::unique_ptr<Scene> BuildCanvas() {
    Engine::World::Reset();
    Engine::Input::SetScreenSize(1080, 1920);
    auto scene = std::make_unique<Scene>();
    scene->graphics = Engine::Graphics::Create({nullptr, 1080, 1920, true, false});
    Engine::GameObject* root = Engine::GameObject::Create("Canvas");
    root->AddComponent<Engine::RectTransform>();
    scene->canvas = root->AddComponent<Engine::Canvas>();
    root->AddComponent<Engine::CanvasScaler>();

    auto atlas =
        std::make_shared<Engine::Texture>(64, 64,
                                          std::vector<Engine::Color32>(64 * 64, Engine::Color32(255, 255, 255, 255)));
    auto panel = std::make_shared<Engine::Sprite>(atlas, Engine::Rect(0, 0, 32, 32), glm::vec4(8, 8, 8, 8));
    auto icon = std::make_shared<Engine::Sprite>(atlas, Engine::Rect(32, 0, 32, 32));

    Engine::RectTransform* viewport = Place(root->GetTransform(), "Viewport", {0, -500}, {1040, 800});
    viewport->GetGameObject()->AddComponent<Engine::Mask>();
    viewport->GetGameObject()->AddComponent<Engine::UiImage>()->SetSprite(panel);

    int widget = 0;
    auto parentFor = [&](int i) { return i >= 100 ? viewport->GetTransform() : root->GetTransform(); };
    auto cellFor = [&](int i) { return i >= 100 ? Cell(i - 100) - glm::vec2(0, 500) : Cell(i); };
    for (int i = 0; i < kImages; ++i, ++widget) {
        auto* image = Place(parentFor(widget), "Image", cellFor(widget), {230, 30})
                          ->GetGameObject()
                          ->AddComponent<Engine::UiImage>();
        image->SetSprite(i % 2 ? icon : panel);
        if (i % 2 == 0) image->SetType(Engine::UiImage::Type::Sliced);
    }
    for (int i = 0; i < kTexts; ++i, ++widget) {
        auto* text =
            Place(parentFor(widget), "Text", cellFor(widget), {230, 30})->GetGameObject()->AddComponent<Engine::Text>();
        text->SetFontSize(24.0f);
        text->SetText("Label " + std::to_string(i));
        if (i < kChanging) scene->changing.push_back(text);
    }
    for (int i = 0; i < kButtons; ++i, ++widget) {
        Engine::RectTransform* rect = Place(parentFor(widget), "Button", cellFor(widget), {230, 30});
        auto* image = rect->GetGameObject()->AddComponent<Engine::UiImage>();
        image->SetSprite(panel);
        image->SetType(Engine::UiImage::Type::Sliced);
        rect->GetGameObject()->AddComponent<Engine::Button>();
        auto* label =
            Place(rect->GetTransform(), "Label", {0, 0}, {230, 30})->GetGameObject()->AddComponent<Engine::Text>();
        label->SetFontSize(24.0f);
        label->SetText("Button " + std::to_string(i));
        label->SetRaycastTarget(false);
    }
    Engine::World::RunStartPass();
    scene->graphics->Render();
    return scene;
}

void ChangeTexts(Scene& scene) {
    ++scene.frame;
    char buffer[32];
    for (size_t i = 0; i < scene.changing.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "Score %d", scene.frame * 7 + int(i) * 131);
        scene.changing[i]->SetText(buffer);
    }
}

void Report(benchmark::State& state, const Scene& scene) {
    state.counters["drawCalls"] = double(scene.graphics->ScreenStats().drawCalls);
    state.counters["graphics"] = double(scene.canvas->Stats().graphics);
}

void BM_Canvas_20TextsChange(benchmark::State& state) {
    auto scene = BuildCanvas();
    for (auto _ : state) {
        ChangeTexts(*scene);
        scene->graphics->Render();
    }
    Report(state, *scene);
    state.counters["rebuilt"] = double(scene->canvas->Stats().rebuiltGraphics);
    scene.reset();
    Engine::World::Reset();
}
BENCHMARK(BM_Canvas_20TextsChange)->Unit(benchmark::kMicrosecond);

void BM_Canvas_Unchanged(benchmark::State& state) {
    auto scene = BuildCanvas();
    for (auto _ : state) scene->graphics->Render();
    Report(state, *scene);
    scene.reset();
    Engine::World::Reset();
}
BENCHMARK(BM_Canvas_Unchanged)->Unit(benchmark::kMicrosecond);

// What of that the text engine takes: the same 20 new strings laid out, nothing else
void BM_TextLayoutOnly_20Texts(benchmark::State& state) {
    Engine::TextSettings settings;
    settings.fontSize = 24.0f;
    int frame = 0;
    char buffer[32];
    Engine::TextEngine::Instance().Layout("warm up", settings, {230, 30}, 1.0f);
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < kChanging; ++i) {
            std::snprintf(buffer, sizeof buffer, "Score %d", frame * 7 + i * 131);
            benchmark::DoNotOptimize(Engine::TextEngine::Instance().Layout(buffer, settings, {230, 30}, 1.0f));
        }
    }
}
BENCHMARK(BM_TextLayoutOnly_20Texts)->Unit(benchmark::kMicrosecond);

// A window animating: the viewport's children move with it every frame (placement only)
void BM_Canvas_PanelMoves(benchmark::State& state) {
    auto scene = BuildCanvas();
    Engine::Transform* viewport = scene->canvas->GetTransform()->Find("Viewport");
    auto* rect = viewport->GetGameObject()->GetComponent<Engine::RectTransform>();
    float y = -500.0f;
    for (auto _ : state) {
        y = y > -400.0f ? -500.0f : y + 1.0f;
        rect->SetAnchoredPosition({0.0f, y});
        scene->graphics->Render();
    }
    Report(state, *scene);
    scene.reset();
    Engine::World::Reset();
}
BENCHMARK(BM_Canvas_PanelMoves)->Unit(benchmark::kMicrosecond);

// A window fading: a canvas group over half the widgets changes its alpha every frame
void BM_Canvas_GroupFades(benchmark::State& state) {
    auto scene = BuildCanvas();
    Engine::Transform* viewport = scene->canvas->GetTransform()->Find("Viewport");
    auto* group = viewport->GetGameObject()->AddComponent<Engine::CanvasGroup>();
    float alpha = 1.0f;
    for (auto _ : state) {
        alpha = alpha < 0.1f ? 1.0f : alpha - 0.01f;
        group->SetAlpha(alpha);
        scene->graphics->Render();
    }
    Report(state, *scene);
    scene.reset();
    Engine::World::Reset();
}
BENCHMARK(BM_Canvas_GroupFades)->Unit(benchmark::kMicrosecond);

// The peer: the same widgets as ImGui builds them every frame (its draw lists, no GPU)
void BM_ImGui_200Widgets(benchmark::State& state) {
    IMGUI_CHECKVERSION();
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(1080, 1920);
    io.IniFilename = nullptr;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    io.Fonts->SetTexID(ImTextureID(intptr_t(1)));
    ImTextureID atlas = ImTextureID(intptr_t(2));
    int frame = 0;
    int drawCalls = 0;
    char buffer[32];
    for (auto _ : state) {
        ++frame;
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::Begin("Canvas", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        int widget = 0;
        auto place = [&](int i) {
            int cell = i >= 100 ? i - 100 : i;
            ImGui::SetCursorPos(ImVec2(float(cell % 4) * 250.0f + 20.0f, float(cell / 4) * 34.0f + 10.0f));
        };
        auto widgetAt = [&](auto&& draw) {
            if (widget == 100) {
                ImGui::SetCursorPos(ImVec2(20, 1060));
                ImGui::BeginChild("Viewport", ImVec2(1040, 800), true);
            }
            place(widget);
            draw(widget);
            ++widget;
        };
        for (int i = 0; i < kImages; ++i)
            widgetAt([&](int) {
                ImGui::Image(atlas, ImVec2(230, 30), ImVec2(i % 2 ? 0.5f : 0, 0), ImVec2(i % 2 ? 1 : 0.5f, 0.5f));
            });
        for (int i = 0; i < kTexts; ++i)
            widgetAt([&](int) {
                if (i < kChanging) ImGui::Text("Score %d", frame * 7 + i * 131);
                else ImGui::Text("Label %d", i);
            });
        for (int i = 0; i < kButtons; ++i)
            widgetAt([&](int) {
                std::snprintf(buffer, sizeof buffer, "Button %d", i);
                ImGui::Button(buffer, ImVec2(230, 30));
            });
        ImGui::EndChild();
        ImGui::End();
        ImGui::Render();
        ImDrawData* data = ImGui::GetDrawData();
        drawCalls = 0;
        for (int l = 0; l < data->CmdListsCount; ++l) drawCalls += data->CmdLists[l]->CmdBuffer.Size;
        benchmark::DoNotOptimize(data->TotalVtxCount);
    }
    state.counters["drawCalls"] = double(drawCalls);
    ImGui::DestroyContext(context);
}
BENCHMARK(BM_ImGui_200Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
