#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/IEventListener.h"
#include "engine/core/Behaviour.h"

namespace Slashway {

// The test player: it plays through the real input path, pressing and dragging the pointer
// as a finger would. For now it starts each run with a swipe and keeps the blade moving;
// when a level's result arrives it writes one line for the attempt and, once it has played
// the levels it was asked for, prints a summary and quits the game
class AutoplayBot : public Engine::Behaviour, public Helpers::IEventListener {
public:
    struct Attempt {
        std::string level;
        bool won = false;
        float gameSeconds = 0.0f;
    };

    int levelsToPlay = 1;

    void OnEvent(const BaseEvents::BaseEvent& baseEvent) override;

    const std::vector<Attempt>& Attempts() const { return m_attempts; }
    // One line per attempt and the totals
    std::string Summary() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Record(bool won);
    void Swipe();

    std::vector<Attempt> m_attempts;
    int m_levelsWon = 0;
    float m_attemptStart = 0.0f;
    bool m_attemptRunning = false;
    bool m_pressed = false;
    int m_swipeFrame = 0;
    glm::vec2 m_pointer{0.0f};
};

}  // namespace Slashway
