/*
 * Checks Animator parameters, name hashing, evaluation and copying against one AnimatorController
 * with five parameters. The fixture resets the engine, installs a ManualClock and gives a single
 * scene object an animator on that controller. Tests change it through names or hashed ids, then
 * read values back directly or move it with FrameLoop::Step and Update. Expected times build up
 * across a test, so its steps cannot be reordered on their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

class AnimatorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Log::SetEchoToStderr(false);
        Time::SetClock(std::make_shared<ManualClock>());
        controller = new AnimatorController("Hand");
        // The tests count on these defaults: Relaxed 1, isIdle true, Mode 2, and 0 for Point,
        // which is given none.
        controller->AddFloat("Relaxed", 1.0f).AddFloat("Point").AddBool("isIdle", true).AddInt("Mode", 2).AddTrigger("Punch");
        animator = SceneObject::Create("Hand")->AddComponent<Animator>();
        animator->SetController(controller);
    }
    void TearDown() override {
        Application::Reset();
        // The fixture made the controller with new, so it releases it too, after Reset. A test
        // that destroys it midway puts a new one in the field, and that one is released here.
        if (controller != nullptr && !controller->IsDestroyed()) Object::DestroyImmediate(controller);
    }
    AnimatorController* controller = nullptr;
    Animator* animator = nullptr;
};

TEST(AnimatorHashTest, IsTheCrc32OfTheName) {
    EXPECT_EQ(Animator::StringToHash(""), 0);
    // The standard CRC-32 check input. The result has its top bit set, so the signed id is
    // negative (-873187034) and is compared as unsigned.
    EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash("123456789")), 0xCBF43926u);
    EXPECT_EQ(Animator::StringToHash("Point"), Animator::StringToHash(std::string("Point")));
    EXPECT_NE(Animator::StringToHash("Point"), Animator::StringToHash("point"));
}

TEST_F(AnimatorFixture, ParametersByNameOrIdStartAtTheirDefaults) {
    const int32_t point = Animator::StringToHash("Point");
    EXPECT_EQ(animator->parameterCount(), 5);
    EXPECT_FLOAT_EQ(animator->GetFloat("Relaxed"), 1.0f);
    EXPECT_TRUE(animator->GetBool("isIdle"));
    EXPECT_EQ(animator->GetInteger("Mode"), 2);
    animator->SetFloat(point, 0.6f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Point"), 0.6f);
    animator->SetBool("isIdle", false);
    animator->SetInteger("Mode", 5);
    animator->SetTrigger("Punch");
    EXPECT_TRUE(animator->IsTriggerSet(Animator::StringToHash("Punch")));
    // Passing true consumes the trigger: this call still reports it set, the next one finds it
    // cleared. The plain query before it left it set.
    EXPECT_TRUE(animator->IsTriggerSet(Animator::StringToHash("Punch"), true));
    EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("Punch")));
    animator->SetTrigger("Punch");
    animator->ResetTrigger("Punch");
    EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("Punch")));

    // Rebind returns every parameter to its default: Point falls from 0.6 to 0 and isIdle goes
    // from false back to true.
    animator->Rebind();
    EXPECT_FLOAT_EQ(animator->GetFloat(point), 0.0f);
    EXPECT_TRUE(animator->GetBool("isIdle"));
}

TEST_F(AnimatorFixture, ParametersSetByHashReadBackByName) {
    // Callers keep the hashed ids in statics and set them every frame.
    const int32_t idle = Animator::StringToHash("isIdle");
    const int32_t mode = Animator::StringToHash("Mode");
    const int32_t relaxed = Animator::StringToHash("Relaxed");
    // isIdle starts out true, so beginning with false makes each pass a real change, once in each
    // direction.
    for (const bool on : {false, true, false}) {
        animator->SetBool(idle, on);
        EXPECT_EQ(animator->GetBool("isIdle"), on);
        EXPECT_EQ(animator->GetBool(idle), on);
    }
    animator->SetInteger(mode, -3);
    EXPECT_EQ(animator->GetInteger("Mode"), -3);
    animator->SetFloat(relaxed, 0.25f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Relaxed"), 0.25f);
    EXPECT_TRUE(animator->HasParameter(idle));
}

TEST_F(AnimatorFixture, UnknownOrMistypedParametersWarnAndChangeNothing) {
    LogCapture capture;
    animator->SetFloat("Thumb", 1.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Thumb"), 0.0f);
    animator->SetBool("Relaxed", true); // a float
    EXPECT_FLOAT_EQ(animator->GetFloat("Relaxed"), 1.0f);
    // The three are the write to Thumb, the read of Thumb and the Bool write to Relaxed. The valid
    // read of Relaxed adds none.
    EXPECT_EQ(capture.Count(LogType::Warning), 3u);
    EXPECT_TRUE(capture.Contains(LogType::Warning, "Parameter 'Relaxed' is a Float, not a Bool."));
    EXPECT_TRUE(capture.Contains(LogType::Warning, "does not exist"));
    EXPECT_FALSE(animator->HasParameter(Animator::StringToHash("Thumb")));

    // The controller goes away: every parameter call warns.
    Object::DestroyImmediate(controller);
    // Dropping the earlier warnings ties the next match to calls made without a controller.
    capture.Clear();
    animator->SetFloat("Relaxed", 0.5f);
    EXPECT_EQ(animator->runtimeAnimatorController(), nullptr);
    EXPECT_TRUE(capture.Contains(LogType::Warning, "no controller"));
    controller = new AnimatorController();
    controller->AddFloat("A");
    // A parameter name is taken whatever its type: A exists as a Float, so a Bool of that name is
    // refused.
    EXPECT_THROW(controller->AddBool("A"), ArgumentException);
}

TEST_F(AnimatorFixture, EvaluatedEveryFrameWhileEnabledOrByHand) {
    // Speed multiplies each step: 0.02 s becomes 0.04 s, so two frames give 0.08 s.
    animator->SetSpeed(2.0f);
    float lastStep = -1.0f;
    animator->evaluated().Add(Delegate<void(Animator&, float)>::FromLambda(&lastStep, [&lastStep](Animator&, float s) { lastStep = s; }));
    FrameLoop::Step(0.02f);
    FrameLoop::Step(0.02f);
    EXPECT_EQ(animator->evaluationCount(), 2);
    EXPECT_NEAR(animator->playbackTime(), 0.08, 1e-6);
    EXPECT_FLOAT_EQ(lastStep, 0.04f);

    // Unscaled mode runs while time stands still; scaled mode does not advance.
    Time::SetTimeScale(0.0f);
    FrameLoop::Step(0.02f);
    EXPECT_NEAR(animator->playbackTime(), 0.08, 1e-6);
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    FrameLoop::Step(0.02f);
    // Speed still applies in unscaled mode: 0.08 + 0.02 * 2 = 0.12.
    EXPECT_NEAR(animator->playbackTime(), 0.12, 1e-6);

    // Disabled: only manual updates.
    animator->SetEnabled(false);
    FrameLoop::Step(0.02f);
    // Two normal frames, the one at time scale zero and the unscaled one make 4. A frame that
    // advances nothing still counts as an evaluation; the disabled frame does not.
    EXPECT_EQ(animator->evaluationCount(), 4);
    animator->Update(0.0f);
    animator->Update(0.5f);
    EXPECT_EQ(animator->evaluationCount(), 6);
    // Update(0) counts but moves nothing; Update(0.5) adds 1.0 at speed 2, giving 0.12 + 1.0.
    EXPECT_NEAR(animator->playbackTime(), 1.12, 1e-6);
    EXPECT_THROW(animator->Update(-0.1f), ArgumentOutOfRangeException);
    EXPECT_THROW(animator->SetSpeed(NAN), ArgumentException);
}

TEST_F(AnimatorFixture, InstantiatedCopiesKeepTheControllerWithFreshValues) {
    animator->SetFloat("Point", 0.7f);
    animator->SetSpeed(0.5f);
    SceneObject* copy = Instantiate(animator->sceneObject());
    Animator* clone = copy->GetComponent<Animator>();
    ASSERT_NE(clone, nullptr);
    // The copy shares the controller itself, not a duplicate, and keeps the speed, while Point
    // starts at its default instead of the 0.7 set on the source.
    EXPECT_EQ(clone->runtimeAnimatorController(), controller);
    EXPECT_FLOAT_EQ(clone->speed(), 0.5f);
    EXPECT_FLOAT_EQ(clone->GetFloat("Point"), 0.0f);
    // Destroying an animator takes it out of the frame's pass.
    Object::DestroyImmediate(&animator->sceneObject());
    FrameLoop::Step(0.02f);
    // Exactly one evaluation shows that copying ran none and that the frame still reaches the copy
    // once the original is gone.
    EXPECT_EQ(clone->evaluationCount(), 1);
}

} // namespace
} // namespace Engine
