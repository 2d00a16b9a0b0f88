#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/IContactListener.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"

namespace PhysicsTests {

// Writes every notice it hears as "enter Other", "exit Other", "hit Other", "left Other"
class ContactLog : public Engine::Behaviour, public Engine::IContactListener {
public:
    explicit ContactLog(std::vector<std::string>* log) : m_log(log) {}

    void OnTriggerEnter(Engine::Collider& other) override { Write("enter", other.Name()); }
    void OnTriggerExit(Engine::Collider& other) override { Write("exit", other.Name()); }
    void OnCollisionEnter(const Engine::Collision& collision) override {
        last = collision;
        Write("hit", collision.collider->Name());
    }
    void OnCollisionExit(const Engine::Collision& collision) override { Write("left", collision.collider->Name()); }

    Engine::Collision last;
    // Run after the notice is written, for tests that act from inside one
    std::function<void()> onEnter, onExit;

private:
    void Write(const char* what, const std::string& other) {
        m_log->push_back(std::string(what) + " " + other);
        std::function<void()> hook = std::string(what) == "enter"  ? onEnter
                                     : std::string(what) == "exit" ? onExit
                                                                   : nullptr;
        if (hook) hook();
    }
    std::vector<std::string>* m_log;
};

// A frame loop whose every frame is one fixed step of 0.02 s, with the physics hooked in
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_loop.reset();  // its clock goes with it, so it must go before the next one comes
        Engine::World::Reset();
        Engine::Layers::Reset();
        Engine::Time::Reset();
        Engine::Physics::Reset();
        Engine::FrameLoopSettings settings;
        settings.frameTime = 0.02;
        m_loop = std::make_unique<Engine::FrameLoop>(settings);
        Engine::Physics::AttachToFrameLoop(*m_loop);
    }

    void TearDown() override {
        Engine::World::Reset();
        Engine::Physics::Reset();
        m_loop.reset();
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) m_loop->RunFrame();
    }

    static Engine::GameObject* Object(const std::string& name, const glm::vec3& position) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        return go;
    }

    static Engine::BoxCollider* Box(Engine::GameObject* go, const glm::vec3& size, bool trigger = false) {
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }

    static Engine::SphereCollider* Sphere(Engine::GameObject* go, float radius, bool trigger = false) {
        auto* sphere = go->AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        return sphere;
    }

    // Gravity off unless asked, so a test moves it only as it says
    static Engine::Rigidbody* Body(Engine::GameObject* go, bool kinematic = false, bool gravity = false) {
        auto* body = go->AddComponent<Engine::Rigidbody>();
        body->SetIsKinematic(kinematic);
        body->SetUseGravity(gravity);
        return body;
    }

    ContactLog* Listen(Engine::GameObject* go, std::vector<std::string>& log) {
        return go->AddComponent<ContactLog>(&log);
    }

    std::vector<std::string> Take(std::vector<std::string>& log) {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    std::unique_ptr<Engine::FrameLoop> m_loop;
};

using Log = std::vector<std::string>;

}  // namespace PhysicsTests
