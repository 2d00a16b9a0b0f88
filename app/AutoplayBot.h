#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/AutoplayResultWindows.h"
#include "core/IEventListener.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/platform/Rng.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Helpers {
class UIReviewPrompt;
}  // namespace Helpers

namespace Slashway {

// The test player: it plays through the real input path, pressing and dragging the pointer
// as a finger would. It starts each run from the lobby, on alternate levels with a tap on its
// start button (found in the UI tree, as a player sees it) and with a swipe, then picks the thing most worth a cut
// in front of the camera (enemy projectiles first, then enemies it can cut, then pickups and
// props), steers the blade onto it and slashes across it, wide enough for the blade to leave
// and strike again what takes several hits; with nothing near it holds the blade over the
// road ahead.
// Each level's result gets one line; the result windows' buttons take a won level on to the
// next one and a lost level to another try (AutoplayResultWindows), until it has won the levels it was
// asked for (or has lost one level too often). It then waits a little longer, to catch a
// result announced twice, prints a summary and quits the game
class AutoplayBot : public Engine::Behaviour, public Helpers::IEventListener {
public:
    struct Attempt {
        std::string level;
        bool won = false;
        float gameSeconds = 0.0f;  // from the start of the run to its end
        float resultDelay = 0.0f;  // real seconds from the end of the run to its result
        int extraResults = 0;      // results announced again for the same attempt
        int hitsTaken = 0;         // times the player's health went down
        std::string hitCauses;     // what was nearest at each hit
        bool startedByButton = false;
    };

    int levelsToPlay = 1;
    // Closes full-screen ads once they have run their time; otherwise waits while one shows
    bool closesAds = true;
    // Attempts at one level after which the bot stops trying
    int maxAttemptsPerLevel = 8;

    void OnEvent(const BaseEvents::BaseEvent& baseEvent) override;

    const std::vector<Attempt>& Attempts() const { return m_attempts; }
    // The totals, and whether any result came more than once
    std::string Summary() const;

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override { ++m_fixedSteps; }
    void OnDestroy() override;

private:
    enum class TargetKind { None, Projectile, Enemy, Pickup };
    struct Target {
        TargetKind kind = TargetKind::None;
        Engine::GameObject* object = nullptr;
        glm::vec3 at{0.0f};
        float distance = 0.0f;
        float depth = 0.0f;        // along the camera's view
        float radius = 0.3f;       // rough half-width of what to cut
        glm::vec3 velocity{0.0f};  // metres per second of game time, for shots
        float arrival = 1e9f;      // seconds until a shot reaches the blade
        int hitPoints = 1;
    };
    // Where a thing was on the last frame, to tell how fast it comes
    struct Track {
        Engine::Handle<Engine::GameObject> object;
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        uint64_t step = 0;  // physics step of the last change
        bool seen = false;
    };

    bool AnswerReviewPrompt();
    bool VisitShop();
    // One purchase in the open shop
    void ShopAct();
    void Record(bool won);
    void FinishAndQuit();
    void PrintReport();
    void NoteMemory();
    void ReportSkippedLevels();
    void Steer();
    bool AnswerMessageBox();
    bool CloseAd();
    // Accepts the privacy dialog and answers the consent banner with a tap, as a player would
    bool AnswerConsent();
    // Starts the waiting run, by the lobby's start button or by a swipe
    void StartRun();
    bool PressStartButton();
    void WatchHealth();
    struct Slash {
        glm::vec3 aimAt{0.0f};
        float amplitude = 0.0f;  // screen pixels either side of the aim
        float meetDepth = 0.0f;  // depth along the view where the blade meets the target
        float edge = 0.0f;       // screen pixels from the target's middle to the side struck
    };

    // The thing to cut next, if there is one in reach
    Target ChooseTarget();
    void TrackEye(const glm::vec3& eye);
    void Consider(Target& best, Target candidate, float reach, const glm::vec3& eye, const glm::vec3& forward) const;
    static void TakeInNeighbours(Target& enemy, const std::vector<Target>& foes, const glm::vec3& eye,
                                 const glm::vec3& right);
    Slash PlanSlash(const Target& target, const Engine::Transform& eye, glm::vec2 screen);
    // Velocity of a tracked object from its last two positions
    glm::vec3 TrackVelocity(Engine::GameObject* object, const glm::vec3& position);
    // The point of the blade at a depth along the camera's view, kept on its cutting part
    glm::vec3 BladePointAtDepth(float depth) const;
    void MoveFinger(glm::vec2 to);
    void Release();
    void PrintLevelTable() const;
    // When to cut across an enemy, and how early across a shot, shifted on each retry
    float StrikeDepth() const;
    float ShotStrikeLead() const;
    int CountEnemies() const;

    // The windows around a level's end, played through their buttons
    AutoplayResultWindows m_windows{20270102u};
    std::vector<Attempt> m_attempts;
    std::vector<std::string> m_skipped;
    bool m_reported = false;
    // Full-screen ads that came on screen while the bot played
    int m_interstitialsShown = 0;
    int m_rewardedShown = 0;
    int m_memoryNotedAt = -1;
    int m_levelsWon = 0;
    double m_runStart = 0.0;
    double m_runEnd = 0.0;
    double m_endedAtRealTime = 0.0;
    bool m_running = false;
    bool m_ended = false;
    bool m_resultSeen = false;
    double m_quitAt = -1.0;
    bool m_gaveUp = false;
    int m_retry = 0;  // attempts lost in a row at the level being played
    bool m_startedByButton = false;
    double m_lastStartTap = -1.0;

    // The attempt under way
    int m_lastHealth = -1;
    int m_hits = 0;
    std::string m_hitCauses;
    int m_enemiesAtStart = 0;
    int m_enemiesLeft = 0;

    // The finger
    bool m_pressed = false;
    // The bot's own choices (the review's stars), apart from the game's random stream
    Engine::Rng m_choices;
    int m_reviewRating = 0;
    Engine::Handle<Helpers::UIReviewPrompt> m_reviewPrompt;
    // The next shop visit, in won levels; real time the shop opened (-1 while shut) and of the
    // last tap in it; whether this visit has bought or drawn
    int m_nextShopVisit = 2;
    double m_shopOpenedAt = -1.0;
    double m_lastShopTap = -1.0;
    bool m_shopActed = false;
    bool m_repress = false;
    glm::vec2 m_pointer{0.0f};
    int m_frame = 0;

    // The slash across the current target
    Engine::Handle<Engine::GameObject> m_targetObject;
    float m_side = 1.0f;
    float m_edgeSide = 1.0f;  // the side of a many-hit target the blade strikes
    int m_framesSinceFlip = 0;
    int m_slashes = 0;
    bool m_striking = false;    // cutting across now, not waiting beside it
    bool m_multiHit = false;    // the target took more than one cut
    glm::vec2 m_pending{0.0f};  // screen way the blade still has to go after the finger
    std::vector<Track> m_tracks;
    glm::vec3 m_lastEye{0.0f};
    glm::vec3 m_eyeVelocity{0.0f};
    uint64_t m_fixedSteps = 0;
    uint64_t m_lastEyeStep = 0;
};

}  // namespace Slashway
