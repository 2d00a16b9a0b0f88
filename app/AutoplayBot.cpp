#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "core/EventManager.h"
#include "core/events/AdEvents.h"
#include "core/events/LevelEvents.h"
#include "core/save/SaveDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "flow/levels/LevelManager.h"
#include "flow/levels/LevelPrefabLoader.h"
#include "flow/managers/GameManager.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/pickups/Collectable.h"
#include "gameplay/pickups/HealthComponent.h"
#include "gameplay/player/Player.h"
#include "gameplay/projectiles/Projectile.h"
#include "gameplay/projectiles/Protector.h"
#include "gameplay/slicing/Slicable.h"
#include "gameplay/sword/Sword.h"
#include "progression/skins/SkinSystem.h"
#include "sdk/ICmpSdk.h"
#include "ui/ads/OfflineAdScreen.h"
#include "ui/automation/UITree.h"
#include "ui/managers/UIManager.h"
#include "ui/shop/ShopWindow.h"
#include "ui/windows/UIReviewPrompt.h"

namespace Slashway {

namespace {

using Game::Levels::LevelManager;
using Game::Levels::LevelState;
using Game::Managers::GameManager;

// Wins after which the bot notes the game's memory
constexpr int kFirstMemoryNote = 30;
constexpr int kMemoryNoteEvery = 100;
// Long enough for a second announcement of the same result to show
constexpr double kWatchAfterLastResult = 3.0;
// A run that has not ended after this much game time is stuck: the bot gives up on it
constexpr double kLongestRun = 240.0;
// The lobby's start button as its label reads, and how long a tap that started nothing is
// given before the next one (real seconds)
constexpr const char* kLobbyWindow = "LobbyWindow";
constexpr const char* kStartButton = "PLAY";
constexpr double kStartTapEvery = 0.25;
// The review prompt window, by the name the window manager keeps it under
constexpr const char* kReviewPromptWindow = "UIReviewPrompt";
// The shop, the lobby's button that opens it, the real seconds between two taps in it and
// the longest a visit lasts before the bot closes it
constexpr const char* kShopWindow = "ShopWindow";
constexpr const char* kShopButton = "Shop";
constexpr double kShopTapEvery = 0.4;
constexpr double kLongestShopVisit = 12.0;

// How far ahead (metres from the eye) each kind of thing is worth aiming at
constexpr float kProjectileReach = 10.0f;
constexpr float kEnemyReach = 8.5f;
constexpr float kPickupReach = 6.5f;
// An enemy this close is cut before a shot still far away
constexpr float kEnemyTooClose = 2.8f;
constexpr float kShotStillFar = 5.5f;
// Enemies this close to the target in depth and across are cut with it in one slash
constexpr float kGroupDepth = 1.2f;
constexpr float kGroupWidth = 2.2f;

// The blade's cutting part, in metres along it from the sword's near point, and the depth
// along the view where the bot lays it through what it cuts
constexpr float kBladeStart = 0.3f;
constexpr float kBladeEnd = 1.6f;
constexpr float kBladeMiddle = 0.95f;
constexpr float kBladeMeetDepth = 2.4f;
constexpr float kBladeNearDepth = 1.8f;
constexpr float kBladeFarDepth = 3.0f;
// Half-width in metres past the side of what takes several cuts
constexpr float kEdgeStrike = 0.25f;
// Part of a side stroke past the side after which the blade turns back
constexpr float kEdgeCrossed = 0.15f;
// Half-widths of a slash in metres at the meeting depth: across a shot, and past an enemy's side
constexpr float kShotSlashWidth = 0.14f;
constexpr float kSlashMargin = 0.45f;
// A shot is cut across this many seconds before it comes to the blade, aimed where it will
// be at most this many seconds on
constexpr float kShotStrikeLead = 0.18f;
constexpr float kShotLookAhead = 0.25f;
// An enemy is cut across once it is this little time from this depth
constexpr float kStrikeDepth = 2.6f;
constexpr float kStrikeLead = 0.12f;
// A slash turns back after this many frames even if the blade has not got there
constexpr int kMaxFramesPerSlash = 10;
// The most a finger moves in one frame, in screen widths
constexpr float kFingerStep = 0.2f;

// A tap where the UI tree shows the entry, as a finger would land on it
void TapEntry(const UI::Automation::UITreeEntry& entry) {
    Engine::InputInjector().Tap(entry.PointerPosition(Engine::Input::ScreenSize().y));
}
// The part of its way still to go that the blade keeps after a frame (its smoothing)
constexpr float kLagDecay = 0.55f;

// Resident memory of the process in kilobytes, 0 where the system does not tell
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// Long runs watch the game's memory: after the first levels, every few hundred, and at the end
void PrintMemory(int levelsWon) {
    std::printf("Autoplay memory: %ld kB resident after %d levels won\n", ResidentKilobytes(), levelsWon);
}

std::string CurrentLevelName() {
    LevelManager* level = LevelManager::Instance();
    return level ? level->GetGameObject()->Name() : std::string("(no level)");
}

Game::Players::Player* CurrentPlayer() {
    GameManager* game = GameManager::Instance();
    return game ? dynamic_cast<Game::Players::Player*>(game->Player()) : nullptr;
}

// A shielded enemy blocks the blade: only its own shots, sent back, can beat it
bool IsShielded(const Engine::GameObject& object) {
    return object.GetComponentInChildren<Game::Projectiles::Protector>() != nullptr;
}

}  // namespace

void AutoplayBot::Awake() {
    // From the run's seed without drawing from the game's stream
    m_choices.InitState(Engine::Random::GetState().s[0]);
    for (uint32_t id : {BaseEvents::LevelCompletedEvent::ID, BaseEvents::LevelFailedEvent::ID,
                        BaseEvents::AppLovinUnrewardedAdShownEvent::ID, BaseEvents::AppLovinRewardedAdShownEvent::ID})
        Helpers::EventManager::AddListener(this, id);
}

void AutoplayBot::OnDestroy() {
    for (uint32_t id : {BaseEvents::LevelCompletedEvent::ID, BaseEvents::LevelFailedEvent::ID,
                        BaseEvents::AppLovinUnrewardedAdShownEvent::ID, BaseEvents::AppLovinRewardedAdShownEvent::ID})
        Helpers::EventManager::RemoveListener(this, id);
    // Stopped from outside (a signal, the window closed): what was played so far
    if (!m_reported && Engine::Application::IsQuitRequested()) {
        std::printf("Autoplay: stopped before the end\n");
        PrintReport();
    }
}

void AutoplayBot::OnEvent(const BaseEvents::BaseEvent& baseEvent) {
    if (baseEvent.id == BaseEvents::LevelCompletedEvent::ID) Record(true);
    if (baseEvent.id == BaseEvents::LevelFailedEvent::ID) Record(false);
    if (baseEvent.id == BaseEvents::AppLovinUnrewardedAdShownEvent::ID) ++m_interstitialsShown;
    if (baseEvent.id == BaseEvents::AppLovinRewardedAdShownEvent::ID) ++m_rewardedShown;
}

void AutoplayBot::Record(bool won) {
    if (m_resultSeen) {
        // The attempt has its result already: the level flow announced it twice
        if (!m_attempts.empty()) ++m_attempts.back().extraResults;
        Engine::Log::Error("AUTOPLAY", "A second result for the same attempt of " + CurrentLevelName());
        return;
    }
    m_resultSeen = true;
    Attempt attempt;
    attempt.level = CurrentLevelName();
    attempt.won = won;
    attempt.gameSeconds = float(m_runEnd - m_runStart);
    attempt.resultDelay = float(Engine::Time::RealtimeSinceStartupAsDouble() - m_endedAtRealTime);
    attempt.hitsTaken = m_hits;
    attempt.hitCauses = m_hitCauses;
    attempt.startedByButton = m_startedByButton;
    m_attempts.push_back(attempt);
    if (won) ++m_levelsWon;
    if (won && (m_levelsWon == kFirstMemoryNote || m_levelsWon % kMemoryNoteEvery == 0)) NoteMemory();

    char line[256];
    std::snprintf(line, sizeof line, "Autoplay: %s %s after %.1f s of game time; result %.2f s of real time later",
                  attempt.level.c_str(), won ? "won" : "lost", double(attempt.gameSeconds),
                  double(attempt.resultDelay));
    std::printf("%s\n", line);
    Engine::Log::Info("AUTOPLAY", line);
    std::printf("Autoplay detail: %s: started by %s; %d of %d enemies left, %d hits taken%s%s%s\n",
                attempt.level.c_str(), attempt.startedByButton ? "the start button" : "a swipe", m_enemiesLeft,
                m_enemiesAtStart, attempt.hitsTaken, attempt.hitsTaken ? " (" : "", attempt.hitCauses.c_str(),
                attempt.hitsTaken ? ")" : "");

    int triesHere = 0;
    for (auto it = m_attempts.rbegin(); it != m_attempts.rend() && it->level == attempt.level && !it->won; ++it)
        ++triesHere;
    // A player who lost tries again a little differently: earlier or later strikes
    m_retry = won ? 0 : triesHere;
    if (!won && triesHere >= maxAttemptsPerLevel) {
        std::printf("Autoplay: giving up on %s after %d attempts\n", attempt.level.c_str(), triesHere);
        m_gaveUp = true;
    }
    if (m_levelsWon >= levelsToPlay || m_gaveUp) {
        m_quitAt = Engine::Time::RealtimeSinceStartupAsDouble() + kWatchAfterLastResult;
        return;
    }
    // The result windows' buttons take it on from here
}

std::string AutoplayBot::Summary() const {
    int won = 0, extra = 0;
    for (const Attempt& attempt : m_attempts) {
        won += attempt.won ? 1 : 0;
        extra += attempt.extraResults;
    }
    char text[200];
    std::snprintf(text, sizeof text, "Autoplay summary: %zu attempts, %d won, %zu lost; %s", m_attempts.size(), won,
                  m_attempts.size() - size_t(won),
                  extra == 0 ? "every result announced once" : "some results announced more than once");
    std::string summary = text;
    summary += "; " + std::to_string(m_interstitialsShown) + " interstitials and " + std::to_string(m_rewardedShown) +
               " rewarded videos shown";
    if (!m_skipped.empty()) {
        summary += "; " + std::to_string(m_skipped.size()) + " skipped, which could not be loaded:";
        for (const std::string& level : m_skipped) summary += " " + level;
    }
    return summary;
}

// The levels the game passed over because they could not be loaded, one line each
void AutoplayBot::ReportSkippedLevels() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    const std::vector<std::string>& skipped = game->SkippedLevels();
    for (size_t i = m_skipped.size(); i < skipped.size(); ++i) {
        std::printf("Autoplay: skipped %s, which could not be loaded\n", skipped[i].c_str());
        m_skipped.push_back(skipped[i]);
    }
}

