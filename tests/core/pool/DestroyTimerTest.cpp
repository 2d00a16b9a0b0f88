#include "core/pool/DestroyTimer.h"

#include "core/pool/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "tests/core/pool/PoolFixture.h"

namespace PoolTests {
namespace {

using Helpers::DestroyTimer;
using Helpers::ObjectHandle;
using Helpers::ObjectPool;

using DestroyTimerTest = PoolTest;

TEST_F(DestroyTimerTest, RemovesItsObjectAfterThatMuchRealTimeEvenInSlowMotion) {
    Engine::Time::SetTimeScale(0.1f);
    Engine::GameObject* target = Engine::GameObject::Create("TempCameraTarget");
    target->AddComponent<DestroyTimer>()->SetDuration(1.5f);
    Engine::Handle<Engine::GameObject> handle(target);

    RunFor(1.4);
    EXPECT_TRUE(handle);
    RunFor(0.2);
    EXPECT_FALSE(handle);
}

TEST_F(DestroyTimerTest, StartTimerKeepsARunningCountdownAndSetTimerRestartsIt) {
    Engine::GameObject* go = Engine::GameObject::Create("Timed");
    DestroyTimer* timer = go->AddComponent<DestroyTimer>();
    timer->SetDuration(10.0f);
    RunFor(0.5);
    EXPECT_NEAR(timer->GetTimer(), 0.5f, 0.02f);

    timer->StartTimer();
    EXPECT_NEAR(timer->GetTimer(), 0.5f, 0.02f);
    timer->SetTimer(0.25f);
    EXPECT_EQ(timer->GetTimer(), 0.0f);
    Engine::Handle<Engine::GameObject> handle(go);
    RunFor(0.3);
    EXPECT_FALSE(handle);
}

TEST_F(DestroyTimerTest, WaitsForAStartWhenNotAutomatic) {
    Engine::GameObject* go = Engine::GameObject::Create("Timed");
    DestroyTimer* timer = go->AddComponent<DestroyTimer>();
    timer->SetAutoStart(false);
    timer->SetDuration(0.1f);
    Engine::Handle<Engine::GameObject> handle(go);
    RunFor(0.5);
    ASSERT_TRUE(handle);
    timer->StartTimer();
    RunFor(0.2);
    EXPECT_FALSE(handle);
}

TEST_F(DestroyTimerTest, ALentObjectGoesBackToItsPool) {
    Engine::GameObject* poolObject = Engine::GameObject::Create("Pool");
    ObjectPool* pool = poolObject->AddComponent<ObjectPool>();
    pool->SetPrefab({"pool/Coin"});
    pool->SetCapacity(1);
    pool->Init();
    ObjectHandle lent = pool->AcquireObject({});
    DestroyTimer* timer = lent.obj->AddComponent<DestroyTimer>();
    timer->SetDuration(0.2f);
    timer->CreateWithObjectHandle(lent);

    RunFor(0.3);
    ASSERT_TRUE(lent.obj);
    EXPECT_FALSE(lent.obj->ActiveSelf());
    EXPECT_TRUE(pool->AcquireObject({}).IsValid());
}

}  // namespace
}  // namespace PoolTests
