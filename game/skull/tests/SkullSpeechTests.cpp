// The skull's voice: the gates of a request, the one deferred start, what ends or drops a line, the
// spoken sound entities and their marks, speech reservations, pitch, lip sync and haptics; its
// reactions to tower spells cast on it, its mini-game commentary, its cauldron comments, tips and
// rhymes, and its question about an object held up to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Delegate.h"
#include "engine/core/Resources.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/ConceptComponents.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/SubConceptComponentExtensions.h"
#include "game/concepts/events/MuteBonewickForTouchTutorialEvent.h"
#include "game/concepts/features/FeatureReservations.h"
#include "game/concepts/features/FeatureType.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioClipEntityContext.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/entities/HandEntity.h"
#include "game/concepts/events/ObjectUsedEvent.h"
#include "game/concepts/events/WhatIsThisEvent.h"
#include "game/entities/SkullStateComponents.h"
#include "game/skull/Skull.h"
#include "game/tower-spells/types/BonewickTutorial.h"
#include "game/services/AchievementManager.h"
#include "game/services/IAchievementManager.h"
#include "game/tower-spells/types/TowerSpell.h"
#include "game/tower/GameManager.h"
#include "game/voice/events/UsedBySpellEvent.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/input/haptics/testing/ScriptedHapticsExecutor.h"
#include "packages/snippets/LipSync.h"
#include "packages/speech/VoiceUserComponents.h"

namespace {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using WildWeave::Skull;

// The count sits in a function-local static so that OnStopped, a plain function with no captures,
// can reach it. It outlives a single test, which is why SetUp puts it back to 0.
int& StoppedEvents() {
    static int count = 0;
    return count;
}
void OnStopped(WildWeave::EntityStoppedSpeakingEvent&) { ++StoppedEvents(); }

// Builds one awake, idle skull with its own audio source, speech feature and haptics recorder.
// Tests talk to it through PlayDialog, spoken sound entities or events, move time on with Seconds,
// and read the outcome from the skull, its source, the started list and StoppedEvents.
class SkullTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Verrin::Common::CoroutineStarter::Initialize(); // the timers' update
        Engine::Resources::Reset();
        StoppedEvents() = 0;
        // One feature object is shared by all parties: it is registered in Resources before the
        // reservations are initialised, handed to the skull below, and used by the tests when they
        // reserve speech against the skull.
        speech = new WildWeave::FeatureType("Speech");
        Engine::Resources::Add("FeatureTypes", speech);
        WildWeave::FeatureReservations::Initialize();

        object = Node("Bonewick");
        // The object stays inactive until its fields are set and the container has injected it, so
        // code that runs on activation finds a complete skull.
        object->SetActive(false);
        skullEntity = EntityOf(object);
        source = object->AddComponent<Engine::AudioSource>();
        // Without this, activating the object could make the source start by itself, and isPlaying
        // would no longer tell whether the skull started a line.
        source->SetPlayOnAwake(false);
        skull = object->AddComponent<Skull>();
        skull->SetMainAudioSource(source);
        skull->SetSpeechFeature(speech);
        // The lip sync test depends on this factor: a jaw value of 4 has to give a pulse amplitude
        // of 4 x 0.5 = 2.
        skull->SetHapticModifier(0.5f);
        WildWeave::BonewickAudioSettings settings;
        settings.MinDistance = 1.0f;
        // The voice's full reach. The sound entity test expects 20 for an unmarked sound and 10
        // for one whose distance range halves it.
        settings.MaxDistance = 20.0f;
        container->Bind<WildWeave::BonewickAudioSettings>().FromInstance(settings);
        container->Bind<Verrin::Input::IHapticsExecutor>().FromInstance(haptics);
        container->Inject(*skull);
        object->SetActive(true);
        Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<WildWeave::EntityStoppedSpeakingEvent>(
            skullEntity, Engine::Delegate<void(WildWeave::EntityStoppedSpeakingEvent&)>::From(&OnStopped));
        // Records actual starts, not accepted requests. A line dropped during its delay therefore
        // leaves no entry, and a line started twice would leave two.
        skull->LineStarted().Add(Skull::LineEvent::DelegateType::FromLambda(
            this, [this](Engine::AudioClip* clip, std::string_view requester) {
                started.push_back(clip->name() + " by " + std::string(requester));
            }));
        line = Clip("line");
        other = Clip("other line");
    }
    // The base fixture goes first and Resources are cleared after it, so that whatever it tears
    // down can still use the registered speech feature.
    void TearDown() override {
        SceneEntityFixture::TearDown();
        Engine::Resources::Reset();
    }

    static Engine::AudioClip* Clip(const char* name) { return Engine::AudioClip::Create(name, 6000, 1, 1000); } // 6 s
    // Moves the engine on in frames of 10 ms, so timers, audio and physics advance as in play. The
    // small tolerance keeps float rounding from adding a frame: 0.12 gives 12 steps.
    static void Seconds(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.01f) Engine::FrameLoop::Step(0.01f);
    }
    // Makes a sound that has no speaker yet. Callers chain its marks first and SpokenBy last,
    // because SpokenBy is what hands it to the skull, and with the delay skipped the line starts
    // inside that call.
    static WildWeave::AudioClipEntityContext Sound(Engine::AudioClip* clip) {
        return WildWeave::AudioClipComponentExtensions::AsNewEntity(clip, Verrin::Audio::AudioGroup::SFX, nullptr);
    }
    // The tag covers the whole span from an accepted request to the end of the line, so it is
    // already set while the line waits and no clip is playing.
    bool Speaking() const { return skullEntity.Has<Verrin::Speech::IsSpeakingComponent>(); }
    // Nothing plays or waits, and nothing says the skull speaks.
    void ExpectIdle() const {
        EXPECT_FALSE(skull->IsTalking());
        EXPECT_FALSE(skull->IsWaitingToTalk());
        EXPECT_FALSE(Speaking());
    }

    std::shared_ptr<Engine::DI::DiContainer> container = Engine::DI::DiContainer::Create();
    // The fixture keeps its own pointer to the executor that is bound in the container, so a test
    // can read the pulses the skull sent.
    std::shared_ptr<Verrin::Input::Tests::ScriptedHapticsExecutor> haptics = std::make_shared<Verrin::Input::Tests::ScriptedHapticsExecutor>();
    WildWeave::FeatureType* speech = nullptr;
    Engine::SceneObject* object = nullptr;
    Entity skullEntity;
    Engine::AudioSource* source = nullptr;
    Skull* skull = nullptr;
    Engine::AudioClip* line = nullptr;
    Engine::AudioClip* other = nullptr;
    std::vector<std::string> started;
};