// One line per level in the order played: the attempts it took and the winning run's length
void AutoplayBot::PrintLevelTable() const {
    int attempts = 0, worst = 0;
    for (const Attempt& attempt : m_attempts) {
        ++attempts;
        if (!attempt.won) continue;
        std::printf("Autoplay level: %s won on attempt %d in %.1f s, %d hits taken\n", attempt.level.c_str(), attempts,
                    double(attempt.gameSeconds), attempt.hitsTaken);
        worst = std::max(worst, attempts);
        attempts = 0;
    }
    if (m_levelsWon > 0) std::printf("Autoplay: %d levels won, at most %d attempts for one\n", m_levelsWon, worst);
}

void AutoplayBot::FinishAndQuit() {
    Release();
    PrintReport();
    Engine::Application::Quit();
    m_quitAt = -1.0;
}

void AutoplayBot::NoteMemory() {
    PrintMemory(m_levelsWon);
    m_memoryNotedAt = m_levelsWon;
}

void AutoplayBot::PrintReport() {
    ReportSkippedLevels();
    PrintLevelTable();
    if (m_levelsWon >= kFirstMemoryNote && m_memoryNotedAt != m_levelsWon) NoteMemory();
    std::printf("%s\n", m_windows.Summary().c_str());
    std::printf("%s\n", Summary().c_str());
    m_reported = true;
}

