#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

constexpr glm::vec3 kGravity(0.0f, -9.81f, 0.0f);
uint32_t g_nextSeed = 0x5EED;

}  // namespace

bool FieldCodec<MinMax>::Read(const Json& j, MinMax& out, ReadContext& ctx) {
    if (j.is_number()) {
        out = MinMax(j.get<float>());
        return true;
    }
    glm::vec2 range;
    if (!FieldCodec<glm::vec2>::Read(j, range, ctx)) return false;
    out = MinMax(range.x, range.y);
    return true;
}

void ParticleBurst::Describe(FieldList<ParticleBurst>& f) {
    f.Field("time", &ParticleBurst::time);
    f.Field("count", &ParticleBurst::count);
}

void ParticleSystem::Describe(FieldList<ParticleSystem>& f) {
    f.Inherit<Renderer>();
    f.Field("m_duration", &ParticleSystem::m_duration);
    f.Field("m_looping", &ParticleSystem::m_looping);
    f.Field("m_playOnAwake", &ParticleSystem::m_playOnAwake);
    f.Field("m_useUnscaledTime", &ParticleSystem::m_useUnscaledTime);
    f.Field("m_startLifetime", &ParticleSystem::m_startLifetime);
    f.Field("m_startSpeed", &ParticleSystem::m_startSpeed);
    f.Field("m_startSize", &ParticleSystem::m_startSize);
    f.Field("m_startColor", &ParticleSystem::m_startColor);
    f.Field("m_gravityModifier", &ParticleSystem::m_gravityModifier);
    f.Field("m_drag", &ParticleSystem::m_drag);
    f.Field("m_maxParticles", &ParticleSystem::m_maxParticles);
    f.Field("m_simulationSpace", &ParticleSystem::m_simulationSpace);
    f.Field("m_shape", &ParticleSystem::m_shape);
    f.Field("m_radius", &ParticleSystem::m_radius);
    f.Field("m_angle", &ParticleSystem::m_angle);
    f.Field("m_rateOverTime", &ParticleSystem::m_rateOverTime);
    f.Field("m_bursts", &ParticleSystem::m_bursts);
    f.Field("m_sizeOverLifetime", &ParticleSystem::m_sizeOverLifetime);
    f.Field("m_colorOverLifetime", &ParticleSystem::m_colorOverLifetime);
    f.Field("m_renderMode", &ParticleSystem::m_renderMode);
    f.Field("m_lengthScale", &ParticleSystem::m_lengthScale);
    f.Field("m_randomSeed", &ParticleSystem::m_randomSeed);
}

std::shared_ptr<Material> ParticleSystem::DefaultMaterial() {
    static std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>("Additive", "Default-Particle");
        m->SetMainTexture(Texture::SoftCircle());
        return m;
    }();
    return material;
}

void ParticleSystem::SetShape(ParticleShape shape, float radius, float angleDegrees) {
    m_shape = shape;
    m_radius = radius;
    m_angle = angleDegrees;
}

void ParticleSystem::SetRenderMode(ParticleRenderMode mode, float lengthScale) {
    m_renderMode = mode;
    m_lengthScale = lengthScale;
}