TEST_F(SkullTest, AnAcceptedLineSaysSoAtOnceAndStartsAfterTheDelay_APlayNowLineStartsInTheSameCall) {
    // The flags after the clip are, in order: uninterruptible, forced, and play now. Left out,
    // they give a line that can be interrupted, respects the gates and waits out the delay.
    ASSERT_TRUE(skull->PlayDialog(line));
    EXPECT_TRUE(Speaking());
    EXPECT_TRUE(skull->IsWaitingToTalk());
    EXPECT_FALSE(skull->IsTalking());
    EXPECT_EQ(skull->CurrentClip(), nullptr);
    // Long enough for the deferred start. Other tests show that 0.08 s is still inside the delay,
    // so waits of 0.12 s and more are used where a line must have begun.
    Seconds(0.12f);
    EXPECT_TRUE(skull->IsTalking());
    EXPECT_FALSE(skull->IsWaitingToTalk());
    EXPECT_EQ(skull->CurrentClip(), line);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(skullEntity.Get<WildWeave::LastSpokenAudioClipComponent>().Clip.Get(), line);
    EXPECT_EQ(started, (std::vector<std::string>{"line by a direct call"}));

    ASSERT_TRUE(skull->PlayDialog(other, false, false, true));
    EXPECT_EQ(skull->CurrentClip(), other) << "the new clip cuts the old one on the same source";
    EXPECT_EQ(skullEntity.Get<WildWeave::LastSpokenAudioClipComponent>().Clip.Get(), other);

    // The clip's end ends the line.
    Seconds(6.1f);
    ExpectIdle();
    // Two lines were started but only one stop is reported: replacing a playing line is not an
    // end, so those waiting for silence are released once, after the last clip.
    EXPECT_EQ(StoppedEvents(), 1);
}

// Each case: what holds when the request comes, and whether an unforced and a forced one are taken.
TEST_F(SkullTest, TheGatesOfARequest) {
    // Declared outside the table because one lambda takes the reservation and another gives it
    // back; both must reach the same pointer.
    std::shared_ptr<WildWeave::FeatureReservation> held;
    // The before function puts the obstacle in place and the after function clears it, so one case
    // can be run twice from the same idle state. The two flags are the expected answers of
    // PlayDialog.
    struct Case {
        const char* name;
        std::function<void()> before;
        std::function<void()> after;
        bool unforced;
        bool forced;
    };
    // Forcing gets past sleep, a mute and an uninterruptible line, whether playing or waiting. It
    // does not get past a speech reservation held by someone else. The uninterruptible cases need
    // no clean-up of their own, since stopTalking in the loop ends their line.
    const std::vector<Case> cases = {
        {"nothing in the way", [] {}, [] {}, true, true},
        {"asleep", [&] { skullEntity.Set(WildWeave::IsSleepingComponent{true}); },
         [&] { skullEntity.Remove<WildWeave::IsSleepingComponent>(); }, false, true},
        {"muted", [&] { skullEntity.Set(WildWeave::MuteSpeechComponent{}); },
         [&] { skullEntity.Remove<WildWeave::MuteSpeechComponent>(); }, false, true},
        {"an uninterruptible line plays",
         [&] {
             ASSERT_TRUE(skull->PlayDialog(other, true, false, true));
         },
         [] {}, false, true},
        {"an uninterruptible line waits", [&] { ASSERT_TRUE(skull->PlayDialog(other, true)); }, [] {}, false, true},
        {"another owner holds the speech feature",
         [&] { ASSERT_TRUE(WildWeave::FeatureTypeExtensions::TryReserve(speech, skullEntity, held)); },
         [&] {
             held->Dispose();
             held = nullptr;
         },
         false, false},
    };
    for (const Case& c : cases) {
        for (const bool force : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (force ? ", forced" : ", unforced"));
            c.before();
            // Taken after the obstacle is set up, because in the uninterruptible cases the skull
            // is already talking or waiting, and a refusal must leave exactly that state.
            const bool talkingBefore = skull->IsTalking();
            const bool waitingBefore = skull->IsWaitingToTalk();
            const bool expected = force ? c.forced : c.unforced;
            // Play now is used so that the verdict and its effect can be checked in the same call,
            // with no frame in between that could change the state.
            EXPECT_EQ(skull->PlayDialog(line, false, force, true), expected);
            if (expected) {
                EXPECT_EQ(skull->CurrentClip(), line);
                EXPECT_TRUE(Speaking());
            } else {
                EXPECT_EQ(skull->IsTalking(), talkingBefore) << "a refusal changes nothing";
                EXPECT_EQ(skull->IsWaitingToTalk(), waitingBefore);
                // The clip may be null here or the uninterruptible one, depending on the case;
                // what matters is that the refused line did not take its place.
                EXPECT_NE(skull->CurrentClip(), line);
            }
            // Ends the accepted line or the obstacle's own line, then lifts the obstacle. The idle
            // check after it makes sure nothing leaks into the next round.
            skull->stopTalking();
            c.after();
            ExpectIdle();
        }
    }
    EXPECT_FALSE(skull->PlayDialog(nullptr, false, true, true)) << "a missing clip";
}

TEST_F(SkullTest, TheLinesOwnReservationLetsItSpeakAndKeepsIt_AnotherOwnersReservationStopsIt) {
    std::shared_ptr<WildWeave::FeatureReservation> mine;
    ASSERT_TRUE(WildWeave::FeatureTypeExtensions::TryReserve(speech, skullEntity, mine));
    // The last argument is the reservation under which the line speaks. The same kind of
    // reservation makes the gate test's request fail, even when forced, because there it is not
    // passed along.
    ASSERT_TRUE(skull->PlayDialog(line, false, false, true, std::nullopt, std::nullopt, nullptr, mine));
    Seconds(0.1f);
    EXPECT_TRUE(skull->IsTalking());
    mine->Dispose();

    // A cancellable reservation of someone else, taken while the line plays, ends it.
    WildWeave::FeatureReservationRequest request;
    request.With(speech);
    std::shared_ptr<WildWeave::FeatureReservation> theirs;
    ASSERT_TRUE(WildWeave::FeatureReservations::TryReserve(skullEntity, request, theirs));
    // No frame is stepped after the reservation, so the line has to end within the TryReserve call
    // itself.
    ExpectIdle();
    EXPECT_EQ(StoppedEvents(), 1);
}