// A message box over the game is answered the way that lets play go on, on a button found in
// the UI tree as a player would see it; true while one is open
bool AutoplayBot::AnswerMessageBox() {
    auto* ui = UI::Managers::UIManager::Instance();
    if (!ui || !ui->GetUIElement("MessageBoxWindow")) return false;
    if (m_pressed) Release();
    for (const char* answer : {"No", "OK", "Cancel"}) {
        auto button = UI::Automation::FindButton("MessageBoxWindow", answer);
        if (!button || !button->interactable) continue;
        TapEntry(*button);
        Engine::Log::Info("AUTOPLAY", std::string("Answered a message box with ") + answer);
        break;
    }
    return true;
}

// A full-screen ad is closed as a player closes it: on its close button once it shows (a
// rewarded video is watched to its end first); true while an ad covers the game
bool AutoplayBot::CloseAd() {
    UI::Ads::OfflineAdScreen* screen = UI::Ads::OfflineAdScreen::Current();
    if (!screen || !screen->IsFullScreenAdShown()) return false;
    if (m_pressed) Release();
    if (!closesAds || !screen->IsCloseButtonShown() || !screen->IsFullScreenAdEnded()) return true;
    auto button = UI::Automation::FindButton("", UI::Ads::OfflineAdScreen::kCloseText);
    if (button && button->interactable) {
        TapEntry(*button);
        Engine::Log::Info("AUTOPLAY", "Closed an ad");
    }
    return true;
}

// The review prompt is rated like a player would: a star (seeded, so a run repeats), then the
// rate button; true while it is open, its thank-you included
bool AutoplayBot::AnswerReviewPrompt() {
    auto* ui = UI::Managers::UIManager::Instance();
    if (auto* open = ui ? dynamic_cast<Helpers::UIReviewPrompt*>(ui->GetUIElement(kReviewPromptWindow)) : nullptr)
        m_reviewPrompt = open;
    // The manager lets go of it as its close begins; a press before it has gone would land on it
    Helpers::UIReviewPrompt* prompt = m_reviewPrompt.Get();
    if (!prompt || !prompt->GetGameObject()->ActiveInHierarchy()) {
        m_reviewRating = 0;
        return false;
    }
    if (m_pressed) Release();
    if (prompt->IsThanking() || prompt->IsClosing || prompt->Removed) return true;
    if (m_reviewRating == 0) m_reviewRating = m_choices.Range(1, 6);
    if (prompt->CurrentRating() != m_reviewRating) {
        std::string star = "Star" + std::to_string(m_reviewRating - 1);
        if (auto button = UI::Automation::FindButtonNamed(kReviewPromptWindow, star)) TapEntry(*button);
        return true;
    }
    auto rate = UI::Automation::FindButton(kReviewPromptWindow, "Rate");
    if (rate && rate->interactable) {
        TapEntry(*rate);
        Engine::Log::Info("AUTOPLAY", "Rated the game " + std::to_string(m_reviewRating) + " stars");
    }
    return true;
}

