// The dungeon's dressing and the developer's tile commands in the game as the runner composes it: the
// tiles' debris spawners and variant groups follow the run's seed, and in a development run the console
// lists the flow's tiles, replaces the dungeon by one tile with the player at its entrance and brings
// the generation back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "engine/console/DeveloperConsole.h"
#include "engine/core/CallbackList.h"
#include "engine/dungeon/Dungeon.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/dungeon/Tile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/dungeon/debug/CairnworkDebugTileSpawner.h"
#include "game/dungeon/dressing/DebrisSpawner.h"
#include "game/dungeon/dressing/RandomObjectEnabler.h"
#include "game/flow/events/SceneEvents.h"
#include "game/mural/types/MuralSO.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/scene/user/IUserHead.h"
#include "packages/scene/user/IUserInfo.h"

namespace DungeonDressingBootTests {

using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::LoadDungeonSceneEvent;
using Verrin::WildWeave::LoadRandomDungeonSceneEvent;
using Verrin::WildWeave::TeleportEffectType;
using WildWeave::ActiveDungeon;
using WildWeave::Code::CairnworkDebugTileSpawner;
using WildWeave::Code::Spawners::DebrisSpawner;
using WildWeave::Code::Spawners::RandomObjectEnabler;

namespace {

// std::to_string writes six decimals, 1.5 as "1.500000", so wherever these strings are compared,
// positions have to agree to six decimals.
std::string Text(Engine::Vector3 p) { return std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z); }

// The helpers are static and look the scene, head and dungeon up at each call, so nothing they
// return goes stale over a scene change.
class DungeonDressingBootTest : public GameTest::GameBoot {
protected:
    static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene()->name(); }
    // Invokes the event, then runs the game on, so that a caller can look at the new scene and its
    // dungeon as soon as this returns.
    static void Travel(const auto& sceneEvent) {
        EntityEvents::Invoke(sceneEvent);
        For(1.5f);
    }
    static Engine::Vector3 Head() { return Scene().Resolve<Verrin::Scene::User::IUserInfo>()->Head()->Transform().position(); }
    // One "<name> x y z" per tile in allTiles() order, or an empty list without a dungeon.
    // Comparing two lists therefore checks the tiles, their places and their order together.
    static std::vector<std::string> Tiles() {
        std::vector<std::string> tiles;
        if (const Engine::Dungeon* dungeon = ActiveDungeon::Dungeon())
            for (const Engine::Handle<Engine::Tile>& tile : dungeon->allTiles())
                tiles.push_back(tile->sceneObject().name() + " " + Text(tile->transform().position()));
        return tiles;
    }
};

// Every debris piece of a dungeon as it was placed ("<tile> <piece> x y z"), and every variant group's
// shown variants ("<tile> <group>: <shown...>"), in tile order.
struct Dressing {
    // Both lists name a tile by its index in allTiles(), not by its name, since several tiles may
    // share one. The debris is taken when the dungeon is published, the variants once the travel
    // is over.
    std::vector<std::string> debris;
    std::vector<std::string> variants;
};

// A spawner's pieces are the direct children of its transform, so any other child put under a
// spawner would be counted as debris too.
std::vector<std::string> DebrisOf(const Engine::Dungeon& dungeon) {
    std::vector<std::string> pieces;
    int index = 0;
    for (const Engine::Handle<Engine::Tile>& tile : dungeon.allTiles()) {
        std::vector<DebrisSpawner*> spawners;
        tile->sceneObject().GetComponentsInChildren(spawners, true);
        for (const DebrisSpawner* spawner : spawners)
            for (std::size_t i = 0; i < spawner->transform().childCount(); ++i) {
                const Engine::Transform& piece = spawner->transform().GetChild(i);
                pieces.push_back(std::to_string(index) + " " + piece.sceneObject().name() + " " + Text(piece.position()));
            }
        // Counts tiles without a spawner as well: if tiles 0 and 1 have none, the first piece in
        // tile 2 still reads "2 ...".
        ++index;
    }
    return pieces;
}

