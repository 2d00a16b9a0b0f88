#include "gameplay/player/Player.h"

#include "core/config/GameConfig.h"
#include "core/config/PlayerConfig.h"
#include "core/helpers/HelperFunctions.h"
#include "core/save/SaveDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "flow/cameras/EgoCamera.h"
#include "flow/cameras/SmoothLookAt.h"
#include "flow/cameras/Vignette.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/Services.h"
#include "gameplay/ActorInterfaces.h"
#include "gameplay/player/LevelTriggers.h"
#include "gameplay/player/SplineMovement.h"
#include "gameplay/sword/Sword.h"
#include "gameplay/sword/SwordCollisionHandler.h"

namespace Game::Players {

namespace {

using Data::Enums::WeaponType;

constexpr float kKnifeRayLength = 1000.0f;

template <class T>
std::shared_ptr<const T> LoadIfSet(const Engine::AssetRef<T>& ref) {
    return ref.IsSet() ? Engine::Assets::LoadConfig(ref) : nullptr;
}

Managers::Services& Services() { return Managers::Services::Current(); }

const Data::Configs::GameConfig* Config() { return Services().gameConfig(); }

Managers::SaveDataManager* SaveData() { return Services().saveDataManager(); }

WeaponType EquippedWeapon() {
    Managers::SaveDataManager* save = SaveData();
    return save ? save->Data().m_equippedWeaponType : WeaponType::Sword;
}

const Data::Serializables::WeaponData* EquippedWeaponData() {
    const Data::Configs::GameConfig* config = Config();
    if (!config) return nullptr;
    auto index = size_t(EquippedWeapon());
    return index < config->m_weaponDataArray.size() ? &config->m_weaponDataArray[index] : nullptr;
}

void PlaySound(std::string_view id) { Services().playSound(id); }

void SetActiveIfSet(Engine::GameObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

bool LevelInRun() {
    Levels::LevelManager* level = Levels::LevelManager::Instance();
    return level && level->State() == Levels::LevelState::UserInput;
}

}  // namespace

Player::Player() = default;

Player* Player::Current() { return dynamic_cast<Player*>(Services().player()); }

void Player::Describe(Engine::FieldList<Player>& f) {
    f.Field("cameraRoot", &Player::cameraRoot);
    f.Field("kunaiSkin", &Player::kunaiSkin);
    f.Field("laserSkin", &Player::laserSkin);
    f.Field("swordRoot", &Player::swordRoot);
    f.Field("swordSkinsRoot", &Player::swordSkinsRoot);
    f.Field("trailSkinsRoot", &Player::trailSkinsRoot);
    f.Field("projectileTargetRoot", &Player::projectileTargetRoot);
    f.Field("projectileThrowTargetRoot", &Player::projectileThrowTargetRoot);
    f.Field("projectileSpawnRoot", &Player::projectileSpawnRoot);
    f.Field("swordAnimator", &Player::swordAnimator);
    f.Field("kunaiAnimator", &Player::kunaiAnimator);
    f.Field("laserAnimator", &Player::laserAnimator);
    f.Field("animator", &Player::animator);
    f.Field("vignette", &Player::vignette);
    f.Field("sword", &Player::sword);
    f.Field("splineMovement", &Player::splineMovement);
    f.Field("smoothLookAt", &Player::smoothLookAt);
    f.Field("egoCamera", &Player::egoCamera);
    f.Field("rigidBody", &Player::rigidBody);
    f.Field("capsuleCollider", &Player::capsuleCollider);
}

void Player::Init(Engine::Spline* spline, std::shared_ptr<const Data::Configs::PlayerConfig> playerConfig) {
    if (!playerConfig) {
        Engine::Log::Error("PLAYER", "No player configuration for this level");
        return;
    }
    _deathAnimationConfig = LoadIfSet(playerConfig->deathAnimationConfig);
    if (!_deathAnimationConfig) _deathAnimationConfig = std::make_shared<Data::Configs::DeathAnimationConfig>();
    if (Components::Vignette* effect = vignette.Get())
        effect->Init(LoadIfSet(playerConfig->vignetteDamageConfig), LoadIfSet(playerConfig->vignetteFlashConfig),
                     LoadIfSet(playerConfig->vignetteDeathConfig));
    auto cameraConfig = LoadIfSet(playerConfig->egoCameraConfig);
    if (SplineMovement* movement = splineMovement.Get())
        movement->Init(spline, LoadIfSet(playerConfig->splineMovementConfig));
    if (Components::SmoothLookAt* lookAt = smoothLookAt.Get())
        lookAt->Init(LoadIfSet(playerConfig->smoothLookAtConfig), cameraConfig && cameraConfig->shouldUseUnscaledTime);
    if (Components::EgoCamera* camera = egoCamera.Get()) camera->Init(cameraConfig);
    SetGameplayEnabled(false);
}

void Player::Start() {
    if (const Data::Configs::GameConfig* config = Config()) _health = config->m_playerMaxHealth;
    if (Sword* blade = sword.Get()) blade->SetEnabled(true);
    if (Engine::Animator* scripted = swordAnimator.Get()) scripted->SetEnabled(false);
    if (SplineMovement* movement = splineMovement.Get()) movement->SetSpeed(0.0f);
    Update();
}

void Player::Update() {
    _moveBackTimer.UpdateUnscaled();
    _invulnerableTimer.UpdateUnscaled();

    if (IsMovingBack()) SetToDefaultSpeedOrGreater();

    if (Services().canStartGame()) {
        const Data::Configs::GameConfig* config = Config();
        Sword* blade = sword.Get();
        float minDelta = config ? config->m_minMouseDeltaToStartGameplay : 5.0f;
        if (blade) {
            // A weapon without the blade (the throwing knife) leaves the sword off, so it does
            // not measure the swipe: the player measures it by the same rule
            glm::vec2 delta = blade->GetGameObject()->ActiveInHierarchy()
                                  ? blade->MouseDelta()
                                  : blade->GetMouseDelta() * blade->Config().sensitivity;
            if (glm::dot(delta, delta) > minDelta * minDelta)
                if (Levels::LevelManager* level = Levels::LevelManager::Instance()) level->StartGameplay();
        }
    }

    UpdateWeaponModels();

    Engine::Animator* laser = laserAnimator.Get();
    if (laser && laser->IsActiveAndEnabled()) laser->SetBool("active", Engine::Input::PointerHeld());
}

void Player::UpdateWeaponModels() {
    WeaponType weapon = EquippedWeapon();
    const Data::Serializables::WeaponData* data = EquippedWeaponData();
    if (Sword* blade = sword.Get())
        SetActiveIfSet(blade->GetGameObject(), (data && data->swordEnabled) || weapon == WeaponType::Laser);
    SetActiveIfSet(kunaiSkin.Get(), weapon == WeaponType::ThrowingKnife);
    SetActiveIfSet(laserSkin.Get(), weapon == WeaponType::Laser);
    SetActiveIfSet(swordRoot.Get(), weapon == WeaponType::Sword);
}

bool Player::HasReachedEnd() const {
    SplineMovement* movement = splineMovement.Get();
    return movement && movement->HasReachedEnd();
}

float Player::PathSpeed() const {
    SplineMovement* movement = splineMovement.Get();
    return movement ? movement->Speed() : 0.0f;
}

void Player::StartPathMovement() {
    SetGameplayEnabled(true);
    SetToDefaultSpeedOrGreater();
}

bool Player::IsInNoSlowMotionZone() const { return NoSlowMotionZone::Holds(this); }

bool Player::IsMovingBack() const { return PathSpeed() < 0.0f; }

void Player::SetGameplayEnabled(bool enabled) {
    if (SplineMovement* movement = splineMovement.Get()) movement->SetEnabled(enabled);
}

void Player::SetSpeed(float speed) {
    if (!_isAlive) return;
    if (SplineMovement* movement = splineMovement.Get()) movement->SetSpeed(speed);
}

float Player::GetDefaultSpeed() const {
    SplineMovement* movement = splineMovement.Get();
    return movement ? movement->DefaultSpeed() : 0.0f;
}

void Player::SetToDefaultSpeedOrGreater() {
    if (!_isAlive) return;
    if (SplineMovement* movement = splineMovement.Get())
        movement->SetSpeed(std::max(movement->Speed(), movement->DefaultSpeed()));
}

glm::vec3 Player::ProjectileTargetPosition() const {
    Engine::Transform* root = projectileTargetRoot.Get();
    return root ? root->Position() : GetTransform()->Position();
}

glm::vec3 Player::ThrowTargetPosition() const {
    Engine::Transform* root = projectileThrowTargetRoot.Get();
    return root ? root->Position() : ProjectileTargetPosition();
}

void Player::OnCollisionEnter(const Engine::Collision& collision) {
    if (!collision.collider) return;
    const int enemyLayer = Engine::Layers::NameToLayer("Enemy");
    const int enemySwordLayer = Engine::Layers::NameToLayer("EnemySword");
    const int enemyProjectileLayer = Engine::Layers::NameToLayer("Projectile_Enemy");

    Engine::GameObject* touched = collision.collider->GetGameObject();
    const int layer = touched->Layer();
    if (layer == enemyLayer) {
        TakeDamage();
    } else if (layer == enemySwordLayer) {
        if (touched->GetComponent<PlayerDeathCollider>()) {
            TakeDamage();
            return;
        }
        auto* enemy = touched->GetComponentInParent<Actors::IEnemyState>();
        auto* slicable = touched->GetComponentInParent<Actors::ISlicable>();
        if (enemy && !enemy->IsRemoved() && slicable) TakeDamage();
    } else if (layer == enemyProjectileLayer) {
        auto* projectile = touched->GetComponentInParent<Actors::IProjectile>();
        // One that already hit lingers until its effects end; touching it again costs nothing
        if (projectile && projectile->HasHit()) return;
        if (projectile) projectile->DestroySuccess();
        TakeDamage();
    }
}

void Player::TakeDamage() {
    if (_health <= 0 || _invulnerableTimer.State() == Helpers::TimerState::Running) return;
    const Data::Configs::GameConfig* config = Config();
    Managers::SaveDataManager* save = SaveData();
    if (config && save && config->CanPlayerTakeDamage(save->Data().m_levelCount)) _health -= 1;
    PlaySound("player_get_hit");
    if (_health <= 0) Die();
}

void Player::Die() {
    if (!_isAlive || _invulnerableTimer.State() == Helpers::TimerState::Running) return;
    _isAlive = false;
    if (SplineMovement* movement = splineMovement.Get()) movement->SetSpeed(0.0f);
    if (Engine::Animator* body = animator.Get()) body->SetBool("alive", false);
    if (Components::SmoothLookAt* lookAt = smoothLookAt.Get()) lookAt->SetEnabled(false);
    if (Engine::Rigidbody* body = rigidBody.Get()) body->SetIsKinematic(true);
    if (Engine::CapsuleCollider* capsule = capsuleCollider.Get()) capsule->SetEnabled(false);

    PlayDeathAnimation();
    PlaySound("player_death");

    Levels::LevelManager* level = Levels::LevelManager::Instance();
    if (level && level->State() != Levels::LevelState::Win) level->ChangeState(Levels::LevelState::Lost);

    if (Sword* blade = sword.Get())
        if (SwordCollisionHandler* handler = blade->GetSwordCollisionHandler()) handler->SetEnabled(false);
}

void Player::PlayDeathAnimation() {
    if (Components::Vignette* effect = vignette.Get()) effect->PlayEffect(Components::VignetteEffectType::Damage);
    if (Engine::Transform* skins = swordSkinsRoot.Get()) skins->GetGameObject()->SetActive(false);
    if (Engine::Transform* skins = trailSkinsRoot.Get()) skins->GetGameObject()->SetActive(false);

    Engine::Transform* root = cameraRoot.Get();
    if (!root || !_deathAnimationConfig) return;
    const Data::Configs::DeathAnimationConfig& config = *_deathAnimationConfig;
    Engine::Sequence::Create()
        .Append(
            Engine::DOLocalMoveY(root, config.targetCameraHeight, config.animationTime).SetEase(config.heightEasing))
        .Join(Engine::DOLocalRotate(root, glm::vec3(0.0f, 0.0f, config.targetCameraZRotation), config.animationTime)
                  .SetEase(config.rotationEasing))
        .SetLink(GetGameObject())
        .Play();
}

void Player::TryThrowKnife() {
    if (EquippedWeapon() != WeaponType::ThrowingKnife || !LevelInRun()) return;
    const Data::Configs::GameConfig* config = Config();
    Engine::Camera* camera = Engine::Camera::Main();
    Engine::Transform* spawnRoot = projectileSpawnRoot.Get();
    if (!config || !camera || !spawnRoot) return;

    Engine::Ray ray = camera->ScreenPointToRay(Engine::Input::PointerPosition());
    glm::vec3 direction = ray.Direction();
    int count =
        Helpers::HelperFunctions::RaycastAllSorted(ray.Origin(), ray.Direction(), kKnifeRayLength, _hits,
                                                   config->m_layersThrowingKnifeRaycast.value, Engine::Color::Red);
    if (count > 0) {
        glm::vec3 toHit = _hits[0].point - spawnRoot->Position();
        float length = glm::length(toHit);
        direction = length < 0.00001f ? glm::vec3(0.0f) : toHit / length;
    }

    auto knife = Engine::Assets::LoadTemplate(config->m_playerProjectile);
    Levels::LevelManager* level = Levels::LevelManager::Instance();
    if (!knife) {
        Engine::Log::Error("PLAYER", "No throwing knife to throw");
        return;
    }
    Engine::GameObject* thrown =
        knife->Instantiate(spawnRoot->Position(), spawnRoot->Rotation(), level ? level->GetTransform() : nullptr);
    if (!thrown) return;
    if (auto* projectile = thrown->GetComponent<Actors::IProjectile>())
        projectile->Create(Projectiles::ProjectileParam{direction, true, GetGameObject()}, false);
    if (Engine::Animator* throwing = kunaiAnimator.Get()) throwing->SetTrigger("shoot");
}

void Player::StartSwordAnimation(const std::string& triggerName) {
    Sword* blade = sword.Get();
    if (!blade) return;
    blade->SetMeshVisible(true);
    blade->SetTrailRenderersEnabled(true);
    blade->SetCollidersEnabled(false);
    blade->SetEnabled(false);
    if (Engine::Animator* scripted = swordAnimator.Get()) {
        scripted->SetEnabled(true);
        scripted->SetTrigger(triggerName);
    }
}

void Player::EndSwordAnimation() {
    Sword* blade = sword.Get();
    if (!blade) return;
    blade->SetMeshVisible(true);
    blade->SetTrailRenderersEnabled(true);
    blade->SetCollidersEnabled(true);
    blade->SetEnabled(true);
    if (Engine::Animator* scripted = swordAnimator.Get()) scripted->SetEnabled(false);
}

void Player::SerializeFields() {
    Engine::GameObject* self = GetGameObject();
    vignette = self->GetComponentInChildren<Components::Vignette>(true);
    sword = self->GetComponentInChildren<Sword>(true);
    smoothLookAt = self->GetComponentInChildren<Components::SmoothLookAt>(true);
    egoCamera = self->GetComponentInChildren<Components::EgoCamera>(true);
    capsuleCollider = self->GetComponentInChildren<Engine::CapsuleCollider>(true);
    rigidBody = self->GetComponentInChildren<Engine::Rigidbody>(true);
    splineMovement = self->GetComponent<SplineMovement>();
    animator = self->GetComponent<Engine::Animator>();
    if (Engine::GameObject* laser = laserSkin.Get()) laserAnimator = laser->GetComponent<Engine::Animator>();
}

}  // namespace Game::Players