// Mend: two requests inside the delay used to start twice, the second start restarting the line.
TEST_F(SkullTest, TwoRequestsInsideTheDelayStartOnceWithTheLaterLine) {
    ASSERT_TRUE(skull->PlayDialog(line));
    Seconds(0.05f);
    ASSERT_TRUE(skull->PlayDialog(other));
    // Long enough for a delay counted from either request, so a second start would have appeared
    // in the list by now.
    Seconds(0.3f);
    EXPECT_EQ(started, (std::vector<std::string>{"other line by a direct call"}));
    EXPECT_EQ(skull->CurrentClip(), other);
    EXPECT_GE(source->time(), 0.15f) << "not restarted by a second start";
}

// Mend: the line playing ended while the next one waited out its delay, and its end stopped the skull,
// dropping the next line.
TEST_F(SkullTest, ALineEndingWhileTheNextWaitsLetsTheNextStart) {
    ASSERT_TRUE(skull->PlayDialog(line, false, false, true));
    // Leaves 0.04 s of the 6 s clip. The next request then waits while the clip runs out, and the
    // 0.08 s that follow end in the silent gap between the two lines.
    Seconds(5.96f);
    ASSERT_TRUE(skull->PlayDialog(other));
    Seconds(0.08f);
    ASSERT_FALSE(source->isPlaying()) << "the first line is over inside the delay";
    // The tag must survive the gap: the first line is over, but an accepted one is still waiting,
    // so the skull counts as speaking.
    EXPECT_TRUE(Speaking());
    Seconds(0.1f);
    EXPECT_TRUE(skull->IsTalking());
    EXPECT_EQ(skull->CurrentClip(), other);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(started, (std::vector<std::string>{"line by a direct call", "other line by a direct call"}));
    // Passing from one line to the next is not a stop, even with a moment of silence between them.
    EXPECT_EQ(StoppedEvents(), 0);
}

// Mend: a stop in the window between the request and its start was overridden by the start, and after
// a portal the line that was cut came back.
TEST_F(SkullTest, AStopWhileALineWaitsDropsIt_APortalKeepsTheCutLineFromComingBack) {
    ASSERT_TRUE(skull->PlayDialog(line));
    EntityEvents::Invoke(WildWeave::EntitySpeechInterruptedEvent{}, skullEntity, Entity::Null);
    ExpectIdle();
    EXPECT_EQ(StoppedEvents(), 1) << "whoever waits for the line is released";
    // Waits well past the delay, so that a deferred start that survived the interruption would
    // show up as a talking skull or an entry in the list.
    Seconds(0.3f);
    ExpectIdle();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(started.empty());

    ASSERT_TRUE(skull->PlayDialog(line, false, false, true));
    // The skull now has one line playing and one waiting. Entering the portal has to drop both, or
    // either could be heard afterwards.
    ASSERT_TRUE(skull->PlayDialog(other));
    skull->PortalEntered();
    Seconds(0.3f);
    ExpectIdle();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(started, (std::vector<std::string>{"line by a direct call"}));
    // One stop came from the interruption above and one from the portal. Dropping a playing and a
    // waiting line together reports a single stop.
    EXPECT_EQ(StoppedEvents(), 2);
}

// Mend: a start refused because sleep or a mute began during the delay left the tag and the waiting
// flag set for ever.
TEST_F(SkullTest, SleepOrAMuteBeginningDuringTheDelayDropsTheLineAndReleasesItsWaiters) {
    for (const bool mute : {false, true}) {
        SCOPED_TRACE(mute ? "mute" : "sleep");
        StoppedEvents() = 0;
        // The request is accepted because nothing stands in the way yet. The obstacle comes
        // afterwards, so acceptance alone does not guarantee a start.
        ASSERT_TRUE(skull->PlayDialog(line));
        if (mute)
            skullEntity.WantToAdd<WildWeave::MuteSpeechComponent>(this);
        else
            skullEntity.Set(WildWeave::IsSleepingComponent{});
        Seconds(0.3f);
        ExpectIdle();
        EXPECT_EQ(StoppedEvents(), 1);
        EXPECT_TRUE(started.empty());
        // Both marks are taken off whichever one this round used. The mute is withdrawn with the
        // same owner that asked for it.
        skullEntity.WantToRemove<WildWeave::MuteSpeechComponent>(this);
        skullEntity.Remove<WildWeave::IsSleepingComponent>();
    }
    // A forced line still starts.
    skullEntity.Set(WildWeave::IsSleepingComponent{});
    ASSERT_TRUE(skull->PlayDialog(line, false, true));
    // The force given with the request still counts when the delay ends, so the sleeping skull
    // speaks.
    Seconds(0.2f);
    EXPECT_TRUE(skull->IsTalking());
}

TEST_F(SkullTest, AMuteOrTheTouchTutorialsMuteStopsTheLine) {
    ASSERT_TRUE(skull->PlayDialog(line, false, false, true));
    // This event is raised without a target entity. True begins the mute and ends the current line
    // at once; false lifts it, and new requests are accepted again without a frame in between.
    EntityEvents::Invoke(WildWeave::MuteBonewickForTouchTutorialEvent{true});
    ExpectIdle();
    EXPECT_TRUE(skull->ShouldDisableTalking());
    // The mute does more than cut the playing line: it also closes the gate for requests made
    // while it lasts.
    EXPECT_FALSE(skull->PlayDialog(line, false, false, true));
    EntityEvents::Invoke(WildWeave::MuteBonewickForTouchTutorialEvent{false});
    EXPECT_FALSE(skull->ShouldDisableTalking());
    EXPECT_TRUE(skull->PlayDialog(line, false, false, true));
}

