// Leaving the program with templates read from files in the library and a scene loaded from a file:
// the library's state (handles and plans) is released beside the templates it names.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/data/SceneReader.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "engine/scene/data/testing/SchemaTypes.h"

namespace SceneDataTeardownTests {

using namespace Engine;

namespace {

[[noreturn]] void LoadAndExit() {
    Log::SetEchoToStderr(false);
    SceneDataTesting::RegisterSchema();
    const TemplateLoadResult templates = TemplateLibrary::LoadText(R"({ "template": "wheel", "root": { "name": "Wheel",
        "components": [ { "type": "Test.Probe", "fields": { "anchor": "hub" } } ], "children": [ { "name": "Hub", "id": "hub" } ] } })",
                                                                   "wheel.json");
    SceneReader::RegisterSceneText("Yard", R"({ "scene": "Yard", "objects": [ { "name": "W", "template": "wheel" },
        { "name": "P", "components": [ { "type": "Test.Probe", "fields": { "spawn": "wheel", "target": "w" } } ], "id": "w" } ] })",
                                   "yard.json");
    const bool loaded = SceneManager::LoadScene("Yard");
    FrameLoop::Step(0.02f);
    std::exit(templates.ok() && loaded ? 0 : 3);
}

TEST(SceneDataTeardownDeathTest, LeavingTheProgramWithLoadedFilesExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(LoadAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace

} // namespace SceneDataTeardownTests