// The consent dialogs sit on canvases of their own, over the game's windows; their buttons are
// found in the UI tree by their place in the dialog
bool AutoplayBot::AnswerConsent() {
    static constexpr std::string_view kButtons[] = {"/SafeArea/Panel/Accept",
                                                    "/SafeArea/FirstLayer/Panel/Buttons/AcceptAll",
                                                    "/SafeArea/SecondLayer/Panel/Buttons/AcceptAll"};
    auto isConsentCanvas = [](const std::string& name) {
        return name.starts_with("GDPRDialog") || name.starts_with(Sdk::ICmpSdk::kName);
    };
    bool shown = false;
    for (Engine::Canvas* canvas : Engine::Canvas::All())
        shown = shown || isConsentCanvas(canvas->GetGameObject()->Name());
    if (!shown) return false;
    auto button = UI::Automation::FindButtonWhere([&](const UI::Automation::UITreeEntry& entry) {
        return isConsentCanvas(entry.path) &&
               std::ranges::any_of(kButtons, [&](std::string_view ending) { return entry.path.ends_with(ending); });
    });
    if (!button) return false;
    if (m_pressed) Release();
    if (button->interactable && m_frame % 10 == 0) {
        TapEntry(*button);
        Engine::Log::Info("AUTOPLAY",
                          "Answered the consent dialog \"" + button->path + "\" with \"" + button->text + "\"");
    }
    return true;
}

// Every few won levels (seeded), when the coins reach a skin or a draw, the bot opens the shop
// from the lobby and buys a skin on its tile or draws one with the random button, through the
// pointer; the purchase equips the skin, so the next runs play with it. True while it is busy
// with the shop
bool AutoplayBot::VisitShop() {
    auto* ui = UI::Managers::UIManager::Instance();
    auto* shop = ui ? dynamic_cast<Game::UI::Shop::ShopWindow*>(ui->GetUIElement(kShopWindow)) : nullptr;
    auto* skins = Game::Skins::SkinSystem::Instance();
    if (!shop || !skins) return false;
    double now = Engine::Time::RealtimeSinceStartupAsDouble();
    if (!shop->GetGameObject()->ActiveInHierarchy()) {
        if (m_shopOpenedAt >= 0.0) {
            m_shopOpenedAt = -1.0;
            m_shopActed = false;
            m_nextShopVisit = m_levelsWon + m_choices.Range(2, 5);
        }
        if (m_levelsWon < m_nextShopVisit) return false;
        bool affordable = skins->CanBuyAnySkin() || shop->IsAbleToUnlockRandom(Game::Skins::SkinSystem::kSwordKind) ||
                          shop->IsAbleToUnlockRandom(Game::Skins::SkinSystem::kTrailKind);
        auto button = affordable ? UI::Automation::FindButton(kLobbyWindow, kShopButton) : std::nullopt;
        if (!button || !button->interactable) return false;
        if (m_pressed) Release();
        TapEntry(*button);
        m_shopOpenedAt = now;
        return true;
    }
    if (m_pressed) Release();
    if (m_shopOpenedAt < 0.0) m_shopOpenedAt = now;
    // Until it has opened, and between two taps, as a player looks before pressing
    if (shop->IsClosing || shop->IsUnlockRunning() || now - m_lastShopTap < kShopTapEvery) return true;
    if (now - m_shopOpenedAt > kLongestShopVisit) m_shopActed = true;
    m_lastShopTap = now;
    if (m_shopActed) {
        if (auto close = UI::Automation::FindButtonNamed(kShopWindow, "Close")) TapEntry(*close);
        return true;
    }
    ShopAct();
    return true;
}

// One purchase: a coin skin the bot can afford or the random draw, on the tab of its kind
void AutoplayBot::ShopAct() {
    auto* ui = UI::Managers::UIManager::Instance();
    auto* open = ui ? dynamic_cast<Game::UI::Shop::ShopWindow*>(ui->GetUIElement(kShopWindow)) : nullptr;
    Game::Skins::SkinSystem* system = Game::Skins::SkinSystem::Instance();
    if (!open || !system) return;
    Game::UI::Shop::ShopWindow& shop = *open;
    Game::Skins::SkinSystem& skins = *system;
    std::vector<int32_t> buyable;
    for (int32_t skin : skins.GetLockedSkinIndices())
        if (skins.CanBuySkinWithCoins(skin)) buyable.push_back(skin);
    std::vector<int32_t> drawable;
    for (int32_t kind : {Game::Skins::SkinSystem::kSwordKind, Game::Skins::SkinSystem::kTrailKind})
        if (shop.IsAbleToUnlockRandom(kind)) drawable.push_back(kind);
    if (buyable.empty() && drawable.empty()) {
        m_shopActed = true;
        return;
    }
    bool buy = !buyable.empty() && (drawable.empty() || m_choices.Range(0, 2) == 0);
    int32_t skin = buy ? buyable[size_t(m_choices.Range(0, int(buyable.size())))] : -1;
    int32_t kind = buy ? skins.GetSkinData(skin).m_category : drawable.front();
    if (shop.CategoryIndex() != kind) {
        const char* tab = kind == Game::Skins::SkinSystem::kSwordKind ? "Swords" : "Trails";
        if (auto button = UI::Automation::FindButton(kShopWindow, tab)) TapEntry(*button);
        return;
    }
    auto target = buy ? UI::Automation::FindButtonNamed(kShopWindow, skins.GetSkinData(skin).m_name)
                      : UI::Automation::FindButton(kShopWindow, "Random");
    if (!target || !target->interactable) return;
    TapEntry(*target);
    m_shopActed = true;
    Engine::Log::Info("AUTOPLAY", buy ? "Bought " + skins.GetSkinData(skin).m_name + " in the shop"
                                      : std::string("Drew a skin at random in the shop"));
}

