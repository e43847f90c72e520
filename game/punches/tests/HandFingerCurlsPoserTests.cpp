/*
 * Checks the finger poser through the floats it writes to a real animator, with scripted curls as
 * input. The fixture builds an inactive hand, injects the poser and then activates it, so that
 * Awake sees the chosen smoothing amount. The tests then either call the pose method directly or
 * step the frame loop, and compare the results with values worked out by hand from the floor and
 * the averages.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/punches/HandFingerCurlsPoser.h"
#include "game/punches/tests/PunchTestSupport.h"
#include "packages/entities/Entities.h"

namespace Verrin::WildWeave::User {
namespace {

using Tests::ScriptedFingerCurls;

class FingerPoserTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        controller = new Engine::AnimatorController("Hand");
        // The names have to match those the poser hashes, since its writes address parameters by
        // hash.
        for (const char* name : {"Thumb", "Index", "Middle", "Ring", "Pinky"}) controller->AddFloat(name);
        handEntity = ::Verrin::Entities::Entity::CreateEmpty();
    }
    void TearDown() override { Engine::Application::Reset(); }

    HandFingerCurlsPoser* MakePoser(int smoothing) {
        Engine::SceneObject* hand = Engine::SceneObject::Create("Hand Model");
        // Kept inactive while components are added and injected; otherwise Awake could run before
        // the smoothing amount is set and build averages of the default length.
        hand->SetActive(false);
        animator = hand->AddComponent<Engine::Animator>();
        animator->SetController(controller);
        HandFingerCurlsPoser* poser = hand->AddComponent<HandFingerCurlsPoser>();
        poser->SetFingerSmoothingAmount(smoothing);
        auto container = Engine::DI::DiContainer::Create();
        container->Bind<Engine::Animator>().FromInstance(animator);
        container->Bind<Input::InputSource>().FromInstance(Input::InputSource::LeftHand);
        container->Bind<Input::IFingerCurlsInput>().FromInstance(std::static_pointer_cast<Input::IFingerCurlsInput>(curls));
        container->Bind<::Verrin::Entities::Entity>().FromInstance(handEntity);
        container->Inject(*poser);
        hand->SetActive(true);
        return poser;
    }
    float Finger(const char* name) const { return animator->GetFloat(name); }

    Engine::AnimatorController* controller = nullptr;
    Engine::Animator* animator = nullptr;
    std::shared_ptr<ScriptedFingerCurls> curls = std::make_shared<ScriptedFingerCurls>();
    ::Verrin::Entities::Entity handEntity;
};

// A smoothing of one sample makes each pose depend on the current curls alone, so the three steps
// do not influence one another.
TEST_F(FingerPoserTest, AnOpenHandRestsAtTheIdleFloorAndFourCurledFingersRemoveIt) {
    HandFingerCurlsPoser* poser = MakePoser(1);
    curls->SetAll(0.0f, 0.0f);
    poser->PoseFingers();
    for (const char* name : {"Thumb", "Index", "Middle", "Ring", "Pinky"}) EXPECT_FLOAT_EQ(Finger(name), 0.4f) << name;

    // Four fingers fully curled, thumb open: the sum of four over four is already a closed hand.
    curls->SetAll(0.0f, 1.0f);
    poser->PoseFingers();
    // The floor is (1 - 1) x 0.4 = 0, so the open thumb drops to 0, below its idle value of 0.4.
    EXPECT_FLOAT_EQ(Finger("Thumb"), 0.0f);
    EXPECT_FLOAT_EQ(Finger("Index"), 1.0f);
    EXPECT_FLOAT_EQ(Finger("Pinky"), 1.0f);

    // Half curled: average 5 x 0.5 / 4 = 0.625, floor 0.375 x 0.4 = 0.15; 0.15 + 0.5 x 0.85.
    curls->SetAll(0.5f, 0.5f);
    poser->PoseFingers();
    EXPECT_NEAR(Finger("Middle"), 0.15f + 0.5f * 0.85f, 1e-5f);
}

// Holding replaces the samples but not the curls behind the floor, so the floor stays at 0.4 while
// the averages fill. Slots not yet filled count as zero: the frames give 0.55, 0.7, 0.85 and 1.
TEST_F(FingerPoserTest, HoldingSomethingClosesEveryFingerAtTheSpeedOfTheAverages) {
    HandFingerCurlsPoser* poser = MakePoser(4);
    curls->SetAll(0.0f, 0.0f);
    handEntity.Add<::WildWeave::HandIsBeingUsedComponent>();
    float previous = 0.0f;
    for (int frame = 1; frame <= 4; ++frame) {
        poser->PoseFingers();
        // The raw curls are open (floor 0.4); the samples are 1, averaged over four slots.
        const float expected = 0.4f + (static_cast<float>(frame) / 4.0f) * 0.6f;
        EXPECT_NEAR(Finger("Thumb"), expected, 1e-5f) << frame;
        EXPECT_GT(Finger("Thumb"), previous);
        previous = Finger("Thumb");
    }
    EXPECT_FLOAT_EQ(Finger("Pinky"), 1.0f);
}

// Steps the frame loop instead of calling the pose method, so the route through Update is covered
// too.
TEST_F(FingerPoserTest, NothingIsPosedWithInvalidCurlsOrADisabledAnimationPlayer) {
    MakePoser(1);
    curls->SetAll(1.0f, 1.0f);
    curls->Valid = false;
    Engine::FrameLoop::Step(0.02f);
    // Zero means the parameter was not written: even a fully open hand would have been posed at
    // 0.4.
    EXPECT_FLOAT_EQ(Finger("Index"), 0.0f);

    curls->Valid = true;
    animator->SetEnabled(false);
    Engine::FrameLoop::Step(0.02f);
    EXPECT_FLOAT_EQ(Finger("Index"), 0.0f);

    animator->SetEnabled(true);
    Engine::FrameLoop::Step(0.02f);
    // With valid curls and an enabled animator the same input now arrives, which shows that the
    // two checks above were not passing for lack of a working setup.
    EXPECT_FLOAT_EQ(Finger("Index"), 1.0f);
}

} // namespace
} // namespace Verrin::WildWeave::User
