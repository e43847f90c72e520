// The tile commands on a small generated dungeon built in code, run through the developer console in a
// development run; the player's rig is the test rig and the locomotion a recorder of the moves asked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/console/DeveloperConsole.h"
#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/dungeon/Doorway.h"
#include "engine/dungeon/Dungeon.h"
#include "engine/dungeon/DungeonArchetype.h"
#include "engine/dungeon/DungeonFlow.h"
#include "engine/dungeon/DungeonFlowBuilder.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/dungeon/Tile.h"
#include "engine/dungeon/TileSet.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/CommandLine.h"
#include "engine/runtime/InjectingTemplateInstantiator.h"
#include "engine/runtime/ObjectTemplateInstantiator.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "game/dungeon/debug/CairnworkDebugTileSpawner.h"
#include "packages/locomotion/ILocomotionManager.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace CairnworkDebugTileSpawnerTests {

using Engine::DeveloperConsole;
using Engine::Vector3;
using WildWeave::Code::CairnworkDebugTileSpawner;

namespace {

// The moves the tool asks of the locomotion.
class RecordingLocomotion final : public Verrin::Locomotion::ILocomotionManager {
public:
    void SubscribeSetPositionEvent(const Verrin::Locomotion::SetPositionEventHandler&) override {}
    void UnsubscribeSetPositionEvent(const Verrin::Locomotion::SetPositionEventHandler&) override {}
    float GlobalSpeedMultiplier() const override { return 1.0f; }
    void SetGlobalSpeedMultiplier(float) override {}
    Verrin::Locomotion::LocomotionName CurrentLocomotionName() const override { return {}; }
    Verrin::Locomotion::ILocomotion* CurrentLocomotion() const override { return nullptr; }
    void SetPosition(Vector3 position, Engine::Quaternion rotation) override { moves.push_back({position, rotation}); }
    void ResetPositionToZero() override { SetPosition(Vector3::zero(), Engine::Quaternion::identity()); }

    struct Move {
        Vector3 position;
        Engine::Quaternion rotation;
    };
    // Oldest first and not cleared between commands, so its size counts the moves of a whole test.
    std::vector<Move> moves;
};

// A box tile of the given size standing on y = 0, with doorways (position, yaw) of one socket size.
Engine::ObjectTemplate* MakeTile(const std::string& name, Vector3 size, const std::vector<std::pair<Vector3, float>>& doors,
                                 Vector3 boundsCenter = Vector3::zero()) {
    // A zero boundsCenter means the default, half the height up: size.y 4 gives a centre at y 2
    // and a box from 0 to 4. Doors are children of the tile's root, so their positions and yaws
    // are local to the tile.
    Engine::ObjectTemplate* tile = Engine::ObjectTemplate::Create(name);
    auto* component = tile->root().AddComponent<Engine::Tile>();
    component->SetBoundsCenter(boundsCenter == Vector3::zero() ? Vector3(0, size.y * 0.5f, 0) : boundsCenter);
    component->SetBoundsSize(size);
    int i = 0;
    for (const auto& [position, yaw] : doors) {
        Engine::SceneObject* door = Engine::SceneObject::Create(name + " door " + std::to_string(i++), &tile->root().transform());
        // The yaw must turn the door to face out of the box: 0 faces +z, for a door at z = 3, and
        // 180 faces -z, for one at z = -3. The entrance check steps backwards from this direction
        // to get inside.
        door->transform().SetLocalPositionAndRotation(position, Engine::Quaternion::Euler(0, yaw, 0));
        door->AddComponent<Engine::Doorway>()->SetSocketSize({2, 3});
    }
    return tile;
}

Engine::TileSet* Set(const std::string& name, const std::vector<Engine::ObjectTemplate*>& tiles) {
    auto* set = new Engine::TileSet(name);
    for (Engine::ObjectTemplate* tile : tiles) set->AddTile(tile);
    return set;
}

// Builds a flow, a rig and an injected spawner for each test, but no dungeon: a test that needs
// one calls Generate itself. Tests act through Run, then look at the printed lines, the placed
// tile, the generator's current dungeon and the recorded moves.
class DebugTileTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Must come before the registration below, which succeeds only in a development run; the
        // last test leaves the flag out and gets false.
        Engine::CommandLine::SetCommandLineArgs({"wild-weave", "-development"});
        DeveloperConsole::Reset();
        DeveloperConsole::SetEnabled(true);
        ASSERT_TRUE(CairnworkDebugTileSpawner::RegisterConsoleCommands());
        DeveloperConsole::lineWritten().Add(Printer());

