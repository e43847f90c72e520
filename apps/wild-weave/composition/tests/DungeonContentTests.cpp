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
#include "game/dungeon/spawning/DungeonEntityAreaSpawner.h"
#include "game/dungeon/spawning/DungeonEntityPointSpawner.h"
#include "game/dungeon/spawning/EntitySpawnArea.h"
#include "game/dungeon/spawning/EntitySpawnPoint.h"
#include "packages/common/assets/AssetRegistry.h"

namespace DungeonContentTests {

using Verrin::Common::AssetRegistry;

namespace {

class DungeonContentTest : public GameTest::GameBoot {};

// Makes a comparable fingerprint of a layout: each tile's name with its x and z to six decimals,
// in the dungeon's own tile order. Two layouts match only if the order agrees as well; height and
// rotation are left out.
std::vector<std::string> Names(const Engine::Dungeon& dungeon) {
    std::vector<std::string> names;
    for (const Engine::Handle<Engine::Tile>& tile : dungeon.allTiles())
        names.push_back(tile->sceneObject().name() + " " + std::to_string(tile->transform().position().x) + " " +
                        std::to_string(tile->transform().position().z));
    return names;
}

// Every entity the spawners put in the dungeon: "<tile index> <holder>/<entity> x y z", in tile order.
std::vector<std::string> Spawned(const Engine::Dungeon& dungeon) {
    std::vector<std::string> out;
    int index = 0;
    for (const Engine::Handle<Engine::Tile>& tile : dungeon.allTiles()) {
        // Areas are gathered before points in every tile, which keeps the lines in a fixed order
        // so that two runs can be compared as whole lists.
        std::vector<Engine::Transform*> holders;
        std::vector<WildWeave::Spawners::EntitySpawnArea*> areas;
        tile->sceneObject().GetComponentsInChildren(areas);
        for (auto* area : areas) holders.push_back(&area->transform());
        std::vector<WildWeave::Spawners::EntitySpawnPoint*> points;
        tile->sceneObject().GetComponentsInChildren(points);
        for (auto* point : points) holders.push_back(&point->transform());
        for (Engine::Transform* holder : holders)
            for (int32_t i = 0; i < static_cast<int32_t>(holder->childCount()); ++i) {
                // Only direct children of a holder are listed, so this relies on the spawners
                // parenting what they make to the area or point it was made for.
                const Engine::Transform& child = holder->GetChild(i);
                const Engine::Vector3 p = child.position();
                out.push_back(std::to_string(index) + " " + holder->sceneObject().name() + "/" + child.sceneObject().name() + " " +
                              std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z));
            }
        // Advanced for tiles without holders too, so the number is the tile's place in allTiles.
        ++index;
    }
    return out;
}

// Counts matching lines, not occurrences: a line that contains the text twice adds one.
std::size_t CountWith(const std::vector<std::string>& lines, const std::string& part) {
    std::size_t count = 0;
    for (const std::string& line : lines) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

} // namespace

TEST_F(DungeonContentTest, TheShippedCryptFlowGeneratesFromTheStartRoomToTheEndRoomWithItsPortal) {
    Boot(false);
    auto* flow = AssetRegistry::Find<Engine::DungeonFlow>("Crypt Flow");
    ASSERT_NE(flow, nullptr) << "the crypt's flow is not loaded";
    EXPECT_EQ(flow->GetUsedTileSets().size(), 5u);

    Engine::SceneObject* holder = Engine::SceneObject::Create("Crypt");
    auto* runtime = holder->AddComponent<Engine::RuntimeDungeon>();
    // Generation is left to the explicit calls below, after the flow and the seed have been set.
    runtime->SetGenerateOnStart(false);
    Engine::DungeonGenerator& generator = runtime->generator();
    generator.SetDungeonFlow(flow);
    generator.SetShouldRandomizeSeed(false);

    std::vector<std::string> first;
    // Seed 4 sits between the two runs of seed 3, so the repeat also shows that a different
    // dungeon generated in between leaves nothing behind that alters the result.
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
            // A tile ends its branch when it is the last in the list or the next one has another
            // branch id, which relies on a branch's tiles lying together. With ids 0, 0, 1 the
            // tiles at 1 and 2 are checked. The size test comes first, so the list is not read
            // past its end.
            if (i + 1 == branches.size() || branches[i + 1]->placement().branchId != branches[i]->placement().branchId) {
                EXPECT_EQ(branches[i]->sceneObject().name(), "Dead End(Clone)");
            }
        }
        // The first pass stores its layout and the third is compared with it; the layout of seed 4
        // is not compared.
        if (seed == 3 && first.empty()) {
            first = Names(dungeon);
        } else if (seed == 3) {
            EXPECT_EQ(Names(dungeon), first);
        }
    }
    generator.Clear();
    // The tiles are generated under the holder, so having no children left shows that Clear
    // removed them all, without a frame in between.
    EXPECT_EQ(holder->childCount(), 0u);
}

