/*
 * Checks that a hook's callback runs directly after the step it names, that repeated Ensure calls
 * install it once, and that it has to be ensured again after the loop is replaced, with component
 * callbacks and the hook writing to one shared log.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/scene/FrameLoopHook.h"

namespace SceneTest {
namespace {

using namespace Engine;

class HookedSystem : public Engine::SceneComponent {
public:
    void Update() override { Calls().push_back("Update"); }
    void LateUpdate() override { Calls().push_back("LateUpdate"); }
};

void Record() { Calls().push_back("hook"); }

using FrameLoopHookTest = EngineFixture;

TEST_F(FrameLoopHookTest, RunsRightAfterItsMarkerAndComesBackWhenTheLoopIsReplaced) {
    static FrameLoopHook hook(FrameLoopSteps::UpdateScript, Action::From(&Record));
    SceneObject::Create("S")->AddComponent<HookedSystem>();
    hook.Ensure();
    hook.Ensure(); // once only
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Update", "hook", "LateUpdate"}));

    // The default loop carries no hook, so the next frame runs without it until Ensure puts it
    // back.
    FrameLoop::SetLoop(FrameLoop::GetDefaultLoop());
    EXPECT_FALSE(hook.IsInstalled());
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Update", "LateUpdate"}));
    hook.Ensure();
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Update", "hook", "LateUpdate"}));
}

TEST_F(FrameLoopHookTest, WarnsWhenTheLoopHasNoSuchStep) {
    static FrameLoopHook hook(FrameLoopSteps::Render, Action::From(&Record));
    // An empty loop has no Render step to follow, so Ensure warns and leaves the hook out.
    FrameLoop::SetLoop(FrameLoopSystem{});
    LogCapture capture;
    hook.Ensure();
    EXPECT_TRUE(capture.Contains(LogType::Warning, "no 'FrameEnd.Render' step"));
    EXPECT_FALSE(hook.IsInstalled());
}

} // namespace
} // namespace SceneTest
