#include "tools/renderdemo/DemoScene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Rng.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"

namespace RenderDemo {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Material;
using Engine::Mesh;

GameObject* Place(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, glm::vec3 position,
                  glm::vec3 euler = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f),
                  Engine::Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(position);
    go->GetTransform()->SetLocalEulerAngles(euler);
    go->GetTransform()->SetLocalScale(scale);
    go->AddComponent<Engine::MeshFilter>()->SetMesh(std::move(mesh));
    go->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

// A soft dark spot on the ground under something standing there
void BlobShadow(glm::vec3 at, float size) {
    static std::shared_ptr<Material> shade = [] {
        auto m = Material::Create("Unlit/Transparent", Color(0.05f, 0.03f, 0.08f, 0.45f));
        m->SetMainTexture(Engine::Texture::SoftCircle());
        return m;
    }();
    static std::shared_ptr<Mesh> quad = Engine::Meshes::Quad();
    Place("Shadow", quad, shade, {at.x, 0.125f, at.z}, {90.0f, 0.0f, 0.0f}, glm::vec3(size));
}

// Swings its object through an arc and back, like a sword in the player's hand
class Swing : public Engine::Behaviour {
public:
    glm::vec3 from{0.0f}, to{0.0f};
    float period = 1.2f;

protected:
    void Update() override {
        float t = float(Engine::Time::GameTime()) / period;
        float phase = t - std::floor(t);
        // A quick cut, then a slow return
        float s = phase < 0.35f ? phase / 0.35f : 1.0f - (phase - 0.35f) / 0.65f;
        s = s * s * (3.0f - 2.0f * s);
        GetTransform()->SetLocalEulerAngles(glm::mix(from, to, s));
    }
};

class Spin : public Engine::Behaviour {
public:
    float degreesPerSecond = 90.0f;

protected:
    void Update() override {
        GetTransform()->Rotate(glm::vec3(0.0f, degreesPerSecond * Engine::Time::DeltaTime(), 0.0f));
    }
};

class HurtPulse : public Engine::ImageEffect {
public:
    HurtPulse() : m_material(std::make_shared<Material>("Vignette")) {}
    void OnRenderImage(Engine::RenderTexture& source, Engine::RenderTexture& destination) override {
        m_material->SetColor("_Color", Color(0.85f, 0.0f, 0.0f, 1.0f));
        m_material->SetFloat("_Falloff", 0.8f);
        m_material->SetVector("_Aspect", glm::vec4(540.0f / 960.0f, 1.0f, 0.0f, 0.0f));
        Engine::Graphics::Blit(source, destination, m_material.get());
    }

private:
    std::shared_ptr<Material> m_material;
};

void SetTheScene() {
    auto& settings = Engine::RenderSettings::Current();
    auto sky = std::make_shared<Material>("Skybox", "EveningSky");
    sky->SetColor("_SkyColor", Color(0.24f, 0.45f, 0.85f));
    sky->SetColor("_HorizonColor", Color(0.98f, 0.8f, 0.7f));
    sky->SetColor("_GroundColor", Color(0.75f, 0.62f, 0.6f));
    sky->SetFloat("_SunSize", 0.05f);
    sky->SetFloat("_SunGlow", 1.2f);
    settings.skybox = sky;
    settings.ambientMode = Engine::AmbientMode::Trilight;
    settings.ambientSkyColor = Color(0.58f, 0.66f, 0.9f);
    settings.ambientEquatorColor = Color(0.62f, 0.52f, 0.52f);
    settings.ambientGroundColor = Color(0.32f, 0.27f, 0.25f);
    settings.ambientIntensity = 0.75f;
    settings.fog = true;
    settings.fogMode = Engine::FogMode::Linear;
    settings.fogColor = Color(0.96f, 0.8f, 0.72f);
    settings.fogStartDistance = 12.0f;
    settings.fogEndDistance = 75.0f;

    GameObject* sun = GameObject::Create("Sun");
    sun->SetTag("DirectionalLight");
    sun->GetTransform()->SetEulerAngles(glm::vec3(28.0f, -35.0f, 0.0f));
    auto* light = sun->AddComponent<Engine::Light>();
    light->SetColor(Color(1.0f, 0.92f, 0.8f));
    light->SetIntensity(0.85f);
}

void BuildGround() {
    auto grass = Material::Create("Lit", Color(0.42f, 0.74f, 0.3f));
    auto stone = Material::Create("Lit", Color(0.9f, 0.74f, 0.56f));
    auto edge = Material::Create("Lit", Color(0.62f, 0.55f, 0.5f));
    Place("Ground", Engine::Meshes::Plane(240.0f, 240.0f, 4), grass, {0.0f, 0.0f, 60.0f});
    Place("Path", Engine::Meshes::Box(), stone, {0.0f, 0.05f, 60.0f}, {}, {4.0f, 0.1f, 140.0f});
    for (float x : {-2.15f, 2.15f})
        Place("Kerb", Engine::Meshes::Box(), edge, {x, 0.12f, 60.0f}, {}, {0.3f, 0.24f, 140.0f});
    // Tiles across the path give it rhythm and show the perspective
    auto joint = Material::Create("Lit", Color(0.66f, 0.56f, 0.46f));
    auto slab = Engine::Meshes::Box();
    for (int i = 0; i < 60; ++i) Place("Joint", slab, joint, {0.0f, 0.105f, float(i) * 2.0f}, {}, {4.0f, 0.01f, 0.08f});
}

void BuildScenery() {
    Engine::Rng rng(7);
    std::vector<std::shared_ptr<Material>> leaves = {Material::Create("Lit", Color(0.2f, 0.55f, 0.32f)),
                                                     Material::Create("Lit", Color(0.28f, 0.62f, 0.3f)),
                                                     Material::Create("Lit", Color(0.16f, 0.46f, 0.36f))};
    auto trunk = Material::Create("Lit", Color(0.5f, 0.33f, 0.22f));
    auto rockMaterial = Material::Create("Lit", Color(0.62f, 0.6f, 0.62f));
    auto crown = Engine::Meshes::Cone(1.0f, 1.6f, 7);
    auto stem = Engine::Meshes::Cylinder(0.15f, 1.0f, 6);
    for (int i = 0; i < 70; ++i) {
        float side = i % 2 ? 1.0f : -1.0f;
        float x = side * rng.Range(4.5f, 18.0f), z = rng.Range(-2.0f, 110.0f), s = rng.Range(0.8f, 1.6f);
        GameObject* tree = GameObject::Create("Tree");
        tree->GetTransform()->SetPosition({x, 0.0f, z});
        tree->GetTransform()->SetLocalScale(glm::vec3(s));
        tree->GetTransform()->SetLocalEulerAngles({0.0f, rng.Range(0.0f, 360.0f), 0.0f});
        Engine::Transform* t = tree->GetTransform();
        Place("Trunk", stem, trunk, {0.0f, 0.5f, 0.0f}, {}, glm::vec3(1.0f), t);
        auto& leaf = leaves[size_t(rng.Range(0, 3))];
        Place("Crown", crown, leaf, {0.0f, 1.6f, 0.0f}, {}, glm::vec3(1.0f), t);
        Place("Crown", crown, leaf, {0.0f, 2.4f, 0.0f}, {}, glm::vec3(0.75f), t);
    }
    for (int i = 0; i < 30; ++i) {
        float side = i % 2 ? 1.0f : -1.0f;
        float s = rng.Range(0.4f, 1.2f);
        Place("Rock", Engine::Meshes::Rock(1.0f, 0.3f, uint32_t(i + 1)), rockMaterial,
              {side * rng.Range(3.0f, 14.0f), s * 0.3f, rng.Range(0.0f, 100.0f)}, {0.0f, rng.Range(0.0f, 360.0f), 0.0f},
              glm::vec3(s));
    }
    // Low clouds far ahead, half lost in the haze
    auto cloud = Material::Create("Unlit", Color(1.0f, 0.96f, 0.96f));
    auto puff = Engine::Meshes::Sphere(1.0f, 8, 5);
    for (int i = 0; i < 7; ++i) {
        glm::vec3 centre(rng.Range(-30.0f, 30.0f), rng.Range(16.0f, 24.0f), rng.Range(45.0f, 60.0f));
        for (int k = 0; k < 3; ++k)
            Place("Cloud", puff, cloud, centre + glm::vec3(float(k) * 2.2f - 2.2f, k == 1 ? 0.8f : 0.0f, 0.0f), {},
                  {2.4f, k == 1 ? 1.6f : 1.2f, 1.4f});
    }
    // Gates over the path every so often
    auto lacquer = Material::Create("Lit", Color(0.86f, 0.24f, 0.2f));
    auto beam = Material::Create("Lit", Color(0.22f, 0.18f, 0.2f));
    for (float z : {18.0f, 42.0f, 66.0f}) {
        for (float x : {-2.6f, 2.6f}) Place("Pillar", Engine::Meshes::Cylinder(0.22f, 4.2f, 8), lacquer, {x, 2.1f, z});
        Place("Lintel", Engine::Meshes::Box(), beam, {0.0f, 4.35f, z}, {}, {6.6f, 0.35f, 0.5f});
        Place("Tie", Engine::Meshes::Box(), lacquer, {0.0f, 3.6f, z}, {}, {5.4f, 0.22f, 0.3f});
    }
}

void BuildEnemiesAndPickups() {
    struct Enemy {
        glm::vec3 position;
        float turn;
        Color body;
    };
    const Enemy enemies[] = {{{-0.9f, 0.1f, 5.5f}, 200.0f, Color(0.85f, 0.2f, 0.2f)},
                             {{1.2f, 0.1f, 10.0f}, 160.0f, Color(0.35f, 0.35f, 0.85f)},
                             {{-0.5f, 0.1f, 16.0f}, 180.0f, Color(0.85f, 0.2f, 0.2f)},
                             {{0.8f, 0.1f, 24.0f}, 190.0f, Color(0.9f, 0.55f, 0.15f)}};
    auto skin = Material::Create("Lit", Color::White);
    for (const Enemy& e : enemies) {
        Engine::Meshes::CharacterStyle style;
        style.bodyColor = e.body;
        Place("Enemy", Engine::Meshes::Character(style), skin, e.position, {0.0f, e.turn, 0.0f});
        BlobShadow(e.position, 1.1f);
    }
    auto gold = Material::Create("Lit", Color(1.0f, 0.78f, 0.2f));
    gold->SetColor("_EmissionColor", Color(0.35f, 0.22f, 0.0f));
    auto gem = Engine::Meshes::Sphere(0.25f, 4, 2);
    for (int i = 0; i < 6; ++i) {
        glm::vec3 at(i % 2 ? 0.9f : -0.9f, 0.9f, 3.0f + float(i) * 3.2f);
        GameObject* coin = Place("Coin", gem, gold, at, {}, {1.0f, 1.4f, 1.0f});
        coin->AddComponent<Spin>()->degreesPerSecond = 120.0f;
        BlobShadow(at, 0.5f);
    }
}

void BuildEffects() {
    // Sparks where the sword meets the first enemy
    GameObject* sparks = GameObject::Create("HitSparks");
    sparks->GetTransform()->SetPosition({-0.75f, 1.25f, 5.2f});
    auto* burst = sparks->AddComponent<Engine::ParticleSystem>();
    burst->SetShape(Engine::ParticleShape::Sphere, 0.1f);
    burst->SetSimulationSpace(Engine::ParticleSpace::World);
    burst->SetStartLifetime({0.3f, 0.7f});
    burst->SetStartSpeed({3.0f, 7.0f});
    burst->SetStartSize({0.06f, 0.12f});
    burst->SetStartColor(Engine::Gradient::Between(Color(1.0f, 0.95f, 0.6f), Color(1.0f, 0.55f, 0.15f)));
    burst->SetColorOverLifetime(Engine::Gradient::Between(Color(1, 1, 1, 1), Color(1.0f, 0.3f, 0.1f, 0.0f)));
    burst->SetGravityModifier(0.6f);
    burst->SetDrag(1.5f);
    burst->SetRenderMode(Engine::ParticleRenderMode::Stretched, 3.0f);
    burst->SetRateOverTime(0.0f);
    burst->SetDuration(0.6f);
    burst->SetBursts({{0.0f, {40.0f, 50.0f}}});
    // A soft glow behind the sparks
    GameObject* flash = GameObject::Create("HitFlash", sparks->GetTransform());
    auto* glow = flash->AddComponent<Engine::ParticleSystem>();
    glow->SetShape(Engine::ParticleShape::Sphere, 0.05f);
    glow->SetStartLifetime(0.35f);
    glow->SetStartSpeed(0.0f);
    glow->SetStartSize({0.9f, 1.2f});
    glow->SetStartColor(Engine::Gradient::Solid(Color(1.0f, 0.7f, 0.35f, 0.8f)));
    glow->SetColorOverLifetime(Engine::Gradient::Between(Color(1, 1, 1, 1), Color(1, 1, 1, 0)));
    glow->SetRateOverTime(0.0f);
    glow->SetDuration(0.6f);
    glow->SetBursts({{0.0f, 2.0f}});
    // Motes drifting in the evening light
    GameObject* motes = GameObject::Create("Motes");
    motes->GetTransform()->SetPosition({0.0f, 1.5f, 12.0f});
    auto* drift = motes->AddComponent<Engine::ParticleSystem>();
    drift->SetShape(Engine::ParticleShape::Sphere, 8.0f);
    drift->SetSimulationSpace(Engine::ParticleSpace::World);
    drift->SetStartLifetime({3.0f, 5.0f});
    drift->SetStartSpeed({0.1f, 0.4f});
    drift->SetStartSize({0.05f, 0.1f});
    drift->SetStartColor(Engine::Gradient::Solid(Color(1.0f, 0.95f, 0.7f, 0.7f)));
    drift->SetColorOverLifetime(Engine::Gradient::Between(Color(1, 1, 1, 0), Color(1, 1, 1, 0)));
    Engine::Gradient fade;
    fade.alphaKeys = {{0.0f, 0.0f}, {1.0f, 0.3f}, {1.0f, 0.7f}, {0.0f, 1.0f}};
    drift->SetColorOverLifetime(fade);
    drift->SetRateOverTime(25.0f);
}

void BuildPlayer(const DemoOptions& options) {
    GameObject* eye = GameObject::Create("PlayerCamera");
    eye->SetTag("MainCamera");
    eye->GetTransform()->SetPosition({0.0f, 1.75f, -1.5f});
    eye->GetTransform()->SetEulerAngles({9.0f, 0.0f, 0.0f});
    auto* camera = eye->AddComponent<Engine::Camera>();
    camera->SetFieldOfView(62.0f);
    camera->SetFarClipPlane(200.0f);
    if (options.hurt) eye->AddComponent<HurtPulse>();

    // The sword hangs from a pivot in front of the camera, swinging across the view
    GameObject* pivot = GameObject::Create("SwordPivot", eye->GetTransform());
    pivot->GetTransform()->SetLocalPosition({0.3f, -0.55f, 1.0f});
    pivot->GetTransform()->SetLocalScale(glm::vec3(0.8f));
    auto* swing = pivot->AddComponent<Swing>();
    swing->from = {25.0f, 0.0f, -55.0f};
    swing->to = {45.0f, 0.0f, 75.0f};
    Engine::Meshes::SwordStyle style;
    style.blade.length = 0.85f;
    style.blade.width = 0.1f;
    style.bladeColor = Color(0.5f, 0.56f, 0.66f);
    style.guardColor = Color(0.75f, 0.52f, 0.12f);
    auto steel = Material::Create("Lit", Color::White);
    GameObject* sword = Place("Sword", Engine::Meshes::Sword(style), steel, {0.0f, 0.0f, 0.0f}, {}, glm::vec3(1.0f),
                              pivot->GetTransform());
    GameObject* tip = GameObject::Create("Tip", sword->GetTransform());
    tip->GetTransform()->SetLocalPosition({0.0f, style.gripLength + style.blade.length, 0.0f});
    auto* trail = tip->AddComponent<Engine::TrailRenderer>();
    auto glow = std::make_shared<Material>("Unlit/Transparent", "SwordTrail");
    glow->SetColor(Color(0.55f, 0.92f, 1.0f, 1.0f));
    trail->SetSharedMaterial(glow);
    trail->SetTime(0.2f);
    trail->SetWidthMultiplier(0.22f);
    trail->SetWidthCurve(Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    Engine::Gradient fade;
    fade.colorKeys = {{Color(0.85f, 1.0f, 1.0f), 0.0f}, {Color(0.3f, 0.65f, 1.0f), 1.0f}};
    fade.alphaKeys = {{0.0f, 0.0f}, {0.7f, 0.08f}, {0.25f, 0.6f}, {0.0f, 1.0f}};
    trail->SetColorGradient(fade);
    // A soft glow added along the same path
    GameObject* haloTip = GameObject::Create("TipGlow", sword->GetTransform());
    haloTip->GetTransform()->SetLocalPosition({0.0f, style.gripLength + style.blade.length * 0.7f, 0.0f});
    auto* halo = haloTip->AddComponent<Engine::TrailRenderer>();
    auto additive = std::make_shared<Material>("Additive", "SwordGlow");
    additive->SetColor(Color(0.3f, 0.65f, 1.0f, 0.35f));
    halo->SetSharedMaterial(additive);
    halo->SetTime(0.25f);
    halo->SetWidthMultiplier(0.5f);
    halo->SetWidthCurve(Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.2f));
    halo->SetColorGradient(fade);
}

}  // namespace

void BuildDemoScene(const DemoOptions& options) {
    SetTheScene();
    BuildGround();
    BuildScenery();
    BuildEnemiesAndPickups();
    BuildEffects();
    BuildPlayer(options);
}

}  // namespace RenderDemo
