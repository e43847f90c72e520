// Leaving the program with cameras that rendered: static destruction must tear the render state down
// after the cameras that leave it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/camera/Camera.h"
#include "engine/camera/GL.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"

namespace TeardownTests {

using namespace Engine;

namespace {

// Takes part in every frame's rendering while enabled; a destroyed one leaves without its callbacks (as
// at the end of the program), so its destructor does that part itself, as game components do.
class FrameWatcher : public SceneComponent {
public:
    ~FrameWatcher() override { OnDisable(); }
    void OnEnable() override { Camera::onBeforeRender().Add(Action::From<&FrameWatcher::Watch>(this)); }
    void OnDisable() override {
        Camera::onBeforeRender().Remove(Action::From<&FrameWatcher::Watch>(this));
        seenMain = Camera::main() != nullptr;
    }
    void Watch() { ++frames; }
    int frames = 0;
    bool seenMain = false;
};

// A program's whole life in a child process, left through exit() (which runs the static destructors, as
// returning from main does).
[[noreturn]] void RenderAndExit() {
    Log::SetEchoToStderr(false);
    auto* fade = new Material("Hidden/Fade");
    Camera* eye = SceneObject::Create("Eye")->AddComponent<Camera>();
    eye->afterRender().Add(Delegate<void(Camera&)>::FromLambda(fade, [fade](Camera&) {
        GL::SetPass(*fade, 0);
        GL::Begin(GLMode::Lines);
        GL::Vertex3(0, 0, 0);
        GL::Vertex3(1, 1, 0);
        GL::End();
    }));
    Camera::onPreRender().Add(Delegate<void(Camera&)>::FromLambda(eye, [](Camera&) {}));
    eye->sceneObject().SetTag("MainCamera");
    FrameWatcher* watcher = eye->sceneObject().AddComponent<FrameWatcher>();
    SceneObject::Create("Overlay")->AddComponent<Camera>()->SetDepth(1.0f);
    ObjectTemplate::Create("Spare")->root().AddComponent<Camera>();
    for (int i = 0; i < 5; ++i) FrameLoop::Step(0.02f);
    std::exit(eye->renderCount() == 5 && watcher->frames == 5 ? 0 : 3);
}

TEST(CameraTeardownDeathTest, LeavingTheProgramWithCamerasThatRenderedExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RenderAndExit(), ::testing::ExitedWithCode(0), "");
}

// Issued at the very end and still queued when the program leaves: the render thread carries it out
// while the engine state is released.
void LastEvent(int32_t id) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::fprintf(stderr, "last event %d ran\n", id);
}

[[noreturn]] void IssueAndExit() {
    Log::SetEchoToStderr(false);
    SceneObject::Create("Eye")->AddComponent<Camera>();
    FrameLoop::Step(0.02f);
    GL::IssuePluginEvent(&LastEvent, 42);
    std::exit(0);
}

TEST(CameraTeardownDeathTest, LeavingTheProgramWithPluginEventsQueuedRunsThemAndExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(IssueAndExit(), ::testing::ExitedWithCode(0), "last event 42 ran");
}

} // namespace

} // namespace TeardownTests
