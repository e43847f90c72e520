// The crypt's level configuration as the runner loads it: every level of the mural builds its seeded
// flow and generates through a runtime dungeon that a scene file placed with its assigner, which
// publishes the dungeon for the tile lookups; one seed gives the same tiles twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameBoot.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/SceneReader.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/dungeon/ActiveDungeonAssigner.h"
#include "game/dungeon/DungeonLevelsConfiguration.h"
#include "packages/common/assets/AssetRegistry.h"

namespace DungeonRunContentTests {

using Verrin::Common::AssetRegistry;
using WildWeave::ActiveDungeon;
using WildWeave::DungeonLevelConfiguration;
using WildWeave::DungeonLevelsConfiguration;

namespace {

// Divisor that turns a level number into a depth: level 3 gives 0.5 and level 6 gives 1.0, so
// levels from 1 to 6 keep the depth curves within their 0 to 1 span.
constexpr int LevelCount = 6;

class DungeonRunContentTest : public GameTest::GameBoot {};

// Both ends are rounded separately, so a level's fractional override becomes the same whole-number
// range type that the global curves return.
Engine::IntRange Rounded(const Verrin::Common::Range& range) {
    return {WildWeave::RoundToEven(range.min), WildWeave::RoundToEven(range.max)};
}

// The flow of one level, from its override entry, its additions and the depth curves.
Engine::DungeonFlow* LevelFlow(const DungeonLevelsConfiguration& levels, int level, int32_t& seed) {
    // A level with no matching entry keeps this default-constructed configuration, and its seed,
    // archetype settings and injection rules then come from the defaults.
    DungeonLevelConfiguration configuration;
    // The first entry for the level wins; a later duplicate is never looked at.
    for (const auto& entry : levels.LevelConfigurationKeyValues())
        if (entry.Level == level) {
            configuration = entry.Configuration;
            break;
        }
    // The cast comes before the division: in whole numbers, levels 1 to 5 would all come out at
    // depth 0.
    const float depth = static_cast<float>(level) / LevelCount;
    const auto& global = levels.GlobalConfiguration();
    seed = configuration.Seed.GetValue(level);
    // Branch count, branching depth and length fall back one by one, so a level may override just
    // one of them and take the others from the curves at its depth.
    const Engine::IntRange branchCount =
        configuration.BranchCount ? Rounded(configuration.BranchCount.Value()) : global.BranchCount.GetValueAtDepth(depth);
    const Engine::IntRange branchingDepth =
        configuration.BranchingDepth ? Rounded(configuration.BranchingDepth.Value()) : global.BranchingDepth.GetValueAtDepth(depth);
    const Engine::IntRange length = configuration.Length ? Rounded(configuration.Length.Value()) : global.Length.GetValueAtDepth(depth);
    std::vector<Engine::Handle<Engine::TileSet>> tileSets, branchTileSets;
    for (const auto& addition : levels.AdditiveTileSettings()) {
        // Additions pile up with depth: level 3 takes those marked 1, 2 and 3 and skips one marked
        // 4. A tile set listed by two additions goes in twice.
        if (addition.Level > level) continue;
        tileSets.insert(tileSets.end(), addition.TileSets.begin(), addition.TileSets.end());
        branchTileSets.insert(branchTileSets.end(), addition.BranchCapTileSets.begin(), addition.BranchCapTileSets.end());
    }
    // The caller owns the returned flow and has to hand it to DestroyDungeonFlow. The injection
    // rules are passed by the address of a local copy, which lives only until this function
    // returns.
    return levels.DungeonFlowGenerator().GenerateDungeonFlow(seed, configuration.ArchetypeSettings, length, branchCount,
                                                             branchingDepth, tileSets, branchTileSets,
                                                             &configuration.TileInjectionRules);
}

// Builds a comparable fingerprint of a layout, in the dungeon's own tile order. A tile at x 12.4,
// z -3.6 ends in "12,-4"; rounding hides tiny float differences, and height and rotation are not
// compared.
std::vector<std::string> Tiles(const Engine::Dungeon& dungeon) {
    std::vector<std::string> tiles;
    for (const Engine::Handle<Engine::Tile>& tile : dungeon.allTiles()) {
        const Engine::Vector3 p = tile->transform().position();
        tiles.push_back(tile->sceneObject().name() + " " + std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.z)));
    }
    return tiles;
}

} // namespace

