#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/ScratchFolder.h"

using namespace Engine;

namespace PhysicsTests {
namespace {

class PhysicsSettingsTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        TypeRegistry::Reset();
        RegisterPhysicsComponents();
    }
    void TearDown() override {
        PhysicsTest::TearDown();
        Assets::ResetForTests();
        TypeRegistry::Reset();
        Layers::Reset();
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
    }

    // A scratch asset folder holding these files
    void Mount(std::initializer_list<std::pair<const char*, const char*>> files) {
        m_folder = TestSupport::FreshScratchFolder("slashway-physics-");
        for (const auto& [path, text] : files) {
            std::filesystem::create_directories((m_folder / path).parent_path());
            std::ofstream(m_folder / path) << text;
        }
        Assets::SetRoot(m_folder.string());
    }

    std::filesystem::path m_folder;
};

TEST_F(PhysicsSettingsTest, TheProjectsConfigurationNamesTheGamesLayersAndSetsTheMatrix) {
    DataReport check;
    Assets::CheckAll(check);
    for (const DataIssue& issue : check.Issues()) EXPECT_NE(issue.file, "config/physics.json") << issue.ToString();
    ASSERT_TRUE(LoadPhysicsSettings());
    const char* named[] = {"Player",           "Enemy",
                           "EnemySword",       "Sword",
                           "Protector",        "Projectile_Player",
                           "Projectile_Enemy", "Projectile_Reflected",
                           "SlicedPart"};
    for (const char* name : named) EXPECT_GE(Layers::NameToLayer(name), 8) << name;
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    auto ignored = [](const char* a, const char* b) {
        return Physics::GetIgnoreLayerCollision(Layers::NameToLayer(a), Layers::NameToLayer(b));
    };
    EXPECT_TRUE(ignored("Player", "Sword"));
    EXPECT_TRUE(ignored("Sword", "Player"));
    EXPECT_FALSE(ignored("Sword", "Enemy"));
    EXPECT_FALSE(ignored("Player", "Projectile_Enemy"));
    EXPECT_FALSE(ignored("Default", "Default"));
}

TEST_F(PhysicsSettingsTest, BadEntriesAreReportedWithTheirKeyAndTheRestApplies) {
    PhysicsSettings settings;
    settings.gravity = {0, -5, 0};
    settings.layers = {{8, "Hero"}, {40, "Nowhere"}, {8, "Twice"}, {9, ""}, {10, "Hero"}, {11, "Villain"}};
    settings.ignoredCollisions = {{"Hero", "Villain"}, {"Hero", "Ghost"}};
    DataReport report;
    EXPECT_FALSE(ApplyPhysicsSettings(settings, report, "config/physics.json"));
    std::vector<std::string> keys;
    for (const DataIssue& issue : report.Issues()) {
        EXPECT_EQ(issue.file, "config/physics.json");
        keys.push_back(issue.key + ": " + issue.message);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "layers[1].index: layer index out of range (0 to 31)",
                        "layers[2].index: layer 8 is named twice",
                        "layers[3].name: empty layer name",
                        "layers[4].name: \"Hero\" already names layer 8",
                        "ignoredCollisions[1]: unknown layer \"Ghost\"",
                    }));
    EXPECT_EQ(Layers::NameToLayer("Hero"), 8);
    EXPECT_EQ(Layers::NameToLayer("Villain"), 11);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 11));
    EXPECT_EQ(Physics::Gravity(), glm::vec3(0, -5, 0));
}

TEST_F(PhysicsSettingsTest, AMisspelledKeyOrAMalformedPairIsReportedByTheReader) {
    Mount({{"config/physics.json", R"({"kind": "config", "type": "PhysicsSettings", "fields": {
              "ignoredCollisions": [["Default"]], "gravty": [0, 0, 0]}})"}});
    LogCapture capture;
    EXPECT_FALSE(LoadPhysicsSettings());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "ignoredCollisions[0]"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "gravty"));
}

// The components read their fields from templates, a collider its surface from a material asset
TEST_F(PhysicsSettingsTest, TemplatesAuthorBodiesCollidersAndMaterials) {
    Mount({{"config/Rubber.json", R"({"kind": "config", "type": "PhysicsMaterial", "fields": {
              "friction": 0.9, "bounciness": 0.8, "bounceCombine": "Maximum"}})"},
           {"Crate.json", R"({"kind": "template", "root": {"name": "Crate", "components": [
              {"type": "Rigidbody", "fields": {"mass": 3, "drag": 0.5, "useGravity": false, "isKinematic": true,
                                               "collisionDetectionMode": "Continuous"}},
              {"type": "BoxCollider", "fields": {"size": [1, 2, 3], "center": [0, 1, 0], "isTrigger": true}},
              {"type": "SphereCollider", "fields": {"radius": 0.25, "material": "config/Rubber"}},
              {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.5, "direction": "Z"}},
              {"type": "MeshCollider", "fields": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1]]}}]}})"}});
    DataReport report;
    auto crate = Assets::LoadTemplate("Crate", report);
    ASSERT_TRUE(crate) << report.ToString();
    GameObject* go = crate->Instantiate();
    auto* body = go->GetComponent<Rigidbody>();
    EXPECT_EQ(body->Mass(), 3.0f);
    EXPECT_EQ(body->Drag(), 0.5f);
    EXPECT_FALSE(body->UseGravity());
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->GetCollisionDetectionMode(), CollisionDetectionMode::Continuous);
    auto* box = go->GetComponent<BoxCollider>();
    EXPECT_EQ(box->Size(), glm::vec3(1, 2, 3));
    EXPECT_EQ(box->Center(), glm::vec3(0, 1, 0));
    EXPECT_TRUE(box->IsTrigger());
    auto* sphere = go->GetComponent<SphereCollider>();
    EXPECT_EQ(sphere->Radius(), 0.25f);
    EXPECT_FLOAT_EQ(sphere->Material().bounciness, 0.8f);
    EXPECT_EQ(sphere->Material().bounceCombine, PhysicsMaterialCombine::Maximum);
    EXPECT_EQ(sphere->AttachedRigidbody(), body);
    auto* capsule = go->GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->Direction(), CapsuleDirection::Z);
    EXPECT_EQ(capsule->Height(), 1.5f);
    EXPECT_EQ(go->GetComponent<MeshCollider>()->Vertices().size(), 4u);
}

}  // namespace
}  // namespace PhysicsTests
