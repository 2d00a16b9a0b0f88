#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/config/LevelData.h"
#include "core/config/SkinsDataConfig.h"
#include "core/config/TrySkinsConfig.h"
#include "core/save/SaveDataManager.h"
#include "engine/render/Image.h"

namespace Engine {
class FrameLoop;
class GameObject;
class Graphics;
class Window;
}  // namespace Engine

namespace Game::Skins {
class SkinSystem;
}  // namespace Game::Skins

namespace UI::Managers {
class UIManager;
}  // namespace UI::Managers

namespace UIGallery {

// A screen the windows are shown on: pixels, and the insets of a notch (top) and home bar
struct ScreenSize {
    std::string name;
    int width = 1080;
    int height = 1920;
    float insetTop = 0.0f;
    float insetBottom = 0.0f;
};

// A phone, a tall phone with a notch and a tablet
const std::vector<ScreenSize>& ScreenSizes();

// The interface on one screen: the game's canvas with its window manager, a backdrop that
// stands for the level behind, a frame loop on the virtual clock and an off-screen picture
class Stage {
public:
    // Null where there is no OpenGL 3.3 context to draw with. Types must be registered
    static std::unique_ptr<Stage> Open(const ScreenSize& size);
    ~Stage();

    UI::Managers::UIManager& Manager() const { return *m_manager; }
    Engine::GameObject& Canvas() const { return *m_canvas; }
    // Runs frames so that windows finish opening
    void Settle(int frames = 45);
    Engine::Image Shoot();
    const ScreenSize& Size() const { return m_size; }

private:
    Stage() = default;

    ScreenSize m_size;
    std::unique_ptr<Engine::Graphics> m_graphics;
    std::unique_ptr<Engine::FrameLoop> m_loop;
    Engine::GameObject* m_canvas = nullptr;
    UI::Managers::UIManager* m_manager = nullptr;
};

// The player's game the windows read: the shipped configuration, skins and level list, and a
// save record with its skin system, as the game manager makes them
struct GameState {
    std::shared_ptr<const Data::Configs::GameConfig> config;
    Data::Configs::SkinsDataConfig skins;
    Data::Configs::TrySkinsConfig trySkins;
    std::vector<Data::Serializables::LevelData> levels;
    std::unique_ptr<Game::Managers::SaveDataManager> save;
    Game::Skins::SkinSystem* skinSystem = nullptr;

    int SkinIndex(std::string_view name) const;
};

// The game of a first launch, for a scene on a stage just opened: the configuration is read
// once, the save record and skin system are made again (in a scratch folder of the gallery's
// own) and the game services hand them out. A scene changes what it needs from there
GameState& FreshGame();
// The game FreshGame made last
GameState& CurrentGame();
// The canvas's coin and key counters start from what the current game's save holds, as the
// game manager starts them
void ShowSavedCurrencies(Stage& stage);

// One picture of the gallery: what to open on a fresh stage
struct Scene {
    std::string name;
    std::function<void(Stage&)> setUp;
};

// Every window template in each of its states
const std::vector<Scene>& Scenes();

// The sample window the message box is shown over, with the widgets and a grid of 7
void OpenSampleWindow(Stage& stage);

// The privacy dialog of the consent module in `language` ("en", "de", "hi", "th") over the
// loading panel, as a first launch shows it; null when its assets are missing
Engine::GameObject* OpenPrivacyDialog(Stage& stage, const std::string& language);

// Opens the one window context the program keeps for all its stages; false without one
bool OpenContext();

}  // namespace UIGallery
