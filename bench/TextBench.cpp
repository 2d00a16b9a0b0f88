// The text layer's cost per frame for a canvas's texts: 20 labels whose numbers change every
// frame (shaped and laid out again), and the same 20 left unchanged (cache hits), beside Dear
// ImGui laying out and drawing the same 20 wrapped texts into its draw list. ImGui neither
// shapes nor falls back between fonts, so it is the floor for Latin text, not an equal.
#include <benchmark/benchmark.h>

#include <imgui.h>

#include <string>
#include <vector>

#include "engine/ui/text/TextLayout.h"

namespace {

constexpr int kTexts = 20;
const glm::vec2 kRect{400.0f, 120.0f};

std::string Label(int i, int frame) {
    return "Coins " + std::to_string(1000 + i * 37 + frame) + " of level " + std::to_string(i + 1);
}

Engine::TextSettings LabelSettings() {
    Engine::TextSettings s;
    s.fontSize = 36.0f;
    return s;
}

void BM_TextLayout_ChangedLabels(benchmark::State& state) {
    Engine::TextEngine::Reset();
    Engine::TextEngine& engine = Engine::TextEngine::Instance();
    engine.LoadFonts(Engine::TextEngine::DefaultFontsDir());
    Engine::TextSettings settings = LabelSettings();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < kTexts; ++i)
            benchmark::DoNotOptimize(engine.Layout(Label(i, frame), settings, kRect, 1.0f));
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
    Engine::TextEngine::Reset();
}
BENCHMARK(BM_TextLayout_ChangedLabels)->Unit(benchmark::kMicrosecond);

void BM_TextLayout_UnchangedLabels(benchmark::State& state) {
    Engine::TextEngine::Reset();
    Engine::TextEngine& engine = Engine::TextEngine::Instance();
    engine.LoadFonts(Engine::TextEngine::DefaultFontsDir());
    Engine::TextSettings settings = LabelSettings();
    std::vector<std::string> labels;
    for (int i = 0; i < kTexts; ++i) labels.push_back(Label(i, 0));
    for (const std::string& label : labels) engine.Layout(label, settings, kRect, 1.0f);
    for (auto _ : state)
        for (const std::string& label : labels) benchmark::DoNotOptimize(engine.Layout(label, settings, kRect, 1.0f));
    state.SetItemsProcessed(state.iterations() * kTexts);
    Engine::TextEngine::Reset();
}
BENCHMARK(BM_TextLayout_UnchangedLabels)->Unit(benchmark::kMicrosecond);

// Hindi, Thai and Chinese labels changing every frame: several runs and faces per text
void BM_TextLayout_ChangedMixedScripts(benchmark::State& state) {
    Engine::TextEngine::Reset();
    Engine::TextEngine& engine = Engine::TextEngine::Instance();
    engine.LoadFonts(Engine::TextEngine::DefaultFontsDir());
    Engine::TextSettings settings = LabelSettings();
    const char* prefixes[] = {"स्तर ", "ระดับ ", "等级 ", "कृपया प्रतीक्षा करें ", "กรุณารอสักครู่ "};
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < kTexts; ++i)
            benchmark::DoNotOptimize(engine.Layout(prefixes[i % 5] + std::to_string(1000 + i * 37 + frame), settings,
                                                   kRect, 1.0f));
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
    Engine::TextEngine::Reset();
}
BENCHMARK(BM_TextLayout_ChangedMixedScripts)->Unit(benchmark::kMicrosecond);

// Peer: one ImGui frame with the same 20 changing labels, wrapped at the same width
void BM_ImGui_ChangedLabels(benchmark::State& state) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(1080, 1920);
    io.DeltaTime = 1.0f / 60.0f;
    io.IniFilename = nullptr;
    std::string font = Engine::TextEngine::DefaultFontsDir() + "/NotoSans-Bold.ttf";
    io.Fonts->AddFontFromFileTTF(font.c_str(), 36.0f);
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(1080, 1920));
        ImGui::Begin("Canvas", nullptr, ImGuiWindowFlags_NoDecoration);
        for (int i = 0; i < kTexts; ++i) {
            ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + kRect.x);
            std::string label = Label(i, frame);
            ImGui::TextUnformatted(label.c_str(), label.c_str() + label.size());
            ImGui::PopTextWrapPos();
        }
        ImGui::End();
        ImGui::Render();
        benchmark::DoNotOptimize(ImGui::GetDrawData());
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
    ImGui::DestroyContext();
}
BENCHMARK(BM_ImGui_ChangedLabels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
