#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace CoreTests {

using CallLog = std::vector<std::string>;

// Logs "label.Callback" for each lifecycle callback into a shared log, so whole orders can be
// compared at once. A hook per callback lets a test act from inside that callback.
class Recorder : public Engine::Behaviour {
public:
    using Hook = std::function<void(Recorder&)>;

    // The label defaults to the game object's name
    explicit Recorder(CallLog* log, std::string label = {}, bool enabled = true)
        : m_log(log), m_label(std::move(label)) {
        if (!enabled) SetEnabled(false);
    }

    Hook onAwake, onEnable, onStart, onFixedUpdate, onUpdate, onLateUpdate, onDisable, onDestroy;
    // The callback that throws once it has logged
    std::string throwIn;

    const std::string& Label() const { return m_label.empty() ? Name() : m_label; }

    void ClearHooks() {
        onAwake = onEnable = onStart = onFixedUpdate = onUpdate = onLateUpdate = onDisable = onDestroy = nullptr;
    }

protected:
    void Awake() override { Call("Awake", onAwake); }
    void OnEnable() override { Call("OnEnable", onEnable); }
    void Start() override { Call("Start", onStart); }
    void FixedUpdate() override { Call("FixedUpdate", onFixedUpdate); }
    void Update() override { Call("Update", onUpdate); }
    void LateUpdate() override { Call("LateUpdate", onLateUpdate); }
    void OnDisable() override { Call("OnDisable", onDisable); }
    void OnDestroy() override { Call("OnDestroy", onDestroy); }

private:
    void Call(const std::string& callback, const Hook& hook) {
        m_log->push_back(Label() + "." + callback);
        // A copy, so a hook may clear or replace itself
        if (Hook run = hook) run(*this);
        if (throwIn == callback) throw std::runtime_error(callback + " failed");
    }

    CallLog* m_log;
    std::string m_label;
};

// Overrides no per-frame callback, so the engine drops it from every pass
class Quiet : public Engine::Behaviour {};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::Layers::Reset();
        Engine::Time::Reset();
    }

    void TearDown() override {
        // Hooks may capture the test's locals, which are gone by the time the reset calls them
        for (auto& recorder : m_recorders)
            if (recorder) recorder->ClearHooks();
        Engine::World::Reset();
    }

    Recorder* Record(Engine::GameObject* go, std::string label = {}, bool enabled = true) {
        Recorder* recorder = go->AddComponent<Recorder>(&log, std::move(label), enabled);
        m_recorders.emplace_back(recorder);
        return recorder;
    }

    Engine::GameObject* CreateRecorded(const std::string& name, Engine::Transform* parent = nullptr) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        Record(go);
        return go;
    }

    // One frame as the frame loop runs it, with a single fixed step
    void Frame(float deltaTime = 0.02f) {
        Engine::Time::BeginFrame(deltaTime);
        Engine::World::RunStartPass();
        Engine::Time::BeginFixedStep();
        Engine::World::RunFixedUpdate();
        Engine::Time::EndFixedStep();
        Engine::World::RunStartPass();
        Engine::World::RunUpdate();
        Engine::World::RunLateUpdate();
        Engine::World::EndFrame();
    }

    CallLog Take() {
        CallLog taken;
        taken.swap(log);
        return taken;
    }

    CallLog log;

private:
    std::vector<Engine::Handle<Recorder>> m_recorders;
};

}  // namespace CoreTests