TEST_F(SkullTest, SpokenSoundEntitiesBecomeRequestsWithTheirMarks) {
    // Skip the delay: starts in the spawn; its volume and stop act on the skull's voice.
    const Entity now = Sound(line).SkipBonewickDelay(true).SpokenBy(skullEntity).Entity;
    // No frame has been stepped since the sound was spoken, so the start happened inside SpokenBy.
    EXPECT_TRUE(skull->IsTalking());
    EXPECT_EQ(started, (std::vector<std::string>{"line by a spoken sound entity"}));
    // The sound entity is given the skull's own source, so whoever holds the entity controls the
    // voice that is really heard.
    EXPECT_EQ(now.GetValue<Engine::Handle<Engine::AudioSource>>().Get(), source);
    EXPECT_FLOAT_EQ(source->maxDistance(), 20.0f);
    EXPECT_FALSE(now.IsDestroyed()) << "the skull never destroys a sound entity";
    // Destroying the entity is the caller's way of stopping the line; the skull has to notice that
    // it is gone and fall idle.
    now.Destroy();
    Seconds(0.05f);
    ExpectIdle();

    // A time range of 2..4 s starts at 2 s and is cut at 4 s.
    Sound(line).WithTimeRange({2.0f, 4.0f}).SpokenBy(skullEntity);
    // The delay takes up to 0.12 s of this, so the clip has run only a few hundredths of a second
    // past its 2 s starting point.
    Seconds(0.15f);
    ASSERT_TRUE(skull->IsTalking());
    EXPECT_GE(source->time(), 2.0f);
    EXPECT_LT(source->time(), 2.2f);
    // About 1.85 s after the request the clip stands near 3.75 s, still inside the range. Another
    // 0.3 s carries it past 4 s, where the cut must have happened although the clip itself lasts 6
    // s.
    Seconds(1.7f);
    EXPECT_TRUE(skull->IsTalking());
    Seconds(0.3f);
    ExpectIdle();

    // A distance range whose maximum is 15 of 30 halves the voice's reach.
    Sound(line).WithMinMaxDistance(1.0f, 15.0f).SpokenBy(skullEntity);
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(source->maxDistance(), 10.0f);

    // Uninterruptible; then an unforced one is refused and releases its waiters; a forced one is taken.
    skull->stopTalking();
    // Cleared so that the count below can only come from the sounds that follow.
    StoppedEvents() = 0;
    Sound(line).AsUninterruptible(true).SkipBonewickDelay(true).SpokenBy(skullEntity);
    Sound(other).SkipBonewickDelay(true).SpokenBy(skullEntity);
    EXPECT_EQ(skull->CurrentClip(), line);
    // This stop belongs to the refused sound, not to the line, which is still playing. A refused
    // sound entity must report it too, or code waiting for it to finish would wait on.
    EXPECT_EQ(StoppedEvents(), 1);
    Sound(other).AsForced(true).SkipBonewickDelay(true).SpokenBy(skullEntity);
    EXPECT_EQ(skull->CurrentClip(), other);
}

TEST_F(SkullTest, PitchFollowsThePitchAndSizeConceptsWithinItsLimits) {
    // Each concept lives on an entity of its own under the skull, created here if absent. Setting
    // its multiplier is what changes the voice.
    const Entity size = WildWeave::SubConceptComponentExtensions::GetOrAddSubConcept<WildWeave::SizeConcept>(skullEntity).Entity;
    const Entity pitch = WildWeave::SubConceptComponentExtensions::GetOrAddSubConcept<WildWeave::PitchConcept>(skullEntity).Entity;
    struct Case {
        float size, pitch, heard;
    };
    for (const Case c : {Case{1.5f, 1.0f, 0.875f}, Case{0.5f, 1.0f, 1.5f}, Case{1.0f, 1.2f, 1.2f}}) {
        SCOPED_TRACE(std::to_string(c.size) + " " + std::to_string(c.pitch));
        size.Set(WildWeave::MultiplierComponent{c.size});
        // The step by 0.01 makes the next Set a change of value even if the pitch equals that of
        // the case before, as in the first two cases, which both use 1.0.
        pitch.Set(WildWeave::MultiplierComponent{c.pitch + 0.01f});
        pitch.Set(WildWeave::MultiplierComponent{c.pitch});
        EXPECT_FLOAT_EQ(source->pitch(), c.heard);
    }
    // A scale event uses its new scale as the size.
    size.Set(WildWeave::MultiplierComponent{1.0f});
    pitch.Set(WildWeave::MultiplierComponent{1.0f});
    // The size concept still says 1.0 here, so the expected 1.5, the same as for size 0.5 in the
    // table, can only come from the scale carried by the event.
    EntityEvents::Invoke(WildWeave::ScaleEntityEvent{0.5f}, skullEntity, Entity::Null);
    EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
}

TEST_F(SkullTest, LipSyncSmoothsTheJawWhileTalkingAndPulsesTheHoldingHand) {
    skull->LipSyncCallback(10.0f);
    EXPECT_EQ(skull->currentLipSyncStrength(), 0.0f) << "silent while not talking";

    ASSERT_TRUE(skull->PlayDialog(line, false, false, true));
    // Moves time on by two frames before the first callback of the talking skull.
    Seconds(0.02f);
    skull->LipSyncCallback(10.0f);
    const float first = skull->currentLipSyncStrength();
    EXPECT_GT(first, 0.0f);
    // One callback covers only part of the way to the target of 0.5, which keeps the jaw from
    // jumping. The 200 calls below bring it within 0.001 of the target.
    EXPECT_LT(first, 0.5f) << "smoothed toward 0.05 x 10";
    for (int i = 0; i < 200; ++i) skull->LipSyncCallback(10.0f);
    EXPECT_NEAR(skull->currentLipSyncStrength(), 0.5f, 1e-3f);
    EXPECT_TRUE(haptics->pulses.empty()) << "nobody holds the skull";

    const Entity hand = Entity::CreateEmpty();
    // A holder counts as a hand only with this component, and its input source tells which
    // controller to pulse. The end of the test replaces it with a bare entity and gets no pulse.
    hand.Set(WildWeave::HandComponent{});
    hand.AddOrReplaceValue(Verrin::Input::InputSource::RightHand);
    skullEntity.Set(Verrin::Entities::Components::Interaction::IsGrabbedComponent{hand});
    skull->LipSyncCallback(4.0f);
    ASSERT_EQ(haptics->pulses.size(), 1u);
    EXPECT_EQ(haptics->pulses[0].source, Verrin::Input::InputSource::RightHand);
    EXPECT_FLOAT_EQ(haptics->pulses[0].seconds, Skull::HapticPulseDuration);
    // The pulse uses the raw jaw value times the haptic modifier, 4 x 0.5 = 2, not the smoothed
    // strength.
    EXPECT_FLOAT_EQ(haptics->pulses[0].amplitude, 2.0f);

    // The lip-sync driver on the skull's object feeds the callback with its jaw's opening.
    skullEntity.Remove<Verrin::Entities::Components::Interaction::IsGrabbedComponent>();
    // The driver and its joint are added while the object is inactive, so the skull finds them
    // when it is enabled again. A new line is then needed for the callback to have any effect.
    object->SetActive(false);
    auto* lipSync = object->AddComponent<Verrin::Snippets::LipSync>();
    lipSync->AddJoint(nullptr, 1.0f, 20.0f);
    object->SetActive(true);
    ASSERT_TRUE(skull->PlayDialog(line, false, false, true));
    // Fires the joint's event by hand with a closed jaw, in place of real audio analysis.
    lipSync->JointAngleChanged(0).Invoke(0.0f);
    EXPECT_LT(skull->currentLipSyncStrength(), 0.5f) << "the jaw's closing reached the skull";
    skullEntity.Set(Verrin::Entities::Components::Interaction::IsGrabbedComponent{hand});

    // Held by something that is not a hand: no pulse.
    skullEntity.Set(Verrin::Entities::Components::Interaction::IsGrabbedComponent{Entity::CreateEmpty()});
    skull->LipSyncCallback(4.0f);
    // The one pulse is still that of the right hand. The joint event above added none because
    // nobody held the skull at that moment.
    EXPECT_EQ(haptics->pulses.size(), 1u);
}

