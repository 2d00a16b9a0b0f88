#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/platform/Assert.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/Texture.h"
#include "progression/skins/SkinIngameObject.h"
#include "progression/skins/SkinObject3D.h"
#include "progression/skins/SkinObjectBase.h"
#include "progression/skins/SkinPreviewCamera.h"
#include "progression/skins/SkinPreviewObject.h"
#include "tests/progression/skins/SkinFixture.h"

namespace SkinTests {
namespace {

using Game::Skins::SkinIngameObject;
using Game::Skins::SkinObject3D;
using Game::Skins::SkinPreviewCamera;
using Game::Skins::SkinPreviewObject;

bool OnLayer(Engine::Transform& node, int layer) {
    if (node.GetGameObject()->Layer() != layer) return false;
    for (Engine::Transform* child : node.Children())
        if (!OnLayer(*child, layer)) return false;
    return true;
}

TEST_F(SkinWorldTest, TheInGameHolderFollowsTheEquippedSkinAndSaysSoOncePerChange) {
    auto* holder = Engine::GameObject::Create("Holder")->AddComponent<SkinIngameObject>();
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    holder->m_skinParent = parent->GetTransform();
    std::vector<std::string> shown;
    holder->AddSkinChangedListener([&shown](Engine::GameObject& skin) { shown.push_back(skin.Name()); });

    Frames(2);
    ASSERT_NE(holder->Skin(), nullptr);
    EXPECT_EQ(holder->Skin()->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(shown, (std::vector<std::string>{"Katana(Clone)"}));

    Engine::Handle<Engine::GameObject> katana = holder->Skin();
    Unlock("Cleaver");
    ASSERT_TRUE(skinSystem->EquipSkin(Index("Cleaver")));
    EXPECT_EQ(holder->Skin(), katana.Get()) << "nothing changes before the next frame";
    Frame();
    EXPECT_EQ(shown, (std::vector<std::string>{"Katana(Clone)", "Cleaver(Clone)"}));
    EXPECT_EQ(holder->CurrentSkinIndex(), Index("Cleaver"));
    EXPECT_FALSE(katana) << "the old copy is destroyed";
    // Equipping the equipped skin again changes nothing
    ASSERT_TRUE(skinSystem->EquipSkin(Index("Cleaver")));
    Frames(2);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(SkinWorldTest, ASkinObjectSitsAtItsHolderTakesTheShowroomPoseInPreviewsAndWearsTheChosenMaterialSet) {
    const auto& cleaver = skins.SkinsData()[size_t(Index("Cleaver"))];
    for (bool inUI : {false, true}) {
        Engine::GameObject* holder = Engine::GameObject::Create("Holder");
        Engine::GameObject* skin = Game::Skins::CreateSkinInstance(cleaver, holder->GetTransform(), 1, inUI);
        ASSERT_NE(skin, nullptr);
        auto* object = skin->GetComponent<SkinObject3D>();
        ASSERT_TRUE(object && object->GetAnimator());
        EXPECT_EQ(object->GetAnimator()->GetBool("ShowRoom"), inUI);
    }

    // Two material sets, one material per renderer kind in each
    Engine::GameObject* root = Engine::GameObject::Create("Dressed");
    root->GetTransform()->SetLocalPosition({1, 2, 3});
    auto* object = root->AddComponent<SkinObject3D>();
    auto addRenderer = [root](const char* name) {
        Engine::GameObject* part = Engine::GameObject::Create(name, root->GetTransform());
        part->AddComponent<Engine::MeshFilter>()->SetMesh(Engine::Meshes::Box());
        return part->AddComponent<Engine::MeshRenderer>();
    };
    Engine::MeshRenderer* body = addRenderer("Body");
    Engine::MeshRenderer* hat = addRenderer("Hat");
    auto material = [](const char* name) { return std::make_shared<Engine::Material>("Lit", name); };
    object->m_characterMaterials = {material("Body1"), material("Body2")};
    object->m_accessoryMaterials = {material("Hat1"), material("Hat2")};
    object->m_characterRenderers = {body};
    object->m_accessoryRenderers = {hat};

    object->Create(2, false);
    EXPECT_EQ(root->GetTransform()->LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(body->SharedMaterial()->Name(), "Body2");
    EXPECT_EQ(hat->SharedMaterial()->Name(), "Hat2");
    for (int outside : {0, 3}) {
        Engine::AssertRecorder asserts;
        object->Create(outside, false);
        EXPECT_EQ(asserts.Count(), 1) << "set " << outside;
        EXPECT_EQ(body->SharedMaterial()->Name(), "Body2") << "set " << outside << " leaves the materials alone";
    }
    object->Create(1, false);
    EXPECT_EQ(body->SharedMaterial()->Name(), "Body1");
    EXPECT_EQ(hat->SharedMaterial()->Name(), "Hat1");
}

TEST_F(SkinWorldTest, ThePreviewShowsTheSelectedSkinOnItsLayerAndKeepsItsCopyWhenClickedAgain) {
    auto* preview = Engine::GameObject::Create("Preview")->AddComponent<SkinPreviewObject>();
    const int layer = Engine::Layers::NameToLayer("SkinPreview");
    ASSERT_GE(layer, 0);

    skinSystem->SetSelectedSkinIndex(Index("Ember Trail"));
    Frame();
    Engine::Handle<Engine::GameObject> ember = preview->Skin();
    ASSERT_TRUE(ember);
    EXPECT_EQ(ember->Name(), "EmberTrail(Clone)");
    EXPECT_EQ(ember->GetTransform()->Parent(), preview->GetTransform());
    EXPECT_TRUE(OnLayer(*ember->GetTransform(), layer));
    EXPECT_TRUE(ember->GetComponent<SkinObject3D>()->GetAnimator()->GetBool("ShowRoom"));

    skinSystem->SetSelectedSkinIndex(Index("Ember Trail"));
    Frames(2);
    EXPECT_EQ(preview->Skin(), ember.Get()) << "the same skin clicked again is not made again";

    // Not following the selection, the preview stays; following the equipped skin, it shows that
    preview->SetUseSelectedSkin(false);
    skinSystem->SetSelectedSkinIndex(Index("Cleaver"));
    Frame();
    EXPECT_EQ(preview->Skin(), ember.Get());
    preview->SetUseSelectedSkin(true);
    preview->m_useEquippedSkinInSelection = true;
    Frame();
    EXPECT_EQ(preview->CurrentSkinIndex(), Index("Katana"));
    EXPECT_FALSE(ember);
}

TEST_F(SkinWorldTest, ThePreviewCameraDrawsIntoItsOwnImageOnlyWhileTheShopIsOpen) {
    Engine::GameObject* go = Engine::GameObject::Create("PreviewCamera");
    auto* camera = go->AddComponent<Engine::Camera>();
    auto* preview = go->AddComponent<SkinPreviewCamera>();
    preview->m_textureWidth = 64;
    preview->m_textureHeight = 48;
    Frame();
    ASSERT_TRUE(preview->Texture());
    EXPECT_EQ(camera->TargetTexture(), preview->Texture());
    EXPECT_EQ(preview->Texture()->Width(), 64);
    EXPECT_EQ(preview->Texture()->Height(), 48);

    struct Case {
        bool onlyWhileShopOpen;
        bool shopOpen;
        bool drawing;
    };
    for (const Case& c : {Case{true, false, false}, Case{true, true, true}, Case{false, false, true}}) {
        preview->SetEnableOnlyIfSkinUnlockUIIsActive(c.onlyWhileShopOpen);
        skinSystem->SetIsSkinUIActive(c.shopOpen);
        Frame();
        EXPECT_EQ(camera->Enabled(), c.drawing) << "only while open " << c.onlyWhileShopOpen << ", open " << c.shopOpen;
    }
}

// The first scene's skin system carries the shop's preview stage: the holder on the preview
// layer, and a camera that sees only that layer and draws into its own image
TEST_F(SkinWorldTest, TheShippedSkinSystemWiresItsPreviewStage) {
    Engine::GameObject* placed = Place("skins/SkinSystem");
    ASSERT_NE(placed, nullptr);
    auto* shipped = placed->GetComponent<Game::Skins::SkinSystem>();
    ASSERT_TRUE(shipped && shipped->m_skinPreviewObject && shipped->m_skinPreviewCamera);
    auto* holder = shipped->m_skinPreviewObject->GetComponent<SkinPreviewObject>();
    auto* previewCamera = shipped->m_skinPreviewCamera->GetComponent<SkinPreviewCamera>();
    ASSERT_TRUE(holder && previewCamera);
    auto* camera = shipped->m_skinPreviewCamera->GetComponent<Engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const int layer = Engine::Layers::NameToLayer(holder->m_layerName);
    ASSERT_GE(layer, 0);
    EXPECT_EQ(camera->CullingMask(), 1u << layer);
    EXPECT_NE(camera->GetGameObject()->Tag(), "MainCamera");

    holder->SetUseSelectedSkin(false);
    previewCamera->SetEnableOnlyIfSkinUnlockUIIsActive(false);
    shipped->SetSkinPreviewToSelectedInUnlockUI();
    EXPECT_TRUE(holder->UseSelectedSkin());
    EXPECT_TRUE(previewCamera->EnableOnlyIfSkinUnlockUIIsActive());
}

}  // namespace
}  // namespace SkinTests
