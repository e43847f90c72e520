// The skull's reflexes through real events on a skull object: damage that adds up, drains and wakes a
// light sleeper, the player's speech cutting the skull off unless its line is protected, and the
// rewind's voice snapshot and straight stare for exactly as long as the effect is on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "game/concepts/features/FeatureReservations.h"
#include "game/concepts/features/FeatureType.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/skull/BonewickInterruptWhenUserSpeaks.h"
#include "game/skull/BonewickPlaybackEffectHandler.h"
#include "game/skull/DamageWakeUpHandler.h"
#include "game/skull/Skull.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/speech/SpeechEvents.h"
#include "packages/speech/VoiceUserComponents.h"

namespace {

using Verrin::Entities::Entity;
using WildWeave::IsSleepingComponent;
using WildWeave::Skull;

// Drives the skull's damage and interruption reflexes by raising events and stepping frames by
// hand, then reads the result from the components on its entity and from the skull's own talking
// state. SetUp builds the object while it is inactive, injects and wires it, and activates it
// last, so the reflexes are enabled with everything in place. Hits are raised on the skull's
// entity, while the player's speech is raised without one. The playback effect tests at the end
// use a plainer fixture, since they need only an entity, the handler and a mixer.
class SkullReflexTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Verrin::Common::CoroutineStarter::Initialize();
        Engine::Resources::Reset();
        speech = new WildWeave::FeatureType("Speech");
        // The feature type is placed in the resources before the reservations are initialized, so
        // it is already there at that point.
        Engine::Resources::Add("FeatureTypes", speech);
        WildWeave::FeatureReservations::Initialize();

        object = Node("Bonewick");
        object->SetActive(false);
        skullEntity = EntityOf(object);
        auto* source = object->AddComponent<Engine::AudioSource>();
        source->SetPlayOnAwake(false);
        skull = object->AddComponent<Skull>();
        skull->SetMainAudioSource(source);
        WildWeave::BonewickAudioSettings settings;
        settings.MinDistance = 1.0f;
        settings.MaxDistance = 20.0f;
        container->Bind<WildWeave::BonewickAudioSettings>().FromInstance(settings);
        container->Inject(*skull);
        wakeUp = object->AddComponent<WildWeave::DamageWakeUpHandler>();
        interrupt = object->AddComponent<WildWeave::BonewickInterruptWhenUserSpeaks>();
        // The reflex watches this feature: while it is reserved on the skull, the player's speech
        // does not cut the line off.
        interrupt->_featureType = speech;
        object->SetActive(true);
        // Outlasts the 0.2 s waits in the interruption test, so a line there ends through the
        // reflex or stopTalking and not by running out.
        line = Engine::AudioClip::Create("line", 6000, 1, 1000); // 6 s
    }
    void TearDown() override {
        SceneEntityFixture::TearDown();
        Engine::Resources::Reset();
    }

    static void Seconds(float seconds) {
        // Frames of 0.01 s, with a tolerance for float error in the sum: 0.95 s is 95 frames, and
        // 0 s runs none, so hits with no time before them land in the same frame.
        for (float t = 0; t < seconds - 1e-4f; t += 0.01f) Engine::FrameLoop::Step(0.01f);
    }
    void Hit(float amount) const { skullEntity.Event(WildWeave::EntityDamagedEvent(WildWeave::DamageType::Kinetic, amount)).Invoke(); }
    // Tells only that the component is present, for light and deep sleep alike.
    bool Asleep() const { return skullEntity.Has<IsSleepingComponent>(); }
    static void PlayerSpeaks() { Verrin::Entities::Events::EntityEvents::Invoke(Verrin::Speech::UserSpeakingEvent{"what is"}); }
    // Also true while a line is still waiting to start, which is why the interruption test checks
    // it for both states.
    bool Speaking() const { return skullEntity.Has<Verrin::Speech::IsSpeakingComponent>(); }

    std::shared_ptr<Engine::DI::DiContainer> container = Engine::DI::DiContainer::Create();
    WildWeave::FeatureType* speech = nullptr;
    Engine::SceneObject* object = nullptr;
    Entity skullEntity;
    Skull* skull = nullptr;
    WildWeave::DamageWakeUpHandler* wakeUp = nullptr;
    WildWeave::BonewickInterruptWhenUserSpeaks* interrupt = nullptr;
    Engine::AudioClip* line = nullptr;
};

