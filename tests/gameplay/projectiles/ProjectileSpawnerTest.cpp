#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/projectiles/ProjectileSpawner.h"
#include "tests/gameplay/projectiles/ProjectileFixture.h"

namespace ProjectileTests {
namespace {

using Game::Projectiles::ProjectileSpawner;
using Game::Projectiles::ProjectileSpawnerType;

// Three shot templates "A", "B" and "C" that stay where they appear, and a gunner turned
// away from the world's axes with its muzzle 0.5 m ahead and 1.5 m up
class ProjectileSpawnerTest : public ProjectileTest {
protected:
    void SetUp() override {
        ProjectileTest::SetUp();
        for (const char* name : {"A", "B", "C"})
            WriteAsset(std::string("shots/") + name, R"({"kind": "template", "root": {"name": ")" + std::string(name) +
                                                         R"(", "components": [
                {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
                {"type": "Projectile", "fields": {"m_speed": 0, "outline": "Shell"}}],
                "children": [{"name": "Shell", "components": [
                    {"type": "MeshRenderer", "enabled": false}]}]}})");
        Engine::GameObject* gunner = Engine::GameObject::Create("Gunner");
        gunner->GetTransform()->SetPositionAndRotation({2, 0, 6},
                                                       glm::angleAxis(glm::radians(150.0f), glm::vec3(0, 1, 0)));
        spawner = gunner->AddComponent<ProjectileSpawner>();
        Engine::GameObject* muzzle = Engine::GameObject::Create("Muzzle", gunner->GetTransform());
        muzzle->GetTransform()->SetLocalPosition({0, 1.5f, 0.5f});
        spawner->m_projectileSpawnTrans = muzzle->GetTransform();
    }

    void UseTemplates(std::initializer_list<const char*> names) {
        spawner->m_projectilePrefabs.clear();
        for (const char* name : names) spawner->m_projectilePrefabs.push_back({std::string("shots/") + name});
    }

    // Fires one burst of `shots` parameters to its end; the names of what it placed
    std::string Burst(int shots = 1) {
        const size_t before = levelObject->GetTransform()->ChildCount();
        std::vector<ProjectileParam> params(size_t(shots),
                                            ProjectileParam{{0, 0, -1}, false, spawner->GetGameObject()});
        EXPECT_TRUE(spawner->SpawnProjectiles(params));
        for (int frame = 0; frame < 200 && spawner->IsSpawningProjectiles(); ++frame) Frames(1);
        EXPECT_FALSE(spawner->IsSpawningProjectiles());
        std::string names;
        for (size_t i = before; i < size_t(levelObject->GetTransform()->ChildCount()); ++i) {
            const std::string& name = levelObject->GetTransform()->GetChild(int(i))->GetGameObject()->Name();
            names += name.substr(0, name.find('('));
        }
        return names;
    }

    ProjectileSpawner* spawner = nullptr;
};

struct OrderCase {
    const char* name;
    ProjectileSpawnerType type;
    bool loop;
    std::vector<const char*> templates;
    std::vector<std::string> bursts;  // what each burst of one shot places
    bool stopsForGood;
};

class ProjectileSpawnerOrderTest : public ProjectileSpawnerTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ProjectileSpawnerOrderTest, EachBurstTakesTheNextTemplate) {
    const OrderCase& c = GetParam();
    spawner->m_type = c.type;
    spawner->m_loop = c.loop;
    spawner->m_projectilePrefab = {"shots/A"};
    spawner->m_projectilePrefabs.clear();
    for (const char* name : c.templates) spawner->m_projectilePrefabs.push_back({std::string("shots/") + name});

    std::vector<std::string> fired;
    for (size_t i = 0; i < c.bursts.size(); ++i) fired.push_back(Burst());
    EXPECT_EQ(fired, c.bursts);
    EXPECT_EQ(spawner->IsStopped(), c.stopsForGood);
}