        // Start room (door north) - halls along z - end room (door south); a second "Long Hall" in the
        // end set, which the flow lists before the halls' set.
        startRoom = MakeTile("Start Room", {10, 4, 10}, {{{0, 0, 5}, 0}});
        hall = MakeTile("Hall", {4, 4, 6}, {{{0, 0, 3}, 0}, {{0, 0, -3}, 180}});
        longHall = MakeTile("Long Hall", {4, 4, 12}, {{{0, 0, 6}, 0}, {{0, 0, -6}, 180}});
        endRoom = MakeTile("End Room", {10, 4, 10}, {{{0, 0, -5}, 180}});
        // Same name, size and doors as longHall but a separate template, so only comparing
        // pointers shows which of the two the spawner kept.
        otherLongHall = MakeTile("Long Hall", {4, 4, 12}, {{{0, 0, 6}, 0}, {{0, 0, -6}, 180}});
        auto* halls = new Engine::DungeonArchetype("Halls");
        halls->tileSets().emplace_back(Set("Hall Set", {hall, longHall}));
        flow = new Engine::DungeonFlow("Test Flow");
        flow->SetLength({4, 4});
        Engine::DungeonFlowBuilder(*flow)
            .AddNode(Engine::Handle<Engine::TileSet>(Set("Start Set", {startRoom})), "Start")
            .AddLine(Engine::Handle<Engine::DungeonArchetype>(halls), 1.0f)
            .AddNode(Engine::Handle<Engine::TileSet>(Set("End Set", {endRoom, otherLongHall})), "Goal")
            .Complete();

        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        rig.Load(*user);
        container->Bind<Verrin::Scene::User::IUserInfo>().FromInstance(user);
        container->Bind<Verrin::Locomotion::ILocomotionManager>().FromInstance(locomotion);
        container->Bind<Engine::ObjectTemplateInstantiator>().To<Engine::InjectingTemplateInstantiator>().AsSingle();

        Engine::SceneObject* holder = Engine::SceneObject::Create("Dungeon");
        // Held inactive while it is put together, so that the components wake only at
        // SetActive(true), with the settings made and the spawner injected.
        holder->SetActive(false);
        runtime = holder->AddComponent<Engine::RuntimeDungeon>();
        runtime->SetGenerateOnStart(false);
        // A fixed seed makes each generation lay out the same tiles, which lets tests compare
        // names and boxes across a stop_debug_tile.
        runtime->generator().SetShouldRandomizeSeed(false);
        runtime->generator().SetSeed(5);
        spawner = holder->AddComponent<CairnworkDebugTileSpawner>();
        container->Inject(*spawner);
        holder->SetActive(true);
        // As the run managers do: the flow after the objects woke.
        runtime->generator().SetDungeonFlow(flow);
    }
    void TearDown() override {
        // The console and the command line are class-wide, so they are reset here to keep this
        // test's commands and arguments out of the next one.
        DeveloperConsole::Reset();
        Engine::CommandLine::Reset();
        EngineFixture::TearDown();
    }

    Engine::Delegate<void(const std::string&)> Printer() {
        return Engine::Delegate<void(const std::string&)>::FromLambda(this, [this](const std::string& line) { printed.push_back(line); });
    }
    // Returns the lines this command alone printed, by value, so a later Run doesn't change them.
    // A command that reports a missing tile still counts as Ran. The check is an EXPECT because
    // gtest's ASSERT macros need a function returning void.
    std::vector<std::string> Run(const std::string& line) {
        printed.clear();
        EXPECT_EQ(DeveloperConsole::Execute(line), Engine::ConsoleResult::Ran) << line << ": " << ::testing::PrintToString(printed);
        return printed;
    }
    // Puts the player's head (1.6 m above the rig's root) over a point.
    void HeadAt(Vector3 point) { rig.root->transform().SetPosition(Vector3(point.x, 0, point.z)); }

    std::vector<std::string> GeneratedNames() const {
        std::vector<std::string> names;
        if (const Engine::Dungeon* dungeon = runtime->generator().currentDungeon())
            for (const auto& tile : dungeon->allTiles()) names.push_back(tile->sceneObject().name());
        return names;
    }
    // Needs a generated dungeon. Of several tiles with the same name it returns the first, and the
    // reference is good only until the dungeon is cleared; an unknown name throws, which gtest
    // reports as a failure of the test.
    const Engine::Tile& Generated(const std::string& name) const {
        for (const auto& tile : runtime->generator().currentDungeon()->allTiles())
            if (tile->sceneObject().name() == name) return *tile.Get();
        throw std::logic_error("no generated " + name);
    }

    Engine::ObjectTemplate *startRoom = nullptr, *hall = nullptr, *longHall = nullptr, *endRoom = nullptr, *otherLongHall = nullptr;
    Engine::DungeonFlow* flow = nullptr;
    Engine::RuntimeDungeon* runtime = nullptr;
    CairnworkDebugTileSpawner* spawner = nullptr;
    std::shared_ptr<Engine::DI::DiContainer> container = Engine::DI::DiContainer::Create();
    std::shared_ptr<Verrin::Scene::User::UserInfo> user = std::make_shared<Verrin::Scene::User::UserInfo>();
    std::shared_ptr<RecordingLocomotion> locomotion = std::make_shared<RecordingLocomotion>();
    Verrin::Scene::User::Testing::UserRig rig;
    std::vector<std::string> printed;
};

} // namespace

