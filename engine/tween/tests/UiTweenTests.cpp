// Punches, tweens of UI records (rectangle size, preferred height, label colour and alpha) and tweens on
// the physics step that ignore the time scale.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/testing/FloatValues.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace Engine {
namespace {

using EngineTesting::kNaN;

class UiTweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        TweenManager::Reset();
        Log::SetEchoToStderr(false);
        Time::SetClock(std::make_shared<ManualClock>());
        // Fixes the physics step, as the step counts and tolerances below are worked out from it.
        Time::SetFixedDeltaTime(0.02f);
    }
    void TearDown() override {
        TweenManager::Reset();
        Application::Reset();
    }
    static void Frames(int count, float delta) {
        for (int i = 0; i < count; ++i) FrameLoop::Step(delta);
    }
};

TEST_F(UiTweenTest, PhysicsTweensIndependentOfTheTimeScaleTakeTheirDurationInRealTime) {
    for (float scale : {1.0f, 0.5f, 0.25f}) {
        SCOPED_TRACE(scale);
        // Also drops the scaled tween of the round before, which may still be running and refers
        // to a local float of that round.
        SetUp();
        Time::SetTimeScale(scale);
        float independent = 0.0f, scaled = 0.0f;
        int steps = 0;
        // The lambdas hold the float by reference, so it has to outlive any frame in which its
        // tween can still move.
        auto make = [](float& target) {
            return Tweens::To(Delegate<float()>::FromLambda(&target, [&target] { return target; }),
                              Delegate<void(float)>::FromLambda(&target, [&target](float v) { target = v; }), 1.0f, 1.0f)
                .SetEase(Ease::Linear);
        };
        Tween t = make(independent).SetUpdate(TweenTime::Physics, true).OnUpdate(Action::FromLambda(&steps, [&] { ++steps; }));
        make(scaled).SetUpdate(TweenTime::Physics);
        int frames = 0;
        // The limit keeps a tween that never ends from hanging the test.
        while (t.IsActive() && frames < 1000) {
            Frames(1, 0.02f);
            ++frames;
        }
        EXPECT_EQ(independent, 1.0f);
        // Done after one real second, give or take the real time one physics step stands for.
        const float stepReal = Time::fixedDeltaTime() / scale;
        EXPECT_GE(frames * 0.02f, 1.0f - 1e-4f);
        EXPECT_LE(frames * 0.02f, 1.0f + stepReal + 1e-4f);
        // It moved on physics steps only, and a scaled one has got only as far as the scale.
        EXPECT_EQ(steps, static_cast<int>(std::ceil(1.0f / Time::fixedDeltaTime() * scale - 1e-3f)));
        if (scale < 1.0f) {
            // At scale 0.25 the 1.04 real seconds are worth 0.26 s of game time, and a linear
            // tween of 1 s from 0 to 1 shows just that, give or take a step.
            EXPECT_NEAR(scaled, frames * 0.02f * scale, stepReal * scale + 1e-4f);
        }
    }
}

TEST_F(UiTweenTest, IndependentTweensWaitWhileTimeStandsAndScaledOnesBecomeUnscaled) {
    Time::SetTimeScale(0.0f);
    float physics = 0.0f, frame = 0.0f;
    auto make = [](float& target, TweenTime time) {
        return Tweens::To(Delegate<float()>::FromLambda(&target, [&target] { return target; }),
                          Delegate<void(float)>::FromLambda(&target, [&target](float v) { target = v; }), 1.0f, 0.1f)
            .SetEase(Ease::Linear)
            .SetUpdate(time, true);
    };
    make(physics, TweenTime::Physics);
    make(frame, TweenTime::Scaled);
    Frames(10, 0.02f);
    EXPECT_EQ(physics, 0.0f); // no physics step runs
    EXPECT_EQ(frame, 1.0f);
}

// Ten swings of 0.1 s, and the size shrinks by a ninth of the punch per swing: 0.2, then 0.2 *
// 8/9, down to 0 at the tenth. Elasticity scales the swings to the other side, so 0.5 gives 1 -
// 0.1 * 8/9 after the second one.
TEST_F(UiTweenTest, PunchSwingsOutAndBackSmallerEachTimeAndEndsWhereItStarted) {
    const struct {
        float elasticity;
        float firstBack; // scale at the end of the second swing
    } cases[] = {{1.0f, 1.0f - 0.2f * 8.0f / 9.0f}, {0.5f, 1.0f - 0.1f * 8.0f / 9.0f}, {0.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elasticity);
        SetUp();
        Transform& t = SceneObject::Create("Word")->transform();
        Tween punch = Tweens::PunchScale(t, Vector3(0.2f, 0.2f, 0.2f), 1.0f, 10, c.elasticity);
        Frames(1, 0.1f); // one swing: out by the whole punch
        EXPECT_NEAR(t.localScale().x, 1.2f, 1e-5f);
        Frames(1, 0.1f);
        EXPECT_NEAR(t.localScale().y, c.firstBack, 1e-5f);
        float lowest = 1.0f;
        for (int i = 0; i < 7; ++i) {
            Frames(1, 0.1f);
            lowest = std::min(lowest, t.localScale().z);
            // The round with i = 0 is the third swing, which may reach 7/9 of the punch.
            EXPECT_LE(std::abs(t.localScale().z - 1.0f), 0.2f * (1.0f - (i + 2) / 9.0f) + 1e-5f); // decays
        }
        // Without elasticity the scale comes back to its start but never drops below it.
        if (c.elasticity == 0.0f) {
            EXPECT_EQ(lowest, 1.0f);
        }
        Frames(1, 0.1f);
        EXPECT_EQ(t.localScale(), Vector3(1, 1, 1));
        EXPECT_FALSE(punch.IsActive());
    }
}

