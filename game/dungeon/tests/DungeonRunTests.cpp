// The dungeon run's pieces: the live dungeon and its tile lookup, the assigner that publishes a generated
// dungeon, the seeded flow, the depth curves, the editor labels and the configuration readers.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/dungeon/Doorway.h"
#include "engine/dungeon/DungeonFlowBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Transform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/dungeon/ActiveDungeonAssigner.h"
#include "game/dungeon/DungeonConfigurationReaders.h"
#include "game/dungeon/DungeonFlowCreator.h"
#include "game/dungeon/DungeonLevelsConfiguration.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"

namespace DungeonRunTests {

using namespace Engine;
using namespace WildWeave;
using Verrin::Common::AssetRegistry;
using Verrin::Common::Range;

namespace {

// A square room of side `side` with doorways in the middle of the walls named: "n" (+z), "s" (-z).
ObjectTemplate* Room(const std::string& name, float side, const std::string& walls) {
    // The side is a parameter here, and the doorways move with it so that they stay on the walls.
    ObjectTemplate* tile = ObjectTemplate::Create(name);
    auto* component = tile->root().AddComponent<Tile>();
    component->SetBoundsCenter(Vector3(0, 2, 0));
    component->SetBoundsSize(Vector3(side, 4, side));
    for (char wall : walls) {
        SceneObject* door = SceneObject::Create(name + " door " + wall, &tile->root().transform());
        // A side of 10 gives z 5 for 'n' and z -5 for any other letter, each turned to face out of
        // the room so that two rooms can meet there.
        door->transform().SetLocalPositionAndRotation(Vector3(0, 0, wall == 'n' ? side * 0.5f : -side * 0.5f),
                                                      Quaternion::Euler(0, wall == 'n' ? 0.0f : 180.0f, 0));
        door->AddComponent<Doorway>()->SetSocketSize(Vector2(2, 3));
    }
    return tile;
}

// The weight of 1 has no effect on the draw while the set holds one template.
TileSet* Set(const std::string& name, ObjectTemplate* tile) {
    auto* set = new TileSet(name);
    set->AddTile(tile, 1.0f);
    return set;
}

// Creates an archetype with one tile set and leaves its branch settings at their defaults, which a
// later test checks are still there after a flow was built from it.
DungeonArchetype* Archetype(const std::string& name, TileSet* tiles) {
    auto* archetype = new DungeonArchetype(name);
    archetype->tileSets().emplace_back(tiles);
    return archetype;
}

// Builds a flow by hand, without the creator: two nodes with one line of length 1, the whole
// stretch, between them.
DungeonFlow* Flow(TileSet* start, DungeonArchetype* line, TileSet* goal, IntRange length) {
    auto* flow = new DungeonFlow("Test Flow");
    flow->SetLength(length);
    DungeonFlowBuilder(*flow).AddNode(Handle<TileSet>(start), "Start").AddLine(Handle<DungeonArchetype>(line), 1.0f)
        .AddNode(Handle<TileSet>(goal), "Goal").Complete();
    return flow;
}

// Makes the assets a flow is built from and a creator that refers to them. Nothing is generated or
// published here, so each test decides when that happens.
class DungeonRunTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The live dungeon is static, so one left by an earlier test would otherwise still be set.
        ActiveDungeon::Reset();
        start = Room("Start Room", 10, "n");
        hall = Room("Hall", 10, "ns");
        goal = Room("End Room", 10, "s");
        starts = Set("Starts", start);
        goals = Set("Goals", goal);
        halls = Set("Halls", hall);
        extra = Set("Extra Halls", hall);
        caps = Set("Caps", goal);
        // Both archetypes use the same halls, so a flow's lines are told apart by archetype name
        // and not by their rooms.
        crypt = Archetype("Crypt", halls);
        vault = Archetype("Vault", halls);
        // The section brings the vault into the main path. Its length and allowed stretch keep
        // their defaults.
        section = new DungeonFlowArchetypeSettings("Vault Section");
        section->_archetype = Handle<DungeonArchetype>(vault);
        section->_transitionTiles = {Handle<TileSet>(halls)};
        // The creator starts without an injected section; a test that wants one fills
        // _injectedArchetype itself.
        creator._baseArchetype = Handle<DungeonArchetype>(crypt);
        creator._startTile = Handle<TileSet>(starts);
        creator._endTile = Handle<TileSet>(goals);
        runtime = SceneObject::Create("Dungeon Generator")->AddComponent<RuntimeDungeon>();
        runtime->SetGenerateOnStart(false);
        runtime->generator().SetShouldRandomizeSeed(false);
    }
    void TearDown() override {
        ActiveDungeon::Reset();
        EngineFixture::TearDown();
    }

    // Fixes what most callers do not vary: a branch count of 0 to 1, a branching depth of 1 to 2,
    // no added tile sets or caps and no injection rules. The caller destroys the flow it gets.
    DungeonFlow* Build(int32_t seed, const ArchetypeSettingsOverride& settings = {}, IntRange length = {5, 5}) {
        return creator.GenerateDungeonFlow(seed, settings, length, {0, 1}, {1, 2}, {}, {}, nullptr);
    }

