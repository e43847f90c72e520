#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "packages/interaction/articulation/Knob.h"
#include "packages/interaction/articulation/TwistGrabProcessor.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"

namespace TwistAndKnobTests {

using namespace Engine;
using namespace InteractionTests;
using Verrin::Common::Range;
using Verrin::Interaction::Interactables::Grabbable;
using Verrin::Interaction::Processors::Knob;
using Verrin::Interaction::Processors::TwistGrabProcessor;

namespace {

float YawOf(const Transform& t) {
    const Vector3 f = t.localRotation() * Vector3::forward();
    return Vector3::SignedAngle(Vector3::forward(), f, Vector3::up());
}

class TwistTest : public InteractionScene {
protected:
    void SetUp() override {
        InteractionScene::SetUp();
        hand = Hand("Hand", Vector3(0, 0, -0.1f));
        hand->raiseEvents = false;
    }
    // A knob object: twist processor, optional knob (set up by `setup` before it wakes), grabbable.
    template <class F>
    SceneObject* MakeTwistable(F&& setup, bool withKnob = true) {
        SceneObject* o = Prepared("Knob");
        auto* processor = o->AddComponent<TwistGrabProcessor>();
        if (withKnob) knob = o->AddComponent<Knob>();
        setup(*processor);
        grabbable = o->AddComponent<Grabbable>();
        o->SetActive(true);
        return o;
    }
    void TurnHandTo(float yaw) {
        hand->transform().SetRotation(Quaternion::AngleAxis(yaw, Vector3::up()));
        hand->RaiseUpdate();
    }

    TestGrabHandler* hand = nullptr;
    Knob* knob = nullptr;
    Grabbable* grabbable = nullptr;
};

TEST_F(TwistTest, TheObjectTurnsAboutItsUpByTheHandsTwistTimesTheMultiplier) {
    struct Case {
        float multiplier;
        float handYaw;
        float expectedYaw;
    };
    for (const Case c : {Case{1, 30, 30}, Case{2, 30, 60}, Case{0.5f, -40, -20}}) {
        SCOPED_TRACE(c.multiplier);
        SceneObject* o = MakeTwistable([&](TwistGrabProcessor& p) { p.SetTwistMultiplier(c.multiplier); }, false);
        hand->transform().SetRotation(Quaternion::identity());
        ASSERT_TRUE(hand->Grab(*grabbable));
        // Three frames, so the turn is applied as increments.
        TurnHandTo(c.handYaw / 3);
        TurnHandTo(2 * c.handYaw / 3);
        TurnHandTo(c.handYaw);
        EXPECT_NEAR(YawOf(o->transform()), c.expectedYaw, 1e-3f);
        hand->Release();
        Object::DestroyImmediate(o);
    }
}

TEST_F(TwistTest, KnobStopsAtItsLimitAndFollowsBackAtOnce) {
    MakeTwistable([](TwistGrabProcessor&) {});
    EXPECT_NEAR(knob->Value(), 0.5f, 1e-5f);
    ASSERT_TRUE(hand->Grab(*grabbable));
    TurnHandTo(30);
    TurnHandTo(60);
    EXPECT_NEAR(YawOf(knob->transform()), 45.0f, 1e-3f);
    EXPECT_NEAR(knob->Value(), 1.0f, 1e-5f);
    // No stored overshoot: the first 10 degrees back turn the knob 10 degrees.
    TurnHandTo(50);
    EXPECT_NEAR(YawOf(knob->transform()), 35.0f, 1e-3f);
    TurnHandTo(-100);
    EXPECT_NEAR(YawOf(knob->transform()), -45.0f, 1e-3f);
    EXPECT_NEAR(knob->Value(), 0.0f, 1e-5f);
}

TEST_F(TwistTest, KnobStartsAtItsStartValueAndValueSetsTheAngle) {
    MakeTwistable([this](TwistGrabProcessor&) {
        knob->SetTwistLimit(Range(-90, 90));
        knob->SetStartValue(0.25f);
    });
    EXPECT_NEAR(YawOf(knob->transform()), -45.0f, 1e-3f);
    knob->SetValue(1.0f);
    EXPECT_NEAR(YawOf(knob->transform()), 90.0f, 1e-3f);
    knob->SetValue(2.0f);
    EXPECT_NEAR(knob->Value(), 1.0f, 1e-5f) << "clamped";
}

TEST_F(TwistTest, KnobSnapsTowardItsNearestStep) {
    struct Case {
        const char* name;
        int steps;
        float range;
        float force;
        float value;
        float expected;
    };
    const Case cases[] = {
        {"pulled halfway", 5, 1, 1, 0.3f, 0.275f},
        {"beyond the affect range", 5, 1, 1, 0.36f, 0.36f},
        {"force saturates the pull", 5, 1, 10, 0.3f, 0.25f},
        {"no steps", 0, 1, 1, 0.3f, 0.3f},
        {"one step is no steps", 1, 1, 1, 0.3f, 0.3f},
        {"zero range", 5, 0, 1, 0.3f, 0.3f},
        {"on a step", 5, 1, 1, 0.75f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = MakeTwistable([&](TwistGrabProcessor&) {
            knob->SetSteps(c.steps);
            knob->SetStepsAffectRange(c.range);
            knob->SetStepsForce(c.force);
        });
        knob->SetValue(c.value);
        hand->transform().SetRotation(Quaternion::identity());
        ASSERT_TRUE(hand->Grab(*grabbable));
        hand->RaiseUpdate();
        EXPECT_NEAR(knob->Value(), c.expected, 1e-4f);
        hand->Release();
        Object::DestroyImmediate(o);
    }
}

TEST_F(TwistTest, ADisabledKnobNoLongerLimitsTheTwist) {
    MakeTwistable([](TwistGrabProcessor&) {});
    knob->SetEnabled(false);
    ASSERT_TRUE(hand->Grab(*grabbable));
    TurnHandTo(60);
    EXPECT_NEAR(YawOf(knob->transform()), 60.0f, 1e-3f);
}

} // namespace

} // namespace TwistAndKnobTests
