#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/time/Time.h"
#include "tests/engine/render/OffscreenPicture.h"

namespace RenderTests {

// A fresh world and scene look for each test
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::Time::Reset();
        Engine::RenderSettings::Reset();
    }
    void TearDown() override {
        Engine::World::Reset();
        Engine::RenderSettings::Reset();
    }

    // One frame of updates, as the frame loop runs them, without the drawing
    static void Frame(float deltaTime = 1.0f / 60.0f) {
        Engine::Time::BeginFrame(deltaTime);
        Engine::World::RunStartPass();
        Engine::World::RunUpdate();
        Engine::World::RunLateUpdate();
        Engine::World::EndFrame();
    }

    static Engine::Camera* AddCamera(glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f),
                                     const char* name = "Camera") {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        go->GetTransform()->SetEulerAngles(euler);
        return go->AddComponent<Engine::Camera>();
    }

    static Engine::MeshRenderer* AddMesh(std::shared_ptr<Engine::Mesh> mesh, std::shared_ptr<Engine::Material> material,
                                         glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f),
                                         glm::vec3 scale = glm::vec3(1.0f)) {
        Engine::GameObject* go = Engine::GameObject::Create("Mesh");
        go->GetTransform()->SetPosition(position);
        go->GetTransform()->SetEulerAngles(euler);
        go->GetTransform()->SetLocalScale(scale);
        go->AddComponent<Engine::MeshFilter>()->SetMesh(std::move(mesh));
        auto* renderer = go->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }

    static Engine::Light* AddSun(glm::vec3 euler, float intensity = 1.0f) {
        Engine::GameObject* go = Engine::GameObject::Create("Sun");
        go->GetTransform()->SetEulerAngles(euler);
        auto* light = go->AddComponent<Engine::Light>();
        light->SetIntensity(intensity);
        return light;
    }
};

// Draws off-screen (see OffscreenPicture); a test skips when the machine has no GL at all
class PictureTest : public RenderTest, protected OffscreenPicture<96, 160> {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (!Open()) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
    }
    void TearDown() override {
        RenderTest::TearDown();
        Close();
    }
};

inline float Luminance(const Engine::Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

}  // namespace RenderTests