    // A straight dungeon of three rooms along one axis, published.
    Dungeon& Straight() {
        // A length of 3 leaves one hall between the start and end rooms.
        runtime->generator().SetDungeonFlow(Flow(starts, crypt, goals, {3, 3}));
        runtime->generator().SetSeed(1);
        // EXPECT is used because the function returns a value; a failed ASSERT would need a plain
        // return, which does not compile here.
        EXPECT_TRUE(runtime->Generate());
        ActiveDungeon::SetDungeon(runtime->generator().currentDungeon());
        // The generator keeps the dungeon, so the reference is good until it is cleared or
        // generates again.
        return *runtime->generator().currentDungeon();
    }

    // Writes the flow as text for comparing, such as "Start -Crypt 1- Goal": each node's label,
    // then the archetype and length of the line that follows it.
    static std::string Describe(const DungeonFlow& flow) {
        std::ostringstream s;
        for (std::size_t i = 0; i < flow.nodes().size(); ++i) {
            s << flow.nodes()[i].label;
            // There is one line fewer than there are nodes, so the last node has none after it.
            if (i < flow.lines().size()) s << " -" << flow.lines()[i].archetype->name() << " " << flow.lines()[i].length << "- ";
        }
        return s.str();
    }

    ObjectTemplate *start = nullptr, *hall = nullptr, *goal = nullptr;
    TileSet *starts = nullptr, *goals = nullptr, *halls = nullptr, *extra = nullptr, *caps = nullptr;
    DungeonArchetype *crypt = nullptr, *vault = nullptr;
    DungeonFlowArchetypeSettings* section = nullptr;
    DungeonFlowCreator creator;
    RuntimeDungeon* runtime = nullptr;
};

} // namespace

TEST_F(DungeonRunTest, TheTileLookupFindsTheFirstTileInOrderAndKeepsItWhileItStillHoldsThePoint) {
    // Only the addresses of these serve as keys; their values are not looked at.
    int key = 0, other = 0;
    Tile* tile = nullptr;
    // Starts as true so that the check below proves a failed lookup writes false and does not
    // leave the variable alone.
    bool changed = true;
    EXPECT_FALSE(ActiveDungeon::TryGetTileContaining(Vector3(0, 1, 0), &key, tile, changed)) << "no dungeon is live";
    EXPECT_EQ(tile, nullptr);
    EXPECT_FALSE(changed);

    Dungeon& dungeon = Straight();
    ASSERT_EQ(dungeon.allTiles().size(), 3u);
    Tile* first = dungeon.allTiles()[0].Get();
    Tile* second = dungeon.allTiles()[1].Get();
    // The two rooms have equal sides of 10, so their centres are 10 apart and the midpoint is 5
    // from each, on the face they share.
    const Vector3 shared = (first->worldBounds().center() + second->worldBounds().center()) * 0.5f;
    ASSERT_TRUE(ActiveDungeon::TileContainsPoint(*first, shared));
    ASSERT_TRUE(ActiveDungeon::TileContainsPoint(*second, shared)) << "the two rooms share a face";

    struct Step {
        const char* what;
        const void* key;
        Vector3 point;
        bool found;
        Tile* tile;
        bool changed;
    };
    // The steps run in order and each depends on the tile remembered from those before it. In the
    // last one the failed lookup has not forgotten the second tile, so it is returned unchanged,
    // although a fresh walk would give the first.
    const Step steps[] = {
        {"a first lookup on the shared face gives the first tile in order", &key, shared, true, first, true},
        {"the next lookup at the same point keeps it", &key, shared, true, first, false},
        {"another key asks afresh", &other, shared, true, first, true},
        {"moving into the second tile changes", &key, second->worldBounds().center(), true, second, true},
        {"back on the shared face the cached second tile still holds it", &key, shared, true, second, false},
        {"outside every tile nothing is found", &key, Vector3(0, 500, 0), false, nullptr, false},
        {"the stale entry is re-checked first and still holds", &key, shared, true, second, false},
    };
    for (const Step& step : steps) {
        Tile* found = nullptr;
        bool didChange = false;
        EXPECT_EQ(ActiveDungeon::TryGetTileContaining(step.point, step.key, found, didChange), step.found) << step.what;
        EXPECT_EQ(found, step.tile) << step.what;
        EXPECT_EQ(didChange, step.changed) << step.what;
    }

    // A cleared key, a reset and a destroyed cached tile each make the next lookup walk the tiles again.
    ActiveDungeon::ClearTileContainingObject(&key);
    // The same point gave the second tile a moment ago. With the key forgotten the walk begins at
    // the first tile, which also holds it.
    ASSERT_TRUE(ActiveDungeon::TryGetTileContaining(shared, &key, tile, changed));
    EXPECT_EQ(tile, first);
    EXPECT_TRUE(changed);
    ActiveDungeon::Reset();
    EXPECT_FALSE(ActiveDungeon::IsLoaded());
    EXPECT_FALSE(ActiveDungeon::TryGetTileContaining(shared, &key, tile));
    ActiveDungeon::SetDungeon(&dungeon);
    ASSERT_TRUE(ActiveDungeon::TryGetTileContaining(second->worldBounds().center(), &other, tile, changed));
    EXPECT_TRUE(changed) << "the reset forgot the cached tiles";
    // A key is required because the remembered tile is stored under it, so null throws and is not
    // treated as a lookup without memory.
    EXPECT_THROW(ActiveDungeon::TryGetTileContaining(shared, nullptr, tile), ArgumentNullException);

    // Nobody tells ActiveDungeon about this. It has to notice by itself that the dungeon it refers
    // to no longer exists.
    runtime->generator().Clear();
    EXPECT_FALSE(ActiveDungeon::IsLoaded()) << "the cleared dungeon is gone";
}

