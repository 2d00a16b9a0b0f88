#include "core/pool/ObjectPool.h"

#include <glm/gtc/quaternion.hpp>

#include "core/events/LevelEvents.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Assert.h"
#include "engine/platform/Log.h"
#include "tests/core/pool/PoolFixture.h"

namespace PoolTests {
namespace {

using BaseEvents::LoadingLevelEvent;
using Helpers::EventManager;
using Helpers::ObjectHandle;
using Helpers::ObjectPool;

class ObjectPoolTest : public PoolTest {
protected:
    ObjectPool* MakePool(int capacity, const std::string& name = "Pool") {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        ObjectPool* pool = go->AddComponent<ObjectPool>();
        pool->SetPrefab({"pool/Coin"});
        pool->SetCapacity(capacity);
        pool->Init();
        return pool;
    }

    static int ActiveChildren(const ObjectPool& pool) {
        int active = 0;
        for (Engine::Transform* child : pool.GetTransform()->Children()) active += child->GetGameObject()->ActiveSelf();
        return active;
    }
};

TEST_F(ObjectPoolTest, InitMakesSleepingCopiesThatWakeWhenLent) {
    ObjectPool* pool = MakePool(3);
    ASSERT_TRUE(pool->Initialized());
    ASSERT_EQ(pool->GetTransform()->ChildCount(), 3);
    EXPECT_EQ(ActiveChildren(*pool), 0);
    EXPECT_EQ(Awakened::count, 0);

    ObjectHandle handle = pool->AcquireObject({1, 2, 3});
    ASSERT_TRUE(handle.IsValid());
    EXPECT_EQ(handle.indexInPool, 0);
    EXPECT_EQ(handle.obj.Get(), pool->GetTransform()->GetChild(0)->GetGameObject());
    EXPECT_TRUE(handle.obj->ActiveInHierarchy());
    EXPECT_EQ(Awakened::count, 1);
    Engine::Transform* t = handle.obj->GetTransform();
    EXPECT_NEAR(glm::distance(t->Position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    // Without a rotation or scale of its own the copy gets the template's
    glm::quat templateTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    EXPECT_NEAR(std::abs(glm::dot(t->Rotation(), templateTurn)), 1.0f, 1e-5f);
    EXPECT_EQ(t->LocalScale(), glm::vec3(2.0f));

    glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    ObjectHandle second = pool->AcquireObject({0, 0, 0}, turn, glm::vec3(0.5f));
    EXPECT_EQ(second.indexInPool, 1);
    EXPECT_NEAR(std::abs(glm::dot(second.obj->GetTransform()->Rotation(), turn)), 1.0f, 1e-5f);
    EXPECT_EQ(second.obj->GetTransform()->LocalScale(), glm::vec3(0.5f));
}

TEST_F(ObjectPoolTest, AFullPoolWarnsAndLendsNothing) {
    ObjectPool* pool = MakePool(2, "CoinPool");
    EXPECT_TRUE(pool->AcquireObject({}).IsValid());
    EXPECT_TRUE(pool->AcquireObject({}).IsValid());

    Engine::LogCapture log;
    ObjectHandle third = pool->AcquireObject({});
    EXPECT_FALSE(third.IsValid());
    EXPECT_EQ(third.indexInPool, -1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "ObjectPool CoinPool capacity 2 reached!"));
    third.Free();  // nothing was lent, so nothing goes back
    EXPECT_EQ(ActiveChildren(*pool), 2);
}

TEST_F(ObjectPoolTest, FreedHandlesAreEmptyAndTheirCopiesLentAgain) {
    ObjectPool* pool = MakePool(2);
    ObjectHandle first = pool->AcquireObject({});
    Engine::GameObject* copy = first.obj.Get();
    first.Free();
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_FALSE(first.IsValid());
    EXPECT_FALSE(first.pool);
    EXPECT_EQ(first.indexInPool, 0);
    first.Free();

    ObjectHandle again = pool->AcquireObject({});
    EXPECT_EQ(again.obj.Get(), copy);
    EXPECT_TRUE(copy->ActiveSelf());
}

TEST_F(ObjectPoolTest, ALevelLoadTakesEverythingBack) {
    ObjectPool* pool = MakePool(2);
    ObjectHandle first = pool->AcquireObject({});
    ObjectHandle second = pool->AcquireObject({});

    EventManager::ProcessEventNow(LoadingLevelEvent(4, true));
    EXPECT_EQ(ActiveChildren(*pool), 2);  // the level is already there: nothing to return

    EventManager::ProcessEventNow(LoadingLevelEvent(4, false));
    EXPECT_EQ(ActiveChildren(*pool), 0);
    // The borrowers' handles still name their copies
    EXPECT_TRUE(first.IsValid());
    EXPECT_EQ(second.indexInPool, 1);

    // Every slot is free again, in index order
    ObjectHandle next = pool->AcquireObject({});
    EXPECT_EQ(next.obj, first.obj);
    // A handle from before the load no longer owns the copy it names
    first.Free();
    EXPECT_TRUE(next.obj->ActiveSelf());
    next.Free();
    EXPECT_FALSE(second.obj->ActiveSelf());
}

TEST_F(ObjectPoolTest, ASceneChangeTakesEverythingBack) {
    Engine::World::RegisterScene("Next", [](Engine::Scene&) {});
    ObjectPool* pool = MakePool(2);
    Engine::Object::DontDestroyOnLoad(pool->GetGameObject());
    ObjectHandle lent = pool->AcquireObject({});
    Engine::World::LoadScene("Next");
    loop->RunFrame();
    ASSERT_TRUE(lent.obj);
    EXPECT_FALSE(lent.obj->ActiveSelf());
    EXPECT_TRUE(pool->AcquireObject({}).IsValid());
}

TEST_F(ObjectPoolTest, ADestroyedPoolHearsNoMoreEvents) {
    ObjectPool* pool = MakePool(1);
    ObjectHandle lent = pool->AcquireObject({});
    Engine::Object::Destroy(pool->GetGameObject());
    loop->RunFrame();
    // Both notices would reach freed memory if the pool had stayed registered
    EventManager::ProcessEventNow(LoadingLevelEvent(0, false));
    Engine::World::RegisterScene("Next", [](Engine::Scene&) {});
    Engine::World::LoadScene("Next");
    loop->RunFrame();
    EXPECT_FALSE(lent.pool);
    lent.Free();
    EXPECT_FALSE(lent.IsValid());
}

TEST_F(ObjectPoolTest, InitRunsOnce) {
    ObjectPool* pool = MakePool(2);
    Engine::AssertRecorder asserts;
    pool->Init();
    EXPECT_EQ(asserts.Count(), 1);
    EXPECT_EQ(pool->GetTransform()->ChildCount(), 2);
}

}  // namespace
}  // namespace PoolTests