TEST_F(SkullTest, TheSkullGivesTheGameManagerItsReferenceOnItsFirstFrame) {
    Engine::SceneObject* managerObject = Node("Game Manager");
    auto* manager = managerObject->AddComponent<WildWeave::GameManager>();
    Engine::SceneObject* second = Node("Second Bonewick");
    // Kept inactive until the manager's empty reference has been checked; activation and the first
    // frame must come after that.
    second->SetActive(false);
    auto* late = second->AddComponent<Skull>();
    container->Inject(*late);
    EXPECT_EQ(Skull::Of(manager->referenceManager()), nullptr);
    second->SetActive(true);
    Seconds(0.02f);
    // The reference ends up with the second skull, although the fixture's skull is active as well.
    EXPECT_EQ(Skull::Of(manager->referenceManager()), late);
    Engine::Object::DestroyImmediate(second);
    // The reference becomes null as soon as its skull is destroyed; it does not fall back to the
    // other skull, which still exists.
    EXPECT_EQ(Skull::Of(manager->referenceManager()), nullptr);
}

// Keeps each unlock in order, repeats included, so a test can check both which achievement was
// asked for and how often.
class CountingAchievements final : public Managers::Achievements::IAchievementManager {
public:
    Managers::Achievements::IAchievement* UnlockAchievement(Managers::Achievements::Achievements id) override {
        unlocked.push_back(id);
        return nullptr;
    }
    std::vector<Managers::Achievements::Achievements> unlocked;
};

class SkullSpellTest : public SkullTest {
protected:
    void SetUp() override {
        SkullTest::SetUp();
        Managers::Achievements::AchievementManager::SetManager(achievements);
    }
    void TearDown() override {
        // The achievement manager is shared by the whole process, so an empty one is put back
        // before the next test can write to this test's list.
        Managers::Achievements::AchievementManager::SetManager(std::make_shared<Managers::Achievements::EmptyAchievementManager>());
        SkullTest::TearDown();
    }
    void CastOnSkull(WildWeave::TowerSpell spell) const {
        // The skull is passed both as the entity the event is raised on and as its source. The
        // skull reacts only if it is the source, as the stranger check in a later test shows.
        EntityEvents::Invoke(WildWeave::UsedBySpellEvent{spell}, skullEntity, skullEntity);
    }
    std::shared_ptr<CountingAchievements> achievements = std::make_shared<CountingAchievements>();
};

TEST_F(SkullSpellTest, EachSpellCastOnTheSkullSaysALineOfItsTableForcedAndUninterruptible) {
    using WildWeave::TowerSpell;
    // Pairs each spell with the member that holds its lines, so that one loop can fill, try and
    // clear the four tables in turn.
    const struct {
        TowerSpell spell;
        std::vector<WildWeave::Dialog> Skull::*table;
    } cases[] = {
        {TowerSpell::Magnetize, &Skull::_thrownSounds},
        {TowerSpell::Fireworks, &Skull::_fireworkReactions},
        {TowerSpell::Weightless, &Skull::_weightlessReactions},
        {TowerSpell::Electricity, &Skull::_electricityReactions},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.spell));
        Engine::AudioClip* reaction = Clip("reaction");
        (skull->*(c.table)) = {WildWeave::Dialog{Engine::Handle<Engine::AudioClip>(reaction)}};
        // With the skull asleep an unforced reaction would be refused, so hearing the line proves
        // that the reaction was forced.
        skullEntity.AddOrReplace(WildWeave::IsSleepingComponent{true});
        CastOnSkull(c.spell);
        Seconds(0.12f);
        EXPECT_EQ(skull->CurrentClip(), reaction) << "forced past a deep sleep";
        EXPECT_FALSE(skull->PlayDialog(other)) << "uninterruptible";
        skullEntity.Remove<WildWeave::IsSleepingComponent>();
        // Ends the uninterruptible reaction and empties its table, so the next spell cannot pass
        // on the strength of this one's line.
        skull->stopTalking();
        (skull->*(c.table)).clear();
    }
    // Of the four spells only Electricity unlocks an achievement, and one cast unlocks it once.
    EXPECT_EQ(achievements->unlocked,
              (std::vector<Managers::Achievements::Achievements>{Managers::Achievements::Achievements::ELECTRIFIED_BONEWICK}));
}

