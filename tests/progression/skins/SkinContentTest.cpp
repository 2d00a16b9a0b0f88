#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/config/SkinData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "gameplay/sword/SwordSkinComponent.h"
#include "progression/skins/SkinObjectBase.h"
#include "tests/progression/skins/SkinFixture.h"

namespace SkinTests {
namespace {

using Data::Enums::SkinFlags;
using Data::Serializables::SkinData;

constexpr int kTrail = 0;
constexpr int kSword = 1;

// An icon is a picture, not a blank or a filled square: some of it is see-through, some not
// (a trail's glow is never quite opaque)
void ExpectPicture(const Engine::AssetRef<Data::Configs::SpriteAsset>& icon, const std::string& skin) {
    ASSERT_TRUE(icon.IsSet()) << skin;
    ASSERT_TRUE(Engine::Assets::Exists(icon.address)) << skin << ": " << icon.address;
    std::shared_ptr<Engine::Texture> picture = Engine::Texture::Load(icon.address);
    ASSERT_TRUE(picture) << icon.address;
    size_t clear = 0, shown = 0;
    for (const Engine::Color32& p : picture->Pixels()) {
        clear += p.a == 0;
        shown += p.a > 64;
    }
    const size_t all = picture->Pixels().size();
    EXPECT_GT(shown, all / 200) << icon.address << " shows next to nothing";
    EXPECT_GT(clear, all / 4) << icon.address << " has no background to see through";
}

// The mesh filters and trails of a placed model, for comparing two copies of it
std::vector<const Engine::Mesh*> Meshes(const Engine::GameObject& model) {
    std::vector<const Engine::Mesh*> meshes;
    for (auto* filter : model.GetComponentsInChildren<Engine::MeshFilter>(true))
        meshes.push_back(filter->GetMesh().get());
    return meshes;
}

TEST_F(SkinWorldTest, EveryShippedSkinHasItsObjectItsIconsAndItsModelUnderTheSword) {
    Engine::GameObject* sword = Place("templates/Sword");
    ASSERT_NE(sword, nullptr);
    auto* display = sword->GetComponent<Game::Players::SwordSkinComponent>();
    ASSERT_TRUE(display && display->m_swordSkinsParent && display->m_trailSkinsParent);
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");

    std::set<const Engine::Mesh*> bladeMeshes;
    int kinds[2] = {0, 0};
    for (const SkinData& skin : skins.SkinsData()) {
        SCOPED_TRACE(skin.m_name);
        ASSERT_TRUE(skin.m_category == kTrail || skin.m_category == kSword);
        ++kinds[skin.m_category];
        ASSERT_TRUE(skin.m_object.IsSet());
        const std::string folder = skin.m_category == kSword ? "skins/swords/" : "skins/trails/";
        EXPECT_EQ(skin.m_object.address.rfind(folder, 0), 0u) << skin.m_object.address;

        Engine::GameObject* object = Place(skin.m_object.address, holder->GetTransform());
        ASSERT_NE(object, nullptr);
        EXPECT_NE(object->GetComponent<Game::Skins::SkinObjectBase>(), nullptr);
        const std::string model = Game::Players::SwordSkinComponent::SkinObjectName(skin);
        Engine::Transform* parent =
            skin.m_category == kSword ? display->m_swordSkinsParent.Get() : display->m_trailSkinsParent.Get();
        Engine::Transform* inSword = parent->Find(model);
        ASSERT_NE(inSword, nullptr) << "no model \"" << model << "\" under " << parent->GetGameObject()->Name();

        // The sword holds the same model the shop shows
        if (skin.m_category == kSword) {
            ASSERT_EQ(Meshes(*inSword->GetGameObject()).size(), 1u);
            EXPECT_EQ(Meshes(*inSword->GetGameObject()), Meshes(*object));
            EXPECT_TRUE(bladeMeshes.insert(Meshes(*object)[0]).second) << "another sword skin has the same blade";
        } else {
            size_t trails = inSword->GetGameObject()->GetComponentsInChildren<Engine::TrailRenderer>(true).size();
            EXPECT_GE(trails, 1u);
            EXPECT_EQ(object->GetComponentsInChildren<Engine::TrailRenderer>(true).size(), trails);
        }
        ExpectPicture(skin.m_icon, skin.m_name);
        ExpectPicture(skin.m_icon2, skin.m_name);
        ExpectPicture(skin.m_icon3, skin.m_name);
    }
    EXPECT_GE(kinds[kSword], 12);
    EXPECT_GE(kinds[kTrail], 8);
}

TEST_F(SkinWorldTest, TheShippedEconomyStartsWithTheFirstSkinsAndPricesEveryOtherRoute) {
    // A new save owns and wears the first trail and the first sword skin
    const int trail = save->GetEquippedSkin(kTrail), sword = save->GetEquippedSkin(kSword);
    EXPECT_EQ(trail, skinSystem->GetTotalSkinIndices(kTrail).front());
    EXPECT_EQ(sword, skinSystem->GetTotalSkinIndices(kSword).front());
    EXPECT_TRUE(skinSystem->HasUnlockedSkin(trail) && skinSystem->HasUnlockedSkin(sword));
    EXPECT_EQ(skinSystem->GetUnlockedSkinIndices(kTrail).size() + skinSystem->GetUnlockedSkinIndices(kSword).size(),
              2u);

    int coins = 0, videos = 0, progress = 0;
    for (int i = 0; i < skinSystem->SkinsCount(); ++i) {
        const SkinData& skin = skinSystem->GetSkinData(i);
        SCOPED_TRACE(skin.m_name);
        if (skin.HasFlag(SkinFlags::BuyWithCoins)) {
            EXPECT_GT(skin.m_costCoins, 0);
            ++coins;
        }
        if (skin.HasFlag(SkinFlags::WatchRV)) {
            EXPECT_GE(skin.m_rvWatchCount, 1);
            ++videos;
        }
        if (skin.m_flags == SkinFlags::None && skin.m_requiredCompletedLevelCount >= 1) ++progress;
    }
    EXPECT_GE(coins, 3);
    EXPECT_GE(videos, 2);
    EXPECT_GE(progress, 2);

    // Each random unlock of a kind has a price, rising with every skin owned
    Engine::GameObject* placed = Place("skins/SkinSystem");
    ASSERT_NE(placed, nullptr);
    const auto& lists = placed->GetComponent<Game::Skins::SkinSystem>()->m_unlockRandomCostsPerCategory;
    ASSERT_EQ(lists.size(), 2u);
    for (int kind : {kTrail, kSword}) {
        const std::vector<int>& prices = lists[size_t(kind)].m_unlockRandomCosts;
        EXPECT_GE(prices.size(), skinSystem->GetTotalSkinIndices(kind).size()) << "kind " << kind;
        EXPECT_TRUE(std::is_sorted(prices.begin(), prices.end())) << "kind " << kind;
        EXPECT_GT(prices.front(), 0) << "kind " << kind;
    }
}

}  // namespace
}  // namespace SkinTests
