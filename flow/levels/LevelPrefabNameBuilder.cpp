#include "flow/levels/LevelPrefabNameBuilder.h"

#include <array>
#include <string_view>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "flow/levels/BonusLevel.h"
#include "flow/levels/LevelManager.h"
#include "flow/levels/ScenePrefabBase.h"

namespace Game::Levels {
namespace {

constexpr std::array<std::string_view, 5> kSuffixes = {"Key", "TrySkin", "Ability", "Boss", "Bonus"};

struct Probes {
    LevelPrefabNameBuilder::Probe levelManager;
    std::array<LevelPrefabNameBuilder::Probe, kSuffixes.size()> features;
};

Probes DefaultProbes() {
    Probes probes;
    probes.levelManager = [](const Engine::GameObject& root) {
        return root.GetComponent<Helpers::ScenePrefabBase>() != nullptr;
    };
    // An ability level offers weapons before it starts
    probes.features[size_t(LevelFeature::Ability)] = [](const Engine::GameObject& root) {
        const auto* level = root.GetComponent<LevelManager>();
        return level && !level->WeaponOptions().empty();
    };
    probes.features[size_t(LevelFeature::Bonus)] = [](const Engine::GameObject& root) {
        return root.GetComponentInChildren<BonusLevel>(true) != nullptr;
    };
    return probes;
}

Probes& CurrentProbes() {
    static Probes probes = DefaultProbes();
    return probes;
}

}  // namespace

std::string LevelPrefabNameBuilder::CreateLevelPrefabName(int i, const Engine::Template& levelTemplate) {
    // The copy is taken apart again before any of its creation steps can run. It goes under
    // an inactive holder because a template may hand out a ready copy that wakes once placed
    Engine::World::ConstructionScope scope;
    Engine::GameObject* holder = Engine::GameObject::Create("LevelNameProbe");
    holder->SetActive(false);
    Engine::GameObject* copy = levelTemplate.Instantiate(holder->GetTransform());
    std::string name = copy ? CreateLevelPrefabName(i, *copy) : "Level" + std::to_string(i);
    scope.Cancel();
    return name;
}

std::string LevelPrefabNameBuilder::CreateLevelPrefabName(int i, const Engine::GameObject& levelRoot) {
    std::string newName = "Level" + std::to_string(i);
    const Probes& probes = CurrentProbes();
    if (!probes.levelManager || !probes.levelManager(levelRoot)) return newName;
    for (size_t feature = 0; feature < kSuffixes.size(); ++feature) {
        if (!probes.features[feature] || !probes.features[feature](levelRoot)) continue;
        AddUnderScore(newName);
        newName += kSuffixes[feature];
    }
    return newName;
}

void LevelPrefabNameBuilder::AddUnderScore(std::string& newName) { newName += "_"; }

void LevelPrefabNameBuilder::SetFeatureProbe(LevelFeature feature, Probe probe) {
    CurrentProbes().features[size_t(feature)] = std::move(probe);
}

void LevelPrefabNameBuilder::SetLevelManagerProbe(Probe probe) { CurrentProbes().levelManager = std::move(probe); }

void LevelPrefabNameBuilder::ResetProbes() { CurrentProbes() = DefaultProbes(); }

}  // namespace Game::Levels
