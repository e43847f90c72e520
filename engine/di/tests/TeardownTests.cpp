// Leaving the program with a running kernel: the injection runtime's contexts end with the engine's
// state, and what their services do as they are disposed must find the injection tables still there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/EngineState.h"
#include "engine/di/Interfaces.h"
#include "engine/di/SceneContext.h"

namespace TeardownTests {

using namespace Engine;
using namespace Engine::DI;

namespace {

// The injection runtime's share of the engine state: the scene's context.
struct Runtime {
    std::unique_ptr<SceneContext> scene;
};

// Takes its post-install hook back when disposed; fails on its last tick.
class HookedService final : public ITickable, public IDisposable {
public:
    HookedService() : _hook(SceneContext::AddPostInstallHook([](DiContainer&) {})) {}
    void Tick() override {}
    void Dispose() override {
        SceneContext::RemovePostInstallHook(_hook);
        throw std::runtime_error("disposed while the program ends");
    }

private:
    SceneContext::HookId _hook;
};

// A program's whole life in a child process, left through exit() (which runs the static destructors, as
// returning from main does). The runtime's state comes first, as it does in the game.
[[noreturn]] void RunAndExit() {
    Runtime& runtime = EngineState::Get<Runtime>(TeardownRank::Runtime);
    const std::string where = "reported by the runtime, which outlives its contexts";
    Kernel::SetExceptionReporter([where](std::exception_ptr, const std::string&) {});
    SceneContext::AddPostInstallHook([where](DiContainer&) {});
    runtime.scene = std::make_unique<SceneContext>(nullptr);
    runtime.scene->SetExtraBindings([](DiContainer& c) { c.BindInterfacesTo<HookedService>().AsSingle().NonLazy(); });
    runtime.scene->Initialize();
    for (int i = 0; i < 3; ++i) runtime.scene->GetKernel().Tick();
    std::exit(0);
}

TEST(DiTeardownDeathTest, LeavingTheProgramWithARunningKernelExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace

} // namespace TeardownTests