void ParticleSystem::Awake() {
    m_rng.InitState(m_randomSeed ? m_randomSeed : g_nextSeed++);
    m_seeded = true;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (m_playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(m_useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void ParticleSystem::Play() {
    if (m_playing) return;
    m_playing = true;
    StartCycle();
}

void ParticleSystem::StartCycle() {
    m_time = 0.0f;
    m_emitDebt = 0.0f;
    m_burstFired.assign(m_bursts.size(), false);
}

void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { m_particles.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (int(m_particles.size()) >= m_maxParticles) return;
    if (!m_seeded) Awake();
    glm::vec3 position(0.0f), direction(0.0f, 0.0f, 1.0f);
    switch (m_shape) {
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            direction = m_rng.OnUnitSphere();
            if (m_shape == ParticleShape::Hemisphere) direction.z = std::abs(direction.z);
            position = direction * m_radius * std::cbrt(m_rng.Value());
            break;
        }
        case ParticleShape::Cone: {
            glm::vec2 disc = m_rng.InsideUnitCircle();
            position = glm::vec3(disc * m_radius, 0.0f);
            direction =
                glm::normalize(glm::vec3(disc * std::tan(glm::radians(std::clamp(m_angle, 0.0f, 89.0f))), 1.0f));
            break;
        }
    }
    float speed = m_startSpeed.Pick(m_rng);
    if (m_simulationSpace == ParticleSpace::World) {
        const Transform* t = GetTransform();
        position = t->TransformPoint(position);
        direction = t->TransformDirection(direction);
    }
    Color color = m_startColor.Evaluate(m_rng.Value());
    m_particles.push_back({position, direction * speed, 0.0f, std::max(m_startLifetime.Pick(m_rng), 1e-4f),
                           m_startSize.Pick(m_rng), color});
}

void ParticleSystem::EmitForTime(float from, float to) {
    // Bursts may be set after the cycle started
    m_burstFired.resize(m_bursts.size(), false);
    for (size_t i = 0; i < m_bursts.size(); ++i)
        if (!m_burstFired[i] && m_bursts[i].time <= to) {
            m_burstFired[i] = true;
            Emit(int(std::lround(m_bursts[i].count.Pick(m_rng))));
        }
    m_emitDebt += m_rateOverTime * (to - from);
    // The tolerance keeps 0.1 + 0.1 + ... from falling just short of a whole particle
    int due = int(m_emitDebt + 1e-4f);
    m_emitDebt -= float(due);
    Emit(due);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // Older particles move first; the ones born this step start where they were born
    glm::vec3 gravity = kGravity * m_gravityModifier;
    if (m_simulationSpace == ParticleSpace::Local) gravity = GetTransform()->InverseTransformDirection(gravity);
    float keep = std::max(0.0f, 1.0f - m_drag * dt);
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    float remaining = dt;
    while (m_playing && remaining > 0.0f) {
        float step = std::min(remaining, std::max(m_duration - m_time, 0.0f));
        EmitForTime(m_time, m_time + step);
        m_time += step;
        remaining -= step;
        if (m_time < m_duration - 1e-5f) break;
        if (!m_looping || m_duration <= 0.0f) {
            m_playing = false;
            break;
        }
        StartCycle();
    }
}

Bounds ParticleSystem::WorldBounds() const {
    const Transform* t = GetTransform();
    if (m_particles.empty()) return Bounds(t->Position(), glm::vec3(0.0f));
    bool local = m_simulationSpace == ParticleSpace::Local;
    auto world = [&](const glm::vec3& p) { return local ? t->TransformPoint(p) : p; };
    Bounds b(world(m_particles[0].position), glm::vec3(0.0f));
    float largest = 0.0f;
    for (const Particle& p : m_particles) {
        b.Encapsulate(world(p.position));
        largest = std::max(largest, p.size);
    }
    b.Expand(largest * std::max(m_lengthScale, 1.0f));
    return b;
}

float ParticleSystem::DistanceTo(const glm::vec3& point) const {
    const Transform* t = GetTransform();
    const bool local = m_simulationSpace == ParticleSpace::Local;
    float best = std::numeric_limits<float>::infinity();
    for (const Particle& p : m_particles) {
        glm::vec3 at = local ? t->TransformPoint(p.position) : p.position;
        best = std::min(best, std::max(glm::distance(point, at) - p.size * 0.5f, 0.0f));
    }
    return best;
}

void ParticleSystem::Submit(const CameraView& view, DrawList& list) {
    if (m_particles.empty()) return;
    Bounds bounds = WorldBounds();
    if (!view.Sees(bounds)) return;
    const Material* material = SharedMaterial() ? SharedMaterial().get() : DefaultMaterial().get();
    const Transform* t = GetTransform();
    bool local = m_simulationSpace == ParticleSpace::Local;
    auto& vertices = list.DynamicVertices();
    auto& indices = list.DynamicIndices();
    uint32_t firstIndex = uint32_t(indices.size());
    // What the camera itself carries is never in the way of its lens
    const bool carried = view.camera && t->IsChildOf(view.camera->GetTransform());
    for (const Particle& p : m_particles) {
        float life = p.age / p.lifetime;
        float size =
            p.size * (m_sizeOverLifetime.keys.empty() ? 1.0f : std::max(m_sizeOverLifetime.Evaluate(life), 0.0f));
        glm::vec3 centre = local ? t->TransformPoint(p.position) : p.position;
        Color tint = p.color * m_colorOverLifetime.Evaluate(life);
        if (view.lensGuard > 0.0f && !carried) {
            float reach = glm::distance(centre, view.position) - size * 0.5f - view.lensGuard;
            if (reach <= 0.0f) continue;
            tint.a *= std::min(reach / view.lensGuard, 1.0f);
        }
        Color32 color(tint);
        glm::vec3 side = view.right * (size * 0.5f), up = view.up * (size * 0.5f);
        glm::vec3 head = centre + up, tail = centre - up;
        if (m_renderMode == ParticleRenderMode::Stretched && glm::length(p.velocity) > 1e-4f) {
            glm::vec3 along = glm::normalize(local ? t->TransformDirection(p.velocity) : p.velocity);
            glm::vec3 across = glm::cross(along, view.position - centre);
            if (glm::length(across) > 1e-6f) side = glm::normalize(across) * (size * 0.5f);
            head = centre + along * (size * 0.5f);
            tail = centre - along * (size * m_lengthScale);
        }
        uint32_t base = uint32_t(vertices.size());
        vertices.push_back({tail - side, color, {0.0f, 0.0f}});
        vertices.push_back({tail + side, color, {1.0f, 0.0f}});
        vertices.push_back({head + side, color, {1.0f, 1.0f}});
        vertices.push_back({head - side, color, {0.0f, 1.0f}});
        glm::vec3 normal = glm::cross(vertices[base + 1].position - vertices[base].position,
                                      vertices[base + 2].position - vertices[base].position);
        if (glm::dot(normal, view.position - centre) >= 0.0f)
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    if (indices.size() == firstIndex) return;
    list.AddDynamic(*material, firstIndex, uint32_t(indices.size()) - firstIndex, view.DepthOf(bounds.center));
}

}  // namespace Engine