// A count of 0 is raised to two swings of 0.5 s: out to 0.11, then back to 0.1. The axes without a
// punch must keep their exact value.
TEST_F(UiTweenTest, PunchStartsFromTheScaleAtItsStartAndSwingsAtLeastTwice) {
    Transform& t = SceneObject::Create("Row")->transform();
    t.SetLocalScale(Vector3(0.1f, 0.1f, 0.1f));
    Tweens::PunchScale(t, Vector3(0.01f, 0.0f, 0.0f), 1.0f, 0, 1.0f);
    Frames(2, 0.25f);
    EXPECT_NEAR(t.localScale().x, 0.11f, 1e-6f);
    EXPECT_EQ(t.localScale().y, 0.1f);
    Frames(2, 0.25f);
    EXPECT_EQ(t.localScale(), Vector3(0.1f, 0.1f, 0.1f));
}

// Elasticity has to lie within 0..1, and NaN fails that test too. The count at the end shows that
// a refused punch registers nothing.
TEST_F(UiTweenTest, PunchRefusesBadArguments) {
    Transform& t = SceneObject::Create("Word")->transform();
    EXPECT_THROW(Tweens::PunchScale(t, Vector3(kNaN, 0, 0), 1.0f), ArgumentException);
    EXPECT_THROW(Tweens::PunchScale(t, Vector3(1, 0, 0), -1.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(Tweens::PunchScale(t, Vector3(1, 0, 0), 1.0f, -1), ArgumentOutOfRangeException);
    EXPECT_THROW(Tweens::PunchScale(t, Vector3(1, 0, 0), 1.0f, 10, 1.5f), ArgumentOutOfRangeException);
    EXPECT_THROW(Tweens::PunchScale(t, Vector3(1, 0, 0), 1.0f, 10, -0.1f), ArgumentOutOfRangeException);
    EXPECT_THROW(Tweens::PunchScale(t, Vector3(1, 0, 0), 1.0f, 10, kNaN), ArgumentOutOfRangeException);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(UiTweenTest, ARowGrowsInWhileOlderWordsFade) {
    SceneObject* row = SceneObject::Create("Row");
    auto* element = row->AddComponent<LayoutElement>();
    // The height tween starts from this 0, so the expected height is simply 40 times the ease.
    element->SetPreferredHeight(0);
    auto* word = SceneObject::Create("Word", &row->transform())->AddComponent<RichText>();
    word->SetColor(Color(1, 1, 1, 1));
    Tweens::PreferredHeight(*element, 40.0f, 1.0f).SetEase(Ease::OutCubic).SetUpdate(TweenTime::Physics, true);
    Tweens::SizeDelta(word->rectTransform(), Vector2(30, 12), 1.0f).SetEase(Ease::Linear);
    Tweens::TextFade(*word, 0.35f, 0.8f).SetEase(Ease::Linear);
    Frames(25, 0.02f); // half a second
    // OutCubic at half time is 1 - 0.5^3 = 0.875, which makes 35.
    EXPECT_NEAR(element->preferredHeight(), 40.0f * Eases::Evaluate(Ease::OutCubic, 0.5f), 1e-3f);
    // 0.5 of 0.8 s is 0.625 of the fade, which covers the 0.65 between 1 and 0.35.
    EXPECT_NEAR(word->alpha(), 1.0f - 0.65f * 0.625f, 1e-4f);
    EXPECT_EQ(word->color().r, 1.0f); // fading leaves the colour
    Frames(25, 0.02f);
    EXPECT_EQ(element->preferredHeight(), 40.0f);
    EXPECT_EQ(word->rectTransform().sizeDelta(), Vector2(30, 12));
    EXPECT_EQ(word->alpha(), 0.35f);

    Tweens::TextColor(*word, Color(0, 1, 0, 1), 1.0f).SetEase(Ease::Linear);
    Frames(5, 0.1f);
    EXPECT_NEAR(word->color().r, 0.5f, 1e-5f);
    // The colour tween starts from the faded alpha, so halfway is (0.35 + 1) / 2.
    EXPECT_NEAR(word->color().a, 0.675f, 1e-5f);
}

// One component that is not finite is enough for a refusal.
TEST_F(UiTweenTest, UiTweensRefuseEndsThatAreNotFiniteAndStopWithTheirTarget) {
    SceneObject* row = SceneObject::Create("Row");
    auto* element = row->AddComponent<LayoutElement>();
    auto* word = row->AddComponent<RichText>();
    EXPECT_THROW(Tweens::PreferredHeight(*element, kNaN, 1.0f), ArgumentException);
    EXPECT_THROW(Tweens::SizeDelta(word->rectTransform(), Vector2(kNaN, 1), 1.0f), ArgumentException);
    EXPECT_THROW(Tweens::TextColor(*word, Color(0, kNaN, 0, 1), 1.0f), ArgumentException);
    EXPECT_THROW(Tweens::TextFade(*word, kNaN, 1.0f), ArgumentException);

    bool killed = false;
    Tween fade = Tweens::TextFade(*word, 0.0f, 1.0f).OnKill(Action::FromLambda(&killed, [&] { killed = true; }));
    Frames(1, 0.1f);
    // The tween's target is a component of the row and goes with it; the frames that follow let
    // the manager notice and run the kill callback.
    Object::Destroy(row);
    Frames(2, 0.1f);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(killed);
}

} // namespace
} // namespace Engine