TEST_F(DungeonRunContentTest, EveryCryptLevelGeneratesFromItsSeedAndTheAssignerPublishesIt) {
    Boot(false);
    const auto* levels = AssetRegistry::Find<DungeonLevelsConfiguration>("Crypt Levels");
    ASSERT_NE(levels, nullptr) << "the crypt's level configuration is not loaded";
    ASSERT_NE(AssetRegistry::Find("Crypt Halls Section"), nullptr);

    // With both flags false, the flow and seed set in the loop below decide the layout, and
    // nothing is generated before Generate is called.
    Engine::SceneReader::RegisterSceneText("Crypt Run", R"({"format": 1, "scene": "Crypt Run", "objects": [
        {"name": "Dungeon Generator", "id": "generator", "components": [
          {"type": "Engine.RuntimeDungeon", "fields": {"generateOnStart": false, "shouldRandomizeSeed": false}},
          {"type": "WildWeave.ActiveDungeonAssigner", "fields": {}}]}]})",
                                           "crypt-run.json", WildWeave::SceneFileOptions());
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Crypt Run"));
    Frames(2);
    Engine::SceneObject* holder = Engine::SceneObject::Find("Dungeon Generator");
    ASSERT_NE(holder, nullptr);
    auto* runtime = holder->GetComponent<Engine::RuntimeDungeon>();
    ASSERT_NE(runtime, nullptr);
    ASSERT_NE(holder->GetComponent<WildWeave::ActiveDungeonAssigner>(), nullptr);
    EXPECT_FALSE(ActiveDungeon::IsLoaded());

    int withSection = 0;
    std::vector<std::string> levelThree;
    // Level 3 comes round again after the deeper levels, so its second layout also shows that
    // nothing left over from other levels affects the result.
    for (int level : {1, 2, 3, 4, 5, 6, 3}) {
        int32_t seed = 0;
        Engine::DungeonFlow* flow = LevelFlow(*levels, level, seed);
        ASSERT_NE(flow, nullptr);
        EXPECT_EQ(seed, level) << "by default level N is laid out from seed N";
        // The line count tells whether a section was injected: one line without it, three with it.
        if (level == 1) EXPECT_EQ(flow->lines().size(), 1u) << "the first level has no injected section";
        if (level == 6) EXPECT_EQ(flow->lines().size(), 3u) << "the last level always has one";
        withSection += flow->lines().size() == 3 ? 1 : 0;
        // The flow and the seed both have to be in place before Generate, which builds from them.
        runtime->generator().SetDungeonFlow(flow);
        runtime->generator().SetSeed(seed);
        ASSERT_TRUE(runtime->Generate()) << "level " << level;

        // Published, and the lookup finds the tile a point lies in, from the cache the second time.
        ASSERT_EQ(ActiveDungeon::Dungeon(), runtime->generator().currentDungeon()) << "level " << level;
        const Engine::Dungeon& dungeon = *ActiveDungeon::Dungeon();
        const Engine::Tile* goal = dungeon.mainPathTiles().back().Get();
        EXPECT_EQ(goal->sceneObject().name(), "End Room(Clone)") << "level " << level << ": " << ::testing::PrintToString(Tiles(dungeon));
        Engine::Tile* tile = nullptr;
        bool changed = false;
        // The test fixture itself serves as the key under which the lookup remembers a tile. The
        // first query for a key reports a change; the same point asked again does not.
        ASSERT_TRUE(ActiveDungeon::TryGetTileContaining(goal->worldBounds().center(), this, tile, changed));
        EXPECT_EQ(tile, goal);
        EXPECT_TRUE(changed);
        ASSERT_TRUE(ActiveDungeon::TryGetTileContaining(goal->worldBounds().center(), this, tile, changed));
        EXPECT_FALSE(changed) << "the cached tile answers";
        // Forgetting the key lets the next level's first query report a change again, rather than
        // start from a tile of the dungeon cleared below.
        ActiveDungeon::ClearTileContainingObject(this);

        if (level == 3 && levelThree.empty()) levelThree = Tiles(dungeon);
        else if (level == 3) EXPECT_EQ(Tiles(dungeon), levelThree) << "one seed, one dungeon";
        // The generator lets go of its dungeon before the flow it was built from is destroyed.
        runtime->generator().Clear();
        WildWeave::DungeonFlowCreator::DestroyDungeonFlow(flow);
    }
    // Level 6 accounts for one, so at least one more pass must have a section; one in level 3
    // would count twice, as that level runs twice.
    EXPECT_GE(withSection, 2);

    // Leaving the scene takes the assigner, and with it the published dungeon.
    ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::MainSceneName));
    Frames(2);
    EXPECT_FALSE(ActiveDungeon::IsLoaded());
}

} // namespace DungeonRunContentTests
