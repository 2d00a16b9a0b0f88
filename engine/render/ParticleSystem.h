#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/math/AnimationCurve.h"
#include "engine/platform/Rng.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace Engine {

// A value picked at random between two ends for each particle; data gives a number or [min, max]
struct MinMax {
    float min = 0.0f;
    float max = 0.0f;
    constexpr MinMax() = default;
    constexpr MinMax(float value) : min(value), max(value) {}
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
    float Pick(Rng& rng) const { return min == max ? min : rng.Range(min, max); }
};

template <>
struct FieldCodec<MinMax> {
    static bool Read(const Json& j, MinMax& out, ReadContext& ctx);
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    MinMax count{10.0f};
    static void Describe(FieldList<ParticleBurst>& f);
};

// Where particles start and which way they fly, in the object's own axes
enum class ParticleShape { Sphere, Hemisphere, Cone };
enum class ParticleSpace { Local, World };
// Billboards face the camera; stretched ones also lengthen along their motion (sparks)
enum class ParticleRenderMode { Billboard, Stretched };

}  // namespace Engine

SW_ENUM_NAMES(Engine::ParticleShape, {"Sphere", Engine::ParticleShape::Sphere},
              {"Hemisphere", Engine::ParticleShape::Hemisphere}, {"Cone", Engine::ParticleShape::Cone});
SW_ENUM_NAMES(Engine::ParticleSpace, {"Local", Engine::ParticleSpace::Local}, {"World", Engine::ParticleSpace::World});
SW_ENUM_NAMES(Engine::ParticleRenderMode, {"Billboard", Engine::ParticleRenderMode::Billboard},
              {"Stretched", Engine::ParticleRenderMode::Stretched});

namespace Engine {

// A simple particle effect: bursts and a steady rate of emission over a cycle of
// `duration` seconds (repeated while looping), each particle with its own lifetime, speed,
// size and colour, pulled by gravity and slowed by drag, its size and colour changing over
// its life. Drawn as camera-facing quads with its material (soft additive glow by default).
class ParticleSystem : public Renderer {
public:
    static void Describe(FieldList<ParticleSystem>& f);

    void Play();
    // No more emission; with `clear` the living particles go at once too
    void Stop(bool clear = false);
    void Clear();
    // That many particles now, whether playing or not
    void Emit(int count);
    // Advances the effect by `deltaTime` seconds (the frame update does this)
    void Simulate(float deltaTime);

    bool IsPlaying() const { return m_playing; }
    // Playing, or particles still alive
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    int ParticleCount() const { return int(m_particles.size()); }
    // Seconds into the current cycle
    float Time() const { return m_time; }

    bool Looping() const { return m_looping; }
    void SetLooping(bool looping) { m_looping = looping; }
    float Duration() const { return m_duration; }
    void SetDuration(float seconds) { m_duration = seconds; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    void SetStartLifetime(MinMax seconds) { m_startLifetime = seconds; }
    void SetStartSpeed(MinMax speed) { m_startSpeed = speed; }
    void SetStartSize(MinMax size) { m_startSize = size; }
    // Each particle's colour is picked at random along this gradient
    void SetStartColor(Gradient colors) { m_startColor = std::move(colors); }
    void SetGravityModifier(float modifier) { m_gravityModifier = modifier; }
    void SetDrag(float perSecond) { m_drag = perSecond; }
    void SetMaxParticles(int count) { m_maxParticles = count; }
    ParticleSpace SimulationSpace() const { return m_simulationSpace; }
    void SetSimulationSpace(ParticleSpace space) { m_simulationSpace = space; }
    void SetShape(ParticleShape shape, float radius, float angleDegrees = 25.0f);
    void SetRateOverTime(float perSecond) { m_rateOverTime = perSecond; }
    void SetBursts(std::vector<ParticleBurst> bursts) { m_bursts = std::move(bursts); }
    void SetSizeOverLifetime(AnimationCurve curve) { m_sizeOverLifetime = std::move(curve); }
    void SetColorOverLifetime(Gradient gradient) { m_colorOverLifetime = std::move(gradient); }
    void SetRenderMode(ParticleRenderMode mode, float lengthScale = 2.0f);
    void SetUseUnscaledTime(bool unscaled) { m_useUnscaledTime = unscaled; }

    // The soft additive glow used when no material is given
    static std::shared_ptr<Material> DefaultMaterial();

    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };
    const std::vector<Particle>& Particles() const { return m_particles; }

    Bounds WorldBounds() const override;
    float DistanceTo(const glm::vec3& point) const override;
    void Submit(const CameraView& view, DrawList& list) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void EmitOne();
    void StartCycle();
    void EmitForTime(float from, float to);

    float m_duration = 1.0f;
    bool m_looping = true;
    bool m_playOnAwake = true;
    bool m_useUnscaledTime = false;
    MinMax m_startLifetime{1.0f};
    MinMax m_startSpeed{5.0f};
    MinMax m_startSize{0.3f};
    Gradient m_startColor;
    float m_gravityModifier = 0.0f;
    float m_drag = 0.0f;
    int m_maxParticles = 500;
    ParticleSpace m_simulationSpace = ParticleSpace::Local;
    ParticleShape m_shape = ParticleShape::Cone;
    float m_radius = 1.0f;
    float m_angle = 25.0f;
    float m_rateOverTime = 10.0f;
    std::vector<ParticleBurst> m_bursts;
    AnimationCurve m_sizeOverLifetime;
    Gradient m_colorOverLifetime;
    ParticleRenderMode m_renderMode = ParticleRenderMode::Billboard;
    float m_lengthScale = 2.0f;
    uint32_t m_randomSeed = 0;  // 0: a different stream for each system

    Rng m_rng;
    std::vector<Particle> m_particles;
    std::vector<bool> m_burstFired;
    float m_time = 0.0f;
    float m_emitDebt = 0.0f;
    bool m_playing = false;
    bool m_seeded = false;
};

}  // namespace Engine
