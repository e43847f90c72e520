/*
 * Drives AnimationPlayer by hand with Evaluate and checks fade weights, clip time, waiting tasks,
 * blended curve values and event delivery. Each test starts from a reset application with a manual
 * clock and a new player, and makes its clips through the fixture, which remembers them for
 * destruction. A coroutine plays a clip, awaits its end and fades back, which shows that waits
 * resume inside Evaluate. EffectHooks sits on the player's object, records what it receives and
 * can destroy the player from within a handler. Several tests walk tables whose expected values
 * follow from the step lengths and speeds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationEventReceivers.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace AnimationPlaybackTests {

using namespace Engine;

namespace {

// Records what it receives; "Vanish" destroys the player in the middle of a frame's events.
class EffectHooks final : public SceneComponent {
public:
    EffectHooks() {
        // Registers both names once, when the first EffectHooks is made. Later instances share
        // that registration, and every one on the object still receives the events.
        static const bool registered = [] {
            AnimationEventReceivers::Register<EffectHooks>("Effect", &EffectHooks::Effect);
            AnimationEventReceivers::Register<EffectHooks>("Vanish", &EffectHooks::Vanish);
            return true;
        }();
        (void)registered;
    }
    void Effect(const AnimationEvent& e) { received.push_back(e); }
    void Vanish(const AnimationEvent& e) {
        received.push_back(e);
        // The player destroyed here is still inside its own Evaluate. When two hooks share an
        // object, the second one called finds no player any more, so the null check is needed.
        if (AnimationPlayer* p = sceneObject().GetComponent<AnimationPlayer>()) Object::DestroyImmediate(p);
    }
    std::vector<AnimationEvent> received;
};

class AnimationPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Log::SetEchoToStderr(false);
        Time::SetClock(std::make_shared<ManualClock>());
        player = SceneObject::Create("Larva")->AddComponent<AnimationPlayer>();
    }
    void TearDown() override {
        Application::Reset();
        // Runs after the reset, and the handle gives null for a clip that is already gone, so no
        // clip is destroyed twice.
        for (auto& h : clips)
            if (Object* o = h.Get()) Object::DestroyImmediate(o);
    }
    // Makes a new clip on each call, even for a name used before, so table rows that ask for
    // "Walk" again get a clip with no playback state left over from an earlier row.
    AnimationClip* Clip(const char* name, float length, bool loop) {
        AnimationClip* c = AnimationClip::Create(name, length, loop);
        clips.emplace_back(c);
        return c;
    }
    AnimationPlayer* player = nullptr;
    std::vector<Handle<Object>> clips;
};

// The body starts at once and runs up to the wait, so the caller sees stage 1 as soon as the call
// returns. The player and stage are held by reference across the suspension and must outlive the
// task.
Task<> PlayWaitAndReturn(AnimationPlayer& player, AnimationClip* clip, float fadeIn, float fadeOut, int& stage) {
    auto state = player.Play(clip, fadeIn, FadeMode::FixedSpeed);
    // At speed 2 a clip of 1 second ends after 0.5 seconds of evaluation. The fade does not follow
    // this speed and still takes `fadeIn` seconds.
    state->SetSpeed(2.0f);
    stage = 1;
    co_await player.WaitUntilFinished(state);
    stage = 2;
    player.FadeBackToController(fadeOut);
}

} // namespace

TEST_F(AnimationPlaybackTest, ACrossFadeMovesBothWeightsAtAFixedSpeed) {
    auto idle = player->Play(Clip("Idle", 2.0f, true));
    auto spot = player->Play(Clip("Spot", 1.0f, false), 0.25f, FadeMode::FixedSpeed);
    struct Row {
        float at;
        float spotWeight;
        float idleWeight;
        bool idlePlaying;
    };
    const Row rows[] = {
        {0.0625f, 0.25f, 0.75f, true}, {0.125f, 0.5f, 0.5f, true}, {0.1875f, 0.75f, 0.25f, true},
        {0.25f, 1.0f, 0.0f, false},    {0.5f, 1.0f, 0.0f, false},
    };
    float now = 0.0f;
    for (const Row& r : rows) {
        // Rows hold absolute times while Evaluate takes a step, so the difference is passed:
        // 0.1875 - 0.125 = 0.0625.
        player->Evaluate(r.at - now);
        now = r.at;
        SCOPED_TRACE(r.at);
        EXPECT_NEAR(spot->weight(), r.spotWeight, 1e-5f);
        EXPECT_NEAR(idle->weight(), r.idleWeight, 1e-5f);
        EXPECT_EQ(idle->isPlaying(), r.idlePlaying);
        // The controller gets what the states leave over. The two weights add up to 1 throughout
        // the fade, so that is nothing.
        EXPECT_NEAR(player->controllerWeight(), 0.0f, 1e-5f);
    }
}

TEST_F(AnimationPlaybackTest, NormalizedTimeRunsByThePlayersAndTheStatesSpeed) {
    struct Row {
        float length;
        bool loop;
        float playerSpeed;
        float stateSpeed;
        float step;
        double normalized;
        double remaining; // at the state's own speed
    };
    // Time advances by step x player speed x state speed. In the third row that is 0.5 x 0.5 x 2 =
    // 0.5 seconds, so normalized time is 0.5 / 2 = 0.25 and the remainder (2 - 0.5) / 2 = 0.75,
    // since only the state's speed divides it. A one-shot counts on past its end, 3 / 2 = 1.5,
    // with nothing remaining. A loop counts passes, so 2.5 leaves half a pass.
    const Row rows[] = {
        {2.0f, false, 1.0f, 1.0f, 0.5f, 0.25, 1.5},  {2.0f, false, 1.0f, 2.0f, 0.5f, 0.5, 0.5},
        {2.0f, false, 0.5f, 2.0f, 0.5f, 0.25, 0.75},  {2.0f, false, 1.0f, 1.0f, 3.0f, 1.5, 0.0},
        {1.0f, true, 1.0f, 1.0f, 2.5f, 2.5, 0.5},    {1.0f, true, 2.0f, 1.0f, 0.25f, 0.5, 0.5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.length << (r.loop ? " loop " : " one-shot ") << r.playerSpeed << " x "
                                        << r.stateSpeed << " for " << r.step);
        player->Stop();
        // The speed belongs to the player and carries over from row to row, so each row sets its
        // own.
        player->SetSpeed(r.playerSpeed);
        auto s = player->Play(Clip("Walk", r.length, r.loop));
        s->SetSpeed(r.stateSpeed);
        player->Evaluate(r.step);
        EXPECT_NEAR(s->normalizedTime(), r.normalized, 1e-6);
        EXPECT_NEAR(s->remainingDuration(), r.remaining, 1e-6);
    }
    auto s = player->Play(Clip("Jump", 2.0f, false));
    // Sets the time directly, 0.75 x 2 = 1.5 seconds. The player speed of 2 left by the last row
    // plays no part, because nothing is evaluated.
    s->SetNormalizedTime(0.75);
    EXPECT_DOUBLE_EQ(s->time(), 1.5);
}

TEST_F(AnimationPlaybackTest, AReactionFadesInWaitsForItsClipAndFadesBackToTheController) {
    AnimationClip* roar = Clip("Roar", 1.0f, false);
    int stage = 0;
    Task<> reaction = PlayWaitAndReturn(*player, roar, 0.25f, 0.5f, stage);
    ASSERT_EQ(stage, 1);
    EXPECT_FLOAT_EQ(player->controllerWeight(), 1.0f); // a fade from nothing
    // Half of the 0.25 second fade-in: the state weighs 0.5, and the controller keeps the other
    // half.
    player->Evaluate(0.125f);
    EXPECT_NEAR(player->controllerWeight(), 0.5f, 1e-5f);
    player->Evaluate(0.25f); // time 0.75 at speed 2
    EXPECT_EQ(stage, 1);
    EXPECT_FALSE(reaction.IsCompleted());
    // The steps add up to 0.5 seconds, which at speed 2 is the clip's full second. The coroutine
    // resumes within this call, so stage is already 2 and the fade back has been started when
    // Evaluate returns.
    player->Evaluate(0.125f); // the end of the clip
    EXPECT_EQ(stage, 2);
    EXPECT_TRUE(reaction.IsCompletedSuccessfully());
    // Fading back clears the current state at once, although the clip still has weight. That is
    // why the state is fetched through its clip next.
    EXPECT_EQ(player->currentState(), nullptr);
    auto state = player->GetState(roar);
    // Halfway through the 0.5 second fade back, so state and controller share the weight equally.
    // The next step finishes the fade and stops the state.
    player->Evaluate(0.25f);
    EXPECT_NEAR(state->weight(), 0.5f, 1e-5f);
    EXPECT_NEAR(player->controllerWeight(), 0.5f, 1e-5f);
    player->Evaluate(0.25f);
    EXPECT_FALSE(state->isPlaying());
    EXPECT_FLOAT_EQ(player->controllerWeight(), 1.0f);
}

TEST_F(AnimationPlaybackTest, WaitingEndsAtThePassEndOrIsCancelled) {
    enum class Then { Nothing, Stop, FadeOut, Destroy };
    struct Row {
        const char* name;
        bool loop;
        double startTime;
        Then then;
        float firstStep;
        float secondStep;
        TaskStatus afterFirst;
        TaskStatus afterSecond;
    };
    // A wait ends with the pass in progress: the loop starts at 1.5, so it finishes at 2.0 after
    // 0.25 + 0.25. A state that stops before its pass ends cancels the wait. The 0.1 second
    // fade-out is half done after 0.05, so that wait is still pending, and it is over after a
    // further 0.1 with the clip only at 0.15.
    const Row rows[] = {
        {"one-shot", false, 0.0, Then::Nothing, 0.75f, 0.25f, TaskStatus::Pending, TaskStatus::Succeeded},
        {"loop in its second pass", true, 1.5, Then::Nothing, 0.25f, 0.25f, TaskStatus::Pending, TaskStatus::Succeeded},
        {"stopped", false, 0.0, Then::Stop, 0.0f, 0.0f, TaskStatus::Canceled, TaskStatus::Canceled},
        {"faded out", false, 0.0, Then::FadeOut, 0.05f, 0.1f, TaskStatus::Pending, TaskStatus::Canceled},
        {"player destroyed", false, 0.0, Then::Destroy, 0.0f, 0.0f, TaskStatus::Canceled, TaskStatus::Canceled},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        AnimationPlayer* p = SceneObject::Create("Vessel")->AddComponent<AnimationPlayer>();
        auto s = p->Play(Clip("Swing", 1.0f, r.loop));
        s->SetTime(r.startTime);
        Task<> wait = p->WaitUntilFinished(s);
        ASSERT_FALSE(wait.IsCompleted());
        if (r.then == Then::Stop) p->Stop();
        if (r.then == Then::FadeOut) p->FadeBackToController(0.1f);
        // A destroyed player cannot be evaluated, so the status is read right away and the steps
        // are skipped. The test owns the task, which stays readable without the player.
        if (r.then == Then::Destroy) {
            Object::DestroyImmediate(p);
            EXPECT_EQ(wait.status(), r.afterFirst);
            continue;
        }
        p->Evaluate(r.firstStep);
        EXPECT_EQ(wait.status(), r.afterFirst);
        p->Evaluate(r.secondStep);
        EXPECT_EQ(wait.status(), r.afterSecond);
    }
    // A one-shot already at its end is finished; a state of another player is refused.
    auto ended = player->Play(Clip("Fall", 0.5f, false));
    player->Evaluate(1.0f);
    EXPECT_TRUE(player->WaitUntilFinished(ended).IsCompletedSuccessfully());
    AnimationPlayer* other = SceneObject::Create("Other")->AddComponent<AnimationPlayer>();
    // The state has already finished, yet it is still refused: whose state it is matters before
    // how far it has played.
    EXPECT_THROW((void)other->WaitUntilFinished(ended), ArgumentException);
    EXPECT_THROW((void)other->WaitUntilFinished(nullptr), ArgumentNullException);
}

TEST_F(AnimationPlaybackTest, AnimatedFloatsBlendByTheStatesWeights) {
    AnimationClip* charge = Clip("Charge", 1.0f, false);
    charge->SetCurve("Emission", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f));
    AnimationClip* glow = Clip("Glow", 2.0f, true);
    // The curve spans the clip's whole 2 seconds at 4, so glow adds 4 times its weight wherever it
    // stands.
    glow->SetCurve("Emission", AnimationCurve::Constant(0.0f, 2.0f, 4.0f));
    // With no state playing a float reads 0, the same as a name that no clip has a curve for.
    EXPECT_EQ(player->GetFloat("Emission"), 0.0f);
    player->Play(charge);
    player->Evaluate(0.5f);
    EXPECT_NEAR(player->GetFloat("Emission"), 5.0f, 1e-4f);
    EXPECT_EQ(player->GetFloat("Missing"), 0.0f);
    player->Play(glow, 0.5f);
    player->Evaluate(0.25f); // charge at 0.75 weighs 0.5, glow 0.5
    // Charge has moved on to 0.75, where its curve gives 7.5. Halfway through the fade the sum is
    // 3.75 + 2 = 5.75.
    EXPECT_NEAR(player->GetFloat("Emission"), 0.5f * 7.5f + 0.5f * 4.0f, 1e-4f);
    EXPECT_THROW(charge->SetCurve("", AnimationCurve()), ArgumentException);
}

TEST_F(AnimationPlaybackTest, EventsFireOncePerPassWithTheirArguments) {
    struct Row {
        const char* name;
        bool loop;
        std::vector<float> steps;
        std::vector<std::string> fired; // the events' string arguments, in order
    };
    // The 2.6 second step covers two full passes and 0.6 of a third: 3 + 3 + 2 = 8 events. At the
    // seam of a loop the End of one pass and the Start of the next both fire, so landing exactly
    // on 1.0 gives both. A one-shot fires nothing more after its end. A step of 0 fires nothing,
    // not even the event at time 0, so Start comes with the first step that moves time.
    const std::vector<Row> rows = {
        {"one-shot in small steps", false, {0.25f, 0.25f, 0.25f, 0.25f, 0.5f}, {"Start", "Half", "End"}},
        {"one-shot in one step past its end", false, {2.0f, 1.0f}, {"Start", "Half", "End"}},
        {"loop skipping two passes", true, {2.6f}, {"Start", "Half", "End", "Start", "Half", "End", "Start", "Half"}},
        {"loop landing on its events", true, {0.5f, 0.5f}, {"Start", "Half", "End", "Start"}},
        {"paused", false, {0.0f, 0.0f}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SceneObject* object = SceneObject::Create("Larva");
        AnimationPlayer* p = object->AddComponent<AnimationPlayer>();
        EffectHooks* hooks = object->AddComponent<EffectHooks>();
        AnimationClip* clip = Clip("Spit", 1.0f, r.loop);
        // The events are added out of order, but the clip keeps them by time: Start, Half, End at
        // indices 0, 1, 2. Each int parameter is that index plus 1, which the lookup below relies
        // on.
        clip->AddEvent({1.0f, "Effect", 3, 0.25f, "End"});
        clip->AddEvent({0.0f, "Effect", 1, 0.0f, "Start"});
        clip->AddEvent({0.5f, "Effect", 2, 12.5f, "Half"});
        p->Play(clip);
        for (float step : r.steps) p->Evaluate(step);
        std::vector<std::string> fired;
        for (const AnimationEvent& e : hooks->received) fired.push_back(e.stringParameter);
        EXPECT_EQ(fired, r.fired);
        // The paused row receives nothing, and back() on an empty vector is undefined behaviour.
        if (!hooks->received.empty()) {
            // Takes the last event received. If it is Half, its int parameter 2 leads to index 1
            // of the clip's events, and the delivered arguments must equal the stored ones.
            const AnimationEvent& first = hooks->received.back();
            const AnimationEvent& match = clip->events()[static_cast<std::size_t>(first.intParameter - 1)];
            EXPECT_EQ(first.floatParameter, match.floatParameter);
            EXPECT_EQ(first.stringParameter, match.stringParameter);
        }
    }
}

TEST_F(AnimationPlaybackTest, EventsReachEveryReceiverAndSurviveAHandlerDestroyingThePlayer) {
    SceneObject* object = &player->sceneObject();
    EffectHooks* first = object->AddComponent<EffectHooks>();
    EffectHooks* second = object->AddComponent<EffectHooks>();
    AnimationClip* clip = Clip("Burst", 1.0f, false);
    clip->AddEvent({0.2f, "Effect", 0, 0.0f, "Left"});
    clip->AddEvent({0.4f, "Vanish", 0, 0.0f, ""});
    clip->AddEvent({0.6f, "Effect", 0, 0.0f, "Right"});
    clip->AddEvent({0.8f, "Unheard", 0, 0.0f, ""});
    player->Play(clip);
    LogCapture log;
    player->Evaluate(0.3f);
    EXPECT_EQ(first->received.size(), 1u);
    EXPECT_EQ(second->received.size(), 1u);
    // The step from 0.3 to 1.0 spans the events at 0.4, 0.6 and 0.8, so delivery has to stop in
    // the middle of a step. Each receiver ends with two events, Left and Vanish, and not Right.
    player->Evaluate(0.7f); // the first receiver's "Vanish" destroys the player: no more events
    EXPECT_EQ(object->GetComponent<AnimationPlayer>(), nullptr);
    EXPECT_EQ(first->received.size(), 2u); // the event that destroyed it still reaches every receiver
    EXPECT_EQ(second->received.size(), 2u);
    // "Unheard" at 0.8 lay within that step but came after the destruction, so it was not
    // dispatched and gave no warning about a missing receiver.
    EXPECT_FALSE(log.Contains(LogType::Warning, "Unheard"));

    AnimationPlayer* again = object->AddComponent<AnimationPlayer>();
    // Starting at 0.7 skips the events up to 0.6, so the step to 0.9 crosses just "Unheard". No
    // receiver is registered under that name, which logs the warning.
    again->Play(clip)->SetTime(0.7);
    again->Evaluate(0.2f);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Unheard"));

    EXPECT_THROW(clip->AddEvent({1.5f, "Effect", 0, 0.0f, ""}), ArgumentOutOfRangeException);
    EXPECT_THROW(clip->AddEvent({0.5f, "", 0, 0.0f, ""}), ArgumentException);
    // The four events added at the top; neither refused one, past the end or without a function
    // name, was stored.
    EXPECT_EQ(clip->events().size(), 4u);
}

} // namespace AnimationPlaybackTests
