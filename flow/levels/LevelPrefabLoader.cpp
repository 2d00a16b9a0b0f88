#include "flow/levels/LevelPrefabLoader.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>
#include <string>

#include "core/EventManager.h"
#include "core/events/LevelEvents.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace Game::Levels {
namespace {

constexpr const char* kTag = "LEVELS";
constexpr std::string_view kCloneSuffix = "(Clone)";

}  // namespace

bool LevelPrefabLoader::IsLevelName(std::string_view text) {
    if (text.empty() || text.size() > 64) return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

void LevelPrefabLoader::SetScenePrefabsArray(std::vector<LevelData> levelsData) {
    DestroyCurrentLevel();
    _levelsData = std::move(levelsData);
}

void LevelPrefabLoader::DestroyCurrentLevel() {
    if (Engine::GameObject* level = _currentScene.Get()) Engine::Object::Destroy(level);
    _currentScene.Reset();
}

Engine::Task<void> LevelPrefabLoader::Load(int levelIndex) {
    _isLevelLoaded = false;
    if (levelIndex < 0) levelIndex = 0;
    uint64_t load = ++m_loadsStarted;

    Helpers::EventManager::ProcessEventNow(BaseEvents::LoadingLevelEvent(levelIndex, false));
    DestroyCurrentLevel();

    std::string address = LevelAddress(_levelsData.at(size_t(levelIndex)).Name);
    Engine::Handle<LevelPrefabLoader> self(this);
    std::shared_ptr<const Engine::Template> levelTemplate;
    std::string failure;
    try {
        levelTemplate = co_await Engine::Assets::LoadTemplateAsync(address);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // The loader may have gone with its object, or a later load taken over, meanwhile
    bool current = self && load == m_loadsStarted;
    if (!failure.empty()) {
        Engine::Log::Error(kTag, failure);
        if (current && m_onLoadFailed) m_onLoadFailed(levelIndex, failure);
        co_return;
    }
    if (!current) co_return;

    Engine::GameObject* level = levelTemplate->Instantiate();
    if (!level) {
        std::string error = "Level \"" + address + "\" could not be placed";
        Engine::Log::Error(kTag, error);
        if (m_onLoadFailed) m_onLoadFailed(levelIndex, error);
        co_return;
    }
    _currentScene = level;
    _isLevelLoaded = true;
    std::string name = level->Name();
    if (size_t clone = name.rfind(kCloneSuffix); clone != std::string::npos) level->SetName(name.substr(0, clone));

    Helpers::EventManager::ProcessEventNow(BaseEvents::LoadingLevelEvent(levelIndex, true));
}

}  // namespace Game::Levels
