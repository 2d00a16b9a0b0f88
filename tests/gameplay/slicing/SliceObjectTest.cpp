// The cut itself: what it checks first, the pieces it makes and how they fly, its throttled
// feedback, and how it fails
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/slicer/SlicerMesh.h"
#include "engine/slicer/SlicerMeshAdapter.h"
#include "tests/gameplay/slicing/SlicingFixture.h"

namespace SlicingTests {
namespace {

const Engine::Mesh& MeshOf(const Engine::GameObject* object) {
    return *object->GetComponent<Engine::MeshFilter>()->GetMesh();
}

double Volume(const Engine::GameObject* object) { return Engine::MeshVolume(Engine::ToSlicerMesh(MeshOf(object))); }

class SliceObjectTest : public SlicingTest {};

TEST_F(SliceObjectTest, ACutReplacesTheObjectByTwoPiecesOfDebrisUnderTheLevel) {
    Engine::GameObject* crate = MakeProp("Crate", glm::vec3(1.0f, 1.0f, 3.0f));
    crate->GetTransform()->SetEulerAngles(glm::vec3(0.0f, 30.0f, 0.0f));
    crate->GetTransform()->SetLocalScale(glm::vec3(1.0f, 2.0f, 1.0f));
    auto* original = crate->AddComponent<Slicable>();
    auto cutFace = Engine::Material::Create("Lit", Engine::Color(0.9f, 0.2f, 0.2f, 1.0f));
    original->m_crossSectionMaterial = cutFace;
    original->m_sliceForceOverride = 4.0f;
    original->m_sliceDelayOverride = 3.0f;
    original->m_particle = {"effects/Nothing"};
    int sliced = 0, anySliced = 0;
    original->OnSlicedEvent.Add([&] { ++sliced; });
    Slicable::OnAnyObjectSliced.Add([&](Slicable& s) { anySliced += &s == original ? 1 : 0; });

    const float cutTime = float(Engine::Time::UnscaledTime());
    Cut(crate);

    EXPECT_TRUE(crate->IsDestroying());
    EXPECT_EQ(sliced, 1);
    EXPECT_EQ(anySliced, 1);
    ASSERT_EQ(sliceAttempts.size(), 1u);
    EXPECT_EQ(sliceAttempts[0], original);
    const auto pieces = Debris();
    ASSERT_EQ(pieces.size(), 2u);
    for (Engine::GameObject* piece : pieces) {
        SCOPED_TRACE(piece->Name());
        EXPECT_EQ(piece->Layer(), Engine::Layers::NameToLayer("SlicedPart"));
        // The cut object's world pose and scale
        EXPECT_LT(glm::length(piece->GetTransform()->Position() - crate->GetTransform()->Position()), 1e-4f);
        EXPECT_LT(glm::length(piece->GetTransform()->LossyScale() - glm::vec3(1.0f, 2.0f, 1.0f)), 1e-4f);
        EXPECT_GT(std::abs(glm::dot(piece->GetTransform()->Rotation(), crate->GetTransform()->Rotation())), 0.9999f);
        // Surface in sub-mesh 0 with the object's material, the cut face after it with the
        // Slicable's own cross-section material
        const auto& materials = piece->GetComponent<Engine::MeshRenderer>()->SharedMaterials();
        ASSERT_EQ(MeshOf(piece).SubMeshCount(), 2);
        ASSERT_EQ(materials.size(), 2u);
        EXPECT_EQ(materials[0], surface);
        EXPECT_EQ(materials[1], cutFace);
        EXPECT_GT(MeshOf(piece).Triangles(1).size(), 0u);
        // A convex collider of a few corners and a body
        auto* collider = piece->GetComponent<Engine::MeshCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_GE(collider->Vertices().size(), 4u);
        EXPECT_LE(collider->Vertices().size(), size_t(Game::Slicing::SlicedHull::MaxHullVertices));
        EXPECT_NE(piece->GetComponent<Engine::Rigidbody>(), nullptr);
        // Its Slicable: made now, the overrides copied but not the delay, shrinking
        auto* debris = piece->GetComponent<Slicable>();
        EXPECT_TRUE(debris->IsSlicedPart());
        EXPECT_FLOAT_EQ(debris->TimeLastSlice(), cutTime);
        EXPECT_EQ(debris->m_crossSectionMaterial, cutFace);
        EXPECT_FLOAT_EQ(debris->m_sliceForceOverride, 4.0f);
        EXPECT_FLOAT_EQ(debris->m_sliceDelayOverride, 0.0f);
        EXPECT_EQ(debris->m_particle.address, "effects/Nothing");
        EXPECT_TRUE(debris->IsShrinking());
    }
    // A horizontal cut through the middle: the lower piece below the upper one
    EXPECT_LT(MeshOf(pieces[0]).GetBounds().center.y, MeshOf(pieces[1]).GetBounds().center.y);
}

TEST_F(SliceObjectTest, WithoutItsOwnCrossSectionMaterialTheCutFaceTakesTheObjectsMaterial) {
    Engine::GameObject* crate = MakeSlicableProp("Crate");
    Cut(crate);
    for (Engine::GameObject* piece : Debris()) {
        const auto& materials = piece->GetComponent<Engine::MeshRenderer>()->SharedMaterials();
        ASSERT_EQ(materials.size(), 2u);
        EXPECT_EQ(materials[1], surface);
    }
}

// Closed solids stay closed, and nothing is lost or gained: a box, a figure merged from
// overlapping boxes (what statues and characters are), and a round barrel
TEST_F(SliceObjectTest, PiecesAreClosedAndTheirVolumesAddUpToTheObjects) {
    Engine::Meshes::CharacterStyle statue;
    const struct {
        const char* name;
        std::shared_ptr<Engine::Mesh> mesh;
        glm::vec3 planePoint;
        glm::vec3 planeNormal;
    } cases[] = {
        {"box",
         Engine::Meshes::Box(glm::vec3(0.6f, 1.0f, 0.4f)),
         {0.05f, 0.1f, 0.0f},
         glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f))},
        {"merged figure",
         Engine::Meshes::Character(statue),
         {0.0f, 1.1f, 0.0f},
         glm::normalize(glm::vec3(0.5f, 1.0f, 0.0f))},
        {"barrel",
         Engine::Meshes::Cylinder(0.4f, 1.0f, 16),
         {0.0f, 0.2f, 0.0f},
         glm::normalize(glm::vec3(1.0f, 0.4f, 0.0f))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double whole = Engine::MeshVolume(Engine::ToSlicerMesh(*c.mesh));
        Engine::GameObject* prop = MakeProp(c.name, glm::vec3(0.0f), c.mesh);
        prop->AddComponent<Slicable>();
        handler->SliceObject(prop, 10.0f, c.planeNormal, c.planePoint, glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f));
        const auto pieces = Debris();
        ASSERT_EQ(pieces.size(), 2u);
        double sum = 0.0;
        for (Engine::GameObject* piece : pieces) {
            const Engine::SlicerMesh data = Engine::ToSlicerMesh(MeshOf(piece));
            EXPECT_TRUE(Engine::CheckMeshEdges(data).ClosedAndOriented());
            const double volume = Engine::MeshVolume(data);
            EXPECT_GT(volume, 0.0);
            sum += volume;
        }
        EXPECT_NEAR(sum, whole, 1e-5 * whole);
        for (Engine::GameObject* piece : pieces) Engine::Object::Destroy(piece);
        Frame();
    }
}

