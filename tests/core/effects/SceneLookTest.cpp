#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Shader.h"
#include "flow/levels/ScenePrefabBase.h"
#include "tests/core/effects/EffectsFixture.h"
#include "tests/support/ScratchFolder.h"

namespace EffectTests {
namespace {

// Exposes the serialised fields the way a level file sets them
class Level : public Helpers::ScenePrefabBase {
public:
    void Override(bool on) { m_overrideRenderSettings = on; }
    void Look(const char* sky) {
        m_skyBoxMaterial.address = sky;
        m_ambientMode = Engine::AmbientMode::Flat;
        m_ambientSkyColor = Engine::Color(0.1f, 0.2f, 0.3f);
        m_ambientIntensity = 0.7f;
        m_enableFog = true;
        m_fogColor = Engine::Color(0.9f, 0.8f, 0.7f);
        m_directionalLightIntensity = 1.3f;
        m_directionalLightColor = Engine::Color(1.0f, 0.9f, 0.6f);
    }
};

class SceneLookTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        Engine::TypeRegistry::Reset();
        Engine::RegisterRenderComponents();
        Engine::ClearMaterialCache();
        // Each case its own folder: the cases may run side by side in separate processes
        m_root = TestSupport::FreshScratchFolder("slashway-scene-look-");
        std::filesystem::create_directories(m_root / "materials");
        std::ofstream(m_root / "materials/Dusk.json") << R"({"kind": "config", "type": "Material", "fields": {
            "shader": "Skybox", "properties": [{"name": "_HorizonColor", "color": "#FF8000"}]}})";
        Engine::Assets::SetRoot(m_root.string());
        Engine::GameObject* sun = Engine::GameObject::Create("Sun");
        sun->SetTag("DirectionalLight");
        light = sun->AddComponent<Engine::Light>();
    }
    void TearDown() override {
        EffectsTest::TearDown();
        Engine::ClearMaterialCache();
        Engine::Assets::ResetForTests();
        Engine::TypeRegistry::Reset();
        std::filesystem::remove_all(m_root);
    }

    Engine::Light* light = nullptr;
    std::filesystem::path m_root;
};

TEST_F(SceneLookTest, LevelImposesItsSkyAmbientFogAndSunOnItsFirstFrame) {
    Level* level = Engine::GameObject::Create("Level1")->AddComponent<Level>();
    level->Override(true);
    level->Look("materials/Dusk");
    const auto& look = Engine::RenderSettings::Current();
    EXPECT_FALSE(look.fog);
    Frame(0.02f);
    ASSERT_NE(look.skybox, nullptr);
    EXPECT_EQ(look.skybox->GetShader().Name(), "Skybox");
    EXPECT_EQ(look.skybox->GetColor("_HorizonColor"), Engine::Color(1.0f, 128.0f / 255.0f, 0.0f));
    EXPECT_EQ(look.ambientMode, Engine::AmbientMode::Flat);
    EXPECT_EQ(look.ambientSkyColor, Engine::Color(0.1f, 0.2f, 0.3f));
    EXPECT_FLOAT_EQ(look.ambientIntensity, 0.7f);
    EXPECT_TRUE(look.fog);
    EXPECT_EQ(look.fogColor, Engine::Color(0.9f, 0.8f, 0.7f));
    EXPECT_EQ(level->DirectionalLight(), light);
    EXPECT_FLOAT_EQ(light->Intensity(), 1.3f);
    EXPECT_EQ(light->GetColor(), Engine::Color(1.0f, 0.9f, 0.6f));
}

TEST_F(SceneLookTest, WithoutTheOverrideTheSceneKeepsItsLook) {
    Level* level = Engine::GameObject::Create("Level1")->AddComponent<Level>();
    level->Look("materials/Dusk");
    Frame(0.02f);
    EXPECT_FALSE(Engine::RenderSettings::Current().fog);
    EXPECT_EQ(Engine::RenderSettings::Current().skybox, nullptr);
    EXPECT_FLOAT_EQ(light->Intensity(), 1.0f);
}

TEST_F(SceneLookTest, MissingSkyAndMissingSunFailSoft) {
    light->GetGameObject()->SetTag("Untagged");
    Level* level = Engine::GameObject::Create("Level1")->AddComponent<Level>();
    level->Override(true);
    level->Look("materials/Nowhere");
    Engine::LogCapture log;
    Frame(0.02f);
    EXPECT_EQ(Engine::RenderSettings::Current().skybox, nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "materials/Nowhere"));
    EXPECT_TRUE(Engine::RenderSettings::Current().fog);
    EXPECT_EQ(level->DirectionalLight(), nullptr);
    EXPECT_FLOAT_EQ(light->Intensity(), 1.0f);
}

TEST_F(SceneLookTest, LevelDataNamesTheAmbientModes) {
    Engine::DataReport report;
    Engine::ReadContext ctx(report, "level.json");
    Engine::AmbientMode mode = Engine::AmbientMode::Flat;
    for (auto [name, expected] : {std::pair{"Skybox", Engine::AmbientMode::Skybox},
                                  {"Gradient", Engine::AmbientMode::Trilight},
                                  {"Trilight", Engine::AmbientMode::Trilight},
                                  {"Flat", Engine::AmbientMode::Flat}}) {
        EXPECT_TRUE(Engine::FieldCodec<Engine::AmbientMode>::Read(Engine::Json(name), mode, ctx)) << name;
        EXPECT_EQ(mode, expected) << name;
    }
    EXPECT_TRUE(report.Issues().empty());
}

}  // namespace
}  // namespace EffectTests
