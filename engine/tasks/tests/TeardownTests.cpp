// Leaving the program with tasks running: tasks that go on while scene content goes, and work that
// finishes on a worker meanwhile, must find the scheduler still there.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Tasks.h"

namespace Engine {
namespace {

// Waits for an answer the player never gives; its source goes with the component.
class Asker final : public SceneComponent {
public:
    CompletionSource<int> answer;
};

class Keeper final : public SceneComponent {};

std::atomic<bool> g_release{false};

// Lets the worker's work end when it goes.
class Releaser final : public SceneComponent {
public:
    ~Releaser() override { g_release = true; }
};

// Once the asker has gone, waits on in the keeper's enable period.
Task<> AskThenWait(Handle<Asker> asker, Handle<Keeper> keeper) {
    try {
        co_await asker->answer.task();
    } catch (const OperationCanceledException&) {
    }
    if (Keeper* k = keeper.Get()) co_await Tasks::NextFrame(CancellationSource::ForComponent(*k).Token());
}

Task<> Tick(CancellationToken token) {
    for (;;) co_await Tasks::NextFrame(token);
}

// A program's whole life in a child process, left through exit() (which runs the static destructors, as
// returning from main does). The scene comes first, so the engine's state owner is made before the tasks.
[[noreturn]] void RunAndExit(bool onWorker) {
    Log::SetEchoToStderr(false);
    auto* asker = SceneObject::Create("Asker")->AddComponent<Asker>();
    auto* keeper = SceneObject::Create("Keeper")->AddComponent<Keeper>();
    if (onWorker) {
        SceneObject::Create("Releaser")->AddComponent<Releaser>();
        Tasks::RunOnWorker([] {
            while (!g_release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return 7;
        }).Forget();
    } else {
        AskThenWait(Handle<Asker>(asker), Handle<Keeper>(keeper)).Forget();
        Tick(CancellationSource::ForComponent(*keeper).Token()).Forget();
    }
    for (int i = 0; i < 3; ++i) FrameLoop::Step(0.02f);
    std::exit(0);
}

TEST(TasksTeardownDeathTest, LeavingTheProgramWithRunningTasksExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunAndExit(false), ::testing::ExitedWithCode(0), "") << "tasks waiting in component periods";
    EXPECT_EXIT(RunAndExit(true), ::testing::ExitedWithCode(0), "") << "work ending on a worker";
}

} // namespace
} // namespace Engine