TEST_F(SliceObjectTest, APieceCutAgainKeepsOneCutFaceSubMesh) {
    Engine::GameObject* crate = MakeSlicableProp("Crate");
    Cut(crate);
    Wait(gameConfig.m_sliceDelay);
    Engine::GameObject* piece = Debris()[1];
    const double pieceVolume = Volume(piece);
    handler->SliceObject(piece, 10.0f, glm::vec3(1.0f, 0.0f, 0.0f), piece->GetTransform()->Position(),
                         glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f));
    ASSERT_TRUE(piece->IsDestroying());
    const auto pieces = Debris();
    ASSERT_EQ(pieces.size(), 3u);  // the first cut's other piece and the two new ones
    double sum = 0.0;
    for (size_t i = 1; i < pieces.size(); ++i) {
        EXPECT_EQ(MeshOf(pieces[i]).SubMeshCount(), 2);
        EXPECT_EQ(pieces[i]->GetComponent<Engine::MeshRenderer>()->SharedMaterials().size(), 2u);
        sum += Volume(pieces[i]);
    }
    EXPECT_NEAR(sum, pieceVolume, 1e-5 * pieceVolume);
}

// Debris is left alone until the slice delay (the object's own override, or the
// configuration's) has passed since the cut that made it; placed objects have no delay
TEST_F(SliceObjectTest, FreshDebrisIsLeftAloneWithinTheSliceDelay) {
    gameConfig.m_sliceDelay = 0.2f;
    Engine::GameObject* crate = MakeSlicableProp("Crate");
    Cut(crate);
    Engine::GameObject* piece = Debris()[0];
    sliceAttempts.clear();

    Cut(piece);
    EXPECT_FALSE(piece->IsDestroying());
    Wait(0.1f);
    Cut(piece);
    EXPECT_FALSE(piece->IsDestroying());
    EXPECT_TRUE(sliceAttempts.empty());

    // The piece's own delay, when set, instead of the configuration's
    piece->GetComponent<Slicable>()->m_sliceDelayOverride = 0.5f;
    Wait(0.15f);
    Cut(piece);
    EXPECT_FALSE(piece->IsDestroying());
    Wait(0.3f);
    Cut(piece);
    EXPECT_TRUE(piece->IsDestroying());
    EXPECT_EQ(sliceAttempts.size(), 1u);
}

