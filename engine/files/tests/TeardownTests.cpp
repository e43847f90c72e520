// Leaving the program with preferences that hold unsaved changes: the engine's teardown releases them
// after the scene content, which may still use them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/files/Folders.h"
#include "engine/files/Preferences.h"

namespace TeardownTests {

using namespace Engine;

namespace {

// Never made: reading and changing preferences touch no folder.
std::filesystem::path UnmadeFolder() { return std::filesystem::temp_directory_path() / "ww-files-teardown-never-made"; }

// Stands for scene content that reads and changes preferences while it is torn down.
struct UsesPreferencesInTeardown {
    ~UsesPreferencesInTeardown() {
        if (Preferences::GetInt("Unsaved") != 7 || Preferences::GetString("Clue") != "cellar") std::_Exit(3);
        Preferences::SetFloat("Late", 0.5f);
    }
};

[[noreturn]] void RunAndExit() {
    Log::SetEchoToStderr(false);
    Folders::SetPersistentDataPath(UnmadeFolder());
    EngineState::Get<UsesPreferencesInTeardown>(TeardownRank::SceneContent);
    Preferences::SetInt("Unsaved", 7);
    Preferences::SetString("Clue", "cellar");
    std::exit(0);
}

TEST(FilesTeardownDeathTest, LeavingTheProgramWithUnsavedPreferencesExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::error_code ignored;
    std::filesystem::remove_all(UnmadeFolder(), ignored); // left by an earlier run
    EXPECT_EXIT(RunAndExit(), ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(std::filesystem::exists(UnmadeFolder()));
}

} // namespace

} // namespace TeardownTests
