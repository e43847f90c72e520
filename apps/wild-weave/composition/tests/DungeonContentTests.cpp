// The crypt the game ships: its tile templates and its flow, loaded as the runner boots, generate a
// dungeon of box-walled rooms from start room to end room, the same one for the same seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameBoot.h"
#include "engine/dungeon/DungeonFlow.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/assets/AssetRegistry.h"

namespace DungeonContentTests {

using Verrin::Common::AssetRegistry;

namespace {

class DungeonContentTest : public GameTest::GameBoot {};

std::vector<std::string> Names(const Engine::Dungeon& dungeon) {
    std::vector<std::string> names;
    for (const Engine::Handle<Engine::Tile>& tile : dungeon.allTiles())
        names.push_back(tile->sceneObject().name() + " " + std::to_string(tile->transform().position().x) + " " +
                        std::to_string(tile->transform().position().z));
    return names;
}

} // namespace

TEST_F(DungeonContentTest, TheShippedCryptFlowGeneratesFromTheStartRoomToTheEndRoomWithItsPortal) {
    Boot(false);
    auto* flow = AssetRegistry::Find<Engine::DungeonFlow>("Crypt Flow");
    ASSERT_NE(flow, nullptr) << "the crypt's flow is not loaded";
    EXPECT_EQ(flow->GetUsedTileSets().size(), 5u);

    Engine::SceneObject* holder = Engine::SceneObject::Create("Crypt");
    auto* runtime = holder->AddComponent<Engine::RuntimeDungeon>();
    runtime->SetGenerateOnStart(false);
    Engine::DungeonGenerator& generator = runtime->generator();
    generator.SetDungeonFlow(flow);
    generator.SetShouldRandomizeSeed(false);

    std::vector<std::string> first;
    for (int32_t seed : {3, 4, 3}) {
        generator.SetSeed(seed);
        ASSERT_TRUE(runtime->Generate()) << "seed " << seed;
        const Engine::Dungeon& dungeon = *generator.currentDungeon();
        const auto& main = dungeon.mainPathTiles();
        ASSERT_GE(main.size(), 8u);
        ASSERT_LE(main.size(), 12u);
        EXPECT_EQ(main.front()->sceneObject().name(), "Start Room(Clone)");
        EXPECT_EQ(main.back()->sceneObject().name(), "End Room(Clone)");
        EXPECT_FALSE(dungeon.branchTiles().empty()) << "the crypt has one to three branches";

        // The end room carries its portal marker, a trigger the player walks into.
        Engine::Transform* portal = main.back()->transform().Find("Portal");
        ASSERT_NE(portal, nullptr);
        const auto* trigger = portal->sceneObject().GetComponent<Engine::BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());

        // Every tile stands on box colliders, every branch ends in a dead end.
        for (const Engine::Handle<Engine::Tile>& tile : dungeon.allTiles()) {
            std::vector<Engine::BoxCollider*> boxes;
            tile->sceneObject().GetComponentsInChildren(boxes);
            EXPECT_GE(boxes.size(), 5u) << tile->sceneObject().name();
        }
        const auto& branches = dungeon.branchTiles();
        for (std::size_t i = 0; i < branches.size(); ++i) {
            if (i + 1 == branches.size() || branches[i + 1]->placement().branchId != branches[i]->placement().branchId) {
                EXPECT_EQ(branches[i]->sceneObject().name(), "Dead End(Clone)");
            }
        }
        if (seed == 3 && first.empty()) {
            first = Names(dungeon);
        } else if (seed == 3) {
            EXPECT_EQ(Names(dungeon), first);
        }
    }
    generator.Clear();
    EXPECT_EQ(holder->childCount(), 0u);
}

} // namespace DungeonContentTests