// Straight() publishes once, the second call publishes the same dungeon again and the last
// publishes null, which gives three entries. No value is filtered out as unchanged, and Reset adds
// none.
TEST_F(DungeonRunTest, SettingTheDungeonRaisesTheChangeEveryTimeAndResettingRaisesNone) {
    std::vector<Dungeon*> seen;
    auto listener = ActiveDungeon::OnActiveDungeonChanged().Subscribe(
        ActiveDungeon::DungeonEventHandler::FromLambda(this, [&seen](Dungeon* dungeon) { seen.push_back(dungeon); }));
    Dungeon& dungeon = Straight();
    ActiveDungeon::SetDungeon(&dungeon);
    ActiveDungeon::Reset();
    ActiveDungeon::SetDungeon(nullptr);
    EXPECT_EQ(seen, (std::vector<Dungeon*>{&dungeon, &dungeon, nullptr}));
    EXPECT_EQ(ActiveDungeon::Dungeon(), nullptr);
}

TEST_F(DungeonRunTest, TheAssignerPublishesEachCompletedGenerationWhileEnabledAndResetsWhenDestroyed) {
    auto* assigner = runtime->sceneObject().AddComponent<ActiveDungeonAssigner>();
    // The assigner was given nothing; it found the generator on its own object.
    ASSERT_EQ(assigner->runtimeDungeon(), runtime);
    int raised = 0;
    auto listener = ActiveDungeon::OnActiveDungeonChanged().Subscribe(
        ActiveDungeon::DungeonEventHandler::FromLambda(this, [&raised](Dungeon*) { ++raised; }));

    DungeonFlow* flow = Build(4);
    runtime->generator().SetDungeonFlow(flow);
    runtime->generator().SetSeed(4);
    ASSERT_TRUE(runtime->Generate());
    EXPECT_EQ(raised, 1) << "only the completed status publishes";
    ASSERT_TRUE(ActiveDungeon::IsLoaded());
    EXPECT_EQ(ActiveDungeon::Dungeon(), runtime->generator().currentDungeon());
    Tile* tile = nullptr;
    const Tile* startTile = ActiveDungeon::Dungeon()->mainPathTiles().front().Get();
    // Any stable address will do as a key, so the test passes its own.
    ASSERT_TRUE(ActiveDungeon::TryGetTileContaining(startTile->worldBounds().center(), this, tile));
    EXPECT_EQ(tile, startTile);

    // A failed generation publishes nothing; nor does a disabled assigner.
    Engine::Log::SetEchoToStderr(false);
    // Without a flow, Generate returns false and never reaches the completed status.
    runtime->generator().SetDungeonFlow(nullptr);
    EXPECT_FALSE(runtime->Generate());
    EXPECT_EQ(raised, 1);
    runtime->generator().SetDungeonFlow(flow);
    assigner->SetEnabled(false);
    ASSERT_TRUE(runtime->Generate());
    EXPECT_EQ(raised, 1);
    // The dungeon generated while the assigner was disabled is not made up for on enabling: the
    // count goes to 2 with the next generation and not to 3.
    assigner->SetEnabled(true);
    ASSERT_TRUE(runtime->Generate());
    EXPECT_EQ(raised, 2);

    // Destroying the assigner resets the live dungeon although the generator still has it.
    Object::DestroyImmediate(assigner);
    EXPECT_FALSE(ActiveDungeon::IsLoaded());
    EXPECT_EQ(raised, 2) << "the reset raises nothing";
    ASSERT_TRUE(runtime->Generate());
    EXPECT_EQ(raised, 2) << "the destroyed assigner no longer listens";
    // Flows from the creator go back through it, so that the archetype copies made for their lines
    // are destroyed too.
    DungeonFlowCreator::DestroyDungeonFlow(flow);
}