// Each case: how deeply the skull sleeps, the hits and the seconds before each, and whether it wakes.
TEST_F(SkullReflexTest, HitsAddUpAndDrainAndWakeOnlyALightSleeper) {
    struct Blow {
        float secondsBefore;
        float amount;
    };
    struct Case {
        const char* name;
        bool deep;
        std::vector<Blow> hits;
        bool wakes;
    };
    // A light sleeper wakes when the sum reaches 1, and the sum drains by about 1 a second. Two
    // hits of 0.6 that are 0.1 s apart give 0.6 - 0.1 + 0.6 = 1.1 and wake it; 1 s apart, the
    // first has drained to 0 and the second leaves only 0.6.
    const std::vector<Case> cases = {
        {"one hit of 1", false, {{0.0f, 1.0f}}, true},
        {"one hit just below 1", false, {{0.0f, 0.95f}}, false},
        {"two hits of 0.6 within 0.1 s", false, {{0.0f, 0.6f}, {0.1f, 0.6f}}, true},
        {"two hits of 0.6 1 s apart", false, {{0.0f, 0.6f}, {1.0f, 0.6f}}, false},
        {"a big hit does not carry over past the wake threshold", false, {{0.0f, 5.0f}}, true},
        {"deep sleep, one big hit", true, {{0.0f, 50.0f}}, false},
        {"deep sleep, hits that add up", true, {{0.0f, 0.6f}, {0.05f, 0.6f}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seconds(2.0f); // drains what the last case left
        // Stops the test if damage from the case before is still counted, since that would falsify
        // the sums below.
        ASSERT_FLOAT_EQ(wakeUp->currentDamage(), 0.0f);
        skullEntity.Set(IsSleepingComponent{c.deep});
        for (const Blow& hit : c.hits) {
            Seconds(hit.secondsBefore);
            Hit(hit.amount);
        }
        EXPECT_EQ(Asleep(), !c.wakes);
        // A light sleeper that did not wake is left out, because it still holds a sum: the 0.95
        // hit leaves 0.95.
        if (c.wakes || c.deep) {
            EXPECT_FLOAT_EQ(wakeUp->currentDamage(), 0.0f) << "waking restarts the sum; a deep sleeper counts nothing";
        }
        // Cases that do not wake the skull leave it asleep, so the component is taken off before
        // the next case and before the checks made awake.
        skullEntity.Remove<IsSleepingComponent>();
    }

    // Awake, a hard hit changes nothing; the sum never exceeds the threshold, so it drains in 1 s.
    Hit(0.5f);
    Hit(0.4f);
    EXPECT_FALSE(Asleep());
    // Damage is counted while awake too: 0.5 + 0.4 = 0.9, with no frame in between to drain it.
    EXPECT_NEAR(wakeUp->currentDamage(), 0.9f, 1e-5f);
    skullEntity.Set(IsSleepingComponent{false});
    Seconds(0.95f);
    // Without the drain the sum would be 0.9 + 0.95 = 1.85 and the skull would wake. With it, the
    // sum is about 0.95 and stays below 1.
    Hit(0.95f);
    EXPECT_TRUE(Asleep()) << "0.9 has drained to about 0 in 0.95 s";
    object->SetActive(false);
    // A hit of 5 would wake this light sleeper at once if the handler were still listening.
    Hit(5.0f);
    EXPECT_TRUE(Asleep()) << "disabled, it no longer listens";
}

TEST_F(SkullReflexTest, ThePlayersSpeechCutsOffAnyLineUnlessItIsProtected) {
    // Lives outside the case so that the reservation lasts from the protecting call to the one
    // that gives it back.
    std::shared_ptr<WildWeave::FeatureReservation> held;
    struct Case {
        const char* name;
        std::function<void()> protect;
        std::function<void()> unprotect;
        bool stops;
    };
    const std::vector<Case> cases = {
        {"nothing protects it", [] {}, [] {}, true},
        {"the line is protected from the player",
         [&] { skullEntity.Add(WildWeave::SpeechCantBeInterruptedByUserComponent{}); },
         [&] { skullEntity.Remove<WildWeave::SpeechCantBeInterruptedByUserComponent>(); }, false},
        {"a disabled protection does not protect",
         [&] {
             skullEntity.Add(WildWeave::SpeechCantBeInterruptedByUserComponent{});
             // The component stays on the entity but is disabled, so the case fails if the reflex
             // looks only for its presence.
             skullEntity.SetEnabled<WildWeave::SpeechCantBeInterruptedByUserComponent>(false);
         },
         [&] { skullEntity.Remove<WildWeave::SpeechCantBeInterruptedByUserComponent>(); }, true},
        {"the feature is reserved", [&] { ASSERT_TRUE(WildWeave::FeatureTypeExtensions::TryReserve(speech, skullEntity, held)); },
         [&] {
             // The feature must be free again, because the same case runs a second time with a
             // waiting line and reserves it anew.
             held->Dispose();
             held = nullptr;
         },
         false},
    };
    for (const Case& c : cases) {
        for (const bool waiting : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (waiting ? ", the line waits" : ", the line plays"));
            // The last argument decides the state under test: true starts the line at once, false
            // leaves it waiting.
            ASSERT_TRUE(skull->PlayDialog(line, true, true, !waiting)) << "uninterruptible and forced";
            c.protect();
            PlayerSpeaks();
            // Talking and waiting exclude each other. A cut line gives false for both, while a
            // protected one stays in the state it was started in.
            EXPECT_EQ(skull->IsTalking(), !c.stops && !waiting);
            EXPECT_EQ(skull->IsWaitingToTalk(), !c.stops && waiting);
            EXPECT_EQ(Speaking(), !c.stops);
            if (c.stops) {
                // A line dropped while waiting could still start a little later, so time passes
                // before the second look.
                Seconds(0.2f);
                EXPECT_FALSE(skull->IsTalking()) << "a dropped waiting line does not start later";
            }
            c.unprotect();
            // Ends the lines that were protected, so the next round starts with a silent skull.
            skull->stopTalking();
        }
    }

    interrupt->SetEnabled(false);
    // Nothing protects the line at this point and it is not marked uninterruptible, so only the
    // disabled reflex explains why it goes on.
    ASSERT_TRUE(skull->PlayDialog(line, false, false, true));
    PlayerSpeaks();
    EXPECT_TRUE(skull->IsTalking()) << "disabled, it no longer listens";
}

class SkullPlaybackEffectTest : public EngineTesting::EngineFixture {};

TEST_F(SkullPlaybackEffectTest, TheRewindSwitchesTheVoiceAndTheStareForExactlyAsLongAsTheEffectIsOn) {
    Engine::AudioMixer* mixer = Engine::AudioMixer::Create("Mixer");
    Engine::AudioMixerSnapshot* normal = mixer->AddSnapshot("Normal");
    Engine::AudioMixerSnapshot* rewind = mixer->AddSnapshot("Rewind");
    Engine::SceneObject* object = Engine::SceneObject::Create("Bonewick");
    object->SetActive(false);
    // A position away from the origin shows that the stare starts from the object: (1, 2, 3) with
    // 100 added along z gives (1, 2, 103).
    object->transform().SetPosition({1.0f, 2.0f, 3.0f});
    const Entity entity = object->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
    auto* handler = object->AddComponent<WildWeave::BonewickPlaybackEffectHandler>();
    handler->_audioMixer = mixer;
    handler->_defaultSnapshotName = "Normal";
    handler->_effectSnapshotName = "Rewind";
    object->SetActive(true);
    // This is the skull's own gaze. It is not set again in this test, so reading 5 after the
    // effect ends shows that the override left the stored value alone.
    entity.Set(WildWeave::GazeTargetComponent{{5.0f, 5.0f, 5.0f}});
    // Returns null unless the last transition has exactly one snapshot, so a blend of several
    // cannot pass as a clean switch.
    const auto lastSnapshot = [mixer]() -> Engine::AudioMixerSnapshot* {
        const auto& last = mixer->lastTransition();
        return last.snapshots.size() == 1 ? last.snapshots.front() : nullptr;
    };

    entity.Add(WildWeave::BonewickPlaybackEffectComponent{});
    EXPECT_EQ(lastSnapshot(), rewind);
    EXPECT_FLOAT_EQ(mixer->lastTransition().timeToReach, 0.0f) << "at once";
    const Engine::Vector3 stare = entity.Get<WildWeave::GazeTargetComponent>().Point;
    EXPECT_FLOAT_EQ(stare.x, 1.0f);
    EXPECT_FLOAT_EQ(stare.y, 2.0f);
    EXPECT_FLOAT_EQ(stare.z, 103.0f) << "100 straight ahead";

    entity.Remove<WildWeave::BonewickPlaybackEffectComponent>();
    EXPECT_EQ(lastSnapshot(), normal);
    EXPECT_FLOAT_EQ(mixer->lastTransition().timeToReach, 0.0f);
    EXPECT_FLOAT_EQ(entity.Get<WildWeave::GazeTargetComponent>().Point.z, 5.0f) << "the gaze is its own again";

    entity.Add(WildWeave::BonewickPlaybackEffectComponent{});
    // The effect component is still on the entity here, so it is the handler's being disabled that
    // lifts the stare.
    object->SetActive(false);
    EXPECT_FLOAT_EQ(entity.Get<WildWeave::GazeTargetComponent>().Point.z, 5.0f) << "disabled, it overrides nothing";
    entity.Remove<WildWeave::BonewickPlaybackEffectComponent>();
    // Neither the deactivation nor the removal moved the mixer, so the last transition is still
    // the one to the effect snapshot.
    EXPECT_EQ(lastSnapshot(), rewind) << "disabled, it no longer listens";
    Engine::Object::DestroyImmediate(mixer);
}

TEST_F(SkullPlaybackEffectTest, AMissingSnapshotIsLoggedAndItsMoveSkipped) {
    Engine::AudioMixer* mixer = Engine::AudioMixer::Create("Mixer");
    Engine::SceneObject* object = Engine::SceneObject::Create("Bonewick");
    object->SetActive(false);
    const Entity entity = object->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
    auto* handler = object->AddComponent<WildWeave::BonewickPlaybackEffectHandler>();
    handler->_audioMixer = mixer;
    handler->_defaultSnapshotName = "Snapshot";
    // This name matches no snapshot of the mixer, while the default name above matches the one it
    // starts with.
    handler->_effectSnapshotName = "Rewnd";
    // The capture has to exist before the object is activated, because that is when the missing
    // name is logged.
    Engine::LogCapture log;
    object->SetActive(true);
    ASSERT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_NE(log.Entries().front().message.find("has no snapshot 'Rewnd'"), std::string::npos);
    // Taken as a copy, since the list is read again after the effect is added and the two must be
    // compared.
    const std::vector<Engine::AudioMixerSnapshot*> before = mixer->lastTransition().snapshots;
    entity.Add(WildWeave::BonewickPlaybackEffectComponent{});
    EXPECT_EQ(mixer->lastTransition().snapshots, before) << "no move to a missing snapshot";
    entity.Remove<WildWeave::BonewickPlaybackEffectComponent>();
    // The missing effect snapshot does not switch the handler off: when the effect ends, the move
    // to the default snapshot still happens.
    ASSERT_EQ(mixer->lastTransition().snapshots.size(), 1u);
    EXPECT_EQ(mixer->lastTransition().snapshots.front(), mixer->startSnapshot()) << "the default one is found";
    Engine::Object::DestroyImmediate(mixer);
}

} // namespace
