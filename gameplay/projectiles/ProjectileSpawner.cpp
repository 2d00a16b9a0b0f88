#include "gameplay/projectiles/ProjectileSpawner.h"

#include "core/config/GameConfig.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/ParticleSystem.h"
#include "flow/managers/Services.h"
#include "gameplay/ActorInterfaces.h"

namespace Game::Projectiles {
namespace {

constexpr const char* kTag = "PROJECTILES";

}  // namespace

void ProjectileSpawner::Describe(Engine::FieldList<ProjectileSpawner>& f) {
    f.Field("m_type", &ProjectileSpawner::m_type);
    f.Field("m_projectilePrefab", &ProjectileSpawner::m_projectilePrefab);
    f.Field("m_projectilePrefabs", &ProjectileSpawner::m_projectilePrefabs);
    f.Field("m_loop", &ProjectileSpawner::m_loop);
    f.Field("m_projectileSpawnTrans", &ProjectileSpawner::m_projectileSpawnTrans);
    f.Field("m_particleMuzzleFlash", &ProjectileSpawner::m_particleMuzzleFlash);
    f.Field("m_gunAnimator", &ProjectileSpawner::m_gunAnimator);
    f.Field("m_shootSoundId", &ProjectileSpawner::m_shootSoundId);
    f.Field("IsOutlineEnabled", &ProjectileSpawner::m_isOutlineEnabled);
}

bool ProjectileSpawner::SpawnProjectiles(std::vector<ProjectileParam> paramArray) {
    if (!GetGameObject()->ActiveInHierarchy()) {
        Engine::Log::Warning(kTag, "cannot shoot from the inactive '" + GetGameObject()->Name() + "'");
        return false;
    }
    m_isSpawningProjectiles = true;
    m_burst = Engine::StartCoroutine(this, RunSpawnProjectiles(std::move(paramArray)));
    return true;
}

const Engine::AssetRef<Engine::Template>* ProjectileSpawner::PickTemplate() {
    if (m_projectilePrefabs.empty()) return &m_projectilePrefab;
    const int count = int(m_projectilePrefabs.size());
    if (m_type == ProjectileSpawnerType::Random) return &m_projectilePrefabs[size_t(Engine::Random::Range(0, count))];

    int index = m_lastSpawnedIdx + 1;
    if (!m_loop && index == count) m_stopShoot = true;
    index %= count;
    m_lastSpawnedIdx = index;
    return &m_projectilePrefabs[size_t(index)];
}

Engine::Routine ProjectileSpawner::RunSpawnProjectiles(std::vector<ProjectileParam> paramArray) {
    // The parameters name their throwers by pointer; across the waits only a handle is safe
    std::vector<Engine::Handle<Engine::GameObject>> owners;
    owners.reserve(paramArray.size());
    for (const ProjectileParam& param : paramArray) owners.emplace_back(param.owner);

    const Engine::AssetRef<Engine::Template>* chosen = PickTemplate();
    std::shared_ptr<const Engine::Template> prefab;
    if (!m_stopShoot) {
        prefab = Engine::Assets::LoadTemplate(*chosen);
        if (!prefab) Engine::Log::Warning(kTag, "'" + GetGameObject()->Name() + "' has no projectile template to fire");
    }

    const Data::Configs::GameConfig* config = Managers::Services::Current().gameConfig();
    const float delay = config ? config->m_projectileSpawnDelay : 0.333f;
    for (size_t i = 0; i < paramArray.size(); ++i) {
        if (m_stopShoot) continue;
        co_await Engine::WaitForSeconds{delay};
        ProjectileParam param = paramArray[i];
        param.owner = owners[i].Get();
        if (prefab) Fire(*prefab, param);
    }
    m_isSpawningProjectiles = false;
}

void ProjectileSpawner::Fire(const Engine::Template& prefab, const ProjectileParam& param) {
    Engine::Transform* spawnPoint = m_projectileSpawnTrans ? m_projectileSpawnTrans.Get() : GetTransform();
    Engine::GameObject* copy = prefab.Instantiate(spawnPoint->Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                                  Managers::Services::Current().spawnParent());
    if (!copy) return;
    if (auto* projectile = copy->GetComponent<Actors::IProjectile>()) projectile->Create(param, m_isOutlineEnabled);
    else Engine::Log::Warning(kTag, "'" + prefab.Address() + "' has no Projectile component");
    Managers::Services::Current().playSound(m_shootSoundId);
    if (Engine::ParticleSystem* flash = m_particleMuzzleFlash.Get()) flash->Play();
    if (Engine::Animator* gun = m_gunAnimator.Get()) gun->SetTrigger("shoot");
}

void ProjectileSpawner::OnDisable() {
    Engine::StopCoroutine(m_burst);
    m_isSpawningProjectiles = false;
}

}  // namespace Game::Projectiles