// Each piece gets contactNormal x up times the force scale (the lower one +, the upper one -),
// the configured forward and upward pushes, and the swing's own push when its last step was
// long enough. Bodies weigh 1 kg, gravity is off and the two pieces do not touch each other
// here, so velocity = impulse
TEST_F(SliceObjectTest, DebrisIsPushedApartAlongTheCutForwardUpAndAlongALongEnoughSwing) {
    const int debris = Engine::Layers::NameToLayer("SlicedPart");
    Engine::Physics::IgnoreLayerCollision(debris, debris);
    gameConfig.m_sliceForceForward = 5.0f;
    gameConfig.m_sliceForceUp = 3.0f;
    gameConfig.m_sliceForceDirectional = 10.0f;
    gameConfig.m_sliceTorque = 0.0f;
    const struct {
        const char* name;
        glm::vec3 swing;
        glm::vec3 swingPush;
    } cases[] = {
        {"no swing", glm::vec3(0.0f), glm::vec3(0.0f)},
        {"tiny last step", glm::vec3(0.0f, 0.09f, -0.03f), glm::vec3(0.0f)},
        {"a swing", glm::vec3(0.0f, 0.0f, -0.11f), glm::vec3(0.0f, 0.0f, -10.0f)},
        {"a long swing", glm::vec3(0.0f, 3.0f, 4.0f), glm::vec3(0.0f, 6.0f, 8.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject* crate = MakeSlicableProp("Crate");
        // Contact normal (0, 0, -1) x up = (1, 0, 0)
        Cut(crate, c.swing, 2.0f);
        const auto pieces = Debris();
        ASSERT_EQ(pieces.size(), 2u);
        Frames(2);  // the pushes act in the next physics step
        const glm::vec3 shared = c.swingPush + glm::vec3(0.0f, 3.0f, 5.0f);
        const glm::vec3 lower = pieces[0]->GetComponent<Engine::Rigidbody>()->Velocity();
        const glm::vec3 upper = pieces[1]->GetComponent<Engine::Rigidbody>()->Velocity();
        EXPECT_LT(glm::length(lower - (shared + glm::vec3(2.0f, 0.0f, 0.0f))), 0.05f);
        EXPECT_LT(glm::length(upper - (shared - glm::vec3(2.0f, 0.0f, 0.0f))), 0.05f);
        for (Engine::GameObject* piece : pieces) Engine::Object::Destroy(piece);
        Frame();
    }
}

// One cut sound and one vibration per m_sliceSoundDelay of unscaled time, however many cuts
TEST_F(SliceObjectTest, CutsWithinTheSoundDelayPlayOneSound) {
    gameConfig.m_sliceSoundDelay = 0.1f;
    const int lightBefore = Engine::Haptics::PlayedCount(Engine::HapticPreset::LightImpact);
    Cut(MakeSlicableProp("A"));
    Wait(0.05f);
    Cut(MakeSlicableProp("B"));
    EXPECT_EQ(CutSounds(), 1);
    EXPECT_EQ(Engine::Haptics::PlayedCount(Engine::HapticPreset::LightImpact) - lightBefore, 1);
    Wait(0.1f);
    Cut(MakeSlicableProp("C"));
    EXPECT_EQ(CutSounds(), 2);
    EXPECT_EQ(Engine::Haptics::PlayedCount(Engine::HapticPreset::LightImpact) - lightBefore, 2);
    EXPECT_EQ(sliceAttempts.size(), 3u);
}

TEST_F(SliceObjectTest, AnObjectWithoutARendererIsDestroyedWithAnErrorAndNoDebris) {
    Engine::GameObject* ghost = Engine::GameObject::Create("Ghost");
    auto* slicable = ghost->AddComponent<Slicable>();
    int sliced = 0;
    slicable->OnSlicedEvent.Add([&] { ++sliced; });
    // A renderer that is switched off, or on an inactive child, does not count
    Engine::GameObject* hidden = MakeProp("Hidden");
    hidden->GetTransform()->SetParent(ghost->GetTransform());
    hidden->SetActive(false);
    Engine::GameObject* off = MakeProp("Off");
    off->GetTransform()->SetParent(ghost->GetTransform());
    off->GetComponent<Engine::MeshRenderer>()->SetEnabled(false);

    Engine::LogCapture log;
    Cut(ghost);

    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Cannot slice. Failed to get Renderer of 'Ghost'"));
    EXPECT_TRUE(ghost->IsDestroying());
    EXPECT_EQ(sliced, 1);
    EXPECT_TRUE(sliceAttempts.empty());
    EXPECT_TRUE(Debris().empty());
    EXPECT_EQ(CutSounds(), 0);
}

// The cut takes the first enabled renderer among the active objects, itself first, and
// places the pieces where that renderer draws
TEST_F(SliceObjectTest, TheCutSplitsTheFirstEnabledRendererBelowTheObject) {
    Engine::GameObject* statue = Engine::GameObject::Create("Statue");
    statue->GetTransform()->SetPosition(glm::vec3(0.0f, 0.0f, 3.0f));
    statue->AddComponent<Slicable>();
    Engine::GameObject* plinth = MakeProp("Plinth", glm::vec3(0.0f, 0.5f, 3.0f), Engine::Meshes::Box(glm::vec3(1.0f)));
    plinth->GetTransform()->SetParent(statue->GetTransform());
    plinth->GetComponent<Engine::MeshRenderer>()->SetEnabled(false);
    Engine::GameObject* figure = MakeProp("Figure", glm::vec3(0.0f, 1.0f, 3.0f), Engine::Meshes::Box(glm::vec3(0.3f)));
    figure->GetTransform()->SetParent(statue->GetTransform());

    handler->SliceObject(statue, 10.0f, glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 1.05f, 3.0f),
                         glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f));
    const auto pieces = Debris();
    ASSERT_EQ(pieces.size(), 2u);
    const double figureVolume = 0.3 * 0.3 * 0.3;
    EXPECT_NEAR(Volume(pieces[0]) + Volume(pieces[1]), figureVolume, 1e-6);
    // The cut 0.05 above the figure's middle, in its own axes
    EXPECT_NEAR(Volume(pieces[0]), 0.3 * 0.3 * 0.2, 1e-6);
    EXPECT_LT(glm::length(pieces[0]->GetTransform()->Position() - glm::vec3(0.0f, 1.0f, 3.0f)), 1e-4f);
}