// The flow lists five templates, Start Room, End Room, Long Hall, Hall and Long Hall again, yet
// four lines are expected: the last one finds its name at index 2 and overwrites that entry
// instead of adding a fifth. As the flow was set after the spawner woke, the list also shows that
// the command reads it anew.
TEST_F(DebugTileTest, ListTilesPrintsEachTemplateOfTheFlowOnceInTheOrderItsSetsListThem) {
    // The nodes' sets first (start, then goal with its "Long Hall"), then the line's: its "Long Hall"
    // takes the place of the goal set's.
    EXPECT_EQ(Run("list-tiles"), (std::vector<std::string>{"Start Room", "End Room", "Long Hall", "Hall"}));
    ASSERT_EQ(spawner->tilePrefabs().size(), 4u);
    EXPECT_EQ(spawner->tilePrefabs()[2].second.Get(), longHall) << "the later template of a name replaces the earlier";
    EXPECT_EQ(CairnworkDebugTileSpawner::Instance(), spawner);
}

TEST_F(DebugTileTest, WithoutAWordItIsolatesTheTileAroundThePlayerAndASecondTimeRebuildsIt) {
    ASSERT_TRUE(runtime->Generate());
    const Engine::Tile& second = Generated(GeneratedNames()[1]);
    // Copied now, because the command destroys the tile it came from. A name without "(Clone)"
    // would pass whole, since find then gives npos.
    const std::string expected = second.sceneObject().name().substr(0, second.sceneObject().name().find("(Clone)"));
    HeadAt(second.worldBounds().center());
    const Engine::Handle<Engine::Dungeon> dungeon(runtime->generator().currentDungeon());

    EXPECT_TRUE(Run("debug_tile").empty());
    EXPECT_EQ(dungeon.Get(), nullptr) << "the generated dungeon is cleared";
    EXPECT_EQ(runtime->generator().currentDungeon(), nullptr);
    Engine::SceneObject* placed = CairnworkDebugTileSpawner::CurrentlyDebuggingTile();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->name(), expected);
    EXPECT_EQ(placed->transform().parent(), nullptr);
    EXPECT_EQ(placed->transform().position(), Vector3::zero());
    EXPECT_EQ(placed->transform().rotation(), Engine::Quaternion::identity());
    // Half a unit inside its first doorway, on the floor, facing ahead.
    const Engine::Doorway* door = placed->GetComponentInChildren<Engine::Doorway>();
    ASSERT_EQ(locomotion->moves.size(), 1u);
    // The door's forward points out of the tile, so subtracting half of it steps inside: a first
    // door at z = 3 facing +z gives z = 2.5, and one at z = -5 facing -z gives z = -4.5.
    const Vector3 inside = door->position() - door->forward() * 0.5f;
    EXPECT_EQ(locomotion->moves[0].position, Vector3(inside.x, 0, inside.z));
    EXPECT_EQ(locomotion->moves[0].rotation, Engine::Quaternion::identity());

    const Engine::Handle<Engine::SceneObject> first(placed);
    // No dungeon is left to measure now, so the name can come only from the placed tile.
    EXPECT_TRUE(Run("debug_tile").empty());
    EXPECT_EQ(first.Get(), nullptr) << "the old copy is gone";
    ASSERT_NE(CairnworkDebugTileSpawner::CurrentlyDebuggingTile(), nullptr);
    EXPECT_EQ(CairnworkDebugTileSpawner::CurrentlyDebuggingTile()->name(), expected) << "the same tile, built again";
    EXPECT_EQ(locomotion->moves.size(), 2u);
}

