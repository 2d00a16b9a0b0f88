#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/LevelData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/routine/Task.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Game::Levels {

using LevelData = Data::Serializables::LevelData;

// Places one level at a time: announces the change on the event bus, removes the placed
// level, loads the next level's template by its address, places a copy named exactly like
// the template and announces that it is there
class LevelPrefabLoader : public Engine::Behaviour {
public:
    // Removes the placed level, if any, and makes `levelsData` the active list
    void SetScenePrefabsArray(std::vector<LevelData> levelsData);
    void Init(std::vector<LevelData> levelData) { SetScenePrefabsArray(std::move(levelData)); }

    // Loads the level at `levelIndex` in the active list (a negative index means 0). The
    // first LoadingLevelEvent is delivered before this returns, the rest follows on a later
    // frame. A failed template load is logged and ends the task normally, without the second
    // event; an index past the list ends it with std::out_of_range. A newer load supersedes
    // one still waiting for its template
    Engine::Task<void> Load(int levelIndex);

    // Where a level's template is in the asset catalogue: level lists name the templates,
    // which all live in the levels folder ("Level3_Bonus" is "levels/Level3_Bonus")
    static std::string LevelAddress(const std::string& levelName) { return "levels/" + levelName; }
    // Whether a name from outside (a command line) may become such an address: 1 to 64
    // letters, digits and _, so it cannot climb out of the levels folder
    static bool IsLevelName(std::string_view text);

    // Told of every failed template load, after it was logged: the index in the active list
    // and the error
    using LoadFailedHandler = std::function<void(int levelIndex, const std::string& error)>;
    void SetLoadFailedHandler(LoadFailedHandler handler) { m_onLoadFailed = std::move(handler); }

    bool IsLevelLoaded() const { return _isLevelLoaded; }
    const std::vector<LevelData>& LevelsData() const { return _levelsData; }
    int LevelsCount() const { return int(_levelsData.size()); }
    // The placed level's root, or null
    Engine::GameObject* CurrentLevel() const { return _currentScene.Get(); }

private:
    void DestroyCurrentLevel();

    Engine::Handle<Engine::GameObject> _currentScene;
    std::vector<LevelData> _levelsData;
    LoadFailedHandler m_onLoadFailed;
    bool _isLevelLoaded = false;
    uint64_t m_loadsStarted = 0;
};

}  // namespace Game::Levels