// Every plane misses a mesh lying wholly to one side of the contact
TEST_F(SliceObjectTest, APlaneMissingTheMeshInAllFiveAttemptsWarnsAndMakesNoDebris) {
    Engine::GameObject* crate = MakeSlicableProp("Crate");
    int sliced = 0;
    crate->GetComponent<Slicable>()->OnSlicedEvent.Add([&] { ++sliced; });
    Engine::LogCapture log;
    handler->SliceObject(crate, 10.0f, glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(50.0f, 50.0f, 2.0f),
                         glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f));

    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Failed to slice 'Crate'"));
    EXPECT_TRUE(crate->IsDestroying());
    EXPECT_EQ(sliced, 1);
    EXPECT_EQ(sliceAttempts.size(), 1u);
    EXPECT_TRUE(Debris().empty());
    EXPECT_EQ(CutSounds(), 1);
}

// The blade's plane misses, a fallback catches: here the upright plane through a contact
// beside the box misses, and the first fallback (normal +x) is tried at the same point, so a
// contact within the box's width but above it is cut vertically
TEST_F(SliceObjectTest, WhenTheBladesPlaneMissesTheFallbackPlanesAreTriedInOrder) {
    Engine::GameObject* crate = MakeSlicableProp("Crate", glm::vec3(0.0f, 1.0f, 2.0f));
    handler->SliceObject(crate, 10.0f, glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.1f, 5.0f, 2.0f),
                         glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f));
    const auto pieces = Debris();
    ASSERT_EQ(pieces.size(), 2u);
    // Normal +x through x = 0.1: the upper piece is the 0.2 wide one on the +x side
    EXPECT_NEAR(Volume(pieces[1]), 0.2 * 0.6 * 0.6, 1e-6);
    EXPECT_NEAR(Volume(pieces[0]), 0.4 * 0.6 * 0.6, 1e-6);
}

}  // namespace
}  // namespace SlicingTests