TEST_F(SkullSpellTest, ASizeSpellAwayFromTheClampingLimitsAnEmptyTableOrAnotherSpellSayNothing) {
    using WildWeave::TowerSpell;
    const WildWeave::Dialog row{Engine::Handle<Engine::AudioClip>(line)};
    skull->_miniturizeReactions = {row};
    skull->_supersizeReactions = {row};
    // The precondition of the size spells: their tables are filled, so their silence must come
    // from this answer and not from a lack of lines.
    ASSERT_FALSE(skull->ShouldReactToSizeChange());
    for (const TowerSpell spell : {TowerSpell::Miniaturize, TowerSpell::Supersize, TowerSpell::Conductor, TowerSpell::Fireball,
                                   TowerSpell::Magnetize, TowerSpell::Electricity}) {
        SCOPED_TRACE(static_cast<int>(spell));
        CastOnSkull(spell);
        ExpectIdle();
    }
    // The unlock comes from the Electricity cast, whose table is empty here, so it does not depend
    // on a line being said.
    EXPECT_EQ(achievements->unlocked.size(), 1u) << "an electrified skull with nothing to say still counts";

    // From another source the event is not about the skull.
    skull->_thrownSounds = {row};
    const Entity stranger = Entity::CreateEmpty();
    EntityEvents::Invoke(WildWeave::UsedBySpellEvent{TowerSpell::Magnetize}, stranger, stranger);
    ExpectIdle();
    // The control for the check above: the same spell and the same table do produce a line once
    // the skull itself is the source.
    CastOnSkull(TowerSpell::Magnetize);
    EXPECT_TRUE(skull->IsWaitingToTalk());
}

class SkullMinigameTest : public SkullTest {
protected:
    // A one-line table whose line is named `name`.
    static std::vector<WildWeave::Dialog> Lines(const char* name) {
        return {WildWeave::Dialog{Engine::Handle<Engine::AudioClip>(Clip(name))}};
    }
    // The line the skull starts after the delay; empty when none.
    std::string Said() {
        // Runs past the delay, reads the clip and then stops the line, so each call starts from a
        // quiet skull and cannot report the previous line again.
        Seconds(0.12f);
        Engine::AudioClip* clip = skull->CurrentClip();
        const std::string name = clip != nullptr ? clip->name() : std::string();
        skull->stopTalking();
        return name;
    }
};

TEST_F(SkullMinigameTest, TheVerdictOfAFinishedOrQuitGameFollowsItsRatioAtTheBounds) {
    skull->_minigamePerfectGame = Lines("perfect");
    skull->_minigameDecentGame = Lines("decent");
    skull->_minigameBadGame = Lines("bad");
    skull->_minigameQuit = Lines("quit");
    // The values sit on the bounds. Only a full 1.0 is perfect, 0.95 is decent, and 0.9 already
    // counts as bad, so the lower bound of decent lies above it.
    const struct {
        float ratio;
        const char* said;
    } finished[] = {{1.0f, "perfect"}, {0.95f, "decent"}, {0.9f, "bad"}, {0.2f, "bad"}};
    for (const auto& c : finished) {
        skull->MinigameFinished(c.ratio);
        EXPECT_EQ(Said(), c.said) << c.ratio;
    }
    // Quitting with a ratio below 0.05 passes without a word; 0.05 itself is enough for a comment.
    skull->MinigameQuit(0.04f);
    EXPECT_EQ(Said(), "");
    skull->MinigameQuit(0.05f);
    EXPECT_EQ(Said(), "quit");
}

TEST_F(SkullMinigameTest, AMissAfterSevenHitsRegretsTheStreakEvenNearTheEnd_EveryFifthMissSaysItsRowWhileRowsLast) {
    skull->_minigameEndOfStreak = Lines("streak lost");
    // Rows are chosen by the number of misses: the first row belongs to the fifth miss, a second
    // would belong to the tenth.
    skull->_minigameMisses = {WildWeave::AudioClips{Lines("five misses")}};
    for (int i = 0; i < 7; ++i) skull->MinigameScored(30 + i); // no announcement
    skull->stopTalking(); // whatever the fifth hit said
    // The first miss, with 3 shots left. The regret over a streak is not held back near the end of
    // the game, unlike the comment on every fifth miss.
    skull->MinigameMissed(3);
    EXPECT_EQ(Said(), "streak lost");

    // Misses 2..4, then the fifth with 20 shots left: row 1. Misses 6..9, then the tenth: no row 2.
    for (int miss = 2; miss <= 4; ++miss) {
        skull->MinigameMissed(25);
        EXPECT_EQ(Said(), "") << miss;
    }
    // The fifth miss at exactly 20 shots left, the lowest number at which the comment is still
    // made; the same miss at 19 is silent at the end of this test.
    skull->MinigameMissed(20);
    EXPECT_EQ(Said(), "five misses");
    // The tenth miss would ask for a second row. The table has just one, so the skull stays silent
    // and must not read beyond the end or repeat the first row.
    for (int miss = 6; miss <= 10; ++miss) skull->MinigameMissed(40);
    EXPECT_EQ(Said(), "");

    // The counts run on until a game ends; the fifth miss of the next game is again row 1.
    skull->MinigameFinished(0.5f);
    skull->stopTalking();
    for (int miss = 1; miss <= 4; ++miss) skull->MinigameMissed(40);
    EXPECT_EQ(Said(), "");
    // Silence here comes from the 19 shots left. Had the count not been cleared by the finished
    // game, this would be a later miss than the fifth.
    skull->MinigameMissed(19);
    EXPECT_EQ(Said(), "") << "fewer than 20 shots left";
}

TEST_F(SkullMinigameTest, AScoreAtTenRemainingWhileTheSkullTalksSaysNothingAndSkipsTheStreakCheck) {
    skull->_minigame10Remaining = Lines("ten left").front();
    skull->_minigameAlmostThere = Lines("almost there");
    skull->_minigameCheerleading = Lines("cheer");
    skull->_minigameHitsInARow = {WildWeave::AudioClips{Lines("five in a row")}};
    // Four hits, one short of the first streak comment, with enough shots left that no
    // announcement is due.
    for (int i = 0; i < 4; ++i) skull->MinigameScored(30 + i);
    ASSERT_EQ(Said(), "");
    ASSERT_TRUE(skull->PlayDialog(line, false, false, true));
    skull->MinigameScored(10); // the fifth hit
    EXPECT_FALSE(skull->IsWaitingToTalk());
    // Both the announcement and the five-hit comment were due on this hit, yet the playing line
    // goes on and nothing is queued behind it.
    EXPECT_EQ(skull->CurrentClip(), line);
    skull->stopTalking();

    // Not talking, the tenth hit at 10 remaining announces, then the streak check may replace it.
    for (int i = 0; i < 4; ++i) skull->MinigameScored(30 + i);
    skull->stopTalking();
    skull->MinigameScored(10);
    const std::string said = Said();
    // The skull chooses among several announcements and the streak comment may follow, so the test
    // accepts any of the lines supplied but not silence.
    EXPECT_TRUE(said == "ten left" || said == "almost there" || said == "cheer" || said == "five in a row") << said;
}

