#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/InputInjector.h"
#include "engine/platform/Assert.h"

namespace Engine {
namespace {

class InputTest : public testing::Test {
protected:
    void SetUp() override { Input::ResetForTests(); }
    void TearDown() override { Input::ResetForTests(); }
    InputInjector m_injector;
};

// What the game should see in one frame, after the events queued before it
struct Frame {
    std::function<void(InputInjector&)> queue;
    bool down, held, up, back;
};

struct Scenario {
    const char* name;
    std::vector<Frame> frames;
};

const glm::vec2 kSpot(100.0f, 200.0f);
const auto kNothing = [](InputInjector&) {};

TEST_F(InputTest, RawEventsFoldIntoFrames) {
    const std::vector<Scenario> scenarios = {
        {"tap between two frames",
         {{[](InputInjector& in) { in.Tap(kSpot); }, true, false, true, false},
          {kNothing, false, false, false, false}}},
        {"hold across frames",
         {{[](InputInjector& in) { in.Press(kSpot); }, true, true, false, false},
          {kNothing, false, true, false, false},
          {[](InputInjector& in) { in.MoveTo(kSpot + 5.0f); }, false, true, false, false},
          {[](InputInjector& in) { in.Release(); }, false, false, true, false},
          {kNothing, false, false, false, false}}},
        {"release and press again between frames",
         {{[](InputInjector& in) { in.Press(kSpot); }, true, true, false, false},
          {[](InputInjector& in) {
               in.Release();
               in.Press(kSpot);
           },
           true, true, true, false}}},
        {"repeated press or release counts once",
         {{[](InputInjector& in) {
               in.Press(kSpot);
               in.Press(kSpot);
           },
           true, true, false, false},
          {[](InputInjector& in) {
               in.Release();
               in.Release();
           },
           false, false, true, false},
          {[](InputInjector& in) { in.Release(); }, false, false, false, false}}},
        {"back key lasts one frame",
         {{[](InputInjector& in) { in.Back(); }, false, false, false, true}, {kNothing, false, false, false, false}}},
    };
    for (const Scenario& scenario : scenarios) {
        Input::ResetForTests();
        InputInjector injector;
        for (size_t i = 0; i < scenario.frames.size(); ++i) {
            SCOPED_TRACE(testing::Message() << scenario.name << ", frame " << i);
            const Frame& frame = scenario.frames[i];
            frame.queue(injector);
            Input::BeginFrame();
            EXPECT_EQ(Input::PointerDown(), frame.down);
            EXPECT_EQ(Input::PointerHeld(), frame.held);
            EXPECT_EQ(Input::PointerUp(), frame.up);
            EXPECT_EQ(Input::BackPressed(), frame.back);
        }
    }
}

TEST_F(InputTest, EventsWaitForTheNextFrame) {
    Input::BeginFrame();
    m_injector.Press(kSpot);
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_FALSE(Input::PointerHeld());
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_EQ(Input::PointerPosition(), kSpot);
}

TEST_F(InputTest, DeltaSumsTheFramesMovementButNotThePressJump) {
    m_injector.MoveTo({10.0f, 10.0f});
    Input::BeginFrame();
    m_injector.MoveTo({15.0f, 10.0f});
    m_injector.MoveTo({15.0f, 30.0f});
    Input::BeginFrame();
    EXPECT_EQ(Input::PointerDelta(), glm::vec2(5.0f, 20.0f));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(15.0f, 30.0f));

    Input::BeginFrame();
    EXPECT_EQ(Input::PointerDelta(), glm::vec2(0.0f));

    // A finger landing elsewhere has not moved; dragging it has
    m_injector.Press({300.0f, 400.0f});
    m_injector.MoveTo({310.0f, 380.0f});
    Input::BeginFrame();
    EXPECT_EQ(Input::PointerDelta(), glm::vec2(10.0f, -20.0f));
    m_injector.Release();
    Input::BeginFrame();
    EXPECT_EQ(Input::PointerDelta(), glm::vec2(0.0f));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(310.0f, 380.0f));
}

TEST_F(InputTest, ScreenSizeRefusesNegativeSizes) {
    EXPECT_EQ(Input::ScreenSize(), glm::ivec2(1080, 1920));
    Input::SetScreenSize(720, 1280);
    EXPECT_EQ(Input::ScreenSize(), glm::ivec2(720, 1280));
    AssertRecorder asserts;
    Input::SetScreenSize(-1, 1280);
    EXPECT_EQ(Input::ScreenSize(), glm::ivec2(0, 1280));
#if defined(SLASHWAY_DEVELOPMENT) && SLASHWAY_DEVELOPMENT
    EXPECT_EQ(asserts.Count(), 1);
#endif
}

TEST_F(InputTest, ResetDropsQueuedEventsAndState) {
    m_injector.Press(kSpot);
    Input::BeginFrame();
    m_injector.Back();
    Input::SetScreenSize(10, 10);
    Input::ResetForTests();
    Input::BeginFrame();
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_FALSE(Input::BackPressed());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(0.0f));
    EXPECT_EQ(Input::ScreenSize(), glm::ivec2(1080, 1920));
}

// The UI's pass runs once the frame's events are folded, and a press it takes stays taken
// until the next press goes down
TEST_F(InputTest, FrameListenersSeeTheFoldedFrameAndTakenPressesLastUntilTheNext) {
    bool sawDown = false;
    int id = Input::AddFrameListener([&] {
        sawDown = Input::PointerDown();
        if (Input::PointerDown() && Input::PointerPosition().x < 100.0f) Input::TakePressForUi();
    });
    m_injector.Press({50, 50});
    Input::BeginFrame();
    EXPECT_TRUE(sawDown);
    EXPECT_TRUE(Input::PressTakenByUi());
    m_injector.Release();
    Input::BeginFrame();
    EXPECT_TRUE(Input::PressTakenByUi());
    Input::BeginFrame();
    EXPECT_TRUE(Input::PressTakenByUi());
    m_injector.Press({500, 50});
    Input::BeginFrame();
    EXPECT_FALSE(Input::PressTakenByUi());
    Input::RemoveFrameListener(id);
    m_injector.Release();
    m_injector.Press({50, 50});
    Input::BeginFrame();
    EXPECT_FALSE(Input::PressTakenByUi());
}

}  // namespace
}  // namespace Engine