void AutoplayBot::Update() {
    ReportSkippedLevels();
    if (m_quitAt >= 0.0 && Engine::Time::RealtimeSinceStartupAsDouble() >= m_quitAt) {
        FinishAndQuit();
        return;
    }
    ++m_frame;
    if (AnswerConsent()) return;
    LevelManager* level = LevelManager::Instance();
    GameManager* game = GameManager::Instance();
    if (!level || !game) return;
    if (CloseAd()) return;
    if (AnswerMessageBox() || AnswerReviewPrompt()) return;

    switch (level->State()) {
        case LevelState::WaitingToStart:
            m_running = m_ended = m_resultSeen = false;
            m_hits = 0;
            m_hitCauses.clear();
            m_lastHealth = -1;
            if (VisitShop()) break;
            // A press that landed on the interface (the loading panel still fading, a window
            // closing) does not start the run: lift the finger and press again
            if (m_pressed && Engine::Input::PressTakenByUi() && !m_startedByButton) Release();
            else if (game->CanStartGame()) StartRun();
            break;
        case LevelState::UserInput:
            if (!m_running) {
                m_running = true;
                m_runStart = Engine::Time::GameTime();
                m_enemiesAtStart = CountEnemies();
            }
            WatchHealth();
            Steer();
            if (Engine::Time::GameTime() - m_runStart > kLongestRun && m_quitAt < 0.0) {
                std::printf("Autoplay: %s has not ended after %.0f s of game time; giving up\n",
                            CurrentLevelName().c_str(), kLongestRun);
                m_gaveUp = true;
                m_quitAt = Engine::Time::RealtimeSinceStartupAsDouble();
            }
            break;
        case LevelState::Win:
        case LevelState::Lost:
            if (m_running && !m_ended) {
                m_ended = true;
                m_enemiesLeft = CountEnemies();
                m_runEnd = Engine::Time::GameTime();
                m_endedAtRealTime = Engine::Time::RealtimeSinceStartupAsDouble();
            }
            Release();
            break;
        default: break;
    }
    // The windows between runs are played with the pointer too
    if (m_windows.Update()) Release();
}

void AutoplayBot::StartRun() {
    // Both start a run: the button on every other level, a swipe on the rest
    m_startedByButton = m_levelsWon % 2 == 0;
    if (m_startedByButton) {
        PressStartButton();
        return;
    }
    // The swipe that starts the run: a short drag across the middle of the screen
    glm::vec2 screen = glm::vec2(Engine::Input::ScreenSize());
    MoveFinger(screen * 0.5f + glm::vec2(std::sin(float(m_frame) * 0.4f) * screen.x * 0.1f, 0.0f));
}

// A tap on the lobby's start button where the UI tree shows it; false while it is not there
// to be pressed (the lobby still opening)
bool AutoplayBot::PressStartButton() {
    if (m_pressed) Release();
    double now = Engine::Time::RealtimeSinceStartupAsDouble();
    if (m_lastStartTap >= 0.0 && now - m_lastStartTap < kStartTapEvery) return false;
    auto button = UI::Automation::FindButton(kLobbyWindow, kStartButton);
    if (!button || !button->interactable) return false;
    TapEntry(*button);
    m_lastStartTap = now;
    return true;
}

int AutoplayBot::CountEnemies() const {
    int count = 0;
    if (LevelManager* level = LevelManager::Instance())
        for (auto* foe : level->GetGameObject()->GetComponentsInChildren<Game::Enemies::Enemy>())
            count += foe->IsRemoved() ? 0 : 1;
    return count;
}

// Counts the hits the player takes and notes what was nearest each time, for the report
void AutoplayBot::WatchHealth() {
    Game::Players::Player* player = CurrentPlayer();
    if (!player) return;
    int health = player->Health();
    if (m_lastHealth >= 0 && health < m_lastHealth) {
        ++m_hits;
        glm::vec3 me = player->GetTransform()->Position();
        std::string nearest = "nothing near";
        float best = 4.0f;
        Engine::GameObject* root = LevelManager::Instance()->GetGameObject();
        auto consider = [&](Engine::GameObject* object) {
            float d = glm::distance(object->GetTransform()->Position(), me);
            if (d < best) {
                best = d;
                char text[96];
                std::snprintf(text, sizeof text, "%s at %.1f m", object->Name().c_str(), double(d));
                nearest = text;
            }
        };
        for (auto* enemy : root->GetComponentsInChildren<Game::Enemies::Enemy>()) consider(enemy->GetGameObject());
        for (auto* shot : root->GetComponentsInChildren<Game::Projectiles::Projectile>())
            consider(shot->GetGameObject());
        char text[160];
        std::snprintf(text, sizeof text, "%s%.0f m: %s", m_hitCauses.empty() ? "" : "; ",
                      double(player->GetSplineMovement() ? player->GetSplineMovement()->CurrentDistance() : 0.0f),
                      nearest.c_str());
        m_hitCauses += text;
    }
    m_lastHealth = health;
}