class SkullCommentTest : public SkullMinigameTest {
protected:
    // Builds a table with several rows. It hides the one-name version of the base fixture, so even
    // a single name needs braces in these tests.
    static std::vector<WildWeave::Dialog> Lines(std::initializer_list<const char*> names) {
        std::vector<WildWeave::Dialog> rows;
        for (const char* name : names) rows.push_back(WildWeave::Dialog{Engine::Handle<Engine::AudioClip>(Clip(name))});
        return rows;
    }
};

TEST_F(SkullCommentTest, CauldronCommentsGoRoundTheirTablesInOneOrder_APlayingLineHoldsThePlaceARefusalTakesIt) {
    skull->_wrongIngredients = Lines({"ingredient 1", "ingredient 2", "ingredient 3"});
    skull->_spellAlreadyFound = Lines({"found 1", "found 2"});
    // The table has to be filled before this frame, and the first comment has to come after it;
    // otherwise the order could change in the middle of a round.
    Seconds(0.01f); // the first frame shuffles the ingredient lines once
    std::vector<std::string> round;
    for (int i = 0; i < 3; ++i) {
        skull->WrongIngredient();
        round.push_back(Said());
    }
    // The shuffled order is not known in advance, so a sorted copy shows that no line is missing
    // or repeated, while the unsorted round is kept to compare with the next one.
    std::vector<std::string> sorted = round;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"ingredient 1", "ingredient 2", "ingredient 3"})) << "each once a round";
    for (int i = 0; i < 3; ++i) {
        skull->WrongIngredient();
        EXPECT_EQ(Said(), round[static_cast<std::size_t>(i)]) << "the next round in the same order";
    }

    skull->SpellAlreadyFound();
    EXPECT_EQ(Said(), "found 1") << "the found-spell lines keep their order";
    ASSERT_TRUE(skull->PlayDialog(line, false, false, true));
    // Called while a line plays, this neither speaks nor moves on: the next line due is still the
    // second.
    skull->SpellAlreadyFound();
    EXPECT_EQ(skull->CurrentClip(), line);
    EXPECT_FALSE(skull->IsWaitingToTalk());
    skull->stopTalking();
    // A sleeping skull that is not talking passes the first check, so the second line is picked
    // and then refused by PlayDialog.
    skullEntity.Add(WildWeave::IsSleepingComponent{false});
    skull->SpellAlreadyFound(); // refused, yet its turn is taken
    ExpectIdle();
    skullEntity.Remove<WildWeave::IsSleepingComponent>();
    skull->SpellAlreadyFound();
    // The trace for two rows: the first was said, its successor was held during the playing line
    // and then spent on the refusal, so the turn comes back to the first.
    EXPECT_EQ(Said(), "found 1") << "wrapped after found 2";
    skull->WrongObject(); // an empty table
    ExpectIdle();
}

TEST_F(SkullCommentTest, ASpellTipSaysALineOfItsKindOnlyForPokeAndGrabAndNotOverAWaitingLine) {
    skull->_spellTutorialPoke = Lines({"poke"});
    skull->_spellTutorialGrab = Lines({"grab"});
    using WildWeave::BonewickTutorial;
    // The last case is a value outside the named kinds; like None it must be silent and not fall
    // through to one of the tables.
    const struct {
        BonewickTutorial kind;
        const char* said;
    } cases[] = {{BonewickTutorial::None, ""}, {BonewickTutorial::Poke, "poke"}, {BonewickTutorial::Grab, "grab"},
                 {static_cast<BonewickTutorial>(3), ""}};
    for (const auto& c : cases) {
        skull->SpellTutorialTip(c.kind);
        EXPECT_EQ(Said(), c.said) << static_cast<int>(c.kind);
    }
    // A plain PlayDialog would replace a waiting line. A tip must not, so the waiting line is the
    // one that is heard.
    ASSERT_TRUE(skull->PlayDialog(line));
    skull->SpellTutorialTip(BonewickTutorial::Poke);
    EXPECT_EQ(Said(), "line");
}

TEST_F(SkullCommentTest, ARhymeComesASecondLater_NotWhenAskedOverALineNorASpellRhymeInTheTutorialNorAfterTheSkullWasDisabled) {
    Engine::AudioClip* rhyme = Clip("rhyme");
    skull->SpellGained(rhyme, "Fireball");
    Seconds(0.9f);
    // Idle also means not waiting: during this second the rhyme is not yet a request, and the
    // skull is free to say something else.
    ExpectIdle();
    // At 1.1 s the request has been made; Said then adds 0.12 s for the ordinary start delay.
    Seconds(0.2f);
    EXPECT_EQ(Said(), "rhyme") << "requested after 1 s, started after the delay";

    ASSERT_TRUE(skull->PlayDialog(line, false, false, true));
    // Both rhymes are asked for while a line plays. They are dropped at that moment, not
    // postponed, so stopping the line and waiting longer than a second brings neither back.
    skull->PortalOpened(rhyme);
    skull->SpellGained(rhyme, "Fireball");
    skull->stopTalking();
    Seconds(1.2f);
    ExpectIdle();

    skullEntity.Add(WildWeave::BonewickIsInTutorialComponent{});
    skull->SpellGained(rhyme, "Fireball");
    Seconds(1.1f);
    EXPECT_EQ(Said(), "") << "the tutorial holds spell rhymes";
    skull->PortalOpened(rhyme);
    Seconds(1.1f);
    EXPECT_EQ(Said(), "rhyme") << "not portal rhymes";
    // The component stays on the entity but is switched off, so the check has to look at its
    // enabled state and not just at its presence.
    skullEntity.SetEnabled<WildWeave::BonewickIsInTutorialComponent>(false);
    skull->SpellGained(rhyme, "Fireball");
    Seconds(1.1f);
    EXPECT_EQ(Said(), "rhyme") << "a disabled mark holds nothing";

    skull->SpellGained(rhyme, "Fireball");
    Seconds(0.5f);
    // Switching the skull off in the middle of the wait ends it, and switching it on does not
    // resume it. The 1.1 s that follow would also reveal a wait that began anew.
    skull->SetEnabled(false);
    skull->SetEnabled(true);
    Seconds(1.1f);
    EXPECT_EQ(Said(), "") << "the wait ended with the enable period";
}