INSTANTIATE_TEST_SUITE_P(
    Spawners, ProjectileSpawnerOrderTest,
    ::testing::Values(
        OrderCase{
            "InOrderLooping", ProjectileSpawnerType::InOrder, true, {"A", "B", "C"}, {"A", "B", "C", "A", "B"}, false},
        // n templates, n bursts, then silence
        OrderCase{"InOrderOnce", ProjectileSpawnerType::InOrder, false, {"A", "B", "C"}, {"A", "B", "C", "", ""}, true},
        OrderCase{"InOrderOnceWithOne", ProjectileSpawnerType::InOrder, false, {"B"}, {"B", ""}, true},
        OrderCase{"NoListUsesTheSingleTemplate", ProjectileSpawnerType::InOrder, false, {}, {"A", "A", "A"}, false},
        OrderCase{"RandomWithNoList", ProjectileSpawnerType::Random, false, {}, {"A", "A"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectileSpawnerTest, ARandomSpawnerPicksOneTemplatePerBurstWithOrWithoutLooping) {
    spawner->m_type = ProjectileSpawnerType::Random;
    UseTemplates({"A", "B", "C"});
    std::set<char> seen;
    for (bool loop : {true, false}) {
        spawner->m_loop = loop;
        for (int i = 0; i < 10; ++i) {
            const std::string burst = Burst(3);
            ASSERT_EQ(burst.size(), 3u);
            EXPECT_EQ(burst, std::string(3, burst[0])) << "one template per burst";
            seen.insert(burst[0]);
        }
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FALSE(spawner->IsStopped());
}

TEST_F(ProjectileSpawnerTest, ABurstFiresOneShotPerSpawnDelayFromTheMuzzleWithItsSoundFlashAndRecoil) {
    WriteAsset("anim/Gun", R"({"kind": "config", "type": "AnimatorController", "fields": {
        "parameters": [{"name": "shoot", "type": "Trigger"}],
        "clips": [{"name": "Still", "length": 1, "curves": []}],
        "layers": [{"name": "Base Layer", "defaultState": "Ready", "states": [
            {"name": "Ready", "clip": "Still", "transitions": [
                {"to": "Recoil", "duration": 0, "conditions": [{"parameter": "shoot", "mode": "If"}]}]},
            {"name": "Recoil", "clip": "Still", "transitions": []}]}]}})");
    Engine::GameObject* gun = Engine::GameObject::Create("Gun", spawner->GetTransform());
    auto* animator = gun->AddComponent<Engine::Animator>();
    animator->SetController(Engine::AssetRef<Engine::AnimatorController>{"anim/Gun"});
    spawner->m_gunAnimator = animator;
    auto* flash = Engine::GameObject::Create("Flash", spawner->GetTransform())->AddComponent<Engine::ParticleSystem>();
    flash->SetPlayOnAwake(false);
    flash->Stop(true);
    spawner->m_particleMuzzleFlash = flash;
    spawner->m_shootSoundId = "bow_release";
    spawner->SetIsOutlineEnabled(true);
    gameConfig.m_projectileSpawnDelay = 0.1f;
    UseTemplates({"B"});

    Engine::GameObject* target = Engine::GameObject::Create("Target");
    ASSERT_TRUE(spawner->SpawnProjectiles(
        {{{0, 0, -2}, false, spawner->GetGameObject()}, {{0, 3, 0}, true, target}, {{4, 0, 0}, false, nullptr}}));
    EXPECT_TRUE(spawner->IsSpawningProjectiles());
    auto shots = [this] { return int(ChildrenNamed("B(Clone)").size()); };
    // Game time in 0.02 s frames: each wait ends in the frame that passes 0.1 s
    Frames(4);
    EXPECT_EQ(shots(), 0);
    EXPECT_FALSE(flash->IsPlaying());
    Frames(2);
    ASSERT_EQ(shots(), 1);
    EXPECT_TRUE(flash->IsPlaying());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Recoil"));
    Frames(4);
    EXPECT_EQ(shots(), 1);
    Frames(2);
    EXPECT_EQ(shots(), 2);
    EXPECT_TRUE(spawner->IsSpawningProjectiles());
    Frames(6);
    EXPECT_EQ(shots(), 3);
    EXPECT_FALSE(spawner->IsSpawningProjectiles());
    EXPECT_EQ(CountSounds("bow_release"), 3);

    const std::vector<Engine::GameObject*> placed = ChildrenNamed("B(Clone)");
    const glm::vec3 muzzle = spawner->m_projectileSpawnTrans->Position();
    const glm::vec3 directions[] = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
    Engine::GameObject* owners[] = {spawner->GetGameObject(), target, nullptr};
    for (size_t i = 0; i < placed.size(); ++i) {
        auto* shot = placed[i]->GetComponent<Projectile>();
        EXPECT_NEAR(glm::length(placed[i]->GetTransform()->Position() - muzzle), 0.0f, 1e-5f);
        EXPECT_EQ(shot->Direction(), directions[i]);
        EXPECT_EQ(shot->Owner(), owners[i]);
        EXPECT_EQ(shot->IsPlayer(), i == 1);
        EXPECT_TRUE(shot->outline->Enabled());
    }
    // Placed with no rotation of its own: it then faces along its flight
    EXPECT_NEAR(glm::dot(placed[0]->GetTransform()->Forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-5f);
}

TEST_F(ProjectileSpawnerTest, AThrowerDestroyedDuringTheBurstLeavesTheLaterShotsWithoutOwner) {
    UseTemplates({"A"});
    Engine::GameObject* thrower = Engine::GameObject::Create("Thrower");
    ASSERT_TRUE(spawner->SpawnProjectiles({{{0, 0, -1}, false, thrower}, {{0, 0, -1}, false, thrower}}));
    while (ChildrenNamed("A(Clone)").empty()) Frames(1);
    Engine::Object::Destroy(thrower);
    while (spawner->IsSpawningProjectiles()) Frames(1);

    const std::vector<Engine::GameObject*> placed = ChildrenNamed("A(Clone)");
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0]->GetComponent<Projectile>()->Owner(), nullptr);
    EXPECT_EQ(placed[1]->GetComponent<Projectile>()->Owner(), nullptr);
}

TEST_F(ProjectileSpawnerTest, ASwitchedOffSpawnerFiresNoMoreOfItsBurst) {
    UseTemplates({"A"});
    ASSERT_TRUE(spawner->SpawnProjectiles(std::vector<ProjectileParam>(3, ProjectileParam{{0, 0, -1}})));
    while (ChildrenNamed("A(Clone)").empty()) Frames(1);
    spawner->SetEnabled(false);
    EXPECT_FALSE(spawner->IsSpawningProjectiles());
    Frames(60);
    EXPECT_EQ(ChildrenNamed("A(Clone)").size(), 1u);

    spawner->GetGameObject()->SetActive(false);
    EXPECT_FALSE(spawner->SpawnProjectiles({ProjectileParam{{0, 0, -1}}}));
    EXPECT_FALSE(spawner->IsSpawningProjectiles());
}

}  // namespace
}  // namespace ProjectileTests

namespace ProjectileTests {
namespace {

// Without a parent given, shots go under the placed level, which clears them all at once
TEST_F(ProjectileSpawnerTest, ShotsLiveUnderTheLevelManagerThatClearsThem) {
    Game::Managers::Services::Current().spawnParent = Game::Managers::Services::Defaults().spawnParent;
    auto* manager = PlaceLevel("Level1");
    Frames(1);

    UseTemplates({"A"});
    Burst(2);
    ASSERT_EQ(manager->GetTransform()->ChildCount(), 2);
    manager->DestroyAllProjectiles();
    Frames(1);
    EXPECT_EQ(manager->GetTransform()->ChildCount(), 0);
}

}  // namespace
}  // namespace ProjectileTests
