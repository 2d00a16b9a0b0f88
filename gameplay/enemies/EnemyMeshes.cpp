#include "gameplay/enemies/EnemyMeshes.h"

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Meshes.h"

namespace Game::Enemies {
namespace {

using Engine::Color;
using Engine::Meshes::MeshPart;
namespace Meshes = Engine::Meshes;

const glm::mat4 kIdentity(1.0f);

glm::mat4 At(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.0f)) {
    glm::mat4 m = glm::translate(kIdentity, position);
    m = glm::rotate(m, glm::radians(eulerDegrees.y), {0, 1, 0});
    m = glm::rotate(m, glm::radians(eulerDegrees.x), {1, 0, 0});
    return glm::rotate(m, glm::radians(eulerDegrees.z), {0, 0, 1});
}

// Where the figure's hands hang, feet at the origin and facing +Z (the character model's own
// proportions, stretched by its height and bulk)
struct Figure {
    Meshes::CharacterStyle style;

    float K() const { return style.height / 1.8f; }
    glm::vec3 Scaled(float x, float y, float z) const { return glm::vec3(x * style.bulk, y, z) * K(); }
    glm::vec3 RightHand() const { return Scaled(0.31f, 0.88f, 0.0f); }
    glm::vec3 LeftHand() const { return Scaled(-0.31f, 0.88f, 0.0f); }
    glm::vec3 Head() const { return Scaled(0.0f, 1.72f, 0.0f); }
    glm::vec3 HeadTop() const { return Scaled(0.0f, 1.9f, 0.0f); }
    // The head box is as deep as the figure is bulky, its eyes are not: a bulky figure needs its
    // own eyes on the face
    float FaceZ() const { return 0.13f * style.bulk * K(); }
};

std::vector<MeshPart> Eyes(const Figure& f, Color color) {
    const glm::vec3 size = glm::vec3(0.05f, 0.05f, 0.02f) * f.K();
    const float y = 1.74f * f.K(), x = 0.065f * f.style.bulk * f.K(), z = f.FaceZ() + 0.004f;
    return {{Meshes::Box(size), At({-x, y, z}), color}, {Meshes::Box(size), At({x, y, z}), color}};
}

const Color kEyeColor(0.08f, 0.08f, 0.1f);

void Append(std::vector<MeshPart>& parts, const std::vector<MeshPart>& more) {
    parts.insert(parts.end(), more.begin(), more.end());
}

std::shared_ptr<Engine::Mesh> Build(const Figure& figure, std::vector<MeshPart> extras, const char* name) {
    extras.insert(extras.begin(), MeshPart{Meshes::Character(figure.style), kIdentity, Color::White});
    return Meshes::Merge(extras, name);
}

// A sword raised in the right hand, blade up, leaning forward and out, `length` from grip to
// tip (the sword fighters' templates put their blade's collider along it)
std::vector<MeshPart> SwordInHand(const Figure& figure, float length, Color blade, Color guard) {
    Meshes::SwordStyle style;
    style.blade.length = length;
    style.blade.width = 0.09f * figure.K();
    style.blade.thickness = 0.025f * figure.K();
    style.bladeColor = blade;
    style.guardColor = guard;
    style.gripLength = 0.2f * figure.K();
    return {{Meshes::Sword(style), At(figure.RightHand() - glm::vec3(0, 0.05f, 0), {30, 0, -15}), Color::White}};
}

std::shared_ptr<Engine::Mesh> Walker() {
    Figure f;
    f.style.bodyColor = Color(0.78f, 0.24f, 0.2f);
    f.style.legColor = Color(0.32f, 0.28f, 0.26f);
    f.style.accentColor = Color(0.2f, 0.15f, 0.12f);
    // A pot helmet and a short club
    return Build(
        f,
        {{Meshes::Cylinder(0.16f, 0.1f, 10), At(f.HeadTop() - glm::vec3(0, 0.02f, 0)), Color(0.45f, 0.45f, 0.48f)},
         {Meshes::Cylinder(0.2f, 0.025f, 10), At(f.HeadTop() - glm::vec3(0, 0.07f, 0)), Color(0.45f, 0.45f, 0.48f)},
         {Meshes::Cylinder(0.045f, 0.55f, 6), At(f.RightHand() + glm::vec3(0, 0.05f, 0.18f), {70, 0, 0}),
          Color(0.45f, 0.3f, 0.16f)}},
        "EnemyWalker");
}

std::shared_ptr<Engine::Mesh> SwordFighter() {
    Figure f;
    f.style.bodyColor = Color(0.18f, 0.3f, 0.62f);
    f.style.legColor = Color(0.16f, 0.18f, 0.26f);
    f.style.accentColor = Color(0.85f, 0.68f, 0.2f);
    f.style.bulk = 1.1f;
    std::vector<MeshPart> parts = SwordInHand(f, 0.85f, Color(0.85f, 0.88f, 0.94f), Color(0.85f, 0.68f, 0.2f));
    // Shoulder plates and a crest on the head
    parts.push_back({Meshes::Box({0.2f, 0.08f, 0.26f}), At(f.Scaled(-0.3f, 1.56f, 0)), Color(0.7f, 0.72f, 0.78f)});
    parts.push_back({Meshes::Box({0.2f, 0.08f, 0.26f}), At(f.Scaled(0.3f, 1.56f, 0)), Color(0.7f, 0.72f, 0.78f)});
    parts.push_back({Meshes::Box({0.05f, 0.12f, 0.3f}), At(f.HeadTop() + glm::vec3(0, 0.02f, 0)),
                     Color(0.8f, 0.15f, 0.15f)});
    Append(parts, Eyes(f, kEyeColor));
    return Build(f, parts, "EnemySwordFighter");
}

std::shared_ptr<Engine::Mesh> Berserker() {
    Figure f;
    f.style.bodyColor = Color(0.88f, 0.46f, 0.12f);
    f.style.legColor = Color(0.22f, 0.14f, 0.1f);
    f.style.accentColor = Color(0.08f, 0.08f, 0.08f);
    f.style.skinColor = Color(0.85f, 0.62f, 0.48f);
    f.style.bulk = 1.2f;
    std::vector<MeshPart> parts = SwordInHand(f, 1.0f, Color(0.35f, 0.36f, 0.4f), Color(0.1f, 0.1f, 0.1f));
    // Two horns out of the sides of the head
    const Color horn(0.92f, 0.9f, 0.8f);
    parts.push_back({Meshes::Cone(0.06f, 0.26f, 6), At(f.Scaled(-0.2f, 1.88f, 0), {0, 0, 50}), horn});
    parts.push_back({Meshes::Cone(0.06f, 0.26f, 6), At(f.Scaled(0.2f, 1.88f, 0), {0, 0, -50}), horn});
    Append(parts, Eyes(f, kEyeColor));
    return Build(f, parts, "EnemyBerserker");
}

std::shared_ptr<Engine::Mesh> KnifeThrower() {
    Figure f;
    f.style.bodyColor = Color(0.22f, 0.52f, 0.3f);
    f.style.legColor = Color(0.14f, 0.2f, 0.16f);
    f.style.accentColor = Color(0.1f, 0.1f, 0.12f);
    f.style.bulk = 0.85f;
    f.style.height = 1.75f;
    const Color steel(0.82f, 0.85f, 0.9f);
    Meshes::BladeShape knife{0.22f, 0.05f, 0.015f, 0.07f};
    return Build(
        f,
        {// A mask over the lower face and a knife raised in the throwing hand
         {Meshes::Box({0.28f, 0.1f, 0.05f}), At(f.Head() + glm::vec3(0, -0.06f, 0.12f)), Color(0.1f, 0.1f, 0.12f)},
         {Meshes::SwordBlade(knife), At(f.RightHand() + glm::vec3(0, 0.06f, 0), {-20, 0, 0}), steel},
         {Meshes::Box({0.04f, 0.1f, 0.04f}), At(f.RightHand() + glm::vec3(0, 0.0f, 0)), Color(0.3f, 0.2f, 0.1f)},
         // Spare knives on the belt
         {Meshes::SwordBlade(knife), At(f.Scaled(-0.12f, 1.0f, 0.14f), {180, 0, 0}), steel},
         {Meshes::SwordBlade(knife), At(f.Scaled(0.0f, 1.0f, 0.14f), {180, 0, 0}), steel},
         {Meshes::SwordBlade(knife), At(f.Scaled(0.12f, 1.0f, 0.14f), {180, 0, 0}), steel}},
        "EnemyKnifeThrower");
}

std::shared_ptr<Engine::Mesh> Archer() {
    Figure f;
    f.style.bodyColor = Color(0.52f, 0.38f, 0.2f);
    f.style.legColor = Color(0.3f, 0.36f, 0.2f);
    f.style.accentColor = Color(0.24f, 0.3f, 0.14f);
    const Color wood(0.4f, 0.25f, 0.12f);
    std::vector<MeshPart> parts = {
        // A pointed hood and a quiver on the back
        {Meshes::Cone(0.2f, 0.3f, 8), At(f.HeadTop() + glm::vec3(0, 0.08f, -0.02f)), f.style.accentColor},
        {Meshes::Cylinder(0.07f, 0.5f, 8), At(f.Scaled(0.1f, 1.35f, -0.2f), {-15, 0, 0}), wood},
        {Meshes::Box({0.03f, 0.12f, 0.03f}), At(f.Scaled(0.07f, 1.65f, -0.27f)), Color(0.9f, 0.9f, 0.85f)},
        {Meshes::Box({0.03f, 0.12f, 0.03f}), At(f.Scaled(0.13f, 1.66f, -0.25f)), Color(0.9f, 0.9f, 0.85f)},
    };
    // The bow, held out in the left hand: an arc of staves and the string
    const glm::vec3 grip = f.LeftHand() + glm::vec3(0, 0.2f, 0.2f);
    for (int i = -3; i <= 3; ++i) {
        float angle = float(i) * 14.0f;
        glm::vec3 offset(0.0f, glm::sin(glm::radians(angle)) * 0.5f, glm::cos(glm::radians(angle)) * 0.5f - 0.5f);
        parts.push_back({Meshes::Box({0.035f, 0.16f, 0.035f}), At(grip + offset, {-angle, 0, 0}), wood});
    }
    parts.push_back({Meshes::Box({0.01f, 0.74f, 0.01f}), At(grip + glm::vec3(0, 0, -0.12f)), Color(0.9f, 0.9f, 0.85f)});
    return Build(f, parts, "EnemyArcher");
}

std::shared_ptr<Engine::Mesh> Shielded() {
    Figure f;
    f.style.bodyColor = Color(0.56f, 0.58f, 0.62f);
    f.style.legColor = Color(0.3f, 0.32f, 0.36f);
    f.style.accentColor = Color(0.16f, 0.2f, 0.4f);
    f.style.bulk = 1.15f;
    const Color iron(0.42f, 0.44f, 0.48f);
    const glm::vec3 helmet(0.27f * f.style.bulk + 0.04f, 0.31f, 0.26f * f.style.bulk + 0.04f);
    return Build(f,
                 {// A closed helmet with a visor slit and a short spear
                  {Meshes::Box(helmet), At(f.Head() + glm::vec3(0, 0.02f, 0)), iron},
                  {Meshes::Box({0.22f, 0.03f, 0.02f}), At(f.Head() + glm::vec3(0, 0.03f, helmet.z * 0.5f)),
                   Color(0.05f, 0.05f, 0.06f)},
                  {Meshes::Cylinder(0.03f, 1.4f, 6), At(f.RightHand() + glm::vec3(0, 0.3f, 0.05f)),
                   Color(0.4f, 0.26f, 0.12f)},
                  {Meshes::Cone(0.06f, 0.2f, 6), At(f.RightHand() + glm::vec3(0, 1.1f, 0.05f)), iron}},
                 "EnemyShielded");
}

std::shared_ptr<Engine::Mesh> Brute() {
    Figure f;
    f.style.bodyColor = Color(0.45f, 0.2f, 0.56f);
    f.style.legColor = Color(0.25f, 0.14f, 0.3f);
    f.style.accentColor = Color(0.12f, 0.08f, 0.14f);
    f.style.skinColor = Color(0.55f, 0.72f, 0.45f);
    f.style.height = 2.2f;
    f.style.bulk = 1.45f;
    std::vector<MeshPart> parts = {
        // Big fists and a horned brow
        {Meshes::Box({0.22f, 0.22f, 0.22f}), At(f.RightHand() - glm::vec3(0, 0.05f, 0)), f.style.skinColor},
        {Meshes::Box({0.22f, 0.22f, 0.22f}), At(f.LeftHand() - glm::vec3(0, 0.05f, 0)), f.style.skinColor},
        {Meshes::Cone(0.08f, 0.3f, 6), At(f.HeadTop() + glm::vec3(-0.15f, 0.0f, 0.02f), {0, 0, 25}),
         Color(0.9f, 0.88f, 0.78f)},
        {Meshes::Cone(0.08f, 0.3f, 6), At(f.HeadTop() + glm::vec3(0.15f, 0.0f, 0.02f), {0, 0, -25}),
         Color(0.9f, 0.88f, 0.78f)}};
    Append(parts, Eyes(f, Color(0.9f, 0.85f, 0.2f)));
    return Build(f, parts, "EnemyBrute");
}

std::shared_ptr<Engine::Mesh> Boss() {
    Figure f;
    f.style.bodyColor = Color(0.16f, 0.13f, 0.18f);
    f.style.legColor = Color(0.1f, 0.08f, 0.1f);
    f.style.accentColor = Color(0.9f, 0.7f, 0.18f);
    f.style.skinColor = Color(0.72f, 0.66f, 0.62f);
    f.style.height = 2.9f;
    f.style.bulk = 1.35f;
    const Color gold(0.95f, 0.75f, 0.2f);
    const Color red(0.7f, 0.08f, 0.1f);
    std::vector<MeshPart> parts = SwordInHand(f, 1.7f, Color(0.78f, 0.8f, 0.86f), gold);
    // A crown of five points, a cape and glowing eyes
    for (int i = 0; i < 5; ++i) {
        float angle = glm::radians(float(i) * 72.0f);
        glm::vec3 around(glm::sin(angle) * 0.17f, 0.0f, glm::cos(angle) * 0.17f);
        parts.push_back({Meshes::Cone(0.05f, 0.18f, 4), At(f.HeadTop() + around + glm::vec3(0, 0.12f, 0)), gold});
    }
    parts.push_back({Meshes::Cylinder(0.22f, 0.08f, 10), At(f.HeadTop() + glm::vec3(0, 0.02f, 0)), gold});
    parts.push_back({Meshes::Frustum({0.7f, 0.06f}, {0.55f, 0.06f}, 1.6f), At(f.Scaled(0.0f, 1.45f, -0.2f), {8, 0, 0}),
                     red});
    Append(parts, Eyes(f, Color(1.0f, 0.2f, 0.12f)));
    return Build(f, parts, "EnemyBoss");
}

// Figures come down the road from the fog: coarser until they are a few metres away, on a
// finer grid than the scenery's, since arms and legs are thin
const Meshes::LodSettings kFigureLods = {{0.1f, 0.04f}, 0.05f, 1.6f};

}  // namespace

void RegisterEnemyMeshes() {
    Meshes::RegisterBuilt("EnemyWalker", Walker, kFigureLods);
    Meshes::RegisterBuilt("EnemySwordFighter", SwordFighter, kFigureLods);
    Meshes::RegisterBuilt("EnemyBerserker", Berserker, kFigureLods);
    Meshes::RegisterBuilt("EnemyKnifeThrower", KnifeThrower, kFigureLods);
    Meshes::RegisterBuilt("EnemyArcher", Archer, kFigureLods);
    Meshes::RegisterBuilt("EnemyShielded", Shielded, kFigureLods);
    Meshes::RegisterBuilt("EnemyBrute", Brute, kFigureLods);
    Meshes::RegisterBuilt("EnemyBoss", Boss, kFigureLods);
}

}  // namespace Game::Enemies