// Writes one line per group even when no variant is shown; such a line ends at the colon, which
// lets the caller's count notice it.
std::vector<std::string> VariantsOf(const Engine::Dungeon& dungeon) {
    std::vector<std::string> groups;
    int index = 0;
    for (const Engine::Handle<Engine::Tile>& tile : dungeon.allTiles()) {
        std::vector<RandomObjectEnabler*> enablers;
        tile->sceneObject().GetComponentsInChildren(enablers, true);
        for (const RandomObjectEnabler* enabler : enablers) {
            std::string line = std::to_string(index) + " " + enabler->sceneObject().name() + ":";
            const Engine::Transform& group = enabler->objects()->transform();
            // Asks for each variant's own switch, so a variant counts as shown even where a parent
            // above it is inactive.
            for (std::size_t i = 0; i < group.childCount(); ++i)
                if (group.GetChild(i).sceneObject().activeSelf()) line += " " + group.GetChild(i).sceneObject().name();
            groups.push_back(line);
        }
        ++index;
    }
    return groups;
}

} // namespace

// Plays seed 2024, lets its debris fall, then plays 2024 again and 2025. All comparisons use the
// snapshot from the moment of publication, because the falling pieces have moved by the time the
// travel returns.
TEST_F(DungeonDressingBootTest, TwoRunsOfOneSeedDressTheRoomsTheSameAndAnotherSeedOtherwise) {
    Boot(false);
    // Checked first, so that a missing asset is reported as such and not as an empty debris list
    // further down.
    ASSERT_NE(Verrin::Common::AssetRegistry::Find("DebrisObject"), nullptr) << "the shipped debris asset is loaded";
    // The debris as the generation leaves it, before the pieces fall.
    std::vector<std::string> placed;
    // A publication of null leaves the last snapshot as it is; only a real dungeon overwrites it.
    const auto published = Engine::Delegate<void(Engine::Dungeon*)>::FromLambda(&placed, [&placed](Engine::Dungeon* dungeon) {
        if (dungeon != nullptr) placed = DebrisOf(*dungeon);
    });
    ActiveDungeon::OnActiveDungeonChanged().Add(published);

    // Clearing first matters: a run that published no dungeon would otherwise hand back the debris
    // of the run before and pass the comparison.
    const auto run = [&](int32_t seed) {
        placed.clear();
        Travel(LoadRandomDungeonSceneEvent(seed, TeleportEffectType::None));
        // EXPECT and not ASSERT, since this lambda returns a value and a failing ASSERT returns
        // nothing. The test goes on after a failure, which is why the variants are read only when
        // a dungeon is loaded.
        EXPECT_EQ(ActiveScene(), "Divizida Dadizuvu - Random Level");
        EXPECT_TRUE(ActiveDungeon::IsLoaded()) << "seed " << seed;
        Dressing dressing;
        dressing.debris = placed;
        if (ActiveDungeon::IsLoaded()) dressing.variants = VariantsOf(*ActiveDungeon::Dungeon());
        return dressing;
    };
    const Dressing first = run(2024);
    ASSERT_FALSE(first.debris.empty()) << "the corridors and dead ends scatter debris";
    ASSERT_FALSE(first.variants.empty()) << "the rooms and dead ends show one of their variants";
    // One space follows the index, one precedes the variant, and the third lies within the names:
    // "4 Wall Group: Arch" has three. No variant would give two, a second one at least four.
    // Renaming a group or variant with more or fewer words changes the count.
    for (const std::string& group : first.variants)
        EXPECT_EQ(std::count(group.begin(), group.end(), ' '), 3) << "exactly one variant shown: " << group;

    // The pieces fall from a unit above where their rays met the walls and floors, and come to rest
    // on the floor.
    For(3.0f);
    // Counts the pieces so that the checks below can't pass merely because there was nothing left
    // to look at.
    std::size_t resting = 0;
    for (const Engine::Handle<Engine::Tile>& tile : ActiveDungeon::Dungeon()->allTiles()) {
        std::vector<DebrisSpawner*> spawners;
        tile->sceneObject().GetComponentsInChildren(spawners, true);
        for (const DebrisSpawner* spawner : spawners)
            for (std::size_t i = 0; i < spawner->transform().childCount(); ++i) {
                const Engine::Vector3 at = spawner->transform().GetChild(i).position();
                EXPECT_GE(at.y, 0.0f) << Text(at);
                EXPECT_LT(at.y, 0.3f) << Text(at);
                // Tested against the piece's own tile, so one that rolled through a doorway into
                // the next room fails.
                EXPECT_TRUE(tile->worldBounds().Contains(at)) << "inside its tile: " << Text(at);
                ++resting;
            }
    }
    // As many pieces as were placed: none vanished while falling.
    EXPECT_EQ(resting, first.debris.size());

    const Dressing again = run(2024);
    EXPECT_EQ(again.debris, first.debris) << "one seed, the same debris";
    EXPECT_EQ(again.variants, first.variants) << "one seed, the same variants";
    const Dressing other = run(2025);
    // Only the debris has to differ; nothing is asked of the variants under the other seed.
    EXPECT_NE(other.debris, first.debris) << "another seed, other debris";
    // The delegate refers to the local list, so it has to be removed before that list goes out of
    // scope.
    ActiveDungeon::OnActiveDungeonChanged().Remove(published);
}

