// A sliceable object's own part: its cut notices and its shrink-and-destroy sequence
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "tests/gameplay/slicing/SlicingFixture.h"

namespace SlicingTests {
namespace {

class SlicableTest : public SlicingTest {};

TEST_F(SlicableTest, SliceRaisesItsOwnNoticeThenTheNoticeForAnyObject) {
    Engine::GameObject* crate = MakeSlicableProp("Crate");
    auto* slicable = crate->GetComponent<Slicable>();
    std::vector<std::string> order;
    slicable->OnSlicedEvent.Add([&] { order.push_back("own"); });
    Slicable::OnAnyObjectSliced.Add([&](Slicable& s) { order.push_back(&s == slicable ? "any: this" : "any: other"); });
    slicable->Slice();
    EXPECT_EQ(order, (std::vector<std::string>{"own", "any: this"}));
}

// Waits its delay at full size, shrinks to nothing in 0.3 s, then goes; a second call neither
// restarts nor adds a sequence
TEST_F(SlicableTest, StartDestroyWaitsShrinksThenDestroysOnce) {
    Engine::GameObject* piece = MakeSlicableProp("Piece");
    Engine::Handle<Engine::GameObject> handle = piece;
    auto* slicable = piece->GetComponent<Slicable>();
    int destroyed = 0;
    struct Watch : Engine::Behaviour {
        int* count = nullptr;
        void OnDestroy() override { ++*count; }
    };
    piece->AddComponent<Watch>()->count = &destroyed;

    slicable->StartDestroy(0.5f);
    const size_t running = Engine::Tweens::RunningCount();
    slicable->StartDestroy(5.0f);
    EXPECT_EQ(Engine::Tweens::RunningCount(), running);
    EXPECT_TRUE(slicable->IsShrinking());

    Wait(0.45f);
    EXPECT_EQ(piece->GetTransform()->LocalScale(), glm::vec3(1.0f));
    Wait(0.2f);
    ASSERT_TRUE(handle);
    const float midway = piece->GetTransform()->LocalScale().x;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    Wait(0.2f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(SlicableTest, SliceKillsTheShrinkSequence) {
    Engine::GameObject* piece = MakeSlicableProp("Piece");
    Engine::Handle<Engine::GameObject> handle = piece;
    auto* slicable = piece->GetComponent<Slicable>();
    slicable->StartDestroy(0.1f);
    Wait(0.2f);
    const glm::vec3 shrunk = piece->GetTransform()->LocalScale();
    EXPECT_LT(shrunk.x, 1.0f);

    slicable->Slice();
    EXPECT_FALSE(slicable->DestroyTween().IsActive());
    Wait(0.5f);
    ASSERT_TRUE(handle);
    EXPECT_EQ(piece->GetTransform()->LocalScale(), shrunk);
}

TEST_F(SlicableTest, DestroyingTheObjectKillsItsSequence) {
    Engine::GameObject* piece = MakeSlicableProp("Piece");
    auto* slicable = piece->GetComponent<Slicable>();
    slicable->StartDestroy(1.0f);
    Engine::TweenHandle sequence = slicable->DestroyTween();
    ASSERT_TRUE(sequence.IsActive());
    Engine::Object::Destroy(piece);
    Frame();
    EXPECT_FALSE(sequence.IsActive());
}

// A cut piece shrinks away after the configured lifetime of debris
TEST_F(SlicableTest, DebrisShrinksAwayAfterTheDebrisLifetime) {
    gameConfig.m_slicableDestroyDelay = 0.5f;
    Cut(MakeSlicableProp("Crate"));
    std::vector<Engine::Handle<Engine::GameObject>> pieces;
    for (Engine::GameObject* piece : Debris()) pieces.emplace_back(piece);
    ASSERT_EQ(pieces.size(), 2u);
    Wait(0.7f);
    for (const auto& piece : pieces) EXPECT_TRUE(piece);
    Wait(0.2f);
    for (const auto& piece : pieces) EXPECT_FALSE(piece);
}

}  // namespace
}  // namespace SlicingTests
