// Leaving the program with an animator running: static destruction must tear the animation state down
// after the animators that leave it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"

namespace TeardownTests {

using namespace Engine;

namespace {

// Drives its object's pose while enabled and gives it back to the object's animator when disabled. A
// destroyed one leaves without its callbacks (as at the end of the program), so its destructor gives the
// pose back itself, as game components do.
class PoseDriver : public SceneComponent {
public:
    ~PoseDriver() override { OnDisable(); }
    void OnEnable() override {
        _animator = Handle<Animator>(sceneObject().GetComponent<Animator>());
        Animated(false);
    }
    void OnDisable() override { Animated(true); }

private:
    void Animated(bool on) {
        if (Animator* a = _animator.Get()) a->SetEnabled(on);
    }
    Handle<Animator> _animator;
};

// A program's whole life in a child process, left through exit() (which runs the static destructors, as
// returning from main does).
[[noreturn]] void AnimateAndExit() {
    Log::SetEchoToStderr(false);
    auto* controller = new AnimatorController("Hand");
    controller->AddFloat("Point").AddTrigger("Punch");
    Animator* animator = SceneObject::Create("Hand")->AddComponent<Animator>();
    animator->SetController(controller);
    SceneObject* tracked = SceneObject::Create("Tracked hand");
    tracked->AddComponent<Animator>()->SetController(controller);
    tracked->AddComponent<PoseDriver>();
    ObjectTemplate::Create("Spare")->root().AddComponent<Animator>()->SetController(controller);
    // A blending player mid-fade, holding a clip that is never released.
    auto* player = SceneObject::Create("Skull")->AddComponent<AnimationPlayer>();
    player->Play(AnimationClip::Create("Sleep", 2.0f, true));
    player->Play(AnimationClip::Create("Talk", 1.0f, true), 0.25f);
    for (int i = 0; i < 5; ++i) {
        animator->SetFloat("Point", 0.2f * static_cast<float>(i));
        FrameLoop::Step(0.02f);
    }
    std::exit(animator->isActiveAndEnabled() ? 0 : 3);
}

TEST(AnimatorTeardownDeathTest, LeavingTheProgramWithARunningAnimatorExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(AnimateAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace

} // namespace TeardownTests
