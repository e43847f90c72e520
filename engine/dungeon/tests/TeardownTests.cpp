// Leaving the program with a generated dungeon alive: its tiles, the flow and the templates are released
// by the engine's teardown in whatever order it takes them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "DungeonTestSupport.h"
#include "engine/core/Log.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/scene/FrameLoop.h"

namespace TeardownTests {

using namespace Engine;
using namespace DungeonTesting;

namespace {

[[noreturn]] void GenerateAndExit() {
    Log::SetEchoToStderr(false);
    TileSet* rooms = Set("Rooms", {{Room("Hall", 10, "nesw"), 1}});
    auto* runtime = SceneObject::Create("Dungeon Runtime")->AddComponent<RuntimeDungeon>();
    runtime->generator().SetDungeonFlow(Flow(rooms, Archetype("Halls", {rooms}, {}, {1, 1}), rooms, {5, 5}));
    for (int i = 0; i < 3; ++i) FrameLoop::Step(0.02f);
    std::exit(runtime->generator().currentDungeon() != nullptr ? 0 : 3);
}

TEST(DungeonTeardownDeathTest, LeavingTheProgramWithAGeneratedDungeonExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(GenerateAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace

} // namespace TeardownTests