TEST_F(DungeonRunTest, WithoutAnInjectedSectionTheFlowIsOneLineFromStartToGoal) {
    // Has transition tiles but no archetype, so there is no section to build from it even when it
    // is chosen.
    auto* empty = new DungeonFlowArchetypeSettings("No Archetype");
    empty->_transitionTiles = {Handle<TileSet>(halls)};
    using Item = Verrin::Common::WeightedItem<Handle<DungeonFlowArchetypeSettings>>;
    struct Case {
        const char* what;
        std::vector<Item> table;
        ArchetypeSettingsOverride settings;
    };
    // Five ways to end up without a section. An override with null settings wins over the table,
    // even over a weight of 5. Weights that add up to less than 1 leave the rest to having no
    // section, so a weight of 0 leaves all of it.
    const Case cases[] = {
        {"an empty table", {}, {}},
        {"the override on with no settings", {Item(Handle<DungeonFlowArchetypeSettings>(section), 5.0f)},
         ArchetypeSettingsOverride(Handle<DungeonFlowArchetypeSettings>(), true)},
        {"weights of 0 leave all of 1 to no section", {Item(Handle<DungeonFlowArchetypeSettings>(section), 0.0f)}, {}},
        {"settings without an archetype", {Item(Handle<DungeonFlowArchetypeSettings>(empty), 1.0f)}, {}},
        {"the override on with settings without an archetype", {},
         ArchetypeSettingsOverride(Handle<DungeonFlowArchetypeSettings>(empty), true)},
    };
    for (const Case& c : cases) {
        // Replaces the whole table, so nothing carries over from the case before.
        creator._injectedArchetype = c.table;
        DungeonFlow* flow = Build(11, c.settings, {6, 9});
        EXPECT_EQ(Describe(*flow), "Start -Crypt 1- Goal") << c.what;
        // The length given to Build is passed on to the flow as it is, unrelated to the line's
        // length of 1, which is a share of the main path.
        EXPECT_EQ(flow->length(), (IntRange{6, 9})) << c.what;
        EXPECT_EQ(flow->branchCount(), (IntRange{0, 1})) << c.what;
        EXPECT_EQ(flow->branchMode(), BranchMode::Global) << c.what;
        DungeonFlowCreator::DestroyDungeonFlow(flow);
    }
}

TEST_F(DungeonRunTest, AnInjectedSectionSitsBetweenTwoTransitionsWithinItsAllowedStretchAndTheLinesAddUpToOne) {
    // A weight of 1 leaves no room for a flow without a section, so each seed must give one.
    creator._injectedArchetype = {{Handle<DungeonFlowArchetypeSettings>(section), 1.0f}};
    // Both the length and the place of the section are drawn, so many seeds are tried against the
    // limits.
    for (int32_t seed = 0; seed < 200; ++seed) {
        DungeonFlow* flow = Build(seed);
        ASSERT_EQ(flow->nodes().size(), 4u) << "seed " << seed;
        EXPECT_EQ(flow->nodes()[1].label, "Transition");
        EXPECT_EQ(flow->nodes()[2].label, "Transition");
        EXPECT_EQ(flow->nodes()[1].tileSets, section->_transitionTiles);
        const auto& lines = flow->lines();
        // The shares before, within and after the section. With a section of 0.4, the first share
        // can be from 0.05 to 0.55, which leaves at least 0.05 for the last.
        const float s = lines[0].length, r = lines[1].length, rest = lines[2].length;
        EXPECT_NEAR(s + r + rest, 1.0f, 1e-5f) << "seed " << seed;
        EXPECT_GE(r, 0.25f);
        EXPECT_LE(r, 0.4f);
        EXPECT_GE(s, 0.05f);
        // The small allowance is for rounding when the two floats are added.
        EXPECT_LE(s + r, 0.95f + 1e-6f) << "the section ends within the allowed stretch, seed " << seed;
        EXPECT_EQ(lines[0].archetype, lines[2].archetype) << "both stretches of the main path use one copy";
        EXPECT_EQ(lines[1].archetype->name(), "Vault");
        DungeonFlowCreator::DestroyDungeonFlow(flow);
    }
}

TEST_F(DungeonRunTest, TheLinesUseAdjustedCopiesAndTheAssetsStayAsTheyWere) {
    creator._injectedArchetype = {{Handle<DungeonFlowArchetypeSettings>(section), 1.0f}};
    const std::vector<TileInjectionRule> rules{{Handle<TileSet>(extra)}};
    // The ranges are length, branch count and branching depth, in that order, followed by added
    // tile sets and added branch caps. The rules go in by pointer, and null, as Build passes,
    // means none.
    DungeonFlow* flow = creator.GenerateDungeonFlow(2, {}, {7, 14}, {1, 2}, {2, 3}, {Handle<TileSet>(extra)}, {Handle<TileSet>(caps)}, &rules);
    ASSERT_EQ(flow->lines().size(), 3u);
    for (std::size_t i : {0u, 1u}) {
        const DungeonArchetype& copy = *flow->lines()[i].archetype;
        EXPECT_NE(&copy, crypt);
        EXPECT_NE(&copy, vault);
        EXPECT_EQ(copy.branchCount(), (IntRange{1, 2}));
        EXPECT_EQ(copy.branchingDepth(), (IntRange{2, 3}));
        // Added sets come after the archetype's own and do not replace them.
        EXPECT_EQ(copy.tileSets(), (std::vector<Handle<TileSet>>{Handle<TileSet>(halls), Handle<TileSet>(extra)}));
        EXPECT_EQ(copy.branchCapTileSets(), (std::vector<Handle<TileSet>>{Handle<TileSet>(caps)}));
    }
    ASSERT_EQ(flow->tileInjectionRules().size(), 1u);
    EXPECT_EQ(flow->tileInjectionRules()[0].tileSet.Get(), extra);
    // The creator works on shared assets, so a change written to them would leak into every later
    // flow. Here the added set and cap must not show up.
    for (const DungeonArchetype* asset : {crypt, vault}) {
        EXPECT_EQ(asset->tileSets(), (std::vector<Handle<TileSet>>{Handle<TileSet>(halls)}));
        EXPECT_TRUE(asset->branchCapTileSets().empty());
    }
    EXPECT_EQ(crypt->branchCount(), (IntRange{0, 0}));

    // The handle is copied out before the flow is destroyed, so that it can be asked afterwards
    // whether its target is gone.
    const Handle<DungeonArchetype> copy = flow->lines()[0].archetype;
    DungeonFlowCreator::DestroyDungeonFlow(flow);
    EXPECT_TRUE(copy.IsNull()) << "the copies go with the flow";
    EXPECT_NE(Handle<DungeonArchetype>(crypt).Get(), nullptr);
}

