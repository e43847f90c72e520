// Leaving the program with the game runtime booted: the project and scene contexts end with the engine's
// state while the scene's objects, which their services reach as they are disposed, are still there.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/di/Interfaces.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/runtime/tests/RuntimeTestSupport.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace TeardownTests {

using namespace Engine;

namespace {

// A scene service that looks at its scene's objects when it is disposed.
class SceneWatcher final : public DI::ITickable, public DI::IDisposable {
public:
    void Tick() override { _watched = SceneObject::Find("door"); }
    void Dispose() override {
        if (SceneObject* door = _watched.Get()) door->SetActive(false);
    }

private:
    Handle<SceneObject> _watched;
};

[[noreturn]] void RunAndExit() {
    Log::SetEchoToStderr(false);
    GameRuntime::AddProjectInstaller(RuntimeTest::Installing([](DI::DiContainer& c) {
        c.BindInterfacesTo<SceneWatcher>().AsSingle().NonLazy();
    }));
    GameRuntime::AddSceneInstaller("Main", RuntimeTest::Installing([](DI::DiContainer& c) {
        c.BindInterfacesTo<SceneWatcher>().AsSingle().NonLazy();
    }));
    SceneManager::RegisterScene("Main", [](Scene& s) { s.CreateSceneObject("door")->AddComponent<SceneComponent>(); });
    Application::Boot("Main");
    for (int i = 0; i < 5; ++i) FrameLoop::Step(1.0f / 60.0f);
    std::exit(0);
}

TEST(RuntimeTeardownDeathTest, LeavingTheProgramWithTheGameBootedExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace

} // namespace TeardownTests
