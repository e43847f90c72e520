/*
 * Steps the tween manager through simulated frames and compares values, handle states and callback
 * order with numbers worked out by hand. Most cases build a tween over the fixture's float or a
 * scene object, advance the frame loop and then look at the result, so with the default delta the
 * elapsed time is the frame count times 0.02 s. The manager, application and clock are shared by
 * the whole process, so the fixture resets them around each test. The ease checks at the top need
 * none of that and call the curves directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/RandomScope.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Engine {
namespace {

// Tweens built here capture the fixture's address in their getter, setter and callbacks. The
// manager must therefore let go of them before the fixture is destroyed, which TearDown sees to
// even when a test leaves endless tweens running.
class TweenFixture : public ::testing::Test {
protected:
    // Also called from inside a test that loops over cases, so it has to work repeatedly. It does
    // not touch value or calls; a looping test resets those itself.
    void SetUp() override {
        Application::Reset();
        TweenManager::Reset();
        Log::SetEchoToStderr(false);
        Time::SetClock(std::make_shared<ManualClock>());
    }
    void TearDown() override {
        TweenManager::Reset();
        Application::Reset();
    }
    // Steps whole frames with nothing in between, so a test that needs to see a middle state has
    // to split its count, as in Frames(2) followed by Frames(1).
    static void Frames(int count, float delta = 0.02f) {
        for (int i = 0; i < count; ++i) FrameLoop::Step(delta);
    }
    // A float the tests tween through getter and setter.
    float value = 0.0f;
    // Callback names in the order they ran. Comparing the whole vector checks the order and also
    // that nothing else was called.
    std::vector<std::string> calls;
    // The end is absolute unless SetRelative is applied. The start is not taken from value here
    // but read through the getter when the tween begins, so a test may still change value after
    // this call.
    Tween FloatTween(float end, float duration) {
        return Tweens::To(Delegate<float()>::FromLambda(this, [this] { return value; }),
                          Delegate<void(float)>::FromLambda(this, [this](float v) { value = v; }), end, duration);
    }
    // The text is captured by value because the callback runs long after this call has returned.
    Action Note(std::string what) {
        return Action::FromLambda(this, [this, what] { calls.push_back(what); });
    }
};

// A finished tween has to land exactly on its end, so the two ends are compared without tolerance.
TEST(EaseTest, EndsAreExactAndNeighboursAreClose) {
    // Walks the enum by number from 0, so it relies on the values being contiguous and on
    // InOutBounce being the last; an ease added after it would go untested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(Eases::Name(ease));
        EXPECT_EQ(Eases::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Eases::Evaluate(ease, 1.0f), 1.0f);
        // Catches a curve that is forced to 0 or 1 at its ends while its formula gives something
        // else right beside them.
        EXPECT_NEAR(Eases::Evaluate(ease, 0.001f), 0.0f, 0.05f);
        EXPECT_NEAR(Eases::Evaluate(ease, 0.999f), 1.0f, 0.05f);
        // Progress outside 0..1 is clamped: -3 counts as 0 and 7 as 1.
        EXPECT_EQ(Eases::Evaluate(ease, -3.0f), 0.0f);
        EXPECT_EQ(Eases::Evaluate(ease, 7.0f), 1.0f);
    }
}

TEST(EaseTest, HalfwayValues) {
    const struct {
        Ease ease;
        float half;
    } cases[] = {
        {Ease::Linear, 0.5f},       {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},  {Ease::OutCubic, 0.875f},
        {Ease::InQuart, 0.0625f},   {Ease::OutQuart, 0.9375f}, {Ease::InSine, 1.0f - std::cos(Mathf::PI / 4)},
        {Ease::OutSine, std::sin(Mathf::PI / 4)}, {Ease::InOutSine, 0.5f}, {Ease::InExpo, 0.03125f},
        {Ease::OutExpo, 0.96875f},  {Ease::OutBounce, 0.765625f}, {Ease::InBounce, 0.234375f},
        {Ease::InOutBounce, 0.5f},  {Ease::InOutElastic, 0.5f}, {Ease::InOutExpo, 0.5f},
    };
    for (const auto& c : cases) EXPECT_NEAR(Eases::Evaluate(c.ease, 0.5f), c.half, 1e-5f) << Eases::Name(c.ease);
    // Back eases overshoot.
    EXPECT_LT(Eases::Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Eases::Evaluate(Ease::OutBack, 0.8f), 1.0f);
}

// The duration is 0.1 s throughout. At scale 0.5 a 0.02 s frame is worth 0.01 s, so a scaled tween
// needs 10 frames and an unscaled one still 5. On physics time, two frames of 0.04 s make four
// steps or 0.08 s, and the fifth step falls in frame 3.
TEST_F(TweenFixture, ReachesItsEndOnTheRightFrameInEachPhase) {
    const struct {
        TweenTime time;
        float timeScale;
        float frame;
        // The frame in which the end is reached; -1 marks a case that must not move at all, as no
        // physics step runs at time scale 0.
        int endFrame;
    } cases[] = {
        {TweenTime::Scaled, 1.0f, 0.02f, 5},
        {TweenTime::Scaled, 0.5f, 0.02f, 10},
        {TweenTime::Unscaled, 0.5f, 0.02f, 5},
        {TweenTime::Unscaled, 0.0f, 0.02f, 5},
        {TweenTime::Physics, 1.0f, 0.04f, 3}, // two 0.02 s steps per frame
        {TweenTime::Physics, 0.0f, 0.04f, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.time));
        // Drops the tween and clock of the case before, so the frame count starts from nothing.
        SetUp();
        Time::SetTimeScale(c.timeScale);
        value = 0.0f;
        Tween t = FloatTween(10.0f, 0.1f).SetEase(Ease::Linear).SetUpdate(c.time);
        // Stops one frame short of the end, so that the checks below see a value strictly between
        // 0 and 10 and the next single frame has to finish it. A case that never ends gets 10
        // frames to prove it.
        const int frames = c.endFrame < 0 ? 10 : c.endFrame - 1;
        Frames(frames, c.frame);
        if (c.endFrame < 0) {
            EXPECT_EQ(value, 0.0f);
            EXPECT_TRUE(t.IsActive());
            continue;
        }
        EXPECT_GT(value, 0.0f);
        EXPECT_LT(value, 10.0f);
        Frames(1, c.frame);
        EXPECT_EQ(value, 10.0f);
        EXPECT_FALSE(t.IsActive()); // auto-killed
    }
}

// After three frames 0.06 s have passed, 0.05 of them delay. The remaining 0.01 s is a tenth of
// the duration, so the value is a tenth of the way from 2 to 3, or 2.1. A start read at creation
// would give 1.2, and dropping the leftover time would give 2.0.
TEST_F(TweenFixture, StartValueIsReadAfterTheDelayAndLeftoverTimeCarriesOn) {
    value = 1.0f;
    Tween t = FloatTween(3.0f, 0.1f).SetEase(Ease::Linear).SetDelay(0.05f);
    Frames(2);
    EXPECT_EQ(value, 1.0f);
    value = 2.0f; // changed during the delay: the tween starts from here
    Frames(1); // 0.06 s: 0.01 s into the tween
    EXPECT_NEAR(value, 2.1f, 1e-4f);
    // Elapsed time does not include the delay.
    EXPECT_NEAR(t.Elapsed(), 0.01f, 1e-5f);
}

// From 5 with an offset of 2 the tween ends at 7; taken as an absolute end it would stop at 2.
TEST_F(TweenFixture, RelativeEndIsAnOffsetFromTheStart) {
    value = 5.0f;
    FloatTween(2.0f, 0.04f).SetRelative();
    Frames(2);
    EXPECT_EQ(value, 7.0f);
}

// The second loop plays backwards, so the tween finishes on its start value, not on its end.
TEST_F(TweenFixture, YoyoLoopsComeBackAndCountSteps) {
    int steps = 0, completes = 0;
    Tween t = FloatTween(1.0f, 0.1f)
                  .SetEase(Ease::Linear)
                  .SetLoops(2, LoopType::Yoyo)
                  .OnStepComplete(Action::FromLambda(&steps, [&steps] { ++steps; }))
                  .OnComplete(Action::FromLambda(&completes, [&completes] { ++completes; }));
    // With true the loops are counted in: 2 times 0.1 s.
    EXPECT_FLOAT_EQ(t.Duration(true), 0.2f);
    Frames(5);
    EXPECT_EQ(steps, 1);
    Frames(2); // 0.14 s: 0.04 s back from the end
    // 0.04 s into the way back is 40 % of a loop, so 1 - 0.4 = 0.6.
    EXPECT_NEAR(value, 0.6f, 1e-4f);
    Frames(3);
    EXPECT_EQ(value, 0.0f);
    // The last loop counts as a step too, while completion is reported once for the whole tween.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

// Without a loop type each loop starts over from the beginning, so 0.04 s into the second one
// gives 0.4, where a yoyo would show 0.6.
TEST_F(TweenFixture, RestartLoopsAndEndlessLoops) {
    Tween t = FloatTween(1.0f, 0.1f).SetEase(Ease::Linear).SetLoops(-1);
    Frames(7); // 0.14 s: 0.04 into the second loop
    EXPECT_NEAR(value, 0.4f, 1e-4f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    // There is no last loop to jump to, so the tween must neither move to an end nor be killed.
    t.Complete(); // endless: nothing
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(std::isinf(t.Duration(true)));
}

// Three tweens are found in three different ways, and each kill must hit its own and leave the
// others running.
TEST_F(TweenFixture, KillByTargetTagAndIdWithOrWithoutCompleting) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    Tween byTarget = Tweens::Scale(a->transform(), 2.0f, 1.0f).OnComplete(Note("target complete")).OnKill(Note("target kill"));
    Tween byTag = Tweens::Scale(b->transform(), 3.0f, 1.0f).SetTag("fx").OnComplete(Note("tag complete")).OnKill(Note("tag kill"));
    Tween byId = FloatTween(4.0f, 1.0f).SetId(7).OnComplete(Note("id complete")).OnKill(Note("id kill"));
    Frames(1);
    EXPECT_EQ(TweenManager::ActiveCount(), 3);

    // Scale makes the transform the tween's target without a SetTarget call, so its address is
    // enough to find it. The second argument completes the tween first, which is why its complete
    // note precedes its kill note. The result is the number of tweens killed.
    EXPECT_EQ(TweenManager::Kill(&a->transform(), true), 1);
    EXPECT_EQ(a->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(TweenManager::KillByTag("fx"), 1);
    // Killed without completing, so the scale stays where one frame of a 1 s tween had brought it.
    EXPECT_LT(b->transform().localScale().x, 3.0f);
    // An id that nothing carries is no error and counts 0.
    EXPECT_EQ(TweenManager::KillById(8), 0);
    EXPECT_EQ(TweenManager::KillById(7, true), 1);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"target complete", "target kill", "tag kill", "id complete", "id kill"}));
    EXPECT_FALSE(byTarget.IsActive() || byTag.IsActive() || byId.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    // Calls on killed handles do nothing.
    byTag.SetEase(Ease::InQuad).Kill();
    EXPECT_EQ(calls.size(), 5u);
}

// Losing the target ends a tween as a plain kill does: the kill callback runs, the complete
// callback does not.
TEST_F(TweenFixture, DestroyedTargetStopsTheTweenWithoutTouchingIt) {
    SceneObject* o = SceneObject::Create("Shrinking");
    Tween t = Tweens::Scale(o->transform(), 0.0f, 1.0f).OnKill(Note("kill")).OnComplete(Note("complete"));
    Frames(2);
    Object::DestroyImmediate(o);
    Frames(2); // would touch freed memory if it went on
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(calls, std::vector<std::string>{"kill"});

    // A getter/setter tween stops with the object given as its target.
    auto* material = new Material();
    // The getter and setter know nothing of the material, so this target is the one link that lets
    // the manager notice its end.
    Tween f = FloatTween(1.0f, 1.0f).SetTarget(material);
    Frames(1);
    const float seen = value;
    Object::DestroyImmediate(material);
    Frames(2);
    // Exact equality, because the setter must not run even once more after the target is gone.
    EXPECT_EQ(value, seen);
    EXPECT_FALSE(f.IsActive());
}

// Position, scale and material tweens run side by side, and a tween of one axis or one colour
// channel must leave the others as they were.
TEST_F(TweenFixture, TransformAndMaterialTargets) {
    SceneObject* o = SceneObject::Create("O");
    Transform& t = o->transform();
    Tweens::LocalMove(t, Vector3(1, 2, 3), 0.04f);
    // The delay holds this tween back until the full move has ended at 0.04 s. It then begins from
    // (1, 2, 3), changes y alone and is done at 0.12 s, within the seven frames run below.
    Tweens::Move(t, Axis::Y, 5.0f, 0.02f).SetDelay(0.1f);
    Tweens::Scale(t, Vector3(2, 1, 1), 0.02f);
    Frames(2);
    EXPECT_EQ(t.localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(t.localScale(), Vector3(2, 1, 1));
    Frames(5);
    EXPECT_EQ(t.position(), Vector3(1, 5, 3));

    auto* material = new Material();
    material->SetColor(Color(1, 1, 1, 1));
    Tweens::MaterialFade(*material, 0.0f, 0.04f).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_NEAR(material->color().a, 0.5f, 1e-5f);
    EXPECT_EQ(material->color().r, 1.0f);
    // The fade has one frame left, so both tweens end together, the fade asking for alpha 0 and
    // the colour for alpha 1. The expected 1 shows that the tween created later has the last word.
    Tweens::MaterialColor(*material, Color(0, 0, 0, 1), 0.02f);
    Frames(1);
    EXPECT_EQ(material->color(), Color(0, 0, 0, 1));
    // The material was made with new and belongs to no scene object, so the test destroys it
    // itself.
    Object::DestroyImmediate(material);
}

// Two full turns end in the orientation they started from, so the end alone proves nothing; the
// check after a quarter of the time shows that the object really turned.
TEST_F(TweenFixture, RotationShortestOrBeyond360) {
    SceneObject* o = SceneObject::Create("R");
    Transform& t = o->transform();
    Tweens::LocalRotate(t, Vector3(0, 90, 0), 0.04f).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_NEAR(t.localEulerAngles().y, 45.0f, 1e-3f);
    Frames(1);
    // Two turns: halfway is one full turn, a quarter is half a turn.
    Tweens::LocalRotate(t, Vector3(0, 720, 0), 0.08f, RotateMode::FastBeyond360).SetEase(Ease::Linear).SetRelative();
    Frames(1);
    // A quarter of 720 degrees is 180, added to the 90 the first tween left. A shortest-path
    // rotation would see no difference between start and end and stay at 90. Comparing by angle
    // avoids depending on which Euler angles describe the same rotation.
    EXPECT_NEAR(Quaternion::Angle(t.localRotation(), Quaternion::Euler(0, 90 + 180, 0)), 0.0f, 0.05f);
    Frames(3);
    EXPECT_NEAR(Quaternion::Angle(t.localRotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.05f);
}

// The two moves take 0.1 s each and the interval 0.04 s, 0.24 s in all. The second move must take
// its start when its turn comes; at creation x was still 0.
TEST_F(TweenFixture, SequenceChainsStartValuesAndCallbacksInOrder) {
    SceneObject* o = SceneObject::Create("S");
    Transform& t = o->transform();
    Sequence s = Tweens::CreateSequence();
    // Join starts together with the tween appended just before it, at 0.1 s, and ends at 0.15 s,
    // inside the second move, so it adds no length. The "mid" callback is placed by absolute time
    // and may be inserted last although it runs first.
    s.Append(Tweens::LocalMove(t, Axis::X, 1.0f, 0.1f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMove(t, Axis::X, 3.0f, 0.1f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(t, 2.0f, 0.05f).SetEase(Ease::Linear))
        .AppendInterval(0.04f)
        .AppendCallback(Note("end"))
        .InsertCallback(0.05f, Note("mid"));
    s.OnComplete(Note("done"));
    EXPECT_NEAR(s.Duration(), 0.24f, 1e-6f);
    EXPECT_EQ(TweenManager::ActiveCount(), 1); // the nested tweens are the sequence's

    Frames(3); // 0.06
    EXPECT_NEAR(t.localPosition().x, 0.6f, 1e-4f);
    EXPECT_EQ(t.localScale(), Vector3::one()); // the joined scale has not started
    EXPECT_EQ(calls, std::vector<std::string>{"mid"});
    Frames(3); // 0.12: second move from 1 towards 3
    // 0.02 s into the second move is a fifth of the way from 1 to 3, or 1.4. The joined scale is
    // 0.02 of 0.05 s along, 40 % from 1 to 2, which happens to give 1.4 as well.
    EXPECT_NEAR(t.localPosition().x, 1.4f, 1e-4f);
    EXPECT_NEAR(t.localScale().x, 1.4f, 1e-4f);
    Frames(4); // 0.2: moves done, interval running
    EXPECT_NEAR(t.localPosition().x, 3.0f, 1e-5f);
    EXPECT_EQ(calls, std::vector<std::string>{"mid"});
    Frames(2);
    // The "end" callback sits at 0.24 s, exactly on the sequence's end. It must still run, and
    // before the completion callback.
    EXPECT_EQ(calls, (std::vector<std::string>{"mid", "end", "done"}));
    EXPECT_FALSE(s.IsActive());
}

// One loop lasts 0.08 s and takes the value from 0 to 1 and on to 2.
TEST_F(TweenFixture, SequenceRestartLoopRewindsItsTweens) {
    Sequence s = Tweens::CreateSequence();
    s.Append(FloatTween(1.0f, 0.04f).SetEase(Ease::Linear)).Append(FloatTween(2.0f, 0.04f).SetEase(Ease::Linear));
    s.SetLoops(2);
    Frames(4);
    // Landing exactly on the loop's end already counts as a completed loop.
    EXPECT_EQ(s.CompletedLoops(), 1);
    Frames(1); // 0.02 into the second loop: the first tween again from 0
    // Halfway from 0 to 1. Had the first tween read its start again in the second loop, it would
    // run from 2 to 1 and show 1.5 here.
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    Frames(3);
    EXPECT_EQ(value, 2.0f);
    EXPECT_FALSE(s.IsActive());
}

// Without auto-kill a finished tween stays in the manager, so its handle can be restarted until
// Kill is called.
TEST_F(TweenFixture, KeptTweenRestartsAndRoutinesCanWaitForIt) {
    Tween t = FloatTween(1.0f, 0.04f).SetEase(Ease::Linear).SetAutoKill(false);
    auto wait = t.WaitForCompletion();
    EXPECT_TRUE(wait->keepWaiting());
    Frames(2);
    EXPECT_TRUE(t.IsComplete());
    // The wait ends on completion, not on the kill, which has not happened yet.
    EXPECT_FALSE(wait->keepWaiting());
    t.Restart();
    // Restart writes the start value at once, before another frame runs.
    EXPECT_EQ(value, 0.0f);
    Frames(1);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    t.Pause();
    Frames(3);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    // A paused tween still exists but does not count as playing.
    EXPECT_EQ(TweenManager::PlayingCount(), 0);
    t.Play();
    Frames(1);
    // The paused frames did not count: 0.02 s before the pause and 0.02 s after it make up the
    // full 0.04 s.
    EXPECT_EQ(value, 1.0f);
    t.Kill();
    // Waiting for a killed tween must end at once, or a routine would hang on it forever.
    EXPECT_FALSE(t.WaitForCompletion()->keepWaiting());
}

// Even with no duration the value is written by the first frame, not by the creating call. The
// second tween is half done after one frame, and OutQuad gives 1 - 0.5^2 = 0.75 where a linear
// ease would give 0.5.
TEST_F(TweenFixture, ZeroDurationEndsAtTheFirstPassAndDefaultEaseIsOutQuad) {
    FloatTween(3.0f, 0.0f);
    Frames(1);
    EXPECT_EQ(value, 3.0f);
    value = 0.0f;
    FloatTween(1.0f, 0.04f);
    Frames(1);
    EXPECT_NEAR(value, 0.75f, 1e-4f);
}

// The exception must not escape from the frame step. It is thrown in the tween's last frame, so
// the end value and the auto-kill both have to survive it.
TEST_F(TweenFixture, FailingCallbackIsLoggedAndTheTweenFinishes) {
    LogCapture capture;
    Tween t = FloatTween(1.0f, 0.02f).OnUpdate(Action::FromLambda(this, [] { throw InvalidOperationException("boom"); }));
    Frames(1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(capture.Contains(LogType::Exception, "boom"));
}

// A callback runs while the manager is still going through its tweens, so killing from inside one
// must not upset that pass or run a kill callback twice.
TEST_F(TweenFixture, CallbacksMayKillTweensIncludingTheirOwn) {
    int kills = 0;
    Tween a = FloatTween(1.0f, 0.02f);
    Tween b = FloatTween(2.0f, 1.0f).OnKill(Action::FromLambda(&kills, [&kills] { ++kills; }));
    // Kills the completing tween itself as well as b, which is still in the middle of its run.
    a.OnComplete(Action::FromLambda(this, [] { TweenManager::KillAll(); }));
    Frames(1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);

    Tween c = FloatTween(1.0f, 1.0f);
    // The lambda holds its own copy of the handle. Killing through it, and killing everything with
    // completion, happens while c is already being killed, so neither call may start the kill
    // callback over again.
    c.OnKill(Action::FromLambda(this, [c]() mutable {
        c.Kill();
        TweenManager::KillAll(true);
    }));
    c.Kill();
    EXPECT_FALSE(c.IsActive());
    // One more pass, to show that the manager can go on after the nested kills.
    Frames(1);
}

// Bad arguments throw in the call that receives them, not later during a frame.
TEST_F(TweenFixture, BadInputIsRefused) {
    EXPECT_THROW(FloatTween(1.0f, -0.1f), ArgumentOutOfRangeException);
    EXPECT_THROW(FloatTween(1.0f, NAN), ArgumentOutOfRangeException);
    EXPECT_THROW(Tweens::To(Delegate<float()>(), Delegate<void(float)>(), 1.0f, 1.0f), ArgumentNullException);
    Tween t = FloatTween(1.0f, 1.0f);
    EXPECT_THROW(t.SetDelay(-1.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(t.SetLoops(-2), ArgumentOutOfRangeException);
    // Unset stands for no choice of ease, so it cannot serve as the default itself.
    EXPECT_THROW(TweenManager::SetDefaultEase(Ease::Unset), ArgumentException);

    Sequence s = Tweens::CreateSequence();
    // From here on t belongs to the sequence, so a second append must fail.
    s.Append(t);
    EXPECT_THROW(s.Append(t), InvalidOperationException);             // only once
    EXPECT_THROW(s.Append(s), ArgumentException);                     // not itself
    // An endless tween has no end after which the sequence could go on.
    EXPECT_THROW(s.Append(FloatTween(1, 1).SetLoops(-1)), InvalidOperationException);
    // The frame below starts both this tween and the sequence, which sets up the last two
    // refusals: nothing can join a started sequence, and a started tween cannot be put into a new
    // one.
    Tween started = FloatTween(1.0f, 1.0f);
    Frames(1);
    EXPECT_THROW(s.Append(FloatTween(1, 1)), InvalidOperationException); // the sequence has started
    EXPECT_THROW(Tweens::CreateSequence().Append(started), InvalidOperationException);
}

// Prepending the pause shifts everything before it by 0.1 s: the rise runs from 0.1 to 0.3, the
// joined tween from 0.1 to 0.2, the hold to 0.4 and the way back to 0.6.
TEST_F(TweenFixture, ASequenceWithAPauseAJoinAndAHoldOverTime) {
    float joined = 0.0f;
    Sequence s = Tweens::CreateSequence();
    s.Append(FloatTween(1.0f, 0.2f).SetEase(Ease::Linear))
        .Join(Tweens::To(Delegate<float()>::FromLambda(&joined, [&joined] { return joined; }),
                         Delegate<void(float)>::FromLambda(&joined, [&joined](float v) { joined = v; }), 2.0f, 0.1f)
                  .SetEase(Ease::Linear))
        .AppendInterval(0.1f) // the hold
        .Append(FloatTween(0.0f, 0.2f).SetEase(Ease::InOutQuad))
        .PrependInterval(0.1f);
    EXPECT_NEAR(s.Duration(), 0.6f, 1e-6f);

    struct Sample {
        int frame; // of 0.02 s
        float value, joined;
    };
    // Frames run so far. The samples give absolute frames, so each round steps by the difference,
    // for instance 8 - 5 = 3.
    int at = 0;
    for (const Sample& sample : std::vector<Sample>{
             {2, 0.0f, 0.0f},   // 0.04: in the pause at the start
             {5, 0.0f, 0.0f},   // 0.10: the pause just ended
             {8, 0.3f, 1.2f},   // 0.16
             {10, 0.5f, 2.0f},  // 0.20: the joined tween is done
             {15, 1.0f, 2.0f},  // 0.30
             {19, 1.0f, 2.0f},  // 0.38: holding
             {25, 0.5f, 2.0f},  // 0.50: half way back, in-out
             {27, 0.18f, 2.0f}, // 0.54: 2 (1 - 0.7)^2 left
             {30, 0.0f, 2.0f},  // 0.60: the end
         }) {
        Frames(sample.frame - at);
        at = sample.frame;
        EXPECT_NEAR(value, sample.value, 1e-4f) << "frame " << sample.frame;
        EXPECT_NEAR(joined, sample.joined, 1e-4f) << "frame " << sample.frame;
    }
    EXPECT_FALSE(s.IsActive());
}

// At 1.04 s the single tween has done ten loops of 0.1 s and is 0.04 s into an eleventh going
// forwards, at 0.4. The sequence has done five of 0.2 s and is 0.04 s into a backward one, at 4 -
// 0.8 = 3.2.
TEST_F(TweenFixture, PingPongWithoutEndOfATweenAndOfASequence) {
    Tween single = FloatTween(1.0f, 0.1f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    float other = 0.0f;
    Sequence s = Tweens::CreateSequence();
    s.Append(Tweens::To(Delegate<float()>::FromLambda(&other, [&other] { return other; }),
                        Delegate<void(float)>::FromLambda(&other, [&other](float v) { other = v; }), 4.0f, 0.2f)
                 .SetEase(Ease::Linear));
    s.SetLoops(-1, LoopType::Yoyo);
    struct Sample {
        int frame;
        float value, other;
    };
    int at = 0;
    for (const Sample& sample : std::vector<Sample>{
             {2, 0.4f, 0.8f},   // 0.04
             {7, 0.6f, 2.8f},   // 0.14: the single tween on its way back
             {12, 0.4f, 3.2f},  // 0.24: the sequence on its way back
             {15, 1.0f, 2.0f},  // 0.30
             {52, 0.4f, 3.2f},  // 1.04: still going (the sequence in its sixth loop, backwards)
         }) {
        Frames(sample.frame - at);
        at = sample.frame;
        EXPECT_NEAR(value, sample.value, 1e-3f) << "frame " << sample.frame;
        EXPECT_NEAR(other, sample.other, 1e-3f) << "frame " << sample.frame;
    }
    EXPECT_TRUE(single.IsActive());
    EXPECT_TRUE(s.IsActive());
    EXPECT_EQ(single.CompletedLoops(), 10);
    single.Kill();
    s.Kill();
    Frames(3);
    EXPECT_NEAR(value, 0.4f, 1e-3f); // killed where they were
    EXPECT_NEAR(other, 3.2f, 1e-3f);
}

// Completing runs the sequence to its end: the value goes to the last tween's 3, and the callback
// not yet reached still runs ahead of complete and kill. A plain kill leaves the value alone and
// reports the kill and nothing else.
TEST_F(TweenFixture, KillingASequenceWithOrWithoutCompletingIt) {
    // Here value and calls are the expected results, compared with the fixture's members of the
    // same names.
    struct Case {
        bool complete;
        float value;
        std::vector<std::string> calls;
    };
    for (const Case& c : std::vector<Case>{
             {false, 0.5f, {"kill"}},
             {true, 3.0f, {"last", "complete", "kill"}},
         }) {
        TweenManager::Reset();
        value = 0.0f;
        calls.clear();
        Sequence s = Tweens::CreateSequence();
        s.Append(FloatTween(1.0f, 0.1f).SetEase(Ease::Linear))
            .Append(FloatTween(3.0f, 0.1f).SetEase(Ease::Linear))
            .AppendCallback(Note("last"))
            .OnComplete(Note("complete"))
            .OnKill(Note("kill"));
        Frames(1);
        Frames(1); // 0.04
        Frames(1); // 0.06
        EXPECT_NEAR(value, 0.6f, 1e-4f);
        value = 0.5f; // someone else moved it meanwhile
        // A kill without completion must keep the 0.5 written from outside instead of putting back
        // the tween's own 0.6.
        s.Kill(c.complete);
        EXPECT_NEAR(value, c.value, 1e-4f) << (c.complete ? "completed" : "not completed");
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(s.IsActive());
        Frames(5);
        EXPECT_NEAR(value, c.value, 1e-4f);
    }
}

// Ten shakes in one second take 0.1 s each, which is five frames. Every frame is checked against
// the strength of each axis, so an axis of strength 0 has to stay still.
TEST_F(TweenFixture, ShakeRotationSwingsWithinItsStrengthAndEndsWhereItBegan) {
    SceneObject* o = SceneObject::Create("Shaken");
    Transform& t = o->transform();
    const Quaternion start = Quaternion::Euler(10.0f, 20.0f, 0.0f);
    struct Case {
        Vector3 strength;
        bool fadeOut;
        bool even; // the same on every axis: each shake turns by its full size, so sizes compare
    };
    for (const Case& c : {Case{Vector3(30, 30, 30), true, true}, Case{Vector3(25, 25, 25), false, true},
                          Case{Vector3(0, 45, 0), true, false}, Case{Vector3(20, 5, 0), false, false}}) {
        t.SetLocalRotation(start);
        std::vector<Quaternion> path;
        {
            // The scope closes before the first frame runs, so the random choices must be fixed
            // while the tween is being created. The repeat further down depends on that.
            RandomScope seeded(11);
            Tweens::ShakeRotation(t, 1.0f, c.strength, 10, 90.0f, c.fadeOut);
        }
        float early = 0.0f, late = 0.0f;
        for (int frame = 1; frame <= 50; ++frame) {
            Frames(1);
            path.push_back(t.localRotation());
            // The turn away from the start, seen in the start's own axes, so that its angles can
            // be held against the strengths.
            Vector3 offset = (Quaternion::Inverse(start) * t.localRotation()).eulerAngles();
            for (int axis = 0; axis < 3; ++axis) {
                // Folds an angle into -180..180: 350 becomes 890, 170 after the modulo, and then
                // -10. Without this a small backward turn would look like a huge one.
                float degrees = std::fmod(offset[axis] + 540.0f, 360.0f) - 180.0f; // -180..180
                ASSERT_LE(std::fabs(degrees), c.strength[axis] + 0.01f) << "frame " << frame << ", axis " << axis;
            }
            const float angle = Quaternion::Angle(start, t.localRotation());
            if (frame <= 15) early = std::max(early, angle); // the first three shakes
            if (frame > 35) late = std::max(late, angle);    // the last three
        }
        EXPECT_LT(Quaternion::Angle(start, t.localRotation()), 1e-3f); // back where it began
        // Without this a tween that never moved would pass the limits above.
        EXPECT_GT(early, 1.0f);
        if (c.even && c.fadeOut) {
            EXPECT_LT(late, early * 0.5f);
        }
        if (c.even && !c.fadeOut) {
            EXPECT_GT(late, early * 0.7f);
        }

        // The same seed shakes the same way.
        t.SetLocalRotation(start);
        {
            RandomScope seeded(11);
            Tweens::ShakeRotation(t, 1.0f, c.strength, 10, 90.0f, c.fadeOut);
        }
        for (int frame = 0; frame < 50; ++frame) {
            Frames(1);
            // The first run counted its frames from 1, but its path is stored from index 0, so the
            // same index means the same moment.
            ASSERT_LT(Quaternion::Angle(path[static_cast<std::size_t>(frame)], t.localRotation()), 1e-3f) << frame;
        }
    }

    EXPECT_THROW(Tweens::ShakeRotation(t, 1.0f, Vector3(NAN, 0, 0)), ArgumentException);
    EXPECT_THROW(Tweens::ShakeRotation(t, 1.0f, 10.0f, -1), ArgumentOutOfRangeException);
    EXPECT_THROW(Tweens::ShakeRotation(t, 1.0f, 10.0f, 10, 181.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(Tweens::ShakeRotation(t, -1.0f), ArgumentOutOfRangeException);
    // Refused calls leave no tween behind, and the finished shakes have removed themselves.
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

// Tweens move only while the manager has its record in the frame loop, and putting the default
// loop back removes it.
TEST_F(TweenFixture, TheFrameLoopRecordComesBackAfterTheLoopIsReset) {
    FloatTween(1.0f, 0.04f).SetEase(Ease::Linear);
    Frames(1);
    FrameLoop::SetLoop(FrameLoop::GetDefaultLoop()); // someone replaced the loop
    Frames(1);
    const float stuck = value;
    FloatTween(0.0f, 1.0f).SetId(1); // any new tween puts the record back
    Frames(1);
    // The value can rise above 0.5 only if the old tween moves again; the new one alone would pull
    // it down towards 0.
    EXPECT_GT(value, stuck);
}

} // namespace
} // namespace Engine