TEST_F(DungeonRunTest, OneSeedGivesOneFlowAndOneDungeonAndLeavesTheGameSequenceAsItWas) {
    // Less than 1, so whether there is a section at all is also drawn from the seed.
    creator._injectedArchetype = {{Handle<DungeonFlowArchetypeSettings>(section), 0.6f}};
    Random::InitState(42);
    // The state of the game's own sequence is compared after each build and again at the end, so a
    // draw from it by the creator or the generator would show.
    const Random::State before = Random::state();
    std::vector<std::string> flows;
    std::vector<std::vector<std::string>> dungeons;
    // The two nines must agree with each other. The ten only has to build, since two different
    // seeds may well give the same flow.
    for (int32_t seed : {9, 9, 10}) {
        DungeonFlow* flow = Build(seed, {}, {6, 8});
        EXPECT_EQ(Random::state(), before) << "building drew from the game's own sequence";
        flows.push_back(Describe(*flow));
        runtime->generator().SetDungeonFlow(flow);
        runtime->generator().SetSeed(seed);
        ASSERT_TRUE(runtime->Generate()) << "seed " << seed;
        std::vector<std::string> tiles;
        for (const Handle<Tile>& tile : runtime->generator().currentDungeon()->allTiles()) {
            const Vector3 p = tile->transform().position();
            // Positions are rounded to whole units so that tiny float differences do not count as
            // a different layout.
            tiles.push_back(tile->sceneObject().name() + " " + std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.z)));
        }
        dungeons.push_back(tiles);
        // The dungeon goes first, then the flow it was generated from.
        runtime->generator().Clear();
        DungeonFlowCreator::DestroyDungeonFlow(flow);
    }
    EXPECT_EQ(flows[0], flows[1]);
    EXPECT_EQ(dungeons[0], dungeons[1]);
    EXPECT_EQ(Random::state(), before);

    // Many seeds draw both kinds of main path with weights below 1.
    int withSection = 0;
    for (int32_t seed = 0; seed < 100; ++seed) {
        DungeonFlow* flow = Build(seed);
        // A flow with a section has three lines and one without has a single line.
        withSection += flow->lines().size() == 3 ? 1 : 0;
        DungeonFlowCreator::DestroyDungeonFlow(flow);
    }
    // A weight of 0.6 over 100 seeds should give about 60, so the limits are wide. The seeds are
    // fixed, which makes the count the same on each run.
    EXPECT_GT(withSection, 30);
    EXPECT_LT(withSection, 90);
}

TEST_F(DungeonRunTest, AFlowThatCannotBeBuiltFailsClearlyAndRestoresTheGameSequence) {
    // The override chooses this section outright. It has an archetype but nothing to place at its
    // two ends, so the flow cannot be built.
    auto* noTransitions = new DungeonFlowArchetypeSettings("Bare Section");
    noTransitions->_archetype = Handle<DungeonArchetype>(vault);
    Random::InitState(3);
    const Random::State before = Random::state();
    EXPECT_THROW(Build(1, ArchetypeSettingsOverride(Handle<DungeonFlowArchetypeSettings>(noTransitions), true)), ArgumentException);
    // The state is put back even when building ends in an exception.
    EXPECT_EQ(Random::state(), before);

    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*spoil)(DungeonFlowCreator&);
        const char* message;
    };
    const Case cases[] = {
        {"no base archetype", [](DungeonFlowCreator& c) { c._baseArchetype = {}; }, "no base archetype"},
        {"no start tile set", [](DungeonFlowCreator& c) { c._startTile = {}; }, "no start tile set"},
        {"no end tile set", [](DungeonFlowCreator& c) { c._endTile = {}; }, "no end tile set"},
    };
    for (const Case& c : cases) {
        // Each case spoils a copy, so exactly one part is missing and the fixture's creator stays
        // whole.
        DungeonFlowCreator spoilt = creator;
        c.spoil(spoilt);
        // Caught by hand and not with EXPECT_THROW because the message is checked too: it must
        // name the part that is missing.
        try {
            spoilt.GenerateDungeonFlow(1, {}, {5, 5}, {0, 0}, {1, 1}, {}, {}, nullptr);
            ADD_FAILURE() << c.what << " was built";
        } catch (const ArgumentException& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.what << ": " << error.what();
        }
    }
}

