#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Assert.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tweens::Reset();
        World::Reset();
        Time::Reset();
    }
    void TearDown() override {
        Tweens::Reset();
        World::Reset();
        Time::SetTimeScale(1.0f);
    }
    // Moves every tween by `seconds`, in `steps` equal updates of scaled and unscaled time
    static void Run(float seconds, int steps = 1) {
        for (int i = 0; i < steps; ++i) Tweens::Update(seconds / float(steps), seconds / float(steps));
    }
    Tween FloatTo(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    // Appends "name.What" for each callback of the tween
    template <class T>
    T& Logged(T& tween, const std::string& name) {
        tween.OnStart([this, name] { log.push_back(name + ".Start"); })
            .OnStepComplete([this, name] { log.push_back(name + ".Step"); })
            .OnComplete([this, name] { log.push_back(name + ".Complete"); })
            .OnKill([this, name] { log.push_back(name + ".Kill"); });
        return tween;
    }

    float value = 0.0f;
    std::vector<std::string> log;
};

using Log_ = std::vector<std::string>;

int kTarget = 0;  // what tweens in these tests are killed by

TEST_F(TweenTest, FloatTweenFollowsItsEaseAndGoesAtItsEnd) {
    struct Case {
        const char* name;
        bool setEase;
        Ease ease;
        float atHalf;
    } cases[] = {
        {"default is OutQuad", false, Ease::Linear, 7.5f},
        {"Linear", true, Ease::Linear, 5.0f},
        {"InExpo", true, Ease::InExpo, 0.3125f},
        {"OutBounce", true, Ease::OutBounce, 7.65625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.0f;
        log.clear();
        Tween t = FloatTo(10.0f, 2.0f);
        EXPECT_TRUE(t.IsActive());
        if (c.setEase) t.SetEase(c.ease);
        Logged(t, "t");
        EXPECT_EQ(Tweens::RunningCount(), 1u);
        Run(1.0f);
        EXPECT_NEAR(value, c.atHalf, 1e-4f);
        EXPECT_TRUE(t.IsPlaying());
        Run(1.5f);  // past the end: clamped there
        EXPECT_FLOAT_EQ(value, 10.0f);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(log, (Log_{"t.Start", "t.Step", "t.Complete", "t.Kill"}));
        EXPECT_EQ(Tweens::RunningCount(), 0u);
    }
}

// The start value is read when the tween starts (after its delay), not when it is made
TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Logged(FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f), "t");
    value = 4.0f;
    Run(0.4f);
    EXPECT_TRUE(log.empty());
    value = 6.0f;
    Run(0.35f);  // 0.25 s into the tween itself
    EXPECT_NEAR(value, 7.0f, 1e-5f);
    EXPECT_EQ(log, Log_{"t.Start"});
}