// The steps build on each other: each command acts on the tile or dungeon the one before left
// behind, so their order can't be changed freely.
TEST_F(DungeonDressingBootTest, InADevelopmentRunTheConsoleIsolatesATileAndBringsTheGenerationBack) {
    Boot(false, WildWeave::GameDataAssets::DefaultFolder(), {"-development"});
    Engine::DeveloperConsole::SetEnabled(true);
    std::vector<std::string> printed;
    const auto printer = Engine::Delegate<void(const std::string&)>::FromLambda(
        &printed, [&printed](const std::string& line) { printed.push_back(line); });
    Engine::DeveloperConsole::lineWritten().Add(printer);
    // Returns a copy of just the lines this command wrote before Execute came back. An empty
    // result means it ran without printing anything.
    const auto run = [&printed](const std::string& line) {
        printed.clear();
        EXPECT_EQ(Engine::DeveloperConsole::Execute(line), Engine::ConsoleResult::Ran) << line;
        return printed;
    };
    EXPECT_EQ(run("list-tiles"), std::vector<std::string>{CairnworkDebugTileSpawner::NoDungeonMessage}) << "in the tower";

    Travel(LoadDungeonSceneEvent(Verrin::Common::AssetRegistry::Find<Verrin::WildWeave::MuralSO>("Mural"), 1, TeleportEffectType::None));
    ASSERT_EQ(ActiveScene(), "Divizida Dadizuvu");
    ASSERT_TRUE(ActiveDungeon::IsLoaded());
    // Kept as the measure for the end of the test, where stopping has to bring back these very
    // tiles at these places.
    const std::vector<std::string> generated = Tiles();
    std::vector<std::string> listed = run("list-tiles");
    // Sorted because the order of the listing is not under test. Each name is expected once,
    // however often the dungeon uses the tile.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"Corner", "Corridor", "Dead End", "End Room", "Junction", "Ramp", "Room", "Start Room"}));

    // Right after generation the player stands in the start room: that is the tile isolated.
    auto* runtime = Engine::SceneObject::Find("Dungeon")->GetComponent<Engine::RuntimeDungeon>();
    EXPECT_TRUE(run("debug_tile").empty());
    EXPECT_EQ(runtime->generator().currentDungeon(), nullptr) << "the generated dungeon is cleared";
    EXPECT_FALSE(ActiveDungeon::IsLoaded());
    Engine::SceneObject* tile = CairnworkDebugTileSpawner::CurrentlyDebuggingTile();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->name(), "Start Room");
    EXPECT_EQ(tile->transform().position(), Engine::Vector3::zero());

    // A named room replaces it; the player stands half a unit inside its first doorway (north, at z 6).
    const Engine::Handle<Engine::SceneObject> startRoom(tile);
    EXPECT_TRUE(run("debug_tile Room").empty());
    Frames(2);
    EXPECT_EQ(startRoom.Get(), nullptr);
    ASSERT_NE(CairnworkDebugTileSpawner::CurrentlyDebuggingTile(), nullptr);
    EXPECT_EQ(CairnworkDebugTileSpawner::CurrentlyDebuggingTile()->name(), "Room");
    EXPECT_NEAR(Head().x, 0.0f, 0.05f);
    // The tile stands at the origin, so the doorway at z 6 less half a unit gives 5.5. The head's
    // height is left out of the check.
    EXPECT_NEAR(Head().z, 5.5f, 0.05f);

    // Without a word it builds the same tile again; a name two words long is one name.
    const Engine::Handle<Engine::SceneObject> room(CairnworkDebugTileSpawner::CurrentlyDebuggingTile());
    EXPECT_TRUE(run("debug_tile").empty());
    // No frame runs in between: the old tile has to be gone when the command returns, although the
    // new one bears the same name.
    EXPECT_EQ(room.Get(), nullptr);
    EXPECT_EQ(CairnworkDebugTileSpawner::CurrentlyDebuggingTile()->name(), "Room");
    EXPECT_TRUE(run("debug_tile Dead End").empty());
    EXPECT_EQ(CairnworkDebugTileSpawner::CurrentlyDebuggingTile()->name(), "Dead End");
    // A name that matches no tile still counts as a command that ran, as the helper expects; the
    // failure shows only in the printed line.
    EXPECT_EQ(run("debug_tile Crypt"), std::vector<std::string>{"Could not find a tile with the name: Crypt. Use the command "
                                                               "\"list-tiles\" to print the names of all available tiles."});

    const Engine::Handle<Engine::SceneObject> deadEnd(CairnworkDebugTileSpawner::CurrentlyDebuggingTile());
    EXPECT_TRUE(run("stop_debug_tile").empty());
    Frames(2);
    EXPECT_EQ(deadEnd.Get(), nullptr);
    ASSERT_TRUE(ActiveDungeon::IsLoaded()) << "generated and published again";
    EXPECT_EQ(Tiles(), generated) << "the level's own dungeon";
    // Stopping with no tile isolated prints nothing and leaves the dungeon as it is.
    EXPECT_TRUE(run("stop_debug_tile").empty());
    EXPECT_EQ(Tiles(), generated);
    // The printer writes into a local list, so it must not stay registered with the console beyond
    // this test.
    Engine::DeveloperConsole::lineWritten().Remove(printer);
}

TEST_F(DungeonDressingBootTest, WithoutDevelopmentModeTheTileCommandsAreNotThere) {
    Boot(false);
    Travel(LoadDungeonSceneEvent(Verrin::Common::AssetRegistry::Find<Verrin::WildWeave::MuralSO>("Mural"), 1, TeleportEffectType::None));
    // With the tool present, the missing commands below can only come from the run's mode, not
    // from a scene without the tool.
    ASSERT_NE(CairnworkDebugTileSpawner::Instance(), nullptr) << "the tool is in the scene all the same";
    // Switched on as in the development test, so that the launch argument is what differs between
    // the two.
    Engine::DeveloperConsole::SetEnabled(true);
    for (const char* name : {"list-tiles", "debug_tile", "stop_debug_tile"}) {
        EXPECT_FALSE(Engine::DeveloperConsole::HasCommand(name)) << name;
        EXPECT_EQ(Engine::DeveloperConsole::Execute(name), Engine::ConsoleResult::UnknownCommand) << name;
    }
}

} // namespace DungeonDressingBootTests
