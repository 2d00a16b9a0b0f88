// Opening the shop, CPU side, on the shipped templates and skins: showing the window built at
// boot, switching its tab and running the frame (the tiles' states, the pop-up triggers, the
// canvas laid out and batched for the null backend). Peer in the same run: building the same
// shop afresh with a tile per skin and running its first frame, as a shop that made its tiles
// on each opening would. The goal is an opening well inside one 60 Hz frame (16.7 ms)
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/GameTypes.h"
#include "core/config/GameConfig.h"
#include "core/config/SkinsDataConfig.h"
#include "core/config/TrySkinsConfig.h"
#include "core/config/UIPrefabsConfig.h"
#include "core/save/SaveDataManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "engine/ui/text/TextLayout.h"
#include "progression/skins/SkinSystem.h"
#include "ui/managers/UIManager.h"
#include "ui/shop/ShopWindow.h"

namespace {

using Game::UI::Shop::ShopWindow;

struct Stage {
    std::unique_ptr<Engine::Graphics> graphics;
    std::unique_ptr<Engine::FrameLoop> loop;
    std::shared_ptr<const Data::Configs::GameConfig> config;
    Data::Configs::SkinsDataConfig skins;
    Data::Configs::TrySkinsConfig trySkins;
    std::unique_ptr<Game::Managers::SaveDataManager> save;
    UI::Managers::UIManager* manager = nullptr;
    std::shared_ptr<const Engine::Template> shopPrefab;
};

std::unique_ptr<Stage> OpenStage() {
    static bool once = [] {
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
        Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
        Slashway::RegisterGameTypes();
        Engine::TextEngine::Instance().LoadFonts(std::string(SLASHWAY_PROJECT_ASSETS) + "/fonts");
        auto folder = std::filesystem::temp_directory_path() / "slashway-shop-bench";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Engine::Application::SetPersistentDataPath(folder.string());
        return true;
    }();
    (void)once;
    Engine::World::Reset();
    Engine::Input::SetScreenSize(1080, 1920);
    auto stage = std::make_unique<Stage>();
    stage->graphics = Engine::Graphics::Create({nullptr, 1080, 1920, true});
    stage->loop = std::make_unique<Engine::FrameLoop>();
    Engine::DataReport report;
    stage->config = Engine::Assets::LoadConfig<Data::Configs::GameConfig>("config/GameConfig", report);
    if (!stage->config) return nullptr;
    if (auto skins = Engine::Assets::LoadConfig(stage->config->SkinsDataConfig)) stage->skins = *skins;
    stage->skins.Init();
    stage->save = std::make_unique<Game::Managers::SaveDataManager>(*stage->config, stage->skins);
    stage->save->Create();
    stage->save->Load();
    auto skinSystem = Engine::Assets::LoadTemplate("skins/SkinSystem", report);
    auto* skins = skinSystem ? skinSystem->Instantiate()->GetComponent<Game::Skins::SkinSystem>() : nullptr;
    if (!skins) return nullptr;
    skins->Create(*stage->save, *stage->save, stage->skins, stage->trySkins, nullptr);
    stage->save->SetSkinSystem(skins);
    auto canvas = Engine::Assets::LoadTemplate("ui/GameCanvas", report);
    Engine::GameObject* root = canvas ? canvas->Instantiate() : nullptr;
    stage->manager = root ? root->GetComponent<UI::Managers::UIManager>() : nullptr;
    if (!stage->manager) return nullptr;
    stage->manager->services.prefabs =
        Engine::Assets::LoadConfig<Data::Configs::UIPrefabsConfig>("config/UIPrefabsConfig", report);
    stage->manager->Init(6, 3, 9, nullptr);
    stage->shopPrefab = stage->manager->WindowTemplate(&Data::Configs::UIPrefabsConfig::ShopWindow, "ShopWindow");
    for (int i = 0; i < 30; ++i) stage->loop->RunFrame();
    return stage->shopPrefab ? std::move(stage) : nullptr;
}

void CloseShop(Stage& stage, ShopWindow& shop) {
    stage.manager->DeactivateUIElement(&shop);
    for (int i = 0; i < 30 && shop.GetGameObject()->ActiveSelf(); ++i) stage.loop->RunFrame();
}

// The window made at boot, shown again on the other tab
void BM_ShopOpen(benchmark::State& state) {
    auto stage = OpenStage();
    if (!stage) return state.SkipWithError("the shop could not be set up");
    auto* shop = dynamic_cast<ShopWindow*>(stage->manager->GetUIElement("ShopWindow"));
    int tab = 0;
    for (auto _ : state) {
        stage->manager->ActivateUniqueUIElement(*stage->shopPrefab, Helpers::UILifeTime::Permanent, false, 3);
        shop->SelectCategory(tab);
        shop->Enable();
        stage->loop->RunFrame();
        stage->graphics->Render();
        state.PauseTiming();
        tab = 1 - tab;
        CloseShop(*stage, *shop);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShopOpen)->Unit(benchmark::kMillisecond);

// Peer: the same window and its tiles built for the opening
void BM_ShopBuiltForTheOpening(benchmark::State& state) {
    auto stage = OpenStage();
    if (!stage) return state.SkipWithError("the shop could not be set up");
    for (auto _ : state) {
        auto* shop = dynamic_cast<ShopWindow*>(stage->manager->AddUIElement(*stage->shopPrefab,
                                                                            Helpers::UILifeTime::Permanent, false, 3));
        shop->Enable();
        stage->loop->RunFrame();
        stage->graphics->Render();
        state.PauseTiming();
        Engine::Object::Destroy(shop->GetGameObject());
        stage->loop->RunFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShopBuiltForTheOpening)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
