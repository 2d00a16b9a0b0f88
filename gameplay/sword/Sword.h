#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Timer.h"
#include "core/config/SwordConfig.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class Camera;
class Collider;
class GameObject;
class TrailRenderer;
class Transform;
}  // namespace Engine

namespace Data::Serializables {
struct WeaponData;
}  // namespace Data::Serializables

namespace Game::Players {

class SwordCollisionHandler;

// The blade in the player's hand. Each frame the finger's movement pushes two points on the
// screen, a near one and a far one, each smoothed and kept within a disc around the screen
// centre; the sword sits at the near point seen at its camera depth and aims at the far one,
// and the blade rolls towards the swipe. When the finger rests the sword glides on, returns
// to rest, switches its colliders and trails off and hides, each after its own delay
class Sword : public Engine::Behaviour {
public:
    // This frame's pointer movement in pixels times the sensitivity
    glm::vec2 MouseDelta() const { return _mouseDelta; }
    void SetMouseDelta(glm::vec2 delta) { _mouseDelta = delta; }
    // While off (a blocked hit) the pointer is ignored and the sword keeps moving by MouseDelta
    bool IsInputEnabled() const { return _isInputEnabled; }
    void SetInputEnabled(bool enabled) { _isInputEnabled = enabled; }

    // Every mesh renderer under the blade, inactive ones included
    void SetMeshVisible(bool visible);
    // Every trail found under the sword on its first frame
    void SetTrailRenderersEnabled(bool enabled);
    // Activates or deactivates the objects carrying the colliders
    void SetCollidersEnabled(bool enabled);

    SwordCollisionHandler* GetSwordCollisionHandler() const;

    const Data::Configs::SwordConfig& Config() const { return _config; }
    // Until the level's run and a held pointer (or disabled input) first meet, the sword
    // stays at rest and its idle timers stay stopped
    bool IsWaitingForFirstInput() const { return _waitForFirstInput; }

    // Pointer movement since last frame in pixels; zero off screen, when not held and on a
    // touch's first frame
    glm::vec2 GetMouseDelta();
    // The world point the main camera sees at `pos2D` (pixels from the screen centre) at depth z
    glm::vec3 ConvertTo3DPos(glm::vec2 pos2D, float z) const;
    bool IsValidScreenPos(glm::vec2 screenPos) const;

    // The weapon of the saved equipped weapon type; null without save data or configuration
    static const Data::Serializables::WeaponData* EquippedWeapon();

    static void Describe(Engine::FieldList<Sword>& f);

    // Set in the template: the nodes placed at the two points, the blade model that rolls,
    // the shapes switched off when idle and the blade's collision handler
    Engine::Handle<Engine::Transform> near;
    Engine::Handle<Engine::Transform> far;
    Engine::Handle<Engine::Transform> mesh;
    std::vector<Engine::Handle<Engine::Collider>> colliders;
    Engine::Handle<SwordCollisionHandler> swordCollisionHandler;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Moves one screen point towards its target and returns it in the world
    glm::vec3 UpdatePos(glm::vec2& target, glm::vec2& current, float z, float factor, float lerpSpeed,
                        glm::vec2& smoothVelocity, glm::vec2 mouseDelta, const glm::vec3& offset3D, bool isFirstInput,
                        float deltaTime);
    void EaseBackToRest(float deltaTime);
    void FollowPointer(bool isFirstInput, float deltaTime);
    void RollBlade(float deltaTime);
    void UpdateIdleState(bool moving);
    bool TakeFirstInput(bool controlling);
    glm::vec2 ScreenSize() const;

    std::vector<Engine::Handle<Engine::TrailRenderer>> _trailRenderers;
    glm::vec2 _startMouseOffset{0.0f};
    glm::vec3 _startPosLocal{0.0f};
    glm::quat _startRotationLocal{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 _lastMousePos{0.0f};
    bool _lastMousePosValid = false;
    glm::vec2 _pos2DNear{0.0f};
    glm::vec2 _pos2DNearTarget{0.0f};
    glm::vec2 _pos2DFar{0.0f};
    glm::vec2 _pos2DFarTarget{0.0f};
    glm::vec2 _smoothVelocityNear{0.0f};
    glm::vec2 _smoothVelocityFar{0.0f};
    float _targetAngle = 0.0f;
    float _currentAngle = 0.0f;
    float _angleVelocity = 0.0f;
    bool _wasControlling = false;
    glm::vec2 _lastMouseDeltaGreaterZero{0.0f};
    bool _waitForFirstInput = true;
    Data::Configs::SwordConfig _config;
    Engine::Handle<Engine::Camera> _mainCamera;
    Helpers::Timer _timerBackToOriginDelay;
    Helpers::Timer _disableTimer;
    Helpers::Timer _disableTrailTimer;
    Helpers::Timer _enableTimer;
    glm::vec2 _mouseDelta{0.0f};
    bool _isInputEnabled = true;
};

}  // namespace Game::Players
