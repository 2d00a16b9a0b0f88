#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "gameplay/pickups/Collectable.h"
#include "gameplay/pickups/DroppedObject.h"
#include "gameplay/sword/SwordCollisionHandler.h"
#include "tests/gameplay/pickups/PickupFixture.h"

namespace PickupTests {
namespace {

using Game::Pickups::DroppedObject;
using Game::Slicing::Slicable;

// The shipped containers under the real blade: its contact rule cuts them, and their coins burst out
class ContainerCutTest : public PickupTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        PickupTest::SetUp();
        PlaceLevel("Level3_Bonus");
        Engine::GameObject* blade = Engine::GameObject::Create("Blade");
        blade->SetLayer(Engine::Layers::NameToLayer("Sword"));
        handler = blade->AddComponent<Game::Players::SwordCollisionHandler>();
        Frames(1);
    }

    std::vector<Slicable*> Debris() const {
        std::vector<Slicable*> pieces;
        for (Slicable* s : UnderLevel<Slicable>())
            if (s->IsSlicedPart()) pieces.push_back(s);
        return pieces;
    }
};

TEST_P(ContainerCutTest, TheBladeCutsTheContainerIntoDebrisAndItsCoinsReachThePlayer) {
    AimAt(glm::vec3(0, 1.5f, 0));
    Engine::GameObject* container = PlaceShipped(GetParam(), {0, 0, 4});
    Engine::Handle<Engine::GameObject> handle(container);
    glm::vec3 middle = container->GetTransform()->Position() + glm::vec3(0, 0.45f, -0.2f);
    handler->HandleContact(container, middle, glm::vec3(0, 0, -1));
    Frames(1);

    EXPECT_FALSE(handle);
    EXPECT_EQ(Debris().size(), 2u);
    for (Slicable* piece : Debris())
        EXPECT_EQ(piece->GetGameObject()->Layer(), Engine::Layers::NameToLayer("SlicedPart"));
    size_t coins = UnderLevel<DroppedObject>().size();
    EXPECT_GE(coins, 3u);
    EXPECT_LE(coins, 5u);
    bool burst = false;
    for (Engine::GameObject* root : Engine::World::ActiveScene()->RootObjects())
        burst |= root->Name().starts_with("WoodBurst");
    EXPECT_TRUE(burst) << "the cut's own effect, left in the world at the contact";

    Frames(150);
    EXPECT_TRUE(UnderLevel<DroppedObject>().empty());
    EXPECT_EQ(level->CoinsAddedDuringLevel(), 5 * int(coins));
}

INSTANTIATE_TEST_SUITE_P(Shipped, ContainerCutTest,
                         ::testing::Values("templates/pickups/Crate", "templates/pickups/Vase",
                                           "templates/pickups/Chest"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(name.rfind('/') + 1);
                         });

}  // namespace
}  // namespace PickupTests
