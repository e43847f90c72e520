/*
 * Plays haptic actions pass by pass without a device or a real clock: a scripted executor runs a
 * pass on demand and returns what was queued for each source, and a held dispatcher keeps finish
 * callbacks until the test releases them. A test sets an action's fields and executor, initializes
 * it, executes it and compares the amplitudes of successive passes with values worked out from the
 * curve, the hit speed or the samples. A pattern that ends by itself reports its finish through
 * the dispatcher, while Stop calls the listeners directly. The remaining tests cover the
 * main-thread checks, the subscription to the executor and injection by the container.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "packages/input/haptics/HapticActionAudioClipSO.h"
#include "packages/input/haptics/HapticActionSO.h"
#include "packages/input/haptics/HapticActionVelocityHitSO.h"
#include "packages/input/haptics/RuntimeHapticAction.h"
#include "packages/input/haptics/testing/ScriptedHapticsExecutor.h"
#include "packages/input/haptics/tests/HapticsTestDoubles.h"

namespace Verrin::Input {
namespace {

using Tests::HeldDispatcher;
using Tests::ScriptedHapticsExecutor;
constexpr InputSource Left = InputSource::LeftHand;

// What the action queued for Left in each of n passes (-1 for nothing).
std::vector<float> LeftPerPass(ScriptedHapticsExecutor& executor, int n) {
    std::vector<float> result;
    for (int i = 0; i < n; ++i) {
        auto queued = executor.Pass();
        auto it = queued.find(Left);
        // Only the first amplitude queued for Left in the pass is taken. The amplitudes played in
        // these tests are 0 or more, so -1 can't be confused with one.
        result.push_back(it == queued.end() ? -1.0f : it->second.at(0));
    }
    return result;
}

// With a linear curve from 0 to 1 the amplitude equals the curve time, elapsed / 0.5 s. Each pass
// of 0.125 s therefore moves it by 0.25, which gives the round numbers expected below.
struct CurveFixture : ::testing::Test {
    void SetUp() override {
        action._duration = 0.5f;
        action._amplitudeCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        action.HapticsExecutor = executor;
        action._mainThreadDispatcher = dispatcher;
        // Initialize subscribes the action to its executor, so the executor has to be set before
        // this call. Without the subscription no pass would reach the action.
        action.Initialize();
        action.AddListenerOnFinish(HapticActionFinishedEventHandler::FromLambda(
                                       this, [this](IHapticAction&, InputSource s) { finished.push_back(s); }),
                                   Left);
    }
    std::shared_ptr<ScriptedHapticsExecutor> executor = std::make_shared<ScriptedHapticsExecutor>();
    std::shared_ptr<HeldDispatcher> dispatcher = std::make_shared<HeldDispatcher>();
    HapticActionSO action{"curve"};
    std::vector<InputSource> finished;
};

TEST_F(CurveFixture, PlaysForItsDurationThenFinishesOnceThroughTheDispatcher) {
    action.Execute(Left);
    // 0.125 s a pass over 0.5 s: t = 0, 0.25, 0.5, 0.75, 1, then past the end.
    EXPECT_EQ(LeftPerPass(*executor, 7), (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, -1.0f, -1.0f}));
    // The sixth pass comes at 0.625 s, which is t = 1.25. The action has already stopped executing
    // for Left while its finish callback is still held in the dispatcher.
    EXPECT_FALSE(action.IsExecuting(Left));
    EXPECT_TRUE(finished.empty()) << "finish waits for the main thread";
    EXPECT_EQ(dispatcher->RunAll(), 1);
    EXPECT_EQ(finished, std::vector<InputSource>{Left});
}

TEST_F(CurveFixture, PingPongLoopRisesThenFallsWithoutPause) {
    action._looping = true;
    action._pingPong = true;
    action.Execute(Left);
    // Each leg starts from its own beginning and doesn't carry over the overshoot: the sixth pass
    // would be t = 1.25, but plays the falling leg's first value, 1, and not 0.75. A leg thus
    // takes five passes, and the values at both turns appear twice.
    EXPECT_EQ(LeftPerPass(*executor, 12),
              (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1, 1, 0.75f, 0.5f, 0.25f, 0, 0, 0.25f}));
    EXPECT_TRUE(action.IsExecuting(Left));
    // A loop doesn't end by itself, so no finish was handed to the dispatcher.
    EXPECT_EQ(dispatcher->RunAll(), 0);
}

TEST_F(CurveFixture, ExecuteRestartsAndKeepsTheMultiplier) {
    action.Execute(Left, 0.5f);
    LeftPerPass(*executor, 3);
    action.Execute(Left);
    EXPECT_FLOAT_EQ(action.GetAmplitudeMultiplier(Left), 0.5f);
    // The curve starts over while the multiplier stays: t = 0 and 0.25, halved, give 0 and 0.125.
    // Had the time run on after the three passes, the first value would be 0.75 * 0.5 = 0.375.
    EXPECT_EQ(LeftPerPass(*executor, 2), (std::vector<float>{0.0f, 0.125f}));
}

TEST_F(CurveFixture, StopFinishesAtOnceOnlyWhenExecutingAndOnlyForThatSource) {
    int anyCalls = 0;
    // Any is a key of its own for finish listeners and not a catch-all: stopping Left must leave
    // this counter at 0.
    action.AddListenerOnFinish(HapticActionFinishedEventHandler::FromLambda(
                                   &anyCalls, [&anyCalls](IHapticAction&, InputSource) { ++anyCalls; }),
                               InputSource::Any);
    action.Stop(Left);
    EXPECT_TRUE(finished.empty());
    action.Execute(Left);
    action.Stop(Left);
    // The dispatcher is not run in this test, so the event can only have come from inside Stop.
    EXPECT_EQ(finished, std::vector<InputSource>{Left});
    EXPECT_EQ(anyCalls, 0);
    EXPECT_TRUE(executor->Pass().empty());
}

TEST_F(CurveFixture, FinishCallbackMayChangeTheCallbackList) {
    int later = 0;
    // The callback builds a second handler on the same key, &later, and asks for its removal while
    // the finish event is still being raised. The call must cope with a list that changes under
    // it, and the fixture's own listener must still get its one call.
    auto self = HapticActionFinishedEventHandler::FromLambda(&later, [&](IHapticAction& a, InputSource s) {
        a.RemoveListenerOnFinish(HapticActionFinishedEventHandler::FromLambda(&later, [](IHapticAction&, InputSource) {}), s);
        ++later;
    });
    action.AddListenerOnFinish(self, Left);
    action.Execute(Left);
    action.Stop(Left);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(finished.size(), 1u);
}

// A duration of 0 used to give t = NaN, which never ends and queues NaN.
TEST_F(CurveFixture, ZeroDurationEndsAtOnce) {
    // Looping makes no difference to a zero duration: the first pass already queues nothing, and
    // one finish arrives when the dispatcher runs. The list is cleared in each round so that the
    // count covers that round alone.
    for (bool looping : {false, true}) {
        finished.clear();
        action._duration = 0.0f;
        action._looping = looping;
        action.Execute(Left);
        EXPECT_EQ(LeftPerPass(*executor, 2), (std::vector<float>{-1.0f, -1.0f}));
        EXPECT_FALSE(action.IsExecuting(Left));
        dispatcher->RunAll();
        EXPECT_EQ(finished.size(), 1u);
    }
}

// Execute, Stop and the setters belong to the main thread and refuse any other in debug builds, before
// anything changes; the per-pass handler is the executor's and runs on the executor's thread.
struct HapticActionThreaded : CurveFixture {};

TEST_F(HapticActionThreaded, AnotherThreadIsRefusedButThePassThreadDrivesTheAction) {
#ifdef NDEBUG
    GTEST_SKIP() << "The main-thread checks are compiled only into debug builds.";
#else
    const std::function<void()> calls[] = {
        [&] { action.Execute(Left, 0.5f); },
        [&] { action.SetAmplitudeMultiplier(Left, 0.5f); },
        [&] { action.Stop(Left); },
    };
    std::vector<std::string> refused;
    std::thread worker([&] {
        for (const auto& call : calls) {
            // The exception has to be caught on the worker itself, because one that leaves a
            // thread's function ends the program through std::terminate.
            try {
                call();
                refused.push_back("not refused");
            } catch (const Engine::InvalidOperationException& e) {
                refused.push_back(e.what());
            }
        }
    });
    worker.join();
    // The worker has been joined, so its list can be read here without a lock.
    EXPECT_EQ(refused, (std::vector<std::string>{"BaseHapticActionSO::Execute can only be called from the main thread.",
                                                 "BaseHapticActionSO::SetAmplitudeMultiplier can only be called from the main thread.",
                                                 "BaseHapticActionSO::Stop can only be called from the main thread."}));
    EXPECT_FALSE(action.IsExecuting(Left));
    // The refused calls asked for 0.5. Reading 1 shows that the check comes before the multiplier
    // is stored.
    EXPECT_FLOAT_EQ(action.GetAmplitudeMultiplier(Left), 1.0f);
    EXPECT_TRUE(executor->Pass().empty()) << "nothing was started";

    action.Execute(Left, 0.5f);
    std::map<InputSource, std::vector<float>> queued;
    // Only the second pass is kept, since the first one plays t = 0, where the amplitude is 0
    // whatever the multiplier. Here the passes run away from the main thread and must not be
    // refused.
    std::thread passThread([&] {
        executor->Pass();
        queued = executor->Pass();
    });
    passThread.join();
    ASSERT_EQ(queued.count(Left), 1u);
    EXPECT_FLOAT_EQ(queued.at(Left).at(0), 0.125f) << "the second pass, at a quarter of the curve, halved";
    EXPECT_TRUE(action.IsExecuting(Left));
#endif
}

TEST(HapticActionVelocityHitTests, HitFollowsSpeedAndFades) {
    struct Case {
        float fadeOut;
        float velocity;
        std::vector<float> expected;
    };
    // Speed 10 with a fade-out of 0.5 s loses 2.5 in each 0.125 s pass. A fade-out of 0 means no
    // fading, so the hit holds its full amplitude. Speed 1 lies below the range's minimum of 2 and
    // is silent from the first pass.
    const Case cases[] = {
        {0.5f, 10.0f, {1.0f, 0.75f, 0.5f, 0.25f, -1.0f, -1.0f}},
        {0.0f, 10.0f, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
        {0.5f, 1.0f, {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        auto executor = std::make_shared<ScriptedHapticsExecutor>();
        HapticActionVelocityHitSO action("hit");
        action._velocityMinMaxRange = {2.0f, 10.0f};
        action._amplitudeCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        action._velocityFadeOutTime = c.fadeOut;
        action.HapticsExecutor = executor;
        action.Initialize();
        executor->deltaTime = 0.125f;
        action.ExecuteVelocityHit(Left, c.velocity, 1.0f, 1.0f);
        // Magnitude 10 over range 2..10 fades as 10, 7.5, 5, 2.5 -> t 1, 0.6875, ...; check amplitudes.
        std::vector<float> got = LeftPerPass(*executor, 6);
        if (c.fadeOut > 0.0f && c.velocity == 10.0f) {
            EXPECT_FLOAT_EQ(got[0], 1.0f);
            EXPECT_FLOAT_EQ(got[1], (7.5f - 2.0f) / 8.0f);
            EXPECT_FLOAT_EQ(got[2], (5.0f - 2.0f) / 8.0f);
            EXPECT_FLOAT_EQ(got[3], (2.5f - 2.0f) / 8.0f);
            // The fourth pass, at 2.5, is the last one above the minimum of 2. In the fifth the
            // magnitude reaches 0, and nothing is queued rather than an amplitude of 0.
            EXPECT_EQ(got[4], -1.0f);
            EXPECT_FLOAT_EQ(action.GetVelocityMagnitude(Left), 0.0f);
        } else {
            EXPECT_EQ(got, c.expected);
        }
        EXPECT_TRUE(action.IsExecuting(Left)) << "stays executing, silent until the next hit";
    }
}

TEST(HapticActionAudioClipTests, FollowsSamplesAndFinishesOrReportsMissingSamples) {
    auto executor = std::make_shared<ScriptedHapticsExecutor>();
    auto dispatcher = std::make_shared<HeldDispatcher>();
    Engine::Object clip("clip");
    Common::AudioClipSamplesSO samples("samples");
    samples._clipChannels = 1;
    samples._clipLength = 0.5f;
    // Half a second at 8 samples a second makes the four baked samples, one for each 0.125 s pass.
    samples._samplesPerSecond = 8;
    samples.SetBakedSamples({0.0f, 0.25f, 0.5f, 0.75f});
    samples.SetAudioClip(&clip);
    HapticActionAudioClipSO action("clip haptic");
    action._audioClipSamples = &samples;
    action._amplitudeBoost = 2.0f;
    action._amplitudeRange = {0.0f, 0.5f};
    action.HapticsExecutor = executor;
    action._mainThreadDispatcher = dispatcher;
    action.Initialize();
    int finished = 0;
    action.AddListenerOnFinish(
        HapticActionFinishedEventHandler::FromLambda(&finished, [&finished](IHapticAction&, InputSource) { ++finished; }),
        Left);
    action.Execute(Left);
    const std::vector<float> got = LeftPerPass(*executor, 7);
    for (int i = 0; i < 5; ++i) {
        // The range 0..0.5 halves a sample and the boost of 2 doubles it again, so the expected
        // amplitude equals the sample. The fifth pass falls exactly on the clip's end at 0.5 s and
        // still plays; the sixth, at 0.625 s, is silent.
        EXPECT_FLOAT_EQ(got[i], samples.Sample(0.125f * i) * 0.5f * 2.0f) << i;
    }
    EXPECT_EQ(got[5], -1.0f);
    dispatcher->RunAll();
    EXPECT_EQ(finished, 1);

    Engine::LogCapture log;
    HapticActionAudioClipSO empty("no samples");
    empty.HapticsExecutor = executor;
    empty._mainThreadDispatcher = dispatcher;
    empty.Initialize();
    empty.Execute(Left);
    executor->Pass();
    // Without samples there is nothing to play, so the action must not stay executing: one pass
    // later it has ended, with an error in the log.
    EXPECT_FALSE(empty.IsExecuting(Left));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "no samples"));
    empty.Dispose();
    action.Dispose();
}

TEST(RuntimeHapticActionTests, HoldsItsMultiplierUntilStoppedAndUnsubscribesWhenGone) {
    auto executor = std::make_shared<ScriptedHapticsExecutor>();
    {
        RuntimeHapticAction action(executor);
        // Unlike the asset actions, a runtime action subscribes in its constructor and needs no
        // Initialize call.
        EXPECT_EQ(executor->listeners.size(), 1u);
        action.Execute(Left);
        EXPECT_EQ(LeftPerPass(*executor, 1), std::vector<float>{0.0f}) << "no multiplier given: amplitude 0";
        action.Execute(Left, 0.6f);
        action.SetAmplitudeMultiplier(Left, 0.7f);
        // There is no curve and no duration here: the multiplier itself is the amplitude, repeated
        // in each pass until Stop. The later 0.7 replaces the 0.6 given to Execute.
        EXPECT_EQ(LeftPerPass(*executor, 2), (std::vector<float>{0.7f, 0.7f}));
        int finished = 0;
        action.AddListenerOnFinish(HapticActionFinishedEventHandler::FromLambda(
                                       &finished, [&finished](IHapticAction&, InputSource) { ++finished; }),
                                   Left);
        action.Stop(Left);
        // By now Left is no longer executing, so the second Stop must not raise the event again.
        action.Stop(Left);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(LeftPerPass(*executor, 1), std::vector<float>{-1.0f});
    }
    // The action died with the scope above. A listener left behind would make the executor's next
    // pass call into a destroyed object.
    EXPECT_TRUE(executor->listeners.empty());
}

} // namespace
} // namespace Verrin::Input


namespace Verrin::Input {
namespace {

TEST(HapticActionInjectionTests, ContainerGivesTheExecutorToAssetsAndNewRuntimeActions) {
    auto executor = std::make_shared<Tests::ScriptedHapticsExecutor>();
    auto container = Engine::DI::DiContainer::Create();
    // The binding is made under the interface type, which is what the actions hold, so the
    // container can fill both an existing asset and newly built actions with the same executor.
    container->Bind<IHapticsExecutor>().FromInstance(std::static_pointer_cast<IHapticsExecutor>(executor));
    HapticActionSO asset("curve");
    container->Inject(asset);
    asset.Initialize();
    EXPECT_EQ(executor->listeners.size(), 1u) << "no dispatcher bound is fine";
    auto first = container->Instantiate<RuntimeHapticAction>();
    auto second = container->Instantiate<RuntimeHapticAction>();
    EXPECT_NE(first, second);
    // One subscription from the asset plus one from each runtime action: all three reached the
    // same executor.
    EXPECT_EQ(executor->listeners.size(), 3u);
    asset.Dispose();
}

} // namespace
} // namespace Verrin::Input