TEST_F(DungeonRunTest, DepthCurvesLerpTheirBoundsAndRoundHalvesToEven) {
    using MinMax = DungeonGlobalConfiguration::MinMaxCurve;
    struct Case {
        const char* what;
        MinMax curve;
        float depth;
        IntRange expected;
    };
    // The curve gives the share between the start and end range, and both bounds are lerped by it.
    // At depth 1/6, 6 to 12 gives 7 and 8 to 16 gives 9.33, which rounds to 9. At 0.5, 2 to 3
    // gives 2.5 and 3 to 4 gives 3.5, which round to the even 2 and 4.
    const Case cases[] = {
        {"equal ends give the range whatever the curve", {Range(7, 14), Range(7, 14), AnimationCurve::Constant(0, 1, 0.3f)}, 0.8f, {7, 14}},
        {"a lerped 2.5 rounds to 2 and 3.5 to 4", {Range(2, 3), Range(3, 4), AnimationCurve::Linear(0, 0, 1, 1)}, 0.5f, {2, 4}},
        {"the curve is clamped to 0..1", {Range(0, 0), Range(10, 20), AnimationCurve::Linear(0, 0, 1, 3)}, 1.0f, {10, 20}},
        {"below 0 it holds the start", {Range(1, 2), Range(10, 20), AnimationCurve::Linear(0, -1, 1, 1)}, 0.0f, {1, 2}},
        {"the first of six levels", {Range(6, 8), Range(12, 16), AnimationCurve::Linear(0, 0, 1, 1)}, 1.0f / 6.0f, {7, 9}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.curve.GetValueAtDepth(c.depth), c.expected) << c.what;

    DungeonGlobalConfiguration::FloatCurve density{Range(0.5f, 1.5f), AnimationCurve::Linear(0, 0, 1, 2)};
    // The curve rises to 2 at depth 1. At 0.25 it gives 0.5, halfway from 0.5 to 1.5; at 1 it is
    // clamped to 1 and gives the upper end.
    EXPECT_FLOAT_EQ(density.GetValueAtDepth(0.25f), 1.0f);
    EXPECT_FLOAT_EQ(density.GetValueAtDepth(1.0f), 1.5f);
    // Rounding away from zero would give -3.
    EXPECT_EQ(RoundToEven(-2.5f), -2);
}

TEST_F(DungeonRunTest, EditorLabelsNameTheLevelAndWhatItsAdditionBrings) {
    DungeonLevelConfigurationKeyValue keyValue;
    keyValue.Level = 4;
    // The label is filled in by this call and is not kept up to date when Level is set.
    keyValue.OnBeforeSerialize();
    EXPECT_EQ(keyValue._levelName, "Level 4");

    struct Case {
        void (*fill)(DungeonAdditiveTile&);
        const char* label;
    };
    // Parts with nothing in them are left out of the label, and the rest come in a fixed order:
    // tiles, branch caps, enemies, lighting, fog.
    const Case cases[] = {
        {[](DungeonAdditiveTile&) {}, "Level 2"},
        {[](DungeonAdditiveTile& t) { t.TileSets.resize(2); }, "Level 2 - (Tiles: 2)"},
        {[](DungeonAdditiveTile& t) {
             t.TileSets.resize(1);
             t.BranchCapTileSets.resize(3);
             t.EntityOverrideChances.resize(1);
             // The true is the override flag. The label goes by the flag, so a default setting is
             // mentioned as long as its override is on.
             t.LightingSetting = {LightingSetting(), true};
             t.FogSetting = {DungeonFogSetting(), true};
         },
         "Level 2 - (Tiles: 1) - (BranchCaps: 3) - (Enemies: 1) - (Lighting) - (Fog)"},
        {[](DungeonAdditiveTile& t) { t.FogSetting = {DungeonFogSetting(), true}; }, "Level 2 - (Fog)"},
    };
    for (const Case& c : cases) {
        DungeonAdditiveTile tile;
        tile.Level = 2;
        c.fill(tile);
        tile.OnBeforeSerialize();
        EXPECT_EQ(tile._levelName, c.label);
    }
}

namespace {

// Adds a loader for configuration text whose references are looked up by name among the registered
// assets, so a test can write "Crypt" and get the fixture's archetype.
class DungeonConfigurationReading : public DungeonRunTest {
protected:
    void SetUp() override {
        // Runs first because it makes the assets that are registered below.
        DungeonRunTest::SetUp();
        // Several tests here load text that is meant to be refused, and the errors would clutter
        // the output.
        Engine::Log::SetEchoToStderr(false);
        table = new Spawners::SpawnableDungeonEntity("Crypt Urns");
        // Each asset is registered under its own name, which is how the texts refer to it.
        for (Object* asset : std::vector<Object*>{crypt, vault, starts, goals, halls, extra, table})
            AssetRegistry::Register(asset->name(), *asset);
        AddDungeonConfigurationAssetTypes(loader, [](std::string_view key) { return AssetRegistry::Find(key); });
    }
    void TearDown() override {
        // Loaded assets belong to the test, so whatever Load collected is destroyed here.
        for (Object* asset : loaded) Object::DestroyImmediate(asset);
        Object::DestroyImmediate(table);
        AssetRegistry::Clear();
        DungeonRunTest::TearDown();
    }
    std::vector<Object*> Load(const std::string& text) {
        // The text is passed in directly; "dungeon.json" serves as its source name and no such
        // file is needed.
        auto assets = loader.LoadText(text, "dungeon.json");
        loaded.insert(loaded.end(), assets.begin(), assets.end());
        return assets;
    }

    Verrin::Common::DataAssetLoader loader;
    std::vector<Object*> loaded;
    Spawners::SpawnableDungeonEntity* table = nullptr;
};

// Gives the section's length but not its allowed stretch, so one test can check a value that was
// read and a default side by side.
const char* const Section = R"({"type": "DungeonFlowArchetypeSettings", "name": "Vault Section", "_archetype": "Vault",
    "_lengthOfInjectedArchetype": {"min": 0.2, "max": 0.3}, "_transitionTiles": ["Halls"]})";

} // namespace

