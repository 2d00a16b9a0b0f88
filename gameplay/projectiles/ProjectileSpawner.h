#pragma once

#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "gameplay/projectiles/ProjectileParam.h"
#include "gameplay/projectiles/ProjectileType.h"

namespace Engine {
class Animator;
class ParticleSystem;
class Transform;
}  // namespace Engine

namespace Game::Projectiles {

// The gun of a shooting enemy: fires bursts of projectiles, one per parameter, each after the
// configuration's spawn delay, all of one burst from the same template
class ProjectileSpawner : public Engine::Behaviour {
public:
    // Marks the spawner as spawning and starts a burst; refused (warning, false) while the
    // spawner's object is inactive
    bool SpawnProjectiles(std::vector<ProjectileParam> paramArray);
    // The burst itself, for whoever runs it as a routine of this spawner: picks the template,
    // then per parameter waits the spawn delay (game time) and fires; clears
    // IsSpawningProjectiles at its end. Thrower objects named by the parameters are held by
    // handle while it waits, so a thrower destroyed meanwhile reads as none
    Engine::Routine RunSpawnProjectiles(std::vector<ProjectileParam> paramArray);

    bool IsSpawningProjectiles() const { return m_isSpawningProjectiles; }
    void SetIsSpawningProjectiles(bool spawning) { m_isSpawningProjectiles = spawning; }
    // Passed to every projectile's Create
    bool IsOutlineEnabled() const { return m_isOutlineEnabled; }
    void SetIsOutlineEnabled(bool enabled) { m_isOutlineEnabled = enabled; }
    // A non-looping in-order spawner has fired its last template; never cleared
    bool IsStopped() const { return m_stopShoot; }
    int LastSpawnedIndex() const { return m_lastSpawnedIdx; }

    static void Describe(Engine::FieldList<ProjectileSpawner>& f);

    ProjectileSpawnerType m_type = ProjectileSpawnerType::InOrder;
    // Used when m_projectilePrefabs is empty
    Engine::AssetRef<Engine::Template> m_projectilePrefab;
    std::vector<Engine::AssetRef<Engine::Template>> m_projectilePrefabs;
    bool m_loop = true;
    // Where projectiles appear; the spawner's own object when not set
    Engine::Handle<Engine::Transform> m_projectileSpawnTrans;
    Engine::Handle<Engine::ParticleSystem> m_particleMuzzleFlash;
    Engine::Handle<Engine::Animator> m_gunAnimator;
    std::string m_shootSoundId = "enemy_shoot";

protected:
    // A switched-off spawner (its enemy died) fires no more of its burst
    void OnDisable() override;

private:
    const Engine::AssetRef<Engine::Template>* PickTemplate();
    void Fire(const Engine::Template& prefab, const ProjectileParam& param);

    bool m_stopShoot = false;
    int m_lastSpawnedIdx = -1;
    bool m_isSpawningProjectiles = false;
    bool m_isOutlineEnabled = false;
    Engine::RoutineHandle m_burst;
};

}  // namespace Game::Projectiles