TEST_F(TweenTest, RelativeTweenEndsAtStartPlusBy) {
    value = 3.0f;
    Tweens::By([this] { return value; }, [this](float v) { value = v; }, 2.0f, 1.0f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, RestartAndYoyoLoops) {
    struct Case {
        const char* name;
        LoopType type;
        int loops;
        float at[4];  // values at 0.25, 1.25, 2.25 and after the end
    } cases[] = {
        {"restart x3", LoopType::Restart, 3, {0.25f, 0.25f, 0.25f, 1.0f}},
        {"yoyo x3", LoopType::Yoyo, 3, {0.25f, 0.75f, 0.25f, 1.0f}},
        {"yoyo x2 ends at the start", LoopType::Yoyo, 2, {0.25f, 0.75f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.0f;
        log.clear();
        Tween t = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        Logged(t, "t");
        Run(0.25f);
        EXPECT_NEAR(value, c.at[0], 1e-5f);
        Run(1.0f);
        EXPECT_NEAR(value, c.at[1], 1e-5f);
        EXPECT_EQ(t.CompletedLoops(), 1);
        Run(1.0f);
        EXPECT_NEAR(value, c.at[2], 1e-5f);
        Run(5.0f);
        EXPECT_NEAR(value, c.at[3], 1e-5f);
        EXPECT_FALSE(t.IsActive());
        Log_ expected{"t.Start"};
        for (int i = 0; i < c.loops; ++i) expected.push_back("t.Step");
        expected.insert(expected.end(), {"t.Complete", "t.Kill"});
        EXPECT_EQ(log, expected);
    }
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
    Tween t = Logged(FloatTo(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo), "t");
    Run(100.25f, 401);
    EXPECT_TRUE(t.IsActive());
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    t.Complete();  // no end to go to
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(std::count(log.begin(), log.end(), "t.Complete"), 0);
}

TEST_F(TweenTest, CustomEaseCurveAndFunction) {
    // A curve that goes to 1 by half time and stays there; its time span stands for the tween's
    AnimationCurve curve(std::vector<Keyframe>{{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 2.0f, 0.0f}, {2.0f, 1.0f}});
    FloatTo(10.0f, 4.0f).SetEase(curve);
    Run(1.0f);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    Run(1.0f);
    EXPECT_NEAR(value, 10.0f, 1e-4f);

    float other = 0.0f;
    Tweens::To([&] { return other; }, [&](float v) { other = v; }, 8.0f, 1.0f).SetEase([](float t) {
        return t < 0.5f ? 0.0f : 1.0f;
    });
    Run(0.4f);
    EXPECT_FLOAT_EQ(other, 0.0f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(other, 8.0f);
}

TEST_F(TweenTest, VectorColourAlphaAndRotationTweens) {
    glm::vec3 v(0.0f);
    Color tint(1.0f, 0.0f, 0.0f, 1.0f);
    Color faded(0.2f, 0.4f, 0.6f, 1.0f);
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    Tweens::To([&] { return v; }, [&](const glm::vec3& x) { v = x; }, glm::vec3(2.0f, 4.0f, -2.0f), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return tint; }, [&](const Color& c) { tint = c; }, Color(0.0f, 0.0f, 1.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::ToAlpha([&] { return faded; }, [&](const Color& c) { faded = c; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return q; }, [&](const glm::quat& x) { q = x; }, Math::Euler(0.0f, 90.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);
    Run(0.5f);
    faded.g = 0.9f;  // changed by someone else meanwhile: only alpha is the tween's
    EXPECT_NEAR(v.x, 1.0f, 1e-5f);
    EXPECT_NEAR(v.z, -1.0f, 1e-5f);
    EXPECT_EQ(tint, Color(0.5f, 0.0f, 0.5f, 0.5f));
    EXPECT_NEAR(faded.a, 0.5f, 1e-5f);
    EXPECT_NEAR(Math::Angle(q, Math::Euler(0.0f, 45.0f, 0.0f)), 0.0f, 0.2f);
    Run(0.5f);
    EXPECT_EQ(faded, Color(0.2f, 0.9f, 0.6f, 0.0f));
    EXPECT_EQ(tint, Color(0.0f, 0.0f, 1.0f, 0.0f));
}

// Append, Join, intervals, callbacks and Insert on one timeline
TEST_F(TweenTest, SequencePlacesItsItemsOnOneTimeline) {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    auto floatTo = [](float& target, float duration) {
        return Tweens::To([&target] { return target; }, [&target](float v) { target = v; }, 1.0f, duration)
            .SetEase(Ease::Linear);
    };
    Tween ta = floatTo(a, 1.0f);
    Tween tb = floatTo(b, 0.5f);
    Tween tc = floatTo(c, 1.0f);
    Sequence s = Sequence::Create();
    Logged(ta, "a");
    Logged(tc, "c");
    Logged(s, "seq");
    s.Append(ta)                                             // 0 .. 1
        .Join(tb)                                            // 0 .. 0.5
        .AppendInterval(0.5f)                                // 1 .. 1.5
        .AppendCallback([&] { log.push_back("callback"); })  // at 1.5
        .Append(tc)                                          // 1.5 .. 2.5
        .Insert(0.25f, floatTo(d, 0.5f));                    // 0.25 .. 0.75
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    EXPECT_EQ(Tweens::RunningCount(), 1u);  // the sequence owns the rest

    Run(0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_NEAR(b, 1.0f, 1e-5f);
    EXPECT_NEAR(d, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(c, 0.0f);  // not reached: untouched
    Run(1.0f);                 // to 1.5, exactly the callback's place
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(d, 1.0f);
    // Reaching the start of the last tween starts it
    EXPECT_EQ(log, (Log_{"seq.Start", "a.Start", "a.Step", "a.Complete", "callback", "c.Start"}));
    Run(0.5f);
    EXPECT_NEAR(c, 0.5f, 1e-5f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_EQ(log, (Log_{"seq.Start", "a.Start", "a.Step", "a.Complete", "callback", "c.Start", "c.Step", "c.Complete",
                         "seq.Step", "seq.Complete", "seq.Kill"}));
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tc.IsActive());
}

// A tween appended later starts from where the earlier ones left the value
TEST_F(TweenTest, SequencedTweensReadTheirStartWhenReached) {
    Sequence s = Sequence::Create();
    s.Append(FloatTo(2.0f, 1.0f).SetEase(Ease::Linear)).Append(FloatTo(1.0f, 1.0f).SetEase(Ease::Linear));
    Run(1.5f);
    EXPECT_NEAR(value, 1.5f, 1e-5f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, SequenceLoopsRewindOrReverseTheirTimeline) {
    struct Case {
        const char* name;
        LoopType type;
        float atOneAndAQuarter;
        int callbacksAfterTwoLoops;
    } cases[] = {
        {"restart", LoopType::Restart, 0.25f, 2},
        // the callback at the start fires on forward runs only
        {"yoyo", LoopType::Yoyo, 0.75f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.0f;
        int callbacks = 0;
        Sequence s = Sequence::Create();
        s.AppendCallback([&] { ++callbacks; }).Append(FloatTo(1.0f, 1.0f).SetEase(Ease::Linear)).SetLoops(3, c.type);
        Run(0.5f);
        EXPECT_NEAR(value, 0.5f, 1e-5f);
        Run(0.75f);
        EXPECT_NEAR(value, c.atOneAndAQuarter, 1e-5f);
        Run(0.7f);
        EXPECT_EQ(callbacks, c.callbacksAfterTwoLoops);
        Run(1.5f);
        EXPECT_FLOAT_EQ(value, 1.0f);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(TweenTest, SequenceEaseBendsItsTimeline) {
    Sequence s = Sequence::Create();
    s.Append(FloatTo(1.0f, 1.0f).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
    Run(0.5f);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
}

// The acceptance case: a sequence set to unscaled time keeps its timing while the game is
// frozen, driven by the frame loop's one tween update per frame
TEST_F(TweenTest, UnscaledSequenceKeepsItsTimingUnderTimeScaleZero) {
    FrameLoop loop;  // 1/60 s frames on a virtual clock
    Time::SetTimeScale(0.0f);
    float frozen = 0.0f;
    Tweens::To([&] { return frozen; }, [&](float v) { frozen = v; }, 1.0f, 0.5f);
    float callbackAt = -1.0f;
    Sequence s = Sequence::Create();
    s.Append(FloatTo(1.0f, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback([&] { callbackAt = float(Time::UnscaledTime()); })
        .Append(FloatTo(0.0f, 0.25f).SetEase(Ease::Linear))
        .SetUpdate(true);
    double start = Time::UnscaledTime();
    loop.Run(15);  // 0.25 s
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    loop.Run(15);
    EXPECT_NEAR(value, 1.0f, 1e-3f);
    loop.Run(15);  // the interval
    EXPECT_NEAR(value, 1.0f, 1e-3f);
    loop.Run(6);
    EXPECT_NEAR(value, 0.6f, 1e-3f);
    loop.Run(10);  // a frame to spare for the sum of float frame times
    EXPECT_NEAR(callbackAt - start, 0.75f, 1.0f / 60.0f + 1e-4f);
    EXPECT_NEAR(value, 0.0f, 1e-3f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FLOAT_EQ(frozen, 0.0f);  // scaled time did not move
    EXPECT_EQ(Tweens::RunningCount(), 1u);
}

// The updating object is kept across scene loads, and there is only ever one
TEST_F(TweenTest, TweensKeepRunningAcrossSceneLoads) {
    FrameLoop loop;
    World::RegisterScene("Level", [](Scene&) {});
    FloatTo(1.0f, 1.0f).SetEase(Ease::Linear);
    loop.Run(6);
    ASSERT_TRUE(World::LoadScene("Level"));
    loop.Run(24);  // 30 frames: half a second
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    int drivers = 0;
    World::ForEachGameObject([&](GameObject& go) { drivers += go.Name() == "[Tweens]"; });
    EXPECT_EQ(drivers, 1);
}

TEST_F(TweenTest, LinkedTweenIsKilledWhenItsObjectIsDestroyed) {
    FrameLoop loop;
    GameObject* go = GameObject::Create("Window");
    int writes = 0;
    Tween t = Tweens::To([this] { return value; },
                         [this, &writes](float v) {
                             value = v;
                             ++writes;
                         },
                         1.0f, 1.0f)
                  .SetLink(go);
    Logged(t, "t");
    loop.Run(3);
    Object::Destroy(go);
    loop.Run(1);  // the object goes at the end of this frame
    int writesBefore = writes;
    loop.Run(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(log, (Log_{"t.Start", "t.Kill"}));
}

// Without a link, a tween on a destroyed transform stops instead of writing through it
TEST_F(TweenTest, TransformTweenStopsWhenItsTransformIsGone) {
    FrameLoop loop;
    GameObject* go = GameObject::Create("Coin");
    Tween t = DOLocalMove(go->GetTransform(), glm::vec3(0.0f, 5.0f, 0.0f), 1.0f);
    loop.Run(2);
    Object::Destroy(go);
    loop.Run(2);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillAndComplete) {
    struct Case {
        const char* name;
        void (*act)(Tween&);
        float value;
        Log_ log;
    } cases[] = {
        {"Kill", [](Tween& t) { t.Kill(); }, 2.5f, {"t.Start", "t.Kill"}},
        {"Kill(complete)", [](Tween& t) { t.Kill(true); }, 10.0f, {"t.Start", "t.Step", "t.Complete", "t.Kill"}},
        {"Complete", [](Tween& t) { t.Complete(); }, 10.0f, {"t.Start", "t.Step", "t.Complete", "t.Kill"}},
        {"Kill by target", [](Tween&) { Tweens::Kill(&kTarget); }, 2.5f, {"t.Start", "t.Kill"}},
        {"Kill all, completing",
         [](Tween&) { Tweens::KillAll(true); },
         10.0f,
         {"t.Start", "t.Step", "t.Complete", "t.Kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.0f;
        log.clear();
        Tween t = Logged(FloatTo(10.0f, 2.0f).SetEase(Ease::Linear).SetTarget(&kTarget), "t");
        Run(0.5f);
        EXPECT_TRUE(Tweens::IsTweening(&kTarget));
        c.act(t);
        EXPECT_FALSE(t.IsActive());
        EXPECT_FALSE(Tweens::IsTweening(&kTarget));
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(log, c.log);
        // A dead handle does nothing
        t.Kill(true);
        t.SetEase(Ease::InBack).OnComplete([] { FAIL(); });
        Run(5.0f);
        EXPECT_FLOAT_EQ(value, c.value);
    }
}

TEST_F(TweenTest, CompletingASequenceFiresItsCallbacksOnlyWhenAsked) {
    for (bool withCallbacks : {false, true}) {
        SCOPED_TRACE(withCallbacks ? "with callbacks" : "without");
        int fired = 0;
        value = 0.0f;
        Sequence s = Sequence::Create();
        s.Append(FloatTo(3.0f, 1.0f)).AppendCallback([&] { ++fired; });
        Run(0.25f);
        s.Complete(withCallbacks);
        EXPECT_FLOAT_EQ(value, 3.0f);
        EXPECT_EQ(fired, withCallbacks ? 1 : 0);
        EXPECT_FALSE(s.IsActive());
    }
}

// Callbacks may kill their own tween, kill others and make new ones
TEST_F(TweenTest, CallbacksMayKillAndMakeTweens) {
    float other = 0.0f;
    Tween second;
    Tween first = FloatTo(1.0f, 1.0f);
    first.OnUpdate([&] {
        if (value > 0.5f) first.Kill();
    });
    Tween victim = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.1f).OnComplete([&] {
        victim.Kill();
        second = Tweens::To([&] { return other; }, [&](float v) { other = v; }, -1.0f, 1.0f).SetEase(Ease::Linear);
    });
    Run(0.1f);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_TRUE(second.IsActive());
    float otherNow = other;
    Run(0.5f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_NEAR(other, otherNow - 0.5f * (otherNow + 1.0f), 1e-5f);

    // A sequence killed from inside one of its own callbacks stops there
    value = 0.0f;
    Sequence s = Sequence::Create();
    s.AppendCallback([&] { s.Kill(); }).Append(FloatTo(5.0f, 1.0f));
    Run(0.5f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweenTest, SequenceRefusesWhatItCannotOwn) {
    LogCapture capture;
    Tween playing = FloatTo(1.0f, 1.0f);
    Run(0.1f);
    Sequence inner = Sequence::Create();
    Tween nested = FloatTo(1.0f, 1.0f);
    inner.Append(nested);
    Sequence outer = Sequence::Create();
    outer.Append(playing);  // already playing
    outer.Append(nested);   // already in a sequence
    outer.Append(outer);    // itself
    outer.Append(Tween());  // nothing
    EXPECT_EQ(capture.Count(LogLevel::Warning), 4u);
    EXPECT_FLOAT_EQ(outer.Duration(), 0.0f);
    inner.Append(FloatTo(1.0f, 1.0f).SetLoops(-1));  // plays once inside
    EXPECT_FLOAT_EQ(inner.Duration(), 2.0f);
    nested.Kill();  // belongs to its sequence
    EXPECT_TRUE(nested.IsActive());
    Run(0.1f);
    inner.Append(FloatTo(1.0f, 1.0f));  // started: closed
    EXPECT_FLOAT_EQ(inner.Duration(), 2.0f);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 7u);
    inner.Kill();
    EXPECT_FALSE(nested.IsActive());
}

TEST_F(TweenTest, PunchScaleSwingsAndComesToRest) {
    GameObject* go = GameObject::Create("Button");
    Transform* t = go->GetTransform();
    t->SetLocalScale(glm::vec3(1.0f));
    glm::vec3 punch(0.5f, 0.5f, 0.0f);
    const float duration = 1.0f;
    const int vibrato = 4;  // four legs in one second: out, back past the start, out, home
    for (float elasticity : {1.0f, 0.0f}) {
        SCOPED_TRACE("elasticity " + std::to_string(elasticity));
        DOPunchScale(t, punch, duration, vibrato, elasticity).SetEase(Ease::Linear);
        // Legs last 1, 2, 3 and 4 tenths of the duration
        Run(0.1f);
        EXPECT_NEAR(t->LocalScale().x, 1.5f, 1e-5f);
        float lowest = 10.0f;
        for (int i = 0; i < 30; ++i) {
            Run(0.01f);
            lowest = std::min(lowest, t->LocalScale().x);
        }
        // Back past the start by the decayed strength times the elasticity
        float decayed = glm::length(punch) * 0.75f;
        EXPECT_NEAR(lowest, 1.0f - decayed * elasticity * punch.x / glm::length(punch), 1e-4f);
        EXPECT_FLOAT_EQ(t->LocalScale().z, 1.0f);
        Run(1.0f);
        EXPECT_EQ(t->LocalScale(), glm::vec3(1.0f));
        EXPECT_FALSE(Tweens::IsTweening(t));
    }
}

TEST_F(TweenTest, TransformShortcuts) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    GameObject* go = GameObject::Create("Child", parent->GetTransform());
    Transform* t = go->GetTransform();
    DOMove(t, glm::vec3(12.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    DOLocalMoveY(t, 4.0f, 1.0f).SetEase(Ease::Linear);
    DOScale(t, 3.0f, 1.0f).SetEase(Ease::Linear);
    DOLocalRotate(t, glm::vec3(0.0f, 90.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(t->Position().x, 11.0f, 1e-4f);
    EXPECT_NEAR(t->LocalPosition().y, 2.0f, 1e-4f);
    EXPECT_EQ(t->LocalScale(), glm::vec3(2.0f));
    EXPECT_NEAR(Math::Angle(t->LocalRotation(), Math::Euler(0.0f, 45.0f, 0.0f)), 0.0f, 0.2f);
    EXPECT_EQ(Tweens::Kill(t), 4);

    // Past a full turn only through the Euler angles
    t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    DOLocalRotate(t, glm::vec3(0.0f, 0.0f, 720.0f), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Run(0.125f);
    EXPECT_NEAR(Math::Angle(t->LocalRotation(), Math::Euler(0.0f, 0.0f, 90.0f)), 0.0f, 0.2f);

    AssertRecorder asserts;
    EXPECT_FALSE(DOScale(nullptr, 1.0f, 1.0f).IsActive());
    EXPECT_EQ(asserts.Count(), 1);
}

}  // namespace
