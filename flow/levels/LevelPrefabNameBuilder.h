#pragma once

#include <functional>
#include <string>

namespace Engine {
class GameObject;
class Template;
}  // namespace Engine

namespace Game::Levels {

// What a level template can hold that its name announces, in the order of the suffixes
enum class LevelFeature { Key, TrySkin, Ability, Boss, Bonus };

// The level-naming rule of the authoring tools: "Level" and the level's number, then
// "_Key", "_TrySkin", "_Ability", "_Boss", "_Bonus" for the features the template has, in
// that order ("Level12_Key_Boss"). A template without a level manager gets no suffix.
//
// The components that make up each feature register a probe for it; a probe looks at a
// copy of the template whose creation steps have not run
class LevelPrefabNameBuilder {
public:
    using Probe = std::function<bool(const Engine::GameObject& levelRoot)>;

    // Builds a throw-away copy of the template to probe; a broken template gets no suffix
    static std::string CreateLevelPrefabName(int i, const Engine::Template& levelTemplate);
    static std::string CreateLevelPrefabName(int i, const Engine::GameObject& levelRoot);
    static void AddUnderScore(std::string& newName);

    // Replaces the probe of one feature; an empty probe never finds it
    static void SetFeatureProbe(LevelFeature feature, Probe probe);
    // Replaces the test for a level manager on the root
    static void SetLevelManagerProbe(Probe probe);
    // Back to the probes this unit knows: a BonusLevel anywhere in the level, weapon options
    // on the level manager, a level manager as any ScenePrefabBase on the root, no other feature
    static void ResetProbes();
};

}  // namespace Game::Levels
