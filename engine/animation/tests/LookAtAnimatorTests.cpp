/*
 * Checks where LookAtAnimator points the head and eyes, how fast it turns, when it blinks and how
 * it wanders. The fixture builds a body with a child head and two targets at right angles, A
 * straight ahead and B to the right. Most tests pass time by hand through Evaluate, so expected
 * angles and blink counts follow from the seconds given; the last one goes through
 * FrameLoop::Step. State carries over between the rows of a table, which makes their order part of
 * the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/animation/LookAtAnimator.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace LookAtAnimatorTests {

using namespace Engine;

namespace {

class LookAtAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Log::SetEchoToStderr(false);
        Time::SetClock(std::make_shared<ManualClock>());
        SceneObject* body = SceneObject::Create("Larvops");
        SceneObject* headObject = SceneObject::Create("Head");
        // The head must be a child of the body: its rest pose is checked as an identity local
        // rotation, and copying the body has to bring the head along.
        headObject->transform().SetParent(&body->transform());
        look = body->AddComponent<LookAtAnimator>();
        look->SetHead(&headObject->transform());
        a = &SceneObject::Create("A")->transform();
        a->SetPosition(Vector3(0.0f, 0.0f, 10.0f));
        b = &SceneObject::Create("B")->transform();
        b->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    }
    void TearDown() override { Application::Reset(); }
    // Measures only where the head's forward axis points; a roll about that axis goes unseen.
    float DegreesFrom(Vector3 direction) const { return Vector3::Angle(look->head()->forward(), direction); }

    LookAtAnimator* look = nullptr;
    Transform* a = nullptr;
    Transform* b = nullptr;
};

} // namespace

TEST_F(LookAtAnimatorTest, TheHeadLooksAtAGlanceThenAPointThenWhatItFollows) {
    look->SetTurnSpeed(1e6f); // turns at once: this is about what it looks at
    const Vector3 toA(0.0f, 0.0f, 1.0f), toB(1.0f, 0.0f, 0.0f), left(-1.0f, 0.0f, 0.0f);
    // A step runs act, then evaluates dt seconds, then compares. Each starts from the state the
    // one before it left.
    struct Step {
        const char* what;
        std::function<void()> act;
        float dt;
        std::optional<Vector3> facing; // empty: back at rest
    };
    // A 0.5 s glance still holds in the evaluation that brings it to 0.25 + 0.25 and ends in the
    // next one. Destroying A must bring the head to rest, which also shows that Follow really
    // dropped the earlier point: a kept one could have pulled the head left again.
    const std::vector<Step> steps = {
        {"follows A", [&] { look->Follow(a); }, 0.1f, toA},
        {"glances at B", [&] { look->Glance(b, 0.5f); }, 0.25f, toB},
        {"still glancing", [] {}, 0.25f, toB},
        {"the glance is over", [] {}, 0.1f, toA},
        {"looks at a point", [&] { look->LookAt(Vector3(-10.0f, 0.0f, 0.0f)); }, 0.1f, left},
        {"a point glance over the point", [&] { look->Glance(Vector3(10.0f, 0.0f, 0.0f), 0.2f); }, 0.2f, toB},
        {"back to the point", [] {}, 0.1f, left},
        {"following drops the point", [&] { look->Follow(a); }, 0.1f, toA},
        {"the followed one is destroyed", [&] { Object::DestroyImmediate(&a->sceneObject()); }, 0.1f, std::nullopt},
        {"follows B, then clears", [&] { look->Follow(b); look->Clear(); }, 0.1f, std::nullopt},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        look->Evaluate(s.dt);
        if (s.facing) {
            EXPECT_NEAR(DegreesFrom(*s.facing), 0.0f, 0.1f);
        } else {
            EXPECT_FALSE(look->lookPoint().has_value());
            // Compares the whole local rotation, so a leftover roll fails here too.
            EXPECT_NEAR(Quaternion::Angle(look->head()->localRotation(), Quaternion::identity()), 0.0f, 0.1f);
        }
    }
}

TEST_F(LookAtAnimatorTest, TheHeadTurnsAtItsTurnSpeed) {
    look->SetTurnSpeed(90.0f);
    look->Follow(b); // 90 degrees to the right
    // Times are absolute from the start, and the loop evaluates only the difference. At 90 degrees
    // per second, 0.25 s covers 22.5 of the 90 degrees and leaves 67.5. The row at 1.5 s checks
    // that the head stops on B without overshooting.
    const struct {
        float at;
        float degreesFromB;
    } rows[] = {{0.25f, 67.5f}, {0.5f, 45.0f}, {1.0f, 0.0f}, {1.5f, 0.0f}};
    float now = 0.0f;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.at);
        look->Evaluate(r.at - now);
        now = r.at;
        EXPECT_NEAR(DegreesFrom(Vector3(1.0f, 0.0f, 0.0f)), r.degreesFromB, 0.1f);
    }
    look->Clear(); // back to rest at the same speed
    look->Evaluate(0.5f);
    // Half a second at 90 degrees per second undoes half of the turn, leaving 45 degrees to
    // straight ahead.
    EXPECT_NEAR(DegreesFrom(Vector3(0.0f, 0.0f, 1.0f)), 45.0f, 0.1f);
}

TEST_F(LookAtAnimatorTest, TheEyesLookAtTheirOwnTargetOrWhereTheHeadLooks) {
    // With no eye target and nothing for the head to look at, the eyes have no point either.
    EXPECT_FALSE(look->eyesLookPoint().has_value());
    look->Follow(a);
    EXPECT_EQ(*look->eyesLookPoint(), a->position());
    look->SetEyesTarget(b);
    EXPECT_EQ(*look->eyesLookPoint(), b->position());
    // The eyes' own target leaves the head's look point alone.
    EXPECT_EQ(*look->lookPoint(), a->position());
    Object::DestroyImmediate(&b->sceneObject());
    // A destroyed eye target counts as none, so the eyes fall back to the head's point.
    EXPECT_EQ(*look->eyesLookPoint(), a->position());
}

TEST_F(LookAtAnimatorTest, BlinksCloseTheEyesOnTime) {
    look->SetBlinkTiming(1.0f, 0.25f);
    struct Row {
        float at;
        bool closed;
        int64_t blinks;
    };
    // The eyes close for the last 0.25 s of each 1 s interval, and a blink counts when they open
    // again: closed from 0.75, open and counted at 1.0. The step from 1.875 to 4.875 passes 2, 3
    // and 4, so the count goes from 1 to 4. These times are exact in binary, which the rows right
    // on an edge depend on.
    const Row rows[] = {
        {0.5f, false, 0}, {0.75f, true, 0}, {0.875f, true, 0}, {1.0f, false, 1},
        {1.5f, false, 1}, {1.875f, true, 1}, {4.875f, true, 4}, // one step past three blinks
    };
    float now = 0.0f;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.at);
        look->Evaluate(r.at - now);
        now = r.at;
        EXPECT_EQ(look->eyesClosed(), r.closed);
        EXPECT_EQ(look->blinkCount(), r.blinks);
    }
    look->SetBlinking(false);
    // Switching blinking off opens the eyes at once, here in the middle of a blink, and the 3 s
    // that follow count nothing.
    EXPECT_FALSE(look->eyesClosed());
    look->Evaluate(3.0f);
    EXPECT_EQ(look->blinkCount(), 4);
    look->SetBlinking(true); // the interval starts over
    look->Evaluate(0.5f);
    EXPECT_FALSE(look->eyesClosed());
    look->Evaluate(0.25f);
    // 0.75 s into a fresh interval the eyes are closed. Had the old position of 0.875 been kept,
    // they would now be at 0.625 and open.
    EXPECT_TRUE(look->eyesClosed());
}

TEST_F(LookAtAnimatorTest, RefusedCallsChangeNothing) {
    look->Follow(a);
    look->SetBlinkTiming(2.0f, 0.5f);
    // Covers negative, NaN and infinite values, a null target, a zero interval and a blink as long
    // as its interval.
    const std::vector<std::function<void()>> refused = {
        [&] { look->Glance(b, -1.0f); },
        [&] { look->Glance(b, NAN); },
        [&] { look->Glance(nullptr, 1.0f); },
        [&] { look->Glance(Vector3(NAN, 0.0f, 0.0f), 1.0f); },
        [&] { look->LookAt(Vector3(0.0f, INFINITY, 0.0f)); },
        [&] { look->SetTurnSpeed(-1.0f); },
        [&] { look->SetBlinkTiming(0.0f, 0.0f); },
        [&] { look->SetBlinkTiming(1.0f, 1.0f); },
        [&] { look->Evaluate(-0.1f); },
    };
    for (std::size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THROW(refused[i](), Exception);
        // The whole state is checked after every refused call, so a setter that stores a value
        // before throwing is caught. The turn speed of 180 is the default, as nothing here sets
        // it.
        EXPECT_EQ(*look->lookPoint(), a->position());
        EXPECT_FALSE(look->isGlancing());
        EXPECT_EQ(look->turnSpeed(), 180.0f);
        EXPECT_EQ(look->blinkInterval(), 2.0f);
        EXPECT_EQ(look->blinkDuration(), 0.5f);
    }
}

TEST_F(LookAtAnimatorTest, RandomMovementWandersWithinThePresetsReachScaledByAmountAndAxis) {
    look->SetTurnSpeed(1e6f);
    look->Follow(a);
    // None has no reach whatever the scale. The Lively row scales y by 0, so the offset left by
    // the Subtle row must be within the new limits from its first step.
    const struct {
        LookAtAnimator::RandomMovementPreset preset;
        float amount;
        Vector2 scale;
    } rows[] = {{LookAtAnimator::RandomMovementPreset::None, 1.0f, {5.0f, 5.0f}},
                {LookAtAnimator::RandomMovementPreset::Subtle, 0.5f, {1.0f, 1.0f}},
                {LookAtAnimator::RandomMovementPreset::Lively, 1.0f, {5.0f, 0.0f}}};
    for (const auto& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.preset));
        look->SetRandomMovementPreset(r.preset);
        look->SetRandomMovementAmount(r.amount);
        look->SetRandomAxisScale(r.scale);
        look->SetRandomizingSpeed(1.5f);
        const float reach = LookAtAnimator::PresetReach(r.preset) * r.amount;
        float widest = 0.0f;
        // 200 steps of 0.05 s give the wander 10 s to spread out.
        for (int step = 0; step < 200; ++step) {
            look->Evaluate(0.05f);
            const Vector2 wander = look->randomOffset();
            EXPECT_LE(std::abs(wander.x), reach * r.scale.x + 1e-4f);
            EXPECT_LE(std::abs(wander.y), reach * r.scale.y + 1e-4f);
            widest = std::max(widest, std::abs(wander.x));
            // The head aims off the target by exactly the wander.
            EXPECT_NEAR(DegreesFrom(Vector3(0.0f, 0.0f, 1.0f)), std::hypot(wander.x, wander.y), 0.2f + 0.01f * reach * r.scale.x);
        }
        if (reach > 0.0f) {
            // The upper bounds alone would pass with a head that never moves.
            EXPECT_GT(widest, 0.1f * reach * r.scale.x) << "it does wander";
        } else {
            EXPECT_EQ(widest, 0.0f);
        }
    }
    EXPECT_THROW(look->SetRandomizingSpeed(-1.0f), Exception);
    EXPECT_THROW(look->SetRandomAxisScale(Vector2(NAN, 1.0f)), Exception);
    EXPECT_THROW(look->SetRandomMovementAmount(-0.5f), Exception);
    EXPECT_EQ(look->randomizingSpeed(), 1.5f);
}

TEST_F(LookAtAnimatorTest, ACopyTurnsItsOwnHeadAndALostHeadTurnsNothing) {
    look->SetEyesTarget(b);
    SceneObject* copy = Instantiate(look->sceneObject());
    auto* copied = copy->GetComponent<LookAtAnimator>();
    ASSERT_NE(copied, nullptr);
    // The head lies inside the copied tree, so the reference moves to the copy's own child.
    EXPECT_EQ(copied->head(), &copy->transform().GetChild(0));
    EXPECT_EQ(copied->eyesTarget(), b); // outside the copied tree: kept

    look->SetTurnSpeed(1e6f);
    look->LookAt(Vector3(10.0f, 0.0f, 0.0f));
    Object::DestroyImmediate(&look->head()->sceneObject());
    EXPECT_EQ(look->head(), nullptr);
    look->Evaluate(0.1f);
    // The point lies 90 degrees off and the turn speed is huge, so if the body were turned in
    // place of the lost head it would show here.
    EXPECT_NEAR(Quaternion::Angle(look->transform().rotation(), Quaternion::identity()), 0.0f, 0.1f);
}

TEST_F(LookAtAnimatorTest, TheFrameLoopDrivesEnabledAnimators) {
    look->SetBlinkTiming(0.5f, 0.1f);
    FrameLoop::Step(0.25f);
    FrameLoop::Step(0.25f);
    // Two frames of 0.25 s complete one 0.5 s interval. The same time while disabled adds no
    // blink.
    EXPECT_EQ(look->blinkCount(), 1);
    look->SetEnabled(false);
    FrameLoop::Step(0.5f);
    EXPECT_EQ(look->blinkCount(), 1);
}

} // namespace LookAtAnimatorTests