TEST_F(DebugTileTest, ThePlayerIsInTheTileWhoseBoxIsNearestTheHead) {
    ASSERT_TRUE(runtime->Generate());
    const std::vector<std::string> names = GeneratedNames();
    // Taken by value while the dungeon stands. It stays right for the later cases, since the fixed
    // seed puts the goal in the same place again.
    const Engine::Bounds goal = Generated(names.back()).worldBounds();
    struct Case {
        const char* where;
        Vector3 head;
        std::string tile;
    };
    // The two outside cases show that the nearest box wins even when the head is in none. With the
    // start room around the origin, its box reaches from z = -5 to 5, so a head at z = -40 is 35
    // away from it.
    const Case cases[] = {
        {"inside the start room", {0, 0, 0}, "Start Room"},
        {"far behind the start room", {0, 0, -40}, "Start Room"},
        {"beyond the goal", goal.center() + Vector3(0, 0, 40), names.back().substr(0, names.back().find("(Clone)"))},
    };
    // The placed tile has to be stopped between cases: while one stands, debug_tile without words
    // rebuilds it and pays no heed to the head.
    for (const Case& c : cases) {
        // Each time on a freshly generated dungeon.
        if (CairnworkDebugTileSpawner::CurrentlyDebuggingTile() != nullptr) Run("stop_debug_tile");
        HeadAt(c.head);
        Run("debug_tile");
        ASSERT_NE(CairnworkDebugTileSpawner::CurrentlyDebuggingTile(), nullptr) << c.where;
        EXPECT_EQ(CairnworkDebugTileSpawner::CurrentlyDebuggingTile()->name(), c.tile) << c.where;
    }
}

// No dungeon is generated here: a tile asked for by name is looked up in the flow's templates, not
// among generated tiles. Two words, words with extra spaces between them and one quoted word all
// have to arrive as the name "Long Hall"; each turn replaces the tile placed by the one before.
TEST_F(DebugTileTest, TheWordsNameTheTileJoinedByOneSpace) {
    const char* lines[] = {"debug_tile Long Hall", "debug_tile Long    Hall", "debug_tile \"Long Hall\""};
    for (const char* line : lines) {
        EXPECT_TRUE(Run(line).empty()) << line;
        ASSERT_NE(CairnworkDebugTileSpawner::CurrentlyDebuggingTile(), nullptr) << line;
        EXPECT_EQ(CairnworkDebugTileSpawner::CurrentlyDebuggingTile()->name(), "Long Hall") << line;
        EXPECT_NE(CairnworkDebugTileSpawner::CurrentlyDebuggingTile()->GetComponent<Engine::Tile>(), nullptr);
    }
}

TEST_F(DebugTileTest, WhatCannotBeFoundIsSaidAndTheDungeonIsLeftAsItWas) {
    struct Case {
        const char* line;
        bool generated;
        std::string message;
    };
    // "long hall" fails though "Long Hall" exists, so upper and lower case matter in names; the
    // last case has no dungeon and therefore no tile to measure.
    const Case cases[] = {
        {"debug_tile Vault", true,
         "Could not find a tile with the name: Vault. Use the command \"list-tiles\" to print the names of all available tiles."},
        {"debug_tile long hall", true,
         "Could not find a tile with the name: long hall. Use the command \"list-tiles\" to print the names of all available tiles."},
        {"debug_tile", false, "Couldn't find any tile the player is close to."},
    };
    for (const Case& c : cases) {
        runtime->generator().Clear();
        if (c.generated) {
            ASSERT_TRUE(runtime->Generate());
        }
        const Engine::Handle<Engine::Dungeon> before(runtime->generator().currentDungeon());
        EXPECT_EQ(Run(c.line), std::vector<std::string>{c.message}) << c.line;
        EXPECT_EQ(runtime->generator().currentDungeon(), before.Get()) << c.line;
        if (c.generated) {
            EXPECT_NE(before.Get(), nullptr);
        }
        EXPECT_EQ(CairnworkDebugTileSpawner::CurrentlyDebuggingTile(), nullptr) << c.line;
        EXPECT_TRUE(locomotion->moves.empty()) << c.line;
    }
}