TEST_F(DungeonConfigurationReading, ALevelsConfigurationReadsItsFlowCreatorOverridesAdditionsAndCurves) {
    // The section stands before the configuration in the array because the configuration refers to
    // it by name.
    Load(std::string("[") + Section + R"(, {"type": "DungeonLevelsConfiguration", "name": "Levels",
        "_dungeonFlowCreator": {"_baseArchetype": "Crypt", "_startTile": "Starts", "_endTile": "Goals",
                                "_injectedArchetype": [{"_weight": 0.5, "_item": "Vault Section"}]},
        "_levelConfigurationOverrides": [{"Level": 2, "Configuration": {
            "Seed": {"_shouldOverride": true, "_value": 77}, "Length": {"_shouldOverride": true, "_value": {"min": 6.5, "max": 9}},
            "FogSetting": {"_shouldOverride": true, "_value": {"_FogColor": {"r": 0.1, "g": 0.2, "b": 0.3}, "_FogDensity": {"min": 2, "max": 30}}},
            "ArchetypeSettings": {"_shouldOverride": true, "_value": null},
            "EntityOverrideChances": [{"SpawnableEntity": "Crypt Urns", "OverrideChance": {"OverallChanceMultiplier": {"_shouldOverride": true, "_value": 3}}}],
            "TileInjectionRules": [{"tileSet": "Extra Halls", "normalizedPathDepth": {"min": 0.5, "max": 1}, "isRequired": true}]}}],
        "_additiveTiles": [{"Level": 3, "TileSets": ["Extra Halls"], "LightingSetting": {"_shouldOverride": true,
            "_value": {"_BakedLightColor": {"r": 1, "g": 0.5, "b": 0.25}, "_ReflectionIntensity": 0.75}}}],
        "_globalConfiguration": {"Length": {"StartRange": {"min": 6, "max": 8}, "EndRange": {"min": 10, "max": 14}},
            "EnemyDensityMultiplier": {"Range": {"min": 0.5, "max": 2}}}}])");
    const auto* section = AssetRegistry::Find<DungeonFlowArchetypeSettings>("Vault Section");
    const auto* levels = AssetRegistry::Find<DungeonLevelsConfiguration>("Levels");
    ASSERT_NE(section, nullptr);
    ASSERT_NE(levels, nullptr);
    // Name() is taken from the archetype the section brings, so it is "Vault" and not the asset's
    // own "Vault Section".
    EXPECT_EQ(section->Name(), "Vault");
    EXPECT_EQ(section->_lengthOfInjectedArchetype, Range(0.2f, 0.3f));
    EXPECT_EQ(section->_allowedRangeForInjectedArchetype, Range(0.05f, 0.95f)) << "the default";

    const DungeonFlowCreator& creator = levels->DungeonFlowGenerator();
    EXPECT_EQ(creator._baseArchetype.Get(), crypt);
    ASSERT_EQ(creator._injectedArchetype.size(), 1u);
    EXPECT_EQ(creator._injectedArchetype[0]._item.Get(), section);
    EXPECT_FLOAT_EQ(creator._injectedArchetype[0]._weight, 0.5f);
    // A copy is used because the configuration is const and OnBeforeSerialize writes the label
    // into the item.
    auto item = creator._injectedArchetype[0];
    item.OnBeforeSerialize();
    EXPECT_EQ(item._name, "Vault") << "a weighted entry is labelled by its archetype";

    ASSERT_EQ(levels->LevelConfigurationKeyValues().size(), 1u);
    const DungeonLevelConfiguration& level = levels->LevelConfigurationKeyValues()[0].Configuration;
    EXPECT_TRUE(level.Seed.ShouldOverride());
    EXPECT_EQ(level.Seed.Value(), 77);
    // A field left out of the text is read as an override that is off, with a usable default value
    // behind it.
    EXPECT_FALSE(level.EnemySeed.ShouldOverride());
    // Kept as the fraction written; rounding to whole tiles is no part of reading.
    EXPECT_EQ(level.Length.Value(), Range(6.5f, 9));
    EXPECT_EQ(level.FogSetting.Value()._FogDensity, Range(2, 30));
    // The text gives r, g and b only, so alpha falls back to 1.
    EXPECT_FLOAT_EQ(level.FogSetting.Value()._FogColor.a, 1.0f);
    // The flag is on and the value null, and the two must be kept apart: together they mean a
    // level that is to have no section, whatever the weighted table says.
    EXPECT_TRUE(level.ArchetypeSettings.ShouldOverride());
    EXPECT_TRUE(level.ArchetypeSettings.Value().IsNull());
    EXPECT_FLOAT_EQ(level.EnemyDensityMultiplier.Value(), 1.0f) << "the default";
    EXPECT_FLOAT_EQ(level.EnemyPathDistribution.Value().Evaluate(0.5f), 1.0f) << "the default curve is 1 throughout";
    ASSERT_EQ(level.EntityOverrideChances.size(), 1u);
    EXPECT_EQ(level.EntityOverrideChances[0].SpawnableEntity.Get(), table);
    EXPECT_FLOAT_EQ(level.EntityOverrideChances[0].OverrideChance.OverallChanceMultiplier.Value(), 3.0f);
    EXPECT_FALSE(level.EntityOverrideChances[0].OverrideChance.PathChanceMultiplier.ShouldOverride());
    ASSERT_EQ(level.TileInjectionRules.size(), 1u);
    EXPECT_TRUE(level.TileInjectionRules[0].isRequired);
    EXPECT_EQ(level.TileInjectionRules[0].normalizedPathDepth, (FloatRange{0.5f, 1.0f}));

    ASSERT_EQ(levels->AdditiveTileSettings().size(), 1u) << "the former field name is still read";
    const DungeonAdditiveTile& addition = levels->AdditiveTileSettings()[0];
    EXPECT_EQ(addition.TileSets, (std::vector<Handle<TileSet>>{Handle<TileSet>(extra)}));
    EXPECT_TRUE(addition.LightingSetting.ShouldOverride());
    EXPECT_FLOAT_EQ(addition.LightingSetting.Value()._ReflectionIntensity, 0.75f);
    EXPECT_FALSE(addition.FogSetting.ShouldOverride());
    // No curve is given in the text, so the default one is used. At 0.5 it gives the midpoint: 6
    // to 10 gives 8 and 8 to 14 gives 11.
    EXPECT_EQ(levels->GlobalConfiguration().Length.GetValueAtDepth(0.5f), (IntRange{8, 11}));
    EXPECT_FLOAT_EQ(levels->GlobalConfiguration().EnemyDensityMultiplier.GetValueAtDepth(1.0f), 2.0f);
}