glm::vec3 AutoplayBot::TrackVelocity(Engine::GameObject* object, const glm::vec3& position) {
    // Bodies move in physics steps, which do not come once a frame: the velocity is taken over
    // the physics steps between two different positions, and smoothed a little
    for (Track& track : m_tracks) {
        if (track.object.Get() != object) continue;
        track.seen = true;
        if (position != track.position && m_fixedSteps > track.step) {
            glm::vec3 velocity =
                (position - track.position) / (float(m_fixedSteps - track.step) * Engine::Time::FixedDeltaTime());
            track.velocity = track.velocity == glm::vec3(0.0f) ? velocity : glm::mix(track.velocity, velocity, 0.6f);
            track.position = position;
            track.step = m_fixedSteps;
        }
        return track.velocity;
    }
    m_tracks.push_back(Track{object, position, glm::vec3(0.0f), m_fixedSteps, true});
    return glm::vec3(0.0f);
}

void AutoplayBot::TrackEye(const glm::vec3& eye) {
    // The eye's own speed, so a shot's closing speed is what the blade sees
    if (eye == m_lastEye || m_fixedSteps <= m_lastEyeStep) return;
    glm::vec3 velocity = (eye - m_lastEye) / (float(m_fixedSteps - m_lastEyeStep) * Engine::Time::FixedDeltaTime());
    // A jump (the player placed on a new path) is no speed
    if (glm::length(velocity) < 30.0f) m_eyeVelocity = glm::mix(m_eyeVelocity, velocity, 0.6f);
    m_lastEye = eye;
    m_lastEyeStep = m_fixedSteps;
}

void AutoplayBot::Consider(Target& best, Target candidate, float reach, const glm::vec3& eye,
                           const glm::vec3& forward) const {
    glm::vec3 to = candidate.at - eye;
    candidate.depth = glm::dot(to, forward);
    candidate.distance = glm::length(to);
    if (candidate.depth < 1.0f || candidate.distance > reach) return;
    // Shots by the time they take to come, the rest by distance; what the bot already
    // slashes at keeps its place against one about as urgent
    auto rank = [this](const Target& t) {
        bool current = t.object == m_targetObject.Get();
        if (t.kind == TargetKind::Projectile) return t.arrival - (current ? 0.05f : 0.0f);
        return t.distance - (current ? 0.5f : 0.0f);
    };
    if (best.kind == TargetKind::None || rank(candidate) < rank(best)) best = candidate;
}

// Others abreast of the enemy are cut in the same slash: aim at the middle of the group and
// widen the slash to take them all in
void AutoplayBot::TakeInNeighbours(Target& enemy, const std::vector<Target>& foes, const glm::vec3& eye,
                                   const glm::vec3& right) {
    if (enemy.hitPoints >= 2) return;
    float lo = glm::dot(enemy.at - eye, right), hi = lo;
    glm::vec3 sum = enemy.at;
    int count = 1;
    for (const Target& other : foes) {
        if (other.object == enemy.object || other.hitPoints >= 2) continue;
        float across = glm::dot(other.at - eye, right);
        if (std::abs(other.depth - enemy.depth) > kGroupDepth || std::abs(across - lo) > kGroupWidth) continue;
        lo = std::min(lo, across);
        hi = std::max(hi, across);
        sum += other.at;
        ++count;
    }
    if (count == 1) return;
    enemy.at = sum / float(count);
    enemy.radius += 0.5f * (hi - lo);
}