int& AskedAbout() {
    static int count = 0;
    return count;
}
// Counts uses of the shown object apart from the questions, so a test can tell that a question was
// followed by a use.
int& UsedObjects() {
    static int count = 0;
    return count;
}

// The skull with a trigger around it, and a kinematic ball that can be held up inside it.
class SkullShowObjectTest : public SkullTest {
protected:
    void SetUp() override {
        SkullTest::SetUp();
        AskedAbout() = 0;
        UsedObjects() = 0;
        auto* trigger = object->AddComponent<Engine::SphereCollider>();
        trigger->SetRadius(0.5f);
        trigger->SetIsTrigger(true);
        ball = Ball("Shown", {5.0f, 0.0f, 0.0f});
        // Kinematic, so the ball stays where the test puts it and is not moved by gravity or by
        // contact with the skull.
        ball->SetIsKinematic(true);
        shown = EntityOf(ball);
        using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
        // Listens on the ball, since that is the entity the question is raised on, and counts only
        // questions whose source is this skull.
        EntityEventListenerDelegateExtensions::SubscribeTo<WildWeave::WhatIsThisEvent>(
            shown, Engine::Delegate<void(WildWeave::WhatIsThisEvent&, Entity, Entity)>::FromLambda(
                       this, [this](WildWeave::WhatIsThisEvent&, Entity, Entity source) {
                           if (source == skullEntity) ++AskedAbout();
                       }));
        EntityEventListenerDelegateExtensions::SubscribeTo<WildWeave::ObjectUsedEvent>(
            shown, Engine::Delegate<void(WildWeave::ObjectUsedEvent&)>::FromLambda(this, [](WildWeave::ObjectUsedEvent&) { ++UsedObjects(); }));
    }
    void Show() {
        // Puts the ball at the centre of the trigger, then runs two frames so that physics can
        // report that it came in. These 0.02 s already count towards the look.
        ball->transform().SetPosition(object->transform().position());
        Seconds(0.02f);
    }
    void TakeAway() {
        // Five metres away, far outside the trigger's 0.5 m radius. Leaving is what makes the next
        // Show a new arrival.
        ball->transform().SetPosition({5.0f, 0.0f, 0.0f});
        Seconds(0.05f);
    }
    // The holder is a bare entity and not a hand, which is enough for the object to count as
    // grabbed.
    void Grab(bool grabbed) const {
        if (grabbed)
            shown.AddOrReplace(Verrin::Entities::Components::Interaction::IsGrabbedComponent{Entity::CreateEmpty()});
        else
            shown.Remove<Verrin::Entities::Components::Interaction::IsGrabbedComponent>();
    }

    Engine::RigidBody* ball = nullptr;
    Entity shown;
};

TEST_F(SkullShowObjectTest, AGrabbedObjectHeldUpIsAskedAboutOnceThenUsed_ItMustComeInAgainForAnotherQuestion) {
    Grab(true);
    Show();
    // With the frames of Show this makes 0.22 s, still too short for a question; 0.1 s more is
    // enough. The later tests build their timings on these two marks.
    Seconds(0.2f);
    EXPECT_EQ(AskedAbout(), 0);
    Seconds(0.1f);
    EXPECT_EQ(AskedAbout(), 1);
    EXPECT_EQ(UsedObjects(), 1);
    // The ball stays inside, grabbed, for several times the length of a look, and neither a second
    // question nor a new look comes of it.
    Seconds(1.0f);
    EXPECT_EQ(AskedAbout(), 1);
    TakeAway();
    Show();
    Seconds(0.3f);
    EXPECT_EQ(AskedAbout(), 2);
}

TEST_F(SkullShowObjectTest, NotGrabbedWhenItCameInOrShownWhileTheSkullTalksNothingIsAsked_ALineHoldsALookThatBegan) {
    Show(); // not grabbed as it enters: never looked at
    // Grabbing the ball once it is inside changes nothing, because the grab is checked as it
    // enters. It stays grabbed for the rest of the test.
    Grab(true);
    Seconds(0.5f);
    EXPECT_EQ(AskedAbout(), 0);
    // Needed before each new part: a ball that remained inside would not enter again, and the next
    // silence would prove nothing.
    TakeAway();

    ASSERT_TRUE(skull->PlayDialog(line, false, false, true));
    Show();
    Seconds(0.5f);
    EXPECT_EQ(AskedAbout(), 0) << "a talking skull does not look";
    skull->stopTalking();
    Seconds(0.5f);
    EXPECT_EQ(AskedAbout(), 0) << "and the object came in while it talked";
    TakeAway();

    // Looked at before the skull began to talk: the look waits out the line.
    Show();
    // The look has begun but is not complete, so the line that starts now catches it halfway.
    Seconds(0.1f);
    ASSERT_TRUE(skull->PlayDialog(line, false, false, true));
    // Far longer than a look needs, so the missing question shows that the look does not complete
    // while the skull talks.
    Seconds(0.5f);
    EXPECT_EQ(AskedAbout(), 0);
    skull->stopTalking();
    Seconds(0.25f);
    EXPECT_EQ(AskedAbout(), 1);
}

TEST_F(SkullShowObjectTest, LettingGoOrTheDisableMarkRestartsTheLook) {
    Grab(true);
    Show();
    Seconds(0.2f);
    skullEntity.Add(WildWeave::BonewickDisableShowObjectComponent{});
    // Long enough for a whole look, had the mark not held it back.
    Seconds(0.5f);
    EXPECT_EQ(AskedAbout(), 0);
    skullEntity.Remove<WildWeave::BonewickDisableShowObjectComponent>();
    // Had the look gone on from the 0.22 s reached before the mark, it would have been complete by
    // now.
    Seconds(0.2f);
    EXPECT_EQ(AskedAbout(), 0) << "the look began again at 0";
    // The ball is let go and grabbed again without leaving the trigger. Since it was grabbed when
    // it came in, it can still be looked at, unlike a ball that came in ungrabbed.
    Grab(false);
    Seconds(0.1f);
    Grab(true);
    Seconds(0.2f);
    EXPECT_EQ(AskedAbout(), 0) << "and again after the object was let go";
    // This makes 0.3 s in one piece since the second grab, which completes the look for the first
    // time in this test.
    Seconds(0.1f);
    EXPECT_EQ(AskedAbout(), 1);
}

} // namespace