TEST_F(DungeonConfigurationReading, BadConfigurationIsRefusedWithTheFieldNamed) {
    // Both this prefix and the next stop in the middle of an object. Each case adds the rest and
    // the closing braces, so the texts differ only in the part under test.
    const std::string levels = R"({"type": "DungeonLevelsConfiguration", "name": "Bad", "_dungeonFlowCreator": )";
    const std::string settings = R"({"type": "DungeonFlowArchetypeSettings", "name": "Bad", "_archetype": "Vault", "_transitionTiles": ["Halls"], )";
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // A range written backwards gets the same message as one beyond 1. In the case that does not
    // fit, the stretch from 0.2 to 0.6 is 0.4 long: the shortest section of 0.3 would fit, but the
    // longest of 0.5 would not.
    const Case cases[] = {
        {"a reference to nothing", levels + R"({"_baseArchetype": "Nowhere", "_startTile": "Starts", "_endTile": "Goals"}})", "'Nowhere' names no archetype"},
        {"a reference of the wrong type", levels + R"({"_baseArchetype": "Starts", "_startTile": "Starts", "_endTile": "Goals"}})", "'Starts' names no archetype"},
        {"no base archetype", levels + R"({"_startTile": "Starts", "_endTile": "Goals"}})", "needs _baseArchetype"},
        {"no end tile set", levels + R"({"_baseArchetype": "Crypt", "_startTile": "Starts"}})", "needs _endTile"},
        {"no flow creator", R"({"type": "DungeonLevelsConfiguration", "name": "Bad"})", "_dungeonFlowCreator"},
        {"a length beyond 1", settings + R"("_lengthOfInjectedArchetype": {"min": 0.5, "max": 1.2}})", "within 0..1"},
        {"an allowed range backwards", settings + R"("_allowedRangeForInjectedArchetype": {"min": 0.9, "max": 0.1}})", "within 0..1"},
        {"a section longer than its stretch", settings +
             R"("_lengthOfInjectedArchetype": {"min": 0.3, "max": 0.5}, "_allowedRangeForInjectedArchetype": {"min": 0.2, "max": 0.6}})",
         "does not fit"},
        {"a section without transitions", R"({"type": "DungeonFlowArchetypeSettings", "name": "Bad", "_archetype": "Vault"})",
         "_transitionTiles"},
        {"a chance override naming a tile set", levels + R"({"_baseArchetype": "Crypt", "_startTile": "Starts", "_endTile": "Goals"},
             "_levelConfigurationOverrides": [{"Level": 1, "Configuration": {"EntityOverrideChances": [{"SpawnableEntity": "Halls"}]}}]})",
         "'Halls' names no spawn table"},
    };
    for (const Case& c : cases) {
        // A new capture for each case starts the count at zero, so one error means one for this
        // text.
        Engine::LogCapture log;
        // A refused asset leaves nothing behind: it is not in the returned list, and its name is
        // not found in the registry either.
        EXPECT_TRUE(Load(c.text).empty()) << c.what;
        EXPECT_EQ(AssetRegistry::Find("Bad"), nullptr) << c.what;
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u) << c.what;
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, c.message)) << c.what;
    }
}

} // namespace DungeonRunTests
