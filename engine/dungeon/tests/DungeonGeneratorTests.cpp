/*
 * Generates whole dungeons from small flows built in code and checks the tiles that come out,
 * along with the errors, statuses and callbacks on the way. The fixture supplies a handful of room
 * templates, the tile sets and archetype over them, and a RuntimeDungeon whose generator the tests
 * drive. A test usually shapes an archetype and a flow, gives the flow and a seed to the
 * generator, calls Generate and then reads currentDungeon(). Each generation replaces the dungeon
 * before it, so that pointer has to be read again after every call. Seeds are fixed, which makes a
 * failure repeatable; where a property must hold for any layout, the test loops over several
 * seeds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DungeonTestSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/dungeon/Dungeon.h"
#include "engine/dungeon/DungeonGenerator.h"
#include "engine/dungeon/IDungeonObjectInstantiator.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/scene/SceneComponent.h"
#include "engine/testing/EngineFixture.h"

namespace DungeonGeneratorTests {

using namespace Engine;
using namespace DungeonTesting;

namespace {

// Holds the content the tests share. The start room and the end room have one doorway each, so
// they can only be the ends of a path, while the middle set offers a straight piece, a turn and a
// crossing to fill the line between them.
class DungeonGeneratorTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        start = Room("Start Room", 10, "n");
        // Doorways are given as position and yaw, on the faces of the tile's box: a corridor 10
        // long has them at z = 5 and z = -5, facing away from each other.
        corridor = MakeTile("Corridor", Vector3(4, 4, 10), {{{0, 0, 5}, 0}, {{0, 0, -5}, 180}});
        // In from the south and out to the east, so a path through it turns by a right angle.
        corner = MakeTile("Corner", Vector3(6, 4, 6), {{{0, 0, -3}, 180}, {{3, 0, 0}, 90}});
        hall = Room("Hall", 10, "nesw");
        goal = Room("End Room", 10, "s");
        starts = Set("Starts", {{start, 1}});
        goals = Set("Goals", {{goal, 1}});
        // The weights add up to 4, so the corridor has half the weight and the corner and the hall
        // a quarter each.
        middle = Set("Middle", {{corridor, 2}, {corner, 1}, {hall, 1}});
        crypt = Archetype("Crypt", {middle});
        runtime = SceneObject::Create("Generator")->AddComponent<RuntimeDungeon>();
        // Switched off so that a dungeon appears only when a test calls Generate; the test of the
        // start behaviour turns it on again.
        runtime->SetGenerateOnStart(false);
        runtime->generator().SetShouldRandomizeSeed(false);
    }

    DungeonGenerator& generator() { return runtime->generator(); }

    // Each tile as "name @ position / yaw", in the dungeon's order.
    static std::vector<std::string> Signature(const Dungeon& dungeon) {
        // Gives two dungeons a form in which they can be compared, since their tile objects are
        // different ones even when the layouts match. The order of the list counts too, so a
        // changed tile order is a difference.
        std::vector<std::string> out;
        for (const Handle<Tile>& handle : dungeon.allTiles()) {
            const Tile* tile = handle.Get();
            // Positions are rounded to hundredths and yaw to whole degrees, so float noise makes
            // no difference. The remainder by 360 turns a yaw of 359.9, which rounds to 360, into
            // 0.
            std::ostringstream s;
            const Vector3 p = tile->transform().position();
            s << tile->sceneObject().name() << " @ " << std::round(p.x * 100) / 100 << "," << std::round(p.y * 100) / 100 << ","
              << std::round(p.z * 100) / 100 << " / " << std::lround(tile->transform().eulerAngles().y) % 360;
            out.push_back(s.str());
        }
        return out;
    }

    ObjectTemplate *start = nullptr, *corridor = nullptr, *corner = nullptr, *hall = nullptr, *goal = nullptr;
    TileSet *starts = nullptr, *goals = nullptr, *middle = nullptr;
    DungeonArchetype* crypt = nullptr;
    RuntimeDungeon* runtime = nullptr;
};

// Boxes overlap only if they do so on all three axes, and by more than 0.01. Tiles joined at a
// doorway share a face: with one box ending at 10 and the next beginning there, 10 < 10 - 0.01 is
// false, so touching does not count.
bool Overlapping(const Bounds& a, const Bounds& b) {
    for (int i = 0; i < 3; ++i)
        if (!(a.min()[i] < b.max()[i] - 0.01f && b.min()[i] < a.max()[i] - 0.01f)) return false;
    return true;
}

} // namespace

// The planner draws from the global random generator, so a generation has to seed it and put the
// game's state back afterwards. Both halves are checked here: the result depends on the seed
// alone, and the game's sequence goes on undisturbed.
TEST_F(DungeonGeneratorTest, OneSeedGivesTheSameTilesEveryTimeAndLeavesTheGameSequenceAsItWas) {
    crypt->SetBranchingDepth({1, 2});
    DungeonFlow* flow = Flow(starts, crypt, goals, {8, 12});
    flow->SetBranchMode(BranchMode::Global);
    flow->SetBranchCount({2, 3});
    generator().SetDungeonFlow(flow);

    std::map<int32_t, std::vector<std::string>> bySeed;
    // Seed 7 comes round again after 8, so the repeat also shows that nothing of the generation in
    // between leaks into it.
    for (int32_t seed : {7, 8, 7}) {
        // Puts the game's sequence in a known state, different from the seeds used, before the
        // snapshot is taken.
        Random::InitState(99);
        const Random::State before = Random::state();
        generator().SetSeed(seed);
        ASSERT_TRUE(generator().Generate()) << "seed " << seed;
        EXPECT_EQ(Random::state(), before) << "the generation drew from the game's own sequence";
        EXPECT_EQ(generator().currentDungeon()->seed(), seed);
        const std::vector<std::string> tiles = Signature(*generator().currentDungeon());
        // On the first visit of a seed there is nothing to compare with; only the second pass of
        // seed 7 gets here.
        if (bySeed.count(seed) != 0) EXPECT_EQ(tiles, bySeed[seed]) << "seed " << seed;
        bySeed[seed] = tiles;
    }
    EXPECT_NE(bySeed[7], bySeed[8]);

    // A randomised seed is drawn from the game's sequence, and the dungeon says which it was.
    generator().SetShouldRandomizeSeed(true);
    // The same state before both calls must give the same drawn seed.
    Random::InitState(5);
    ASSERT_TRUE(generator().Generate());
    const int32_t drawn = generator().chosenSeed();
    Random::InitState(5);
    ASSERT_TRUE(generator().Generate());
    EXPECT_EQ(generator().chosenSeed(), drawn);
    generator().SetShouldRandomizeSeed(false);
    // Set as a fixed seed, the drawn value is reported back unchanged, so a random dungeon's seed
    // can be noted and used again.
    generator().SetSeed(drawn);
    ASSERT_TRUE(generator().Generate());
    EXPECT_EQ(generator().chosenSeed(), drawn);
}

// Tests going back within one attempt. The path is start, one line tile, goal, so the wrong choice
// shows only when the goal is to be placed.
TEST_F(DungeonGeneratorTest, AChoiceThatDeadEndsIsTakenBackAndTheNextOneTried) {
    // The heavy corridor leaves by a narrow doorway that only its own kind has, so the goal never fits
    // after it: the generator must go back to the corridor and take the light one.
    ObjectTemplate* narrow = MakeTile("Narrow Exit", Vector3(4, 4, 10),
                                      {{{0, 0, -5}, 180}, {{0, 0, 5}, 0, {1, 2}}, {{2, 0, 0}, 90, {1, 2}}});
    // The weights differ by a factor of 10^12, so the narrow tile is practically certain to be
    // tried first. It has two 1 x 2 doorways, so each has another of its size and the flow is not
    // refused for a socket that matches nothing.
    TileSet* line = Set("Line", {{narrow, 1e6f}, {corridor, 1e-6f}});
    generator().SetDungeonFlow(Flow(starts, Archetype("Line", {line}), goals, {3, 3}));
    for (int32_t seed : {1, 2, 3}) {
        generator().SetSeed(seed);
        ASSERT_TRUE(generator().Generate());
        // Without going back, the planner would have to give up the attempt and draw again, and
        // the count would rise above 1.
        EXPECT_EQ(generator().attemptCount(), 1) << "gone back within the attempt, not started again";
        const Dungeon& dungeon = *generator().currentDungeon();
        ASSERT_EQ(dungeon.mainPathTiles().size(), 3u);
        // Index 1 is the single line tile between start and goal.
        EXPECT_EQ(dungeon.mainPathTiles()[1]->sceneObject().name(), "Corridor(Clone)");
    }
}

// Checks the geometry over a dozen seeds, with branches switched on because they compete with the
// main path for room.
TEST_F(DungeonGeneratorTest, TilesMeetDoorwayToDoorwayAndNeverOverlap) {
    crypt->SetBranchCount({0, 2});
    crypt->SetBranchingDepth({1, 3});
    generator().SetDungeonFlow(Flow(starts, crypt, goals, {10, 14}));
    for (int32_t seed = 0; seed < 12; ++seed) {
        generator().SetSeed(seed);
        ASSERT_TRUE(generator().Generate()) << "seed " << seed;
        const auto& tiles = generator().currentDungeon()->allTiles();
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            // Starting at i + 1 compares each pair once and no tile with itself.
            for (std::size_t j = i + 1; j < tiles.size(); ++j)
                EXPECT_FALSE(Overlapping(tiles[i]->worldBounds(), tiles[j]->worldBounds()))
                    << "seed " << seed << ": tiles " << i << " and " << j;
            for (const Handle<Doorway>& handle : tiles[i]->usedDoorways()) {
                const Doorway* doorway = handle.Get();
                // A used doorway must have a partner that points back at it. The two lie at one
                // spot and face opposite ways, so their forward vectors add up to nearly zero.
                const Doorway* other = doorway->connectedDoorway().Get();
                ASSERT_NE(other, nullptr);
                EXPECT_EQ(other->connectedDoorway().Get(), doorway);
                EXPECT_LT((doorway->position() - other->position()).magnitude(), 1e-3f) << "seed " << seed;
                EXPECT_LT((doorway->forward() + other->forward()).magnitude(), 1e-3f) << "seed " << seed;
                EXPECT_NE(doorway->tile().Get(), other->tile().Get());
            }
        }
    }
}

namespace {

// Each doorway of the template gets a wall (blocker) and a frame (connector) as its children.
void AddBlockerAndConnector(ObjectTemplate& tile) {
    // Works on the templates, before anything is generated. The doorways are collected first and
    // the children added afterwards, so the search does not run over a hierarchy that is being
    // changed.
    std::vector<Doorway*> doorways;
    tile.root().GetComponentsInChildren(doorways, true);
    for (Doorway* doorway : doorways) {
        SceneObject* wall = SceneObject::Create("Wall", &doorway->transform());
        SceneObject* frame = SceneObject::Create("Frame", &doorway->transform());
        // The wall is authored active and the frame inactive, which is the look of an unused
        // doorway; a used one has to have both switched over.
        frame->SetActive(false);
        doorway->SetBlockers({Handle<SceneObject>(wall)});
        doorway->SetConnectors({Handle<SceneObject>(frame)});
    }
}

} // namespace

// Each placed doorway must show just one of its two objects, chosen by whether it is connected.
// The templates are fitted out first, because the tiles are copies of them.
TEST_F(DungeonGeneratorTest, UnusedDoorwaysShowTheirBlockersAndUsedOnesTheirConnectors) {
    for (ObjectTemplate* tile : {start, corridor, corner, hall, goal}) AddBlockerAndConnector(*tile);
    crypt->SetBranchCount({0, 1});
    generator().SetDungeonFlow(Flow(starts, crypt, goals, {5, 7}));
    int used = 0, unused = 0;
    for (int32_t seed = 0; seed < 6; ++seed) {
        generator().SetSeed(seed);
        ASSERT_TRUE(generator().Generate()) << "seed " << seed;
        for (const Handle<Tile>& tile : generator().currentDungeon()->allTiles()) {
            for (const Handle<Doorway>& handle : tile->doorways()) {
                const Doorway* doorway = handle.Get();
                ASSERT_EQ(doorway->blockers().size(), 1u);
                ASSERT_EQ(doorway->connectors().size(), 1u);
                const SceneObject* wall = doorway->blockers()[0].Get();
                const SceneObject* frame = doorway->connectors()[0].Get();
                // The instance's own objects, not the template's.
                ASSERT_NE(wall, nullptr);
                ASSERT_NE(frame, nullptr);
                // The handles set on the template must lead to the copy's own children after
                // instantiation. Were they still to point into the template, switching one doorway
                // would change the template and with it later tiles.
                EXPECT_EQ(wall->transform().parent(), &doorway->transform());
                EXPECT_EQ(frame->transform().parent(), &doorway->transform());
                EXPECT_EQ(wall->activeSelf(), !doorway->used()) << "seed " << seed << ", " << doorway->sceneObject().name();
                EXPECT_EQ(frame->activeSelf(), doorway->used()) << "seed " << seed << ", " << doorway->sceneObject().name();
                // Picks the counter by the doorway's state, and the checks after the loops use
                // both to make sure that neither kind was missing from the samples.
                ++(doorway->used() ? used : unused);
            }
        }
    }
    EXPECT_GT(used, 0);
    EXPECT_GT(unused, 0);
    // The templates stay as authored.
    std::vector<Doorway*> authored;
    // Read after all the generations: wall active and frame inactive is how AddBlockerAndConnector
    // left them.
    hall->root().GetComponentsInChildren(authored, true);
    for (const Doorway* doorway : authored) {
        EXPECT_TRUE(doorway->blockers()[0]->activeSelf());
        EXPECT_FALSE(doorway->connectors()[0]->activeSelf());
    }
}

// Every count is fixed here, so the numbering can be worked out by hand: a path of start, three
// halls and goal, with one branch of three tiles on each hall.
TEST_F(DungeonGeneratorTest, TilesKnowTheirPathDepthBranchDepthAndWhetherTheyAreOnTheMainPath) {
    crypt->SetBranchCount({1, 1});
    crypt->SetBranchingDepth({3, 3});
    // The second list holds the caps, the tiles that close a branch. Line halls have four
    // doorways, so two are left over for a branch once the path has passed through.
    DungeonArchetype* wide = Archetype("Wide", {Set("Halls", {{hall, 1}})}, {Set("Caps", {{goal, 1}})}, {1, 1}, {3, 3});
    generator().SetDungeonFlow(Flow(starts, wide, goals, {5, 5}));
    generator().SetSeed(11);
    ASSERT_TRUE(generator().Generate());
    const Dungeon& dungeon = *generator().currentDungeon();

    ASSERT_EQ(dungeon.mainPathTiles().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const TilePlacement& p = dungeon.mainPathTiles()[i]->placement();
        EXPECT_EQ(p.pathDepth, static_cast<int32_t>(i));
        // Normalized depth divides by the last index, not by the number of tiles: the five tiles
        // get 0, 0.25, 0.5, 0.75 and 1.
        EXPECT_FLOAT_EQ(p.normalizedPathDepth, static_cast<float>(i) / 4.0f);
        EXPECT_TRUE(p.isOnMainPath);
        EXPECT_EQ(p.branchDepth, 0);
        // -1 marks a tile that belongs to no branch, as real branch ids begin at 0.
        EXPECT_EQ(p.branchId, -1);
    }
    // The start tile hangs on nothing, so it is the one main-path tile that has no entrance.
    EXPECT_FALSE(dungeon.mainPathTiles()[0]->entrance());
    EXPECT_TRUE(dungeon.mainPathTiles()[1]->entrance());

    // One branch of three per hall of the line, its last tile a cap, hanging at its hall's depth.
    ASSERT_EQ(dungeon.branchTiles().size(), 9u);
    // Collects the depths the branches hang at, to be compared with those of the line's tiles.
    std::set<int32_t> rootDepths;
    for (std::size_t i = 0; i < dungeon.branchTiles().size(); ++i) {
        const Tile& tile = *dungeon.branchTiles()[i];
        const TilePlacement& p = tile.placement();
        EXPECT_FALSE(p.isOnMainPath);
        // Branch tiles are listed branch by branch, from the root outwards. With three tiles each,
        // index 4 is branch 4 / 3 = 1 at depth 4 % 3 = 1, the middle one, with a normalized depth
        // of 1 / 2.
        EXPECT_EQ(p.branchId, static_cast<int32_t>(i / 3));
        EXPECT_EQ(p.branchDepth, static_cast<int32_t>(i % 3));
        EXPECT_FLOAT_EQ(p.normalizedBranchDepth, static_cast<float>(i % 3) / 2.0f);
        // A branch does not deepen the path: its tiles keep the path depth of the main-path tile
        // they hang on, and the normalized value follows from that.
        EXPECT_FLOAT_EQ(p.normalizedPathDepth, static_cast<float>(p.pathDepth) / 4.0f);
        EXPECT_EQ(tile.sceneObject().name(), i % 3 == 2 ? "End Room(Clone)" : "Hall(Clone)");
        if (p.branchDepth == 0) {
            rootDepths.insert(p.pathDepth);
            // Goes from the branch's first tile through its entrance to the tile on the other
            // side, which must be the main-path tile of the same depth.
            const Tile* root = tile.entrance()->connectedDoorway()->tile().Get();
            EXPECT_EQ(root->placement().pathDepth, p.pathDepth);
            EXPECT_TRUE(root->placement().isOnMainPath);
        }
    }
    EXPECT_EQ(rootDepths, (std::set<int32_t>{1, 2, 3})) << "branches hang on the line's tiles, not on the nodes";
    // 5 main-path tiles and 3 x 3 branch tiles, so the first branch tile comes at index 5.
    EXPECT_EQ(dungeon.allTiles().size(), 14u);
    EXPECT_EQ(dungeon.allTiles()[5], dungeon.branchTiles()[0]) << "the main path first, then the branches";
}

// Each line needs at least one tile, even if its share of the length comes to less than that.
TEST_F(DungeonGeneratorTest, TheGoalNodeStaysTheLastTileWhenTheNodeBeforeItFallsNextToIt) {
    // Lines of 0.5, 0.45 and 0.05 put the third node one tile before the goal's on a path of 13.
    TileSet* gates = Set("Gates", {{hall, 1}});
    // The line lengths add up to 1 and the tile indices run from 0 to 12, so the second gate falls
    // at 0.95 x 12 = 11.4, index 11, right before the goal at 12. It has to move to 10, so that
    // index 11 is left for the last line.
    auto* flow = new DungeonFlow("Crowded Flow");
    flow->SetLength({13, 13});
    DungeonFlowBuilder(*flow)
        .AddNode(starts, "Start")
        .AddLine(crypt, 0.5f)
        .AddNode(gates, "Gate")
        .AddLine(crypt, 0.45f)
        .AddNode(gates, "Gate")
        .AddLine(crypt, 0.05f)
        .AddNode(goals, "Goal")
        .Complete();
    generator().SetDungeonFlow(flow);
    generator().SetSeed(5);
    ASSERT_TRUE(generator().Generate());
    const auto& main = generator().currentDungeon()->mainPathTiles();
    ASSERT_EQ(main.size(), 13u);
    EXPECT_EQ(main.back()->sceneObject().name(), "End Room(Clone)");
    EXPECT_EQ(main[10]->sceneObject().name(), "Hall(Clone)") << "the node before moved back to leave the line a tile";
}

// The two modes read their branch count from different places, so each case gives the flow and the
// archetype different numbers where the mode matters.
TEST_F(DungeonGeneratorTest, BranchModesCountBranchesPerTileOrForTheWholeDungeon) {
    struct Case {
        BranchMode mode;
        IntRange flowBranches;
        IntRange archetypeBranches;
        std::size_t branches;
    };
    // With a path of five there are three line tiles, so one Local branch on each makes 3. Global
    // counts once for the whole dungeon, so its 2 stays 2 however many line tiles there are.
    const Case cases[] = {
        {BranchMode::Local, {5, 5}, {1, 1}, 3}, // one per line tile; the flow's count is not used
        {BranchMode::Local, {0, 0}, {0, 0}, 0},
        {BranchMode::Global, {2, 2}, {3, 3}, 2}, // the flow's count; the archetype's is not used
        {BranchMode::Global, {0, 0}, {1, 1}, 0},
    };
    for (const Case& c : cases) {
        DungeonArchetype* halls = Archetype("Halls", {Set("Halls", {{hall, 1}})}, {}, c.archetypeBranches, {1, 1});
        DungeonFlow* flow = Flow(starts, halls, goals, {5, 5});
        flow->SetBranchMode(c.mode);
        flow->SetBranchCount(c.flowBranches);
        generator().SetDungeonFlow(flow);
        generator().SetSeed(3);
        ASSERT_TRUE(generator().Generate());
        // Counts distinct branch ids rather than tiles, so the result does not depend on how deep
        // a branch goes.
        std::set<int32_t> ids;
        for (const Handle<Tile>& tile : generator().currentDungeon()->branchTiles()) ids.insert(tile->placement().branchId);
        EXPECT_EQ(ids.size(), c.branches) << (c.mode == BranchMode::Local ? "Local" : "Global");
    }
}

// A player must be able to reach a key without passing the doorway it opens. Keys and locks are
// placed on tiles of the finished path, so the rule is checked by depth over several seeds.
TEST_F(DungeonGeneratorTest, AKeyLiesBeforeTheLockedDoorwayItOpens) {
    auto* flow = new DungeonFlow("Keyed");
    flow->SetLength({12, 12});
    // Brass lies on the first line and opens the gate; Iron lies on the gate and opens a doorway
    // in the second line. Bone has both its key and its lock in the second line, where the planner
    // itself must put them in the right order. The line lengths 1 and 2 put the gate about a third
    // of the way along.
    DungeonFlowBuilder(*flow)
        .AddNode(starts, "Start")
        .AddLine(crypt, 1.0f, {}, {"Brass"})
        .AddNode(Set("Gates", {{hall, 1}}), "Gate", true, false, {"Brass"}, {"Iron"})
        .AddLine(crypt, 2.0f, {"Iron", "Bone"}, {"Bone"}) // a key and its lock in one line
        .AddNode(goals, "Goal")
        .Complete();
    generator().SetDungeonFlow(flow);
    for (int32_t seed = 1; seed <= 8; ++seed) {
        generator().SetSeed(seed);
        ASSERT_TRUE(generator().Generate()) << "seed " << seed;
        const Dungeon& dungeon = *generator().currentDungeon();
        // All tiles are searched for keys, branches included. A key on a branch would count at the
        // depth of the main-path tile the branch hangs on, which is where a player has to turn off
        // for it.
        std::map<std::string, int32_t> keyDepth;
        for (const Handle<Tile>& tile : dungeon.allTiles())
            for (const std::string& key : tile->keys()) {
                EXPECT_EQ(keyDepth.count(key), 0u) << key << " twice";
                keyDepth[key] = tile->placement().pathDepth;
            }
        ASSERT_EQ(keyDepth.size(), 3u);
        const auto& main = dungeon.mainPathTiles();
        std::map<std::string, int32_t> lockDepth;
        for (std::size_t i = 0; i < main.size(); ++i)
            for (const Handle<Doorway>& doorway : main[i]->doorways())
                if (doorway->isLocked()) {
                    // Both sides of a main-path doorway, the lock on the tile after the key's.
                    ASSERT_TRUE(doorway->used());
                    EXPECT_EQ(doorway->connectedDoorway()->lockKey(), doorway->lockKey());
                    // Each lock is met twice, as the exit of one tile and as the entrance of the
                    // next. Only the entrance is recorded, so the depth is that of the tile behind
                    // the lock: a locked doorway between tiles 3 and 4 counts as 4, and a key on
                    // tile 3 still lies before it.
                    if (doorway == main[i]->entrance()) lockDepth[doorway->lockKey()] = static_cast<int32_t>(i);
                }
        ASSERT_EQ(lockDepth.size(), 3u) << "seed " << seed;
        EXPECT_EQ(main[static_cast<std::size_t>(lockDepth["Brass"])]->placement().pathDepth, lockDepth["Brass"]);
        // The Iron key belongs to the gate node, so finding it on this tile shows that the Brass
        // lock is on the gate's own entrance and not on some other doorway.
        EXPECT_EQ(main[static_cast<std::size_t>(lockDepth["Brass"])]->keys(), std::vector<std::string>{"Iron"})
            << "the gate node's entrance is locked";
        // The comparison is strict, since a key on the very tile behind the lock could not be
        // reached.
        EXPECT_LT(keyDepth["Brass"], lockDepth["Brass"]);
        EXPECT_LT(keyDepth["Iron"], lockDepth["Iron"]);
        EXPECT_LT(keyDepth["Bone"], lockDepth["Bone"]) << "seed " << seed;
    }
}

// The builder takes any chain of calls and checks the graph as a whole in Complete, so that is the
// one call expected to throw.
TEST_F(DungeonGeneratorTest, FlowsTheBuilderRefuses) {
    struct Case {
        const char* what;
        std::function<void(DungeonFlowBuilder&, TileSet*, DungeonArchetype*)> build;
    };
    // Together the cases give the rules of a graph: nodes and lines alternate, beginning and
    // ending with a node; a line needs an archetype and a length above 0, and a node a tile set. A
    // lock needs the matching flag on its node and a key that comes earlier in the graph, and a
    // key is given once.
    const Case cases[] = {
        {"only a node", [](auto& b, auto* s, auto*) { b.AddNode(s, "Start"); }},
        {"two nodes in a row", [](auto& b, auto* s, auto* a) { b.AddNode(s, "A").AddNode(s, "B").AddLine(a, 1).AddNode(s, "C"); }},
        {"ending on a line", [](auto& b, auto* s, auto* a) { b.AddNode(s, "A").AddLine(a, 1).AddNode(s, "B").AddLine(a, 1); }},
        {"a line without archetype", [](auto& b, auto* s, auto*) { b.AddNode(s, "A").AddLine(nullptr, 1).AddNode(s, "B"); }},
        {"a line of length 0", [](auto& b, auto* s, auto* a) { b.AddNode(s, "A").AddLine(a, 0).AddNode(s, "B"); }},
        {"a node without tile set", [](auto& b, auto* s, auto* a) { b.AddNode(nullptr, "A").AddLine(a, 1).AddNode(s, "B"); }},
        {"a lock its flags forbid", [](auto& b, auto* s, auto* a) { b.AddNode(s, "A").AddLine(a, 1, {}, {"K"}).AddNode(s, "B", false, false, {"K"}); }},
        {"a lock before its key", [](auto& b, auto* s, auto* a) { b.AddNode(s, "A").AddLine(a, 1, {"K"}).AddNode(s, "B", false, false, {}, {"K"}); }},
        {"a key given twice", [](auto& b, auto* s, auto* a) { b.AddNode(s, "A", false, false, {}, {"K"}).AddLine(a, 1, {}, {"K"}).AddNode(s, "B"); }},
    };
    for (const Case& c : cases) {
        // Starts from a valid graph of two nodes and one line, so a builder that wrote to the flow
        // before its checks had passed would change these counts.
        DungeonFlow* flow = Flow(starts, crypt, goals, {5, 5});
        DungeonFlowBuilder builder(*flow);
        c.build(builder, starts, crypt);
        EXPECT_THROW(builder.Complete(), Exception) << c.what;
        EXPECT_EQ(flow->nodes().size(), 2u) << c.what << ": the flow keeps its graph";
        EXPECT_EQ(flow->lines().size(), 1u) << c.what;
    }
}

// Bad content must fail with an error that names the asset at fault, and must leave neither old
// nor new tiles behind. Most cases name a flaw in the content itself; in the last one the content
// is well formed but cannot be laid out.
TEST_F(DungeonGeneratorTest, BadInputFailsWithAClearErrorAndPlacesNothing) {
    struct Case {
        const char* what;
        std::function<DungeonFlow*()> flow;
        const char* error;
    };
    // A set whose tiles all weigh 0 counts as empty, as nothing could be drawn from it. In the
    // last case the line offers just the end room, which has one doorway: once entered it has no
    // way out, so no attempt can get to five tiles.
    const Case cases[] = {
        {"no flow", [] { return nullptr; }, "it has no flow"},
        {"an archetype without tiles", [&] { return Flow(starts, Archetype("Empty", {Set("None", {})}), goals, {5, 5}); },
         "The archetype 'Empty' of the flow 'Test Flow' has no tiles"},
        {"an archetype whose tiles all weigh 0", [&] { return Flow(starts, Archetype("Weightless", {Set("Zero", {{hall, 0}})}), goals, {5, 5}); },
         "The archetype 'Weightless' of the flow 'Test Flow' has no tiles"},
        {"a node without tiles", [&] { return Flow(Set("Nothing", {}), crypt, goals, {5, 5}); },
         "The node 'Start' of the flow 'Test Flow' has no tiles"},
        {"a doorway size that matches nothing",
         [&] { return Flow(Set("Odd", {{Room("Odd Start", 10, "n", {5, 5}), 1}}), crypt, goals, {5, 5}); },
         "Doorway 0 of the tile template 'Odd Start' has the socket size 5.000000 x 5.000000, which no other doorway"},
        {"a template without a Tile", [&] { return Flow(Set("Bare", {{ObjectTemplate::Create("Bare"), 1}}), crypt, goals, {5, 5}); },
         "The tile template 'Bare' has no Tile on its root"},
        {"a doorway that does not face level",
         [&] {
             // Child 0 is the room's first doorway. A pitch of 30 degrees takes its forward out of
             // the horizontal plane, and turning a tile about the vertical axis could never make
             // it meet a level doorway.
             ObjectTemplate* tilted = Room("Tilted", 10, "ns");
             tilted->root().transform().GetChild(0).SetLocalRotation(Quaternion::Euler(30, 0, 0));
             return Flow(starts, Archetype("Tilted", {Set("Tilted", {{tilted, 1}})}), goals, {5, 5});
         },
         "The doorway 'Tilted door 0' of the tile template 'Tilted' does not face level"},
        {"tiles that never fit", [&] { return Flow(starts, Archetype("Ends", {Set("Ends", {{goal, 1}})}), goals, {5, 5}); },
         "could not be laid out in 20 attempts"},
    };
    std::vector<GenerationStatus> statuses;
    // One subscription serves all the cases, so the list is emptied after the good generation of
    // each pass and holds just the statuses of the failing one.
    Subscription listening = generator().OnGenerationStatusChanged().Subscribe(
        DungeonGenerator::StatusChangedHandler::FromLambda(this, [&statuses](DungeonGenerator&, GenerationStatus s) { statuses.push_back(s); }));
    // Each pass first makes a dungeon that works. That gives the failure something to clear, and
    // it shows that the generator can still be used after the failure before it.
    for (const Case& c : cases) {
        // A dungeon made before is cleared by the failed generation.
        generator().SetDungeonFlow(Flow(starts, crypt, goals, {5, 5}));
        ASSERT_TRUE(generator().Generate());
        generator().SetDungeonFlow(c.flow());
        statuses.clear();
        LogCapture log;
        EXPECT_FALSE(generator().Generate()) << c.what;
        EXPECT_TRUE(log.Contains(LogType::Error, c.error)) << c.what;
        EXPECT_EQ(generator().status(), GenerationStatus::Failed);
        EXPECT_EQ(statuses.back(), GenerationStatus::Failed);
        EXPECT_EQ(generator().currentDungeon(), nullptr);
        EXPECT_EQ(runtime->sceneObject().childCount(), 0u) << c.what << ": something was placed";
    }
}

// The stages arrive in a fixed order, each once, and a listener can rely on the dungeon being
// there at the last of them.
TEST_F(DungeonGeneratorTest, TheStatusGoesThroughEveryStageToComplete) {
    crypt->SetBranchCount({1, 1});
    generator().SetDungeonFlow(Flow(starts, crypt, goals, {5, 5}));
    std::vector<GenerationStatus> statuses;
    Dungeon* seenAtComplete = nullptr;
    Subscription listening = generator().OnGenerationStatusChanged().Subscribe(DungeonGenerator::StatusChangedHandler::FromLambda(
        this, [&](DungeonGenerator& g, GenerationStatus s) {
            statuses.push_back(s);
            // The dungeon must already be set when Complete is announced, since a listener will
            // want to use it at that moment.
            if (s == GenerationStatus::Complete) seenAtComplete = g.currentDungeon();
        }));
    ASSERT_TRUE(generator().Generate());
    EXPECT_EQ(statuses, (std::vector<GenerationStatus>{GenerationStatus::PreProcessing, GenerationStatus::MainPath,
                                                        GenerationStatus::Branching, GenerationStatus::PostProcessing,
                                                        GenerationStatus::Complete}));
    EXPECT_NE(seenAtComplete, nullptr);
    EXPECT_EQ(seenAtComplete, generator().currentDungeon());

    statuses.clear();
    // Clearing goes back to the first status in one step and announces that too.
    generator().Clear();
    EXPECT_EQ(statuses, std::vector<GenerationStatus>{GenerationStatus::NotStarted});
}

// The start node's key tells the steps apart: the built-in step puts it on the start tile, so a
// step that finds no key there has run before the built-in one.
TEST_F(DungeonGeneratorTest, PostProcessStepsRunByPhaseThenPriorityAroundTheBuiltInStep) {
    auto* flow = new DungeonFlow("Keyed");
    flow->SetLength({5, 5});
    DungeonFlowBuilder(*flow).AddNode(starts, "Start", false, false, {}, {"Copper"}).AddLine(crypt, 1.0f, {"Copper"}).AddNode(goals, "Goal").Complete();
    generator().SetDungeonFlow(flow);
    std::vector<std::string> order;
    // Makes a callback that writes down its name and whether the keys were in place. The name is
    // also what identifies it: two calls of step("gone") make two different lambdas, yet the
    // second one is enough to unregister the first.
    auto step = [&order](const char* name) {
        return DungeonGenerator::PostProcessCallback::FromLambda(name, [&order, name](DungeonGenerator& g) {
            const bool keys = !g.currentDungeon()->mainPathTiles()[0]->keys().empty();
            order.push_back(std::string(name) + (keys ? " with keys" : " without keys"));
        });
    };
    // Registered out of order on purpose. Lower priorities run first, negative ones included, and
    // equal ones keep the order of registration; a step that names no phase runs after the
    // built-in step.
    generator().RegisterPostProcessStep(step("late 5"), 5);
    generator().RegisterPostProcessStep(step("late 0 first"), 0);
    generator().RegisterPostProcessStep(step("early 1"), 1, PostProcessPhase::BeforeBuiltIn);
    generator().RegisterPostProcessStep(step("late -2"), -2);
    generator().RegisterPostProcessStep(step("late 0 second"), 0);
    generator().RegisterPostProcessStep(step("early -1"), -1, PostProcessPhase::BeforeBuiltIn);
    generator().RegisterPostProcessStep(step("gone"), 0);
    EXPECT_TRUE(generator().UnregisterPostProcessStep(step("gone")));
    // The callback is gone by now, so a second removal finds nothing and says so.
    EXPECT_FALSE(generator().UnregisterPostProcessStep(step("gone")));
    // A step that throws is logged and the rest still run.
    generator().RegisterPostProcessStep(
        DungeonGenerator::PostProcessCallback::FromLambda(this, [](DungeonGenerator&) { throw InvalidOperationException("broken step"); }), 3);

    LogCapture log;
    // The throwing step has priority 3, between the steps at 0 and the one at 5. That "late 5" is
    // still in the list shows the exception did not stop the rest, and the generation counts as a
    // success.
    ASSERT_TRUE(generator().Generate());
    EXPECT_EQ(order, (std::vector<std::string>{"early -1 without keys", "early 1 without keys", "late -2 with keys",
                                               "late 0 first with keys", "late 0 second with keys", "late 5 with keys"}));
    EXPECT_TRUE(log.Contains(LogType::Error, "broken step"));
}

// Checks both ways a dungeon goes away, by generating again and by Clear. Handles are used because
// they turn false once their object is destroyed, where a plain pointer would dangle.
TEST_F(DungeonGeneratorTest, ClearRemovesEveryPlacedTile) {
    crypt->SetBranchCount({1, 2});
    generator().SetDungeonFlow(Flow(starts, crypt, goals, {6, 8}));
    ASSERT_TRUE(generator().Generate());
    // Copied by value, as the list has to outlive the dungeon it comes from.
    const std::vector<Handle<Tile>> tiles = generator().currentDungeon()->allTiles();
    std::vector<Handle<Doorway>> doorways;
    for (const Handle<Tile>& tile : tiles)
        for (const Handle<Doorway>& d : tile->doorways()) doorways.push_back(d);
    ASSERT_GE(tiles.size(), 6u);

    // Generating again replaces the dungeon.
    ASSERT_TRUE(generator().Generate());
    for (const Handle<Tile>& tile : tiles) EXPECT_FALSE(tile) << "a tile of the first dungeon stayed";
    // All the tiles hang below a single dungeon object, so one child means that the old dungeon
    // went and one new one came.
    EXPECT_EQ(runtime->sceneObject().childCount(), 1u);

    const std::vector<Handle<Tile>> second = generator().currentDungeon()->allTiles();
    const Handle<Dungeon> dungeon(generator().currentDungeon());
    generator().Clear();
    for (const Handle<Tile>& tile : second) EXPECT_FALSE(tile);
    for (const Handle<Doorway>& d : doorways) EXPECT_FALSE(d);
    EXPECT_FALSE(dungeon);
    EXPECT_EQ(generator().currentDungeon(), nullptr);
    EXPECT_EQ(runtime->sceneObject().childCount(), 0u);
    EXPECT_EQ(generator().status(), GenerationStatus::NotStarted);
}

// The path has nine tiles, so depths go in steps of 1/8. A range of 0.7 to 0.9 covers indices 6
// (0.75) and 7 (0.875), while 0.95 to 1 covers only index 8, the goal node, where no line tile can
// be replaced.
TEST_F(DungeonGeneratorTest, InjectedTilesTakeAPlaceInTheirDepthRange) {
    ObjectTemplate* shrine = Room("Shrine", 10, "ns");
    struct Case {
        const char* what;
        // The rule's values are the tile set, the path depth range, the branch depth range, and
        // then whether it is required, may go on the main path and may go on a branch.
        TileInjectionRule rule;
        bool generates;
        bool onMainPath;
    };
    TileSet* shrines = Set("Shrines", {{shrine, 1}});
    const Case cases[] = {
        {"on the main path late", {Handle<TileSet>(shrines), {0.7f, 0.9f}, {0, 1}, true, true, false}, true, true},
        {"on a branch", {Handle<TileSet>(shrines), {0, 1}, {1, 1}, true, false, true}, true, false},
        {"required where the main path has no line tile", {Handle<TileSet>(shrines), {0.95f, 1}, {0, 1}, true, true, false}, false, false},
        {"optional where there is no place", {Handle<TileSet>(shrines), {0.95f, 1}, {0, 1}, false, true, false}, true, false},
    };
    for (const Case& c : cases) {
        // Branches are two tiles deep, so their normalized depths are 0 and 1, and the branch
        // rule's range of 1 to 1 means the last tile.
        DungeonArchetype* halls = Archetype("Halls", {Set("Halls", {{hall, 1}})}, {}, {1, 1}, {2, 2});
        DungeonFlow* flow = Flow(starts, halls, goals, {9, 9});
        flow->tileInjectionRules().push_back(c.rule);
        generator().SetDungeonFlow(flow);
        generator().SetSeed(21);
        LogCapture log;
        ASSERT_EQ(generator().Generate(), c.generates) << c.what;
        // A required rule without a place fails the generation, where an optional one is simply
        // left out.
        if (!c.generates) {
            EXPECT_TRUE(log.Contains(LogType::Error, "finds no place on the main path")) << c.what;
            continue;
        }
        std::vector<const Tile*> found;
        for (const Handle<Tile>& tile : generator().currentDungeon()->allTiles())
            if (tile->sceneObject().name() == "Shrine(Clone)") found.push_back(tile.Get());
        if (!c.rule.isRequired) {
            EXPECT_TRUE(found.empty()) << c.what;
            continue;
        }
        // A rule places its tile once, even if its range covers several places.
        ASSERT_EQ(found.size(), 1u) << c.what;
        const TilePlacement& p = found[0]->placement();
        EXPECT_EQ(p.isOnMainPath, c.onMainPath) << c.what;
        EXPECT_TRUE(c.rule.normalizedPathDepth.Contains(p.normalizedPathDepth)) << c.what;
        if (!c.onMainPath) EXPECT_FLOAT_EQ(p.normalizedBranchDepth, 1.0f) << c.what;
    }
}

namespace {

// The hook: records what it makes; a template named in `refuse` is not made.
class RecordingInstantiator final : public SceneComponent, public IDungeonObjectInstantiator {
public:
    // Notes the template before deciding, so a refused one is in the list as well. It can fail in
    // the two ways a generator must cope with: returning null and throwing. The null check comes
    // first, so a template named in both fields would be refused and not thrown for.
    SceneObject* Instantiate(const ObjectTemplate& objectTemplate, Vector3 position, Quaternion rotation, Transform* parent) override {
        made.push_back(objectTemplate.name());
        if (objectTemplate.name() == refuse) return nullptr;
        if (objectTemplate.name() == fail) throw InvalidOperationException("no container");
        return Engine::Instantiate(objectTemplate, position, rotation, parent);
    }
    std::vector<std::string> made;
    std::string refuse;
    std::string fail;
};

} // namespace

// The generator must make its tiles through the hook and must undo the whole dungeon if one is
// missing.
TEST_F(DungeonGeneratorTest, TheHookMakesEveryTileAndATileItDoesNotMakeOrThrowsForFailsTheGeneration) {
    auto* hook = SceneObject::Create("Hook")->AddComponent<RecordingInstantiator>();
    generator().SetInstantiator(Ref<IDungeonObjectInstantiator>(hook));
    generator().SetDungeonFlow(Flow(starts, crypt, goals, {4, 4}));
    ASSERT_TRUE(generator().Generate());
    // One call per tile, in the dungeon's order from start to goal. The end room is therefore made
    // last, which is why the failures below use it: three tiles already exist by then and have to
    // be cleared.
    ASSERT_EQ(hook->made.size(), 4u);
    EXPECT_EQ(hook->made.front(), "Start Room");
    EXPECT_EQ(hook->made.back(), "End Room");

    hook->refuse = "End Room";
    LogCapture log;
    EXPECT_FALSE(generator().Generate());
    EXPECT_TRUE(log.Contains(LogType::Error, "the tile 'End Room' was not made"));
    EXPECT_EQ(runtime->sceneObject().childCount(), 0u) << "what was made is cleared";

    // The refusal is lifted first, as it would otherwise return null before the throw is reached.
    hook->refuse.clear();
    hook->fail = "End Room";
    EXPECT_FALSE(generator().Generate());
    // The exception's own message follows the name of the tile, so the cause of the failure is not
    // lost.
    EXPECT_TRUE(log.Contains(LogType::Error, "the tile 'End Room' could not be made: no container"));
    EXPECT_EQ(runtime->sceneObject().childCount(), 0u);
    // The flag must be reset on the way out of a throw as well, or the generator would take itself
    // to be busy and refuse later calls.
    EXPECT_FALSE(generator().isGenerating());
}

// A post-process step runs while the generator is still at work on its dungeon. Starting over or
// clearing there would pull the tiles away from under it, so both calls must throw.
TEST_F(DungeonGeneratorTest, GeneratingOrClearingFromInsideAGenerationIsRefused) {
    generator().SetDungeonFlow(Flow(starts, crypt, goals, {4, 4}));
    std::vector<std::string> refused;
    generator().RegisterPostProcessStep(DungeonGenerator::PostProcessCallback::FromLambda(this, [&refused](DungeonGenerator& g) {
        // Each call has its own try block, so the refusal of the first does not keep the second
        // from being made.
        try {
            g.Generate();
        } catch (const InvalidOperationException&) {
            refused.emplace_back("Generate");
        }
        try {
            g.Clear();
        } catch (const InvalidOperationException&) {
            refused.emplace_back("Clear");
        }
    }));
    // The refusals are caught inside the step, and the generation around it goes on to the end
    // with all four tiles.
    ASSERT_TRUE(generator().Generate());
    EXPECT_EQ(refused, (std::vector<std::string>{"Generate", "Clear"}));
    EXPECT_EQ(generator().currentDungeon()->allTiles().size(), 4u);
}

// Listeners run game code, which may destroy what the generation is using. The planner keeps a
// reference to the flow, so the flow has to last until the planner is done with it, and a
// generator must not go away while its own Generate is still running.
TEST_F(DungeonGeneratorTest, DestroyingTheRuntimeDungeonOrItsContentDuringAGenerationWaitsForItsEnd) {
    struct Case {
        const char* what;
        GenerationStatus at;
        bool destroysRuntime;
    };
    const Case cases[] = {
        {"the flow and the archetype while the main path is laid", GenerationStatus::MainPath, false},
        {"the runtime dungeon while the tiles are made", GenerationStatus::PostProcessing, true},
        {"the runtime dungeon when it is complete", GenerationStatus::Complete, true},
    };
    for (const Case& c : cases) {
        // Has an owner of its own in each pass, because two of the cases destroy it and the
        // fixture's generator must not be affected.
        auto* owner = SceneObject::Create("Doomed")->AddComponent<RuntimeDungeon>();
        owner->SetGenerateOnStart(false);
        DungeonArchetype* halls = Archetype("Halls", {middle}, {}, {1, 1}, {1, 2});
        DungeonFlow* flow = Flow(starts, halls, goals, {6, 6});
        DungeonGenerator& doomed = owner->generator();
        doomed.SetDungeonFlow(flow);
        // Handles taken beforehand tell afterwards which objects are left, when the plain pointers
        // may no longer be used.
        const Handle<RuntimeDungeon> runtimeHandle(owner);
        const Handle<DungeonFlow> flowHandle(flow);
        Subscription listening = doomed.OnGenerationStatusChanged().Subscribe(
            DungeonGenerator::StatusChangedHandler::FromLambda(this, [&](DungeonGenerator&, GenerationStatus s) {
                // Acts at the one stage the case names, in the middle of Generate.
                if (s != c.at) return;
                if (c.destroysRuntime) {
                    Object::DestroyImmediate(&owner->sceneObject());
                } else {
                    Object::DestroyImmediate(flow);
                    Object::DestroyImmediate(halls);
                }
            }));
        // The call must come back and report success even if its owner was destroyed meanwhile.
        // The result is kept in a local because the generator may be gone after this line.
        const bool generated = doomed.Generate();
        listening.Release();
        EXPECT_TRUE(generated) << c.what;
        // Waiting for the end must not turn into forgetting: once Generate is back, what was
        // destroyed has to be gone.
        EXPECT_EQ(static_cast<bool>(runtimeHandle), !c.destroysRuntime) << c.what;
        EXPECT_FALSE(flowHandle && !c.destroysRuntime) << c.what << ": the flow is released once the generation ends";
        // Only the first case leaves its owner alive, so it is removed here before the next pass.
        if (RuntimeDungeon* alive = runtimeHandle.Get()) Object::DestroyImmediate(&alive->sceneObject());
    }
}

// Start has not run yet when the copy is made, so the copy can only take over settings and not a
// finished dungeon.
TEST_F(DungeonGeneratorTest, TheRuntimeDungeonGeneratesWhenItStartsAndItsCopyKeepsTheSettings) {
    DungeonFlow* flow = Flow(starts, crypt, goals, {4, 4});
    runtime->SetGenerateOnStart(true);
    generator().SetDungeonFlow(flow);
    generator().SetSeed(17);
    SceneObject* copy = Engine::Instantiate(runtime->sceneObject());
    // Both objects start in this frame and each generates for itself.
    Frames(1);
    ASSERT_NE(generator().currentDungeon(), nullptr);
    auto* copied = copy->GetComponent<RuntimeDungeon>();
    EXPECT_EQ(copied->generator().seed(), 17);
    // The copy refers to the same flow asset and does not duplicate it. With the same seed as
    // well, the two dungeons must match tile for tile.
    EXPECT_EQ(copied->generator().dungeonFlow().Get(), flow);
    ASSERT_NE(copied->generator().currentDungeon(), nullptr);
    EXPECT_EQ(Signature(*copied->generator().currentDungeon()), Signature(*generator().currentDungeon()));
}

} // namespace DungeonGeneratorTests