TEST_F(DebugTileTest, StopWithoutATileDoesNothingAndWithOneBringsTheGenerationBack) {
    ASSERT_TRUE(runtime->Generate());
    const std::vector<std::string> generated = GeneratedNames();
    // Equal names would prove little, as the fixed seed gives the same names again; the handle
    // tells an untouched dungeon from a rebuilt one.
    const Engine::Handle<Engine::Dungeon> dungeon(runtime->generator().currentDungeon());
    EXPECT_TRUE(Run("stop_debug_tile").empty());
    EXPECT_EQ(runtime->generator().currentDungeon(), dungeon.Get()) << "the same dungeon, not generated again";

    Run("debug_tile Hall");
    const Engine::Handle<Engine::SceneObject> placed(CairnworkDebugTileSpawner::CurrentlyDebuggingTile());
    ASSERT_NE(placed.Get(), nullptr);
    EXPECT_TRUE(Run("stop_debug_tile").empty());
    EXPECT_EQ(placed.Get(), nullptr);
    EXPECT_EQ(CairnworkDebugTileSpawner::CurrentlyDebuggingTile(), nullptr);
    EXPECT_EQ(GeneratedNames(), generated) << "the normal generation, from its seed";
    EXPECT_TRUE(Run("stop_debug_tile").empty());
    EXPECT_EQ(GeneratedNames(), generated);
}

TEST_F(DebugTileTest, ATileWithoutDoorwaysPutsThePlayerOverTheMiddleOfItsBox) {
    // The box's centre lies off the tile's origin, at (1, 2, -2), so a move to the origin would
    // fail; the expected (1, 0, -2) keeps its x and z and puts the height at 0.
    Engine::ObjectTemplate* vault = MakeTile("Vault", {6, 4, 8}, {}, {1, 2, -2});
    auto* vaultFlow = new Engine::DungeonFlow("Vault Flow");
    Engine::DungeonFlowBuilder(*vaultFlow)
        .AddNode(Engine::Handle<Engine::TileSet>(Set("Vault Set", {vault})), "Start")
        .AddLine(flow->lines()[0].archetype, 1.0f)
        .AddNode(Engine::Handle<Engine::TileSet>(Set("Vault End", {endRoom})), "Goal")
        .Complete();
    // The spawner's own list was last read before this flow was set, so finding Vault depends on
    // the command reading the flow again.
    runtime->generator().SetDungeonFlow(vaultFlow);
    EXPECT_TRUE(Run("debug_tile Vault").empty());
    ASSERT_EQ(locomotion->moves.size(), 1u);
    EXPECT_EQ(locomotion->moves[0].position, Vector3(1, 0, -2));
}

TEST_F(DebugTileTest, OutsideADungeonTheCommandsSaySoAndWithoutDevelopmentModeTheyDoNotExist) {
    // Destroys the object at once, so the spawner is gone before the next line and the pointer
    // must not be used afterwards. The commands belong to the console and stay registered, now
    // with no instance to act on.
    Engine::Object::DestroyImmediate(&spawner->sceneObject());
    EXPECT_EQ(CairnworkDebugTileSpawner::Instance(), nullptr);
    for (const char* line : {"list-tiles", "debug_tile Hall", "stop_debug_tile"})
        EXPECT_EQ(Run(line), std::vector<std::string>{CairnworkDebugTileSpawner::NoDungeonMessage}) << line;

    // Drops the commands SetUp registered, which HasCommand would otherwise still find.
    DeveloperConsole::Reset();
    Engine::CommandLine::SetCommandLineArgs({"wild-weave"});
    EXPECT_FALSE(CairnworkDebugTileSpawner::RegisterConsoleCommands());
    DeveloperConsole::SetEnabled(true);
    for (const char* name : {"list-tiles", "debug_tile", "stop_debug_tile"}) EXPECT_FALSE(DeveloperConsole::HasCommand(name)) << name;
}

} // namespace CairnworkDebugTileSpawnerTests
