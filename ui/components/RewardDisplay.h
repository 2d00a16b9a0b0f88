#pragma once

#include <string>

#include <glm/glm.hpp>

#include "core/save/Reward.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class RectTransform;
class Text;
class UiImage;
}  // namespace Engine

namespace Assets::Scripts::Game {

// Shows one reward: a skin by its icon, coins by the coin picture and the amount
class RewardDisplay : public Engine::Behaviour {
public:
    // Optional: the amount of a coin reward
    Engine::Handle<Engine::Text> m_textRewardName;
    Engine::Handle<Engine::UiImage> m_imageReward;
    // "{0}" is the amount
    std::string m_coinFormatString = "{0}";

    void Create(const Reward& reward);
    const Reward& GetReward() const { return m_reward; }
    void UpdateDisplay(const Reward& reward);

    static void Describe(Engine::FieldList<RewardDisplay>& f);

protected:
    // Kept up to date with the stored reward
    void Update() override;

private:
    void SetPicture(const std::string& reference);

    Reward m_reward;
    std::string m_shownPicture;
};

// Where the win window places the picture of the skin it offers: smaller in the default view,
// larger once it can be claimed
struct RewardImage {
    Engine::Handle<Engine::RectTransform> root;
    Engine::Handle<Engine::UiImage> image;
    Engine::Handle<Engine::UiImage> imageMask;
    glm::vec3 defaultPosition{0.0f};
    glm::vec3 claimPosition{0.0f};
    glm::vec2 defaultSize{0.0f};
    glm::vec2 claimSize{0.0f};

    glm::vec3 Position(bool isDefault) const { return isDefault ? defaultPosition : claimPosition; }
    glm::vec2 Size(bool isDefault) const { return isDefault ? defaultSize : claimSize; }

    static void Describe(Engine::FieldList<RewardImage>& f);
};

// "{0}" in `format` replaced by `value`, every time it appears
std::string FormatWithValue(const std::string& format, const std::string& value);

}  // namespace Assets::Scripts::Game