AutoplayBot::Target AutoplayBot::ChooseTarget() {
    LevelManager* level = LevelManager::Instance();
    Engine::Camera* camera = Engine::Camera::Main();
    if (!level || !camera) return Target{};
    const Engine::Transform* view = camera->GetTransform();
    const glm::vec3 eye = view->Position(), forward = view->Forward();
    const int enemyProjectileLayer = Engine::Layers::NameToLayer("Projectile_Enemy");
    TrackEye(eye);
    for (Track& track : m_tracks) track.seen = false;

    Target shot, enemy, pickup;
    std::vector<Target> foes;
    Engine::GameObject* root = level->GetGameObject();
    for (auto* projectile : root->GetComponentsInChildren<Game::Projectiles::Projectile>()) {
        Engine::GameObject* object = projectile->GetGameObject();
        if (object->Layer() != enemyProjectileLayer || projectile->IsDestroyed()) continue;
        Target t{TargetKind::Projectile, object, object->GetTransform()->Position()};
        t.radius = 0.15f;
        t.velocity = TrackVelocity(object, t.at);
        // Seconds until it comes to the middle of the blade's reach
        float closing = -glm::dot(t.velocity - m_eyeVelocity, forward);
        float depth = glm::dot(t.at - eye, forward);
        t.arrival = closing > 0.5f ? std::max(0.0f, (depth - kBladeMeetDepth) / closing) : 1e3f + depth;
        Consider(shot, t, kProjectileReach, eye, forward);
    }
    for (auto* foe : root->GetComponentsInChildren<Game::Enemies::Enemy>()) {
        Engine::GameObject* object = foe->GetGameObject();
        if (foe->IsRemoved() || IsShielded(*object)) continue;
        float radius = 0.4f;
        if (auto* capsule = object->GetComponent<Engine::CapsuleCollider>()) radius = capsule->Radius();
        // Chest height
        Target t{TargetKind::Enemy, object,
                 object->GetTransform()->Position() + glm::vec3(0.0f, 1.15f + radius * 0.5f, 0.0f)};
        t.radius = radius;
        if (auto* health = object->GetComponent<Game::Pickups::HealthComponent>()) t.hitPoints = health->Health();
        t.velocity = TrackVelocity(object, t.at);
        t.depth = glm::dot(t.at - eye, forward);
        foes.push_back(t);
        Consider(enemy, t, kEnemyReach, eye, forward);
    }
    for (auto* collectable : root->GetComponentsInChildren<Game::Pickups::Collectable>()) {
        if (collectable->IsCollected()) continue;
        Engine::GameObject* object = collectable->GetGameObject();
        Consider(pickup,
                 Target{TargetKind::Pickup, object, object->GetTransform()->Position() + glm::vec3(0.0f, 0.4f, 0.0f)},
                 kPickupReach, eye, forward);
    }
    for (auto* slicable : root->GetComponentsInChildren<Game::Slicing::Slicable>()) {
        Engine::GameObject* object = slicable->GetGameObject();
        if (slicable->IsSlicedPart() || object->GetComponent<Game::Enemies::Enemy>() ||
            object->GetComponent<Game::Projectiles::Projectile>() || object->GetComponent<Game::Pickups::Collectable>())
            continue;
        Consider(pickup, Target{TargetKind::Pickup, object, object->GetTransform()->Position()}, kPickupReach, eye,
                 forward);
    }
    m_tracks.erase(std::remove_if(m_tracks.begin(), m_tracks.end(), [](const Track& t) { return !t.seen; }),
                   m_tracks.end());

    if (shot.kind != TargetKind::None) {
        if (enemy.kind != TargetKind::None && enemy.distance < kEnemyTooClose && shot.distance > kShotStillFar)
            return enemy;
        return shot;
    }
    if (enemy.kind != TargetKind::None) {
        TakeInNeighbours(enemy, foes, eye, view->Right());
        return enemy;
    }
    return pickup;
}

glm::vec3 AutoplayBot::BladePointAtDepth(float depth) const {
    Game::Players::Player* player = CurrentPlayer();
    Game::Players::Sword* sword = player ? player->GetSword() : nullptr;
    Engine::Camera* camera = Engine::Camera::Main();
    if (!sword || !sword->near || !sword->far || !camera) return glm::vec3(0.0f);
    const Engine::Transform* eye = camera->GetTransform();
    glm::vec3 n = sword->near->Position(), f = sword->far->Position();
    glm::vec3 along = f - n;
    float length = glm::length(along);
    if (length < 1e-4f) return f;
    along /= length;
    float dn = glm::dot(n - eye->Position(), eye->Forward());
    float rate = glm::dot(along, eye->Forward());
    float s = rate > 1e-3f ? (depth - dn) / rate : kBladeMiddle;
    // The blade's cutting part runs from a little past the hilt to its tip
    s = std::clamp(s, kBladeStart, kBladeEnd);
    return n + along * s;
}

float AutoplayBot::StrikeDepth() const {
    static constexpr float kShift[] = {0.0f, 0.35f, -0.3f};
    return kStrikeDepth + kShift[m_retry % 3];
}

float AutoplayBot::ShotStrikeLead() const {
    static constexpr float kShift[] = {0.0f, -0.04f, 0.04f};
    return kShotStrikeLead + kShift[m_retry % 3];
}

// How to slash at the target: where, how wide, at what depth of the blade, and whether the
// time to cut across has come
AutoplayBot::Slash AutoplayBot::PlanSlash(const Target& target, const Engine::Transform& eye, glm::vec2 screen) {
    Slash slash;
    slash.meetDepth = kBladeMeetDepth;
    float focal = screen.y * 0.5f / std::tan(glm::radians(30.0f));
    if (target.kind == TargetKind::None) {
        // Nothing to cut: hold the blade over the road a few metres ahead
        slash.aimAt = eye.Position() + eye.Forward() * 6.0f - glm::vec3(0.0f, 0.6f, 0.0f);
        slash.amplitude = screen.x * 0.06f;
        m_targetObject = nullptr;
        m_striking = true;
        return slash;
    }
    slash.aimAt = target.at;
    if (target.object != m_targetObject.Get()) {
        m_targetObject = target.object;
        m_slashes = 0;
        m_striking = false;
        m_multiHit = false;
    }
    float closing = -glm::dot(target.velocity - m_eyeVelocity, eye.Forward());
    if (target.kind == TargetKind::Projectile) {
        // Where the shot will be when it comes to the blade; only a short look ahead, as
        // arcing shots bend and a long straight guess misses them
        float t = closing > 0.5f ? std::clamp((target.depth - slash.meetDepth) / closing, 0.0f, kShotLookAhead) : 0.0f;
        slash.aimAt = target.at + (target.velocity - m_eyeVelocity) * t;
        slash.amplitude = std::clamp(focal * kShotSlashWidth / slash.meetDepth, screen.x * 0.05f, screen.x * 0.4f);
        // Wait beside its way in, and cut across it as it comes to the blade
        if (!m_striking && closing > 0.5f && (target.depth - slash.meetDepth) / closing < ShotStrikeLead())
            m_striking = true;
        return slash;
    }
    slash.meetDepth = std::clamp(target.depth, kBladeNearDepth, kBladeFarDepth);
    closing = std::max(closing, 0.5f);
    if (target.hitPoints >= 2) m_multiHit = true;
    if (m_multiHit) {
        // Several cuts needed, and only a contact that begins cuts: strike its side in and
        // out, fast, from as far as the blade's tip reaches it (nearer, the blade's root is
        // inside it and never leaves)
        float depth = std::max(target.depth, kBladeNearDepth);
        slash.edge = focal * target.radius / depth;
        slash.amplitude = focal * kEdgeStrike / depth;
        if (!m_striking && target.depth - target.radius < kBladeFarDepth + closing * kStrikeLead) m_striking = true;
        return slash;
    }
    slash.amplitude =
        std::clamp(focal * (target.radius + kSlashMargin) / slash.meetDepth, screen.x * 0.1f, screen.x * 0.55f);
    // Wait beside it, then cut across as it comes into the blade's reach
    if (!m_striking && (target.depth - StrikeDepth()) / closing < kStrikeLead) m_striking = true;
    return slash;
}

