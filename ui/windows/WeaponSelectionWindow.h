#pragma once

#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "flow/levels/WeaponOption.h"
#include "ui/windows/UIWindow.h"

namespace Engine {
class Button;
class GameObject;
class Template;
class Transform;
}  // namespace Engine

namespace Helpers {
class IRewardedAdButton;
}  // namespace Helpers

namespace UI::Components {
class UIWeaponOption;
}  // namespace UI::Components

namespace UI::Windows {

// Over the lobby on levels that offer other weapons: the weapons as tiles with a highlight
// that walks over them; after a watched video a roulette runs over the tiles, never stopping on
// the plain sword, and the weapon it stops on is equipped
class WeaponSelectionWindow : public Helpers::UIWindow {
public:
    Engine::AssetRef<Engine::Template> m_elementPrefab;
    Engine::Handle<Engine::Transform> m_elementsParent;
    // The rewarded-video button that runs the roulette
    Engine::Handle<Engine::GameObject> m_rvUnlockRandom;
    Engine::Handle<Engine::Button> m_buttonClose;
    // Seconds the highlight rests on a tile while the window waits
    float cooldown = 0.75f;

    static constexpr float kRouletteStep = 0.1f;
    static constexpr int kRouletteMinSteps = 18;
    static constexpr int kRouletteMaxSteps = 22;

    // Where a roulette of `steps` steps over `options` stops: never on the sword, and on the
    // levels that give the laser not on the knife either
    static int RouletteStop(const std::vector<Game::Levels::WeaponOption>& options, int steps, bool laserLevel);
    // The tile the attract cycle highlights next
    int HighlightIndex() const { return m_highlightIndex; }
    bool HasReceivedReward() const { return m_receivedReward; }
    bool IsRouletteRunning() const { return m_rouletteRunning; }
    const std::vector<Engine::Handle<Components::UIWeaponOption>>& Elements() const { return m_elements; }
    // One tile per option, in order; the window shows the current level's options when enabled
    void ShowOptions(const std::vector<Game::Levels::WeaponOption>& options);
    const std::vector<Game::Levels::WeaponOption>& Options() const { return m_weaponOptions; }
    // Runs the roulette with a fixed number of steps (a random one from 18 to 22 when negative)
    void StartRoulette(int steps = -1);

    void CloseAction();
    void OnRVClosed(bool watched);
    void SetButtonsInteractable(bool interactable);

    static void Describe(Engine::FieldList<WeaponSelectionWindow>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Helpers::IRewardedAdButton* VideoButton() const;
    void StopAttractCycle();
    void Highlight(int index);
    Engine::Routine Roulette(int steps);
    void CreateTiles();
    void ClearTiles();

    std::vector<Game::Levels::WeaponOption> m_weaponOptions;
    std::vector<Engine::Handle<Components::UIWeaponOption>> m_elements;
    bool m_receivedReward = false;
    bool m_pendingRoutine = false;
    bool m_previewHighlight = false;
    float m_time = 0.0f;
    int m_highlightIndex = 0;
    bool m_rouletteRunning = false;
    bool m_videoPending = false;
};

}  // namespace UI::Windows
