// Leaving the program with the core's tables in use: scene content that draws, loads assets and looks up
// types as it goes must find those tables still there, and the assets left are freed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/EngineState.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"

namespace TeardownTests {

using namespace Engine;

namespace {

struct Fireball {};

int g_stickersLeft = 0;

struct Sticker final : Object {
    Sticker() : Object("sticker") { ++g_stickersLeft; }
    ~Sticker() override { --g_stickersLeft; }
};

enum class Table { DebugLines, Assets, AssetsAfterReuse, Types };
Table g_table = Table::DebugLines;

// Scene content's share of the engine state.
struct Content {
    ~Content() {
        switch (g_table) {
        case Table::DebugLines: Debug::DrawLine(Vector3(), Vector3(0.0f, 1.0f, 0.0f)); break;
        case Table::Assets:
        case Table::AssetsAfterReuse:
            if (Resources::LoadAll<Sticker>("Unlockables").size() != 2) std::_Exit(3);
            break;
        case Table::Types:
            if (TypeRegistry::Find("Tests.Fireball, Tests") == nullptr) std::_Exit(4);
            break;
        }
    }
};

// Asserts that the program's end freed the assets nobody destroyed.
struct LeftoverCheck {
    ~LeftoverCheck() {
        if (g_stickersLeft != 0) std::_Exit(5);
    }
};

// A program's whole life in a child process, left through exit() (which runs the static destructors, as
// returning from main does). The engine's state comes first; the tables are filled after it.
[[noreturn]] void RunAndExit(Table table) {
    static LeftoverCheck check; // made before the engine's state: checks after it has gone
    g_table = table;
    EngineState::Get<Content>(TeardownRank::SceneContent);
    switch (table) {
    case Table::DebugLines:
        Debug::SetRecording(true);
        for (int i = 0; i < 3; ++i) Debug::DrawLine(Vector3(), Vector3(1.0f, 0.0f, 0.0f));
        break;
    case Table::AssetsAfterReuse:
        // Objects released before: the object table's free list holds storage of its own.
        for (int i = 0; i < 3; ++i) Object::DestroyImmediate(new Sticker());
        [[fallthrough]];
    case Table::Assets:
        Resources::Add("Unlockables", new Sticker());
        Resources::Add("Unlockables/Stickers", new Sticker());
        break;
    case Table::Types: TypeBuilder<Fireball>("Tests.Fireball", "Tests").Factory().Register(); break;
    }
    DestroyQueue::ProcessEndOfFrame(0.0);
    std::exit(0);
}

TEST(CoreTeardownDeathTest, LeavingTheProgramWithTheCoreTablesInUseExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunAndExit(Table::DebugLines), ::testing::ExitedWithCode(0), "") << "recorded debug lines";
    EXPECT_EXIT(RunAndExit(Table::Assets), ::testing::ExitedWithCode(0), "") << "assets in the resources folders";
    EXPECT_EXIT(RunAndExit(Table::AssetsAfterReuse), ::testing::ExitedWithCode(0), "")
        << "assets left after other objects were released";
    EXPECT_EXIT(RunAndExit(Table::Types), ::testing::ExitedWithCode(0), "") << "a type registered after start-up";
}

} // namespace

} // namespace TeardownTests