// Lays the blade through the target and slashes across it: the blade only cuts what it
// enters, so each pass has to leave the target before it comes back
void AutoplayBot::Steer() {
    Game::Players::Player* player = CurrentPlayer();
    Game::Players::Sword* sword = player ? player->GetSword() : nullptr;
    Engine::Camera* camera = Engine::Camera::Main();
    glm::vec2 screen = glm::vec2(Engine::Input::ScreenSize());
    if (!sword || !sword->far || !sword->near || !camera || !m_pressed) {
        MoveFinger(screen * 0.5f);
        return;
    }
    const Slash slash = PlanSlash(ChooseTarget(), *camera->GetTransform(), screen);

    // Compare the target with the blade point at the depth where they will meet
    glm::vec2 aim = glm::vec2(camera->WorldToScreenPoint(slash.aimAt));
    glm::vec2 blade = glm::vec2(camera->WorldToScreenPoint(BladePointAtDepth(slash.meetDepth)));
    // Slashes lean a little, so they also cover an error in height
    const glm::vec2 across = glm::normalize(glm::vec2(1.0f, 0.35f));
    if (m_targetObject.Get() && m_slashes == 0 && !m_striking) {
        // Wait on the side the blade already is, so it does not cross before its time; a
        // side stroke goes at the side towards the middle of the screen, which the blade reaches
        m_side = glm::dot(blade - aim, across) >= 0.0f ? 1.0f : -1.0f;
        if (slash.edge > 0.0f) m_side = m_edgeSide = aim.x < screen.x * 0.5f ? 1.0f : -1.0f;
    }
    if (slash.edge > 0.0f) aim += glm::vec2(m_edgeSide * slash.edge, 0.0f);
    glm::vec2 goal = aim + across * (m_side * slash.amplitude);
    ++m_framesSinceFlip;
    // A side stroke has done its work once the blade has crossed that side
    bool arrived = slash.edge > 0.0f ? glm::dot(blade - aim, across) * m_side > slash.amplitude * kEdgeCrossed
                                     : glm::length(goal - blade) < slash.amplitude * 0.3f;
    if (m_striking && (arrived || m_framesSinceFlip > kMaxFramesPerSlash)) {
        m_side = -m_side;
        m_framesSinceFlip = 0;
        ++m_slashes;
        goal = aim + across * (m_side * slash.amplitude);
    }
    const auto& config = sword->Config();
    // The point at the meeting depth moves between the near and the far point's gains
    float gain = std::max(config.sensitivity * 0.5f * (config.factorNear + config.factorFar), 0.1f);
    // The blade follows the finger with a lag: steer by where it is heading, not where it is
    m_pending *= kLagDecay;
    glm::vec2 step = (goal - (blade + m_pending)) / gain;
    float length = glm::length(step);
    const float maxStep = screen.x * kFingerStep;  // a quick finger, not a teleport
    if (length > maxStep) step *= maxStep / length;
    m_pending += step * gain;
    MoveFinger(m_pointer + step);
}

// Presses, drags, and lifts and presses again near the centre when the finger would leave
// the screen, as a player does on a phone
void AutoplayBot::MoveFinger(glm::vec2 to) {
    glm::vec2 screen = glm::vec2(Engine::Input::ScreenSize());
    if (m_repress) {
        m_repress = false;
        m_pointer = screen * 0.5f;
        Engine::Input::QueuePointerDown(m_pointer);
        m_pressed = true;
        m_pending = glm::vec2(0.0f);
        return;
    }
    if (!m_pressed) {
        m_pointer = to;
        Engine::Input::QueuePointerDown(m_pointer);
        m_pressed = true;
        return;
    }
    const float margin = 4.0f;
    if (to.x < margin || to.y < margin || to.x > screen.x - margin || to.y > screen.y - margin) {
        Release();
        m_repress = true;
        return;
    }
    m_pointer = to;
    Engine::Input::QueuePointerMove(m_pointer);
}

void AutoplayBot::Release() {
    if (!m_pressed) return;
    Engine::Input::QueuePointerUp(m_pointer);
    m_pressed = false;
}

}  // namespace Slashway
