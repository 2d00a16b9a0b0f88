#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/IEventListener.h"
#include "engine/core/Behaviour.h"

namespace Slashway {

// The test player: it plays through the real input path, pressing and dragging the pointer
// as a finger would. It starts each run with a swipe, then steers the blade's far point onto
// the nearest thing worth a cut in front of the camera (enemy projectiles first, then
// enemies, then pickups and props) and sweeps across it; with nothing near it keeps a slow
// figure of eight.
// Each level's result gets one line; a won level goes on to the next one and a lost level
// is tried again, as the result windows' buttons would, until it has won the levels it was
// asked for. It then waits a little longer, to catch a result announced twice, prints a
// summary and quits the game
class AutoplayBot : public Engine::Behaviour, public Helpers::IEventListener {
public:
    struct Attempt {
        std::string level;
        bool won = false;
        float gameSeconds = 0.0f;     // from the start of the run to its end
        float resultDelay = 0.0f;     // real seconds from the end of the run to its result
        int extraResults = 0;         // results announced again for the same attempt
    };

    int levelsToPlay = 1;

    void OnEvent(const BaseEvents::BaseEvent& baseEvent) override;

    const std::vector<Attempt>& Attempts() const { return m_attempts; }
    // The totals, and whether any result came more than once
    std::string Summary() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Record(bool won);
    void Swipe();
    void Release();
    // The world point to cut next, if there is one in reach
    bool ChooseTarget(glm::vec3& target) const;
    void MoveFinger(glm::vec2 to);

    std::vector<Attempt> m_attempts;
    int m_levelsWon = 0;
    double m_runStart = 0.0;
    double m_runEnd = 0.0;
    double m_endedAtRealTime = 0.0;
    bool m_running = false;
    bool m_ended = false;
    bool m_resultSeen = false;
    double m_quitAt = -1.0;
    bool m_pressed = false;
    int m_swipeFrame = 0;
    bool m_repress = false;
    glm::vec2 m_pointer{0.0f};
};

}  // namespace Slashway