TEST_F(DungeonContentTest, TheCryptsSpawnTablesFillItsRoomsWithPropsAtMarkersAndEnemiesTheSameForTheSameSeed) {
    Boot(false);
    using WildWeave::Spawners::ProviderHandle;
    using WildWeave::Spawners::SpawnableDungeonEntityProvider;
    // The check is an EXPECT because gtest's ASSERT returns without a value, which a lambda that
    // returns a provider cannot do. A missing table is therefore reported, and the test goes on.
    auto table = [](const char* key) {
        auto* provider = AssetRegistry::Find<SpawnableDungeonEntityProvider>(key);
        EXPECT_NE(provider, nullptr) << key << " is not loaded";
        return WildWeave::Spawners::WeightedProvider(ProviderHandle(provider), 1.0f);
    };
    Engine::SceneObject* holder = Engine::SceneObject::Create("Crypt");
    auto* runtime = holder->AddComponent<Engine::RuntimeDungeon>();
    runtime->SetGenerateOnStart(false);
    runtime->generator().SetDungeonFlow(AssetRegistry::Find<Engine::DungeonFlow>("Crypt Flow"));
    runtime->generator().SetShouldRandomizeSeed(false);
    // What the run managers will set from a level: here the tables the crypt ships and a dense crowd.
    auto* enemies = holder->AddComponent<WildWeave::Spawners::DungeonEntityAreaSpawner>();
    enemies->SetEntityPrefabs({table("Crypt Enemies")});
    // A dense setting makes it likely that enemies turn up in every run, which the count checks
    // below need.
    enemies->SetDensity(0.1f);
    auto* props = holder->AddComponent<WildWeave::Spawners::DungeonEntityPointSpawner>();
    props->SetEntityPrefabs({table("Crypt Props"), table("Crypt Candles")});

    std::vector<std::vector<std::string>> runs;
    // The repeated seed comes first, so runs 0 and 1 must match and run 2 must differ.
    for (int32_t seed : {3, 3, 4}) {
        runtime->generator().SetSeed(seed);
        // The spawners keep seeds of their own apart from the generator's. All three are set
        // before Generate, because the entities are already read right after it returns.
        enemies->Seed = seed;
        props->Seed = seed;
        ASSERT_TRUE(runtime->Generate()) << "seed " << seed;
        // Kept as text, so a run can still be compared after the next Generate has replaced its
        // dungeon.
        runs.push_back(Spawned(*runtime->generator().currentDungeon()));
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_NE(runs[0], runs[2]);
    for (const std::vector<std::string>& run : runs) {
        // These two checks also keep the ones after them from passing merely because nothing was
        // spawned.
        EXPECT_GT(CountWith(run, "Prop Marker"), 0u);
        EXPECT_GT(CountWith(run, "Enemy Volume/Golem(Clone)"), 0u);
        // The crypt's enemies are its golems and its Observer Vessels.
        EXPECT_EQ(CountWith(run, "Enemy Volume/"), CountWith(run, "Golem(Clone)") + CountWith(run, "Observer Vessel(Clone)"));
        // Both prop tables are in use, but a line from a prop marker has to name an urn, bones or
        // an altar, so a candle placed at such a marker would fail here.
        for (const std::string& line : run)
            if (line.find("Prop Marker") != std::string::npos)
                EXPECT_TRUE(line.find("Urn") != std::string::npos || line.find("Bones") != std::string::npos ||
                            line.find("Altar") != std::string::npos)
                    << line;
    }
    // The enemies stand on the rooms' floors (snapped down from the volume).
    for (const Engine::Handle<Engine::Tile>& tile : runtime->generator().currentDungeon()->allTiles()) {
        // Only the dungeon of the last run, seed 4, is still there to be examined. Heights are
        // compared with the tile's own origin, so this holds for tiles whose origin lies at floor
        // level.
        std::vector<WildWeave::Spawners::EntitySpawnArea*> areas;
        tile->sceneObject().GetComponentsInChildren(areas);
        for (auto* area : areas)
            for (int32_t i = 0; i < static_cast<int32_t>(area->transform().childCount()); ++i)
                EXPECT_NEAR(area->transform().GetChild(i).position().y, tile->transform().position().y, 0.05f);
    }
    runtime->generator().Clear();
}

} // namespace DungeonContentTests
