#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "core/config/VignetteConfig.h"
#include "engine/assets/DataReport.h"
#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "flow/cameras/Vignette.h"
#include "tests/support/GameReset.h"

namespace CameraTests {
namespace {

using Data::Configs::VignetteConfig;
using Game::Components::Vignette;
using Game::Components::VignetteEffectType;

std::shared_ptr<const VignetteConfig> Pulse(float duration, float amount, bool stay,
                                            Engine::Color color = Engine::Color::Red) {
    auto config = std::make_shared<VignetteConfig>();
    config->duration = duration;
    config->amount = amount;
    config->stayAfterPlaying = stay;
    config->color = color;
    return config;
}

// A camera with a vignette whose damage pulse lasts 0.8 s at full strength and fades out,
// whose flash holds 0.6 once it has risen, and which has no death pulse
class VignetteTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        loop = std::make_unique<Engine::FrameLoop>();
        Engine::GameObject* go = Engine::GameObject::Create("EgoCamera");
        go->AddComponent<Engine::Camera>();
        vignette = go->AddComponent<Vignette>();
        vignette->Init(Pulse(0.8f, 1.0f, false), Pulse(0.8f, 0.6f, true, Engine::Color::White), nullptr);
    }
    void TearDown() override {
        TestSupport::ResetGameState();
        loop.reset();
    }

    // Frames of 1/60 s of real time
    void RunFor(float seconds) {
        for (int i = 0, n = int(seconds * 60.0f + 0.5f); i < n; ++i) loop->RunFrame();
    }

    std::unique_ptr<Engine::FrameLoop> loop;
    Vignette* vignette = nullptr;
};

TEST_F(VignetteTest, TheDamagePulseRisesToItsAmountAtHalfTimeAndIsGoneAtTheEnd) {
    EXPECT_FALSE(vignette->Enabled());
    vignette->PlayEffect(VignetteEffectType::Damage);
    EXPECT_TRUE(vignette->Enabled());
    EXPECT_EQ(vignette->TintColor(), Engine::Color::Red);
    EXPECT_FLOAT_EQ(vignette->Falloff(), 0.0f);
    RunFor(0.2f);
    EXPECT_NEAR(vignette->Falloff(), 0.5f, 0.01f);
    RunFor(0.2f);
    EXPECT_NEAR(vignette->Falloff(), 1.0f, 0.01f);
    RunFor(0.2f);
    EXPECT_NEAR(vignette->Falloff(), 0.5f, 0.01f);
    RunFor(0.2f);
    EXPECT_NEAR(vignette->Falloff(), 0.0f, 0.01f);
    RunFor(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(vignette->Falloff(), 0.0f);
    EXPECT_FALSE(vignette->Enabled());
}

TEST_F(VignetteTest, InSlowMotionThePulseTakesLongerInRealTime) {
    Engine::Time::SetTimeScale(0.5f);
    vignette->PlayEffect(VignetteEffectType::Damage);
    RunFor(0.4f);
    EXPECT_NEAR(vignette->Falloff(), 0.5f, 0.01f);
    RunFor(0.4f);
    EXPECT_NEAR(vignette->Falloff(), 1.0f, 0.01f);
    RunFor(0.8f);
    EXPECT_NEAR(vignette->Falloff(), 0.0f, 0.01f);
    RunFor(1.0f / 60.0f);
    EXPECT_FALSE(vignette->Enabled());
}

TEST_F(VignetteTest, APulseThatStaysKeepsTheEffectOnAtItsPeak) {
    vignette->PlayEffect(VignetteEffectType::Flash);
    EXPECT_EQ(vignette->TintColor(), Engine::Color::White);
    RunFor(2.0f);
    EXPECT_TRUE(vignette->Enabled());
    // Where the last rising frame left it, at most one frame short of the amount
    EXPECT_NEAR(vignette->Falloff(), 0.6f, 0.6f / 24.0f + 1e-4f);
    EXPECT_GT(vignette->Falloff(), 0.55f);
}

TEST_F(VignetteTest, AnUnknownTypeIsAnArgumentErrorAndAMissingPulseIsOnlyLogged) {
    try {
        vignette->PlayEffect(VignetteEffectType(3));
        ADD_FAILURE() << "no error for type 3";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("type"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(vignette->Enabled());

    Engine::LogCapture log;
    vignette->PlayEffect(VignetteEffectType::Death);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Death"));
    EXPECT_FALSE(vignette->Enabled());
}

TEST_F(VignetteTest, TheShaderIsNamedInTheTemplate) {
    Engine::DataReport report;
    Engine::ReadContext ctx(report, "player.json");
    Vignette* read = Engine::GameObject::Create("Other")->AddComponent<Vignette>();
    EXPECT_TRUE(Engine::FieldsOf<Vignette>().Read(
        Engine::Json::parse(R"({"_shader": "Vignette", "_falloff": 0.25, "_color": [0, 0, 1, 1]})"), *read, ctx));
    EXPECT_FALSE(Engine::FieldsOf<Vignette>().Read(Engine::Json::parse(R"({"_shader": "Blurry"})"), *read, ctx));
    ASSERT_EQ(report.Issues().size(), 1u);
    EXPECT_EQ(report.Issues()[0].key, "_shader");
    EXPECT_NE(report.Issues()[0].message.find("Blurry"), std::string::npos);
}

}  // namespace
}  // namespace CameraTests
