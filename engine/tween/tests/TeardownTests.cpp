// Leaving the program with tweens running: static destruction must tear the tween manager down after the
// scene content that kills its tweens as it goes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace TeardownTests {

using namespace Engine;

namespace {

// Moves its object and stops its tweens when it is disabled. A destroyed one leaves without its callbacks
// (as at the end of the program), so its destructor stops them itself, as game components do.
class Mover : public SceneComponent {
public:
    ~Mover() override { OnDisable(); }
    void Start() override {
        Tweens::Move(transform(), Vector3(0, 5, 0), 10.0f).SetLoops(-1, LoopType::Yoyo).SetTarget(this);
        Tweens::Scale(transform(), 2.0f, 10.0f).SetUpdate(TweenTime::Physics).SetTarget(this);
    }
    void OnDisable() override { TweenManager::Kill(this); }
};

// A program's whole life in a child process, left through exit() (which runs the static destructors, as
// returning from main does).
[[noreturn]] void TweenAndExit() {
    Log::SetEchoToStderr(false);
    SceneObject::Create("Mover")->AddComponent<Mover>();
    auto* material = new Material("Standard");
    Tweens::MaterialFade(*material, 0.0f, 10.0f);
    for (int i = 0; i < 5; ++i) FrameLoop::Step(0.02f);
    std::exit(TweenManager::PlayingCount() == 3 ? 0 : 3);
}

TEST(TweenTeardownDeathTest, LeavingTheProgramWithRunningTweensExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(TweenAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace

} // namespace TeardownTests
