// The voice crystal from the button's activation to the blast, with the microphone fed samples: the
// fuse, waiting for speech, the silence and time limits, letting go, charging and the playback.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/base/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/SceneContext.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Permission.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/dungeon/vocryst/Vocryst.h"
#include "game/dungeon/vocryst/VocrystActivateEvent.h"
#include "game/entities/AudioClipComponents.h"
#include "game/entities/AudioEntitySpawner.h"
#include "game/explosive/ExplosiveTicker.h"
#include "game/save/MicSaveData.h"
#include "game/save/MicrophoneSettingsSessionSaveData.h"
#include "game/save/VoiceDisclaimerSaveData.h"
#include "game/speech/MicInput.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"
#include "packages/speech/VanticMicrophone.h"

namespace VocrystTests {

using namespace Engine;
using namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code;
using Verrin::Audio::AudioClipAsset;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Speech::MicInput;
using Spawned = Verrin::Entities::Spawning::EntitySpawnedEvent;

namespace {

constexpr const char* Mic = "Headset";
// Twenty frames make one second of game time at normal scale, so every duration in the tests is
// best kept a multiple of 0.05 s.
constexpr float FrameDelta = 0.05f;
constexpr float Speech = 0.05f; // a level of 2.5: speaking

// One push or damage event that came from the crystal. The frame number lets a test match the push
// and the damage that reached the same target in the same step.
struct Hit {
    Entity target;
    float amount; // the damage, or the push's length
    int frame;
};

// Boots an empty scene with a working microphone and one wired crystal for each test. The helpers
// then move it through its stages: Activate starts the fuse, Armed waits it out, Charged goes on
// through speech, silence and charging. Time passes only through Frames and Seconds, which also
// keep the frame counter that the recorded hits refer to.
class VocrystTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine's state is static, so whatever an earlier test left behind is cleared before
        // anything new is set up.
        Application::Reset();
        Physics::Reset();
        Audio::Reset();
        Microphone::Reset();
        Permission::Reset();
        Log::SetEchoToStderr(false);
        Time::SetClock(std::make_shared<ManualClock>());
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        // The scene has to be registered before Boot asks for it by name; its builder is empty
        // because the fixture creates the objects itself.
        SceneManager::RegisterScene("Level", [](Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        Application::Boot("Level");
        Verrin::Scene::SceneContextRegistry::Register(*SceneManager::GetActiveScene(), std::make_shared<DI::SceneContext>(nullptr));
        // A fixed seed keeps everything drawn from Random the same from run to run.
        Random::InitState(7);

        sourceTemplate = &ObjectTemplate::Create("Source")->root();
        sourceTemplate->AddComponent<AudioSource>()->SetPlayOnAwake(false);
        audioSpawner = std::make_shared<Verrin::Audio::AudioSpawner>(Verrin::Audio::AudioSpawner::References{sourceTemplate, {}, {}, {}, {}});
        SceneObject::Create("Audio")->AddComponent<WildWeave::AudioEntitySpawner>()->_audioSpawner = audioSpawner;
        // The order matters: MakeCrystal and Played address these clips by index, 0 for the error,
        // 1 for "speak now" and 2 for "recorded".
        for (const char* name : {"error", "speak now", "recorded"}) sounds.push_back(Sound(name));

        // The microphone: allowed, consented, one device fed by the test.
        Microphone::SetDevices(std::vector<std::string>{Mic});
        MicInput::SetMicrophone(std::make_unique<Verrin::Speech::VanticMicrophone>());
        Permission::SetAuthorized(Permission::Microphone, true);
        micSaveData = std::make_shared<Verrin::WildWeave::Save::MicSaveData>();
        consent = std::make_shared<Verrin::WildWeave::Save::VoiceDisclaimerSaveData>();
        consent->SetUserConsented(true);
        SceneObject* voice = SceneObject::Create("Voice");
        // Kept inactive while it is put together, so that MicInput already has its save data and
        // the consent when it first becomes active.
        voice->SetActive(false);
        voice->AddComponent<AudioSource>();
        voice->AddComponent<MicInput>()->SetReferences(micSaveData, consent);
        voice->SetActive(true);
        session = std::make_shared<Verrin::WildWeave::Save::MicrophoneSettingsSessionSaveData>();
        session->SetMicrophoneCanBeUsed(true);

        // Sounds are observed through the entities spawned for them: a spawned entity that carries
        // a clip component counts as one sound played, and other spawns are ignored.
        EntityEvents::SubscribeTo<Spawned>(Delegate<void(Spawned&, Entity, Entity)>::FromLambda(this, [this](Spawned&, Entity target, Entity) {
            WildWeave::AudioClipComponent clip;
            if (target.TryGet(clip)) played.push_back(clip.AudioClip.Get());
        }));
        // Comes last because the crystal takes the session data and the three sounds made above.
        MakeCrystal();
    }
    void TearDown() override {
        // The listeners capture the fixture, so they have to go before it does, or a later event
        // would call into a destroyed object.
        EntityEvents::ClearListeners<Spawned>();
        EntityEvents::ClearListeners<WildWeave::EntityPushedEvent>();
        EntityEvents::ClearListeners<WildWeave::EntityDamagedEvent>();
        // Pause and time scale are global; the slow-time test leaves the scale at 0.5, which would
        // stretch the timings of the next test.
        Verrin::Common::VerrinTime::SetPause(false);
        Time::SetTimeScale(1.0f);
        for (AudioClipAsset* asset : sounds) Object::DestroyImmediate(asset);
        // Both materials were made with new in MakeCrystal and belong to the fixture.
        delete mainMaterial;
        delete buttonMaterial;
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Application::Reset();
        Microphone::Reset();
        Permission::Reset();
        Audio::Reset();
        Physics::Reset();
    }

    AudioClipAsset* Sound(const char* name) { return AudioClipAsset::CreateInstance(AudioClip::Create(name, 100, 1, 1000)); }

    // Builds the crystal inactive and activates it once all references are set, so the components
    // never wake half wired. The entity is read after the activation, and one frame is run so that
    // tests begin with a crystal that has already been through an update.
    void MakeCrystal() {
        crystal = SceneObject::Create("Crystal");
        crystal->SetActive(false);
        crystal->AddComponent<Verrin::Entities::EntityBehavior>();
        crystal->AddComponent<SphereCollider>()->SetRadius(0.1f);
        crystal->AddComponent<RigidBody>()->SetIsKinematic(true);
        grabbable = crystal->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        ticker = crystal->AddComponent<Verrin::WildWeave::Explosive::ExplosiveTicker>();
        // A fuse of 1 s, which the 1.3 s in Armed outlasts by six frames.
        ticker->_tickingDuration = 1.0f;
        ticker->_selfDestructOnFinish = false;
        light = crystal->AddComponent<Light>();
        // Deliberately not zero: the first test expects 0 before activation, which shows that the
        // crystal itself turns the light off.
        light->SetIntensity(3.0f);
        crystal->AddComponent<AudioSource>()->SetPlayOnAwake(false);
        mainMaterial = new Material();
        mainMaterial->SetColor("_EmissionColor", Color(0.5f, 0.5f, 0.5f, 1.0f));
        auto* main = crystal->AddComponent<MeshRenderer>();
        main->SetSharedMaterial(mainMaterial);
        SceneObject* button = SceneObject::Create("Button", &crystal->transform());
        buttonMaterial = new Material();
        buttonMaterial->SetColor("_EmissionColor", Color(0.1f, 0.1f, 0.1f, 1.0f));
        auto* buttonRenderer = button->AddComponent<MeshRenderer>();
        buttonRenderer->SetSharedMaterial(buttonMaterial);
        vocryst = crystal->AddComponent<Vocryst>();
        vocryst->_mainRenderer = main;
        vocryst->_buttonRenderer = buttonRenderer;
        vocryst->_microphoneErrorAudio = sounds[0];
        vocryst->_tickSoundStartRecord = sounds[1];
        vocryst->_tickSoundEnd = sounds[2];
        vocryst->SetMicrophoneSettings(session);
        crystal->SetActive(true);
        entity = crystal->GetComponent<Verrin::Entities::EntityBehavior>()->Entity();
        hand = SceneObject::Create("Hand")->AddComponent<InteractionTests::TestGrabHandler>();
        Frames(1);
    }

    // Entities within reach of the blast, recording what reaches them.
    Entity Body(const char* name, Vector3 at) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetPosition(at);
        o->AddComponent<SphereCollider>()->SetRadius(0.2f);
        // Without gravity the body does not fall away from its place during the many seconds
        // before the blast.
        o->AddComponent<RigidBody>()->SetUseGravity(false);
        return o->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
    }
    // Keeps only the events whose source is the crystal. The damage a test deals through Damage
    // has a null source and so never shows up among the hits.
    void RecordHits() {
        EntityEvents::SubscribeTo<WildWeave::EntityPushedEvent>(Delegate<void(WildWeave::EntityPushedEvent&, Entity, Entity)>::FromLambda(
            this, [this](WildWeave::EntityPushedEvent& e, Entity target, Entity source) {
                if (source == entity) pushes.push_back({target, e.Force.magnitude(), frame});
            }));
        EntityEvents::SubscribeTo<WildWeave::EntityDamagedEvent>(Delegate<void(WildWeave::EntityDamagedEvent&, Entity, Entity)>::FromLambda(
            this, [this](WildWeave::EntityDamagedEvent& e, Entity target, Entity source) {
                if (source == entity) damages.push_back({target, e.InflictedDamage.Amount(), frame});
            }));
    }

    // The counter goes up after the step, so all events raised inside one step share a number, and
    // an event raised between two steps gets the number of the step to come.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            FrameLoop::Step(FrameDelta);
            ++frame;
        }
    }
    // Rounded and not truncated: in float, 1.3 / 0.05 can land just under 26, and truncating would
    // then lose a frame.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / FrameDelta))); }
    // Queues a whole stretch of constant level at 16000 samples a second, so 5 s are 80000
    // samples. The frames stepped afterwards take it in bit by bit, which is why tests call this
    // first and Seconds second.
    static void Hear(float amplitude, float seconds) {
        std::vector<float> samples(static_cast<std::size_t>(seconds * 16000), amplitude);
        Microphone::WriteInput(Mic, samples, 16000);
    }
    void Activate() { entity.Event(VocrystActivateEvent{}).FromSelf().Invoke(); }
    // Activated, with the fuse run out: waiting for speech.
    void Armed() {
        // A failed ASSERT leaves only this helper, not the test that called it, so later failures
        // in the same test may just follow from this one.
        Activate();
        Seconds(1.3f);
        ASSERT_TRUE(vocryst->isRecording());
        ASSERT_FALSE(vocryst->canThrow());
    }
    // Recorded `seconds` of speech, then the 3 s of silence that end it, and charged.
    void Charged(float seconds) {
        // For 2 s of speech this waits 5.6 s: the speech, the 3 s of silence and 0.6 s to spare.
        // Another 1.1 s then covers the charging. The margins absorb the delay between a sample
        // being written and the crystal reacting to it.
        Armed();
        Hear(Speech, seconds);
        Seconds(seconds + 3.6f);
        ASSERT_FALSE(vocryst->isRecording());
        Seconds(1.1f);
        ASSERT_TRUE(vocryst->canExplode());
    }
    // Counts over the whole test, setup included, and compares clips by address, so two clips with
    // the same name would still be told apart.
    int Played(int sound) const {
        int n = 0;
        for (AudioClip* clip : played) n += clip == sounds[static_cast<std::size_t>(sound)]->AudioClip() ? 1 : 0;
        return n;
    }
    // The null source marks the damage as coming from nobody, which keeps it out of what
    // RecordHits collects.
    void Damage(float amount) {
        WildWeave::EntityDamageExtensions::DirectDamage(Entity::Null, entity, amount, WildWeave::DamageType::Kinetic);
    }

    SceneObject* sourceTemplate = nullptr;
    std::shared_ptr<Verrin::Audio::AudioSpawner> audioSpawner;
    // Owned by the fixture and destroyed in TearDown; the crystal only refers to them.
    std::vector<AudioClipAsset*> sounds;
    std::shared_ptr<Verrin::WildWeave::Save::MicSaveData> micSaveData;
    std::shared_ptr<Verrin::WildWeave::Save::VoiceDisclaimerSaveData> consent;
    std::shared_ptr<Verrin::WildWeave::Save::MicrophoneSettingsSessionSaveData> session;
    SceneObject* crystal = nullptr;
    Verrin::Interaction::Interactables::Grabbable* grabbable = nullptr;
    Verrin::WildWeave::Explosive::ExplosiveTicker* ticker = nullptr;
    Light* light = nullptr;
    Material* mainMaterial = nullptr;
    Material* buttonMaterial = nullptr;
    Vocryst* vocryst = nullptr;
    InteractionTests::TestGrabHandler* hand = nullptr;
    Entity entity;
    std::vector<AudioClip*> played;
    std::vector<Hit> pushes;
    std::vector<Hit> damages;
    // Already 1 when a test body starts, since MakeCrystal steps once; compare it with a stored
    // start value rather than with 0.
    int frame = 0;
};

// ---- Arming.

TEST_F(VocrystTest, WithoutTheMicrophoneTheButtonOnlyFlashesAndPlaysTheErrorSound) {
    EXPECT_FLOAT_EQ(light->intensity(), 0.0f) << "the light starts off";
    // The crystal holds the same session object, so the change reaches it without wiring it again.
    session->SetMicrophoneCanBeUsed(false);
    Activate();
    Frames(1);
    EXPECT_GT(light->intensity(), 0.0f);
    EXPECT_EQ(Played(0), 1);
    // Three times the length of the fuse: had the ticker been started, it would have finished by
    // now and one of the checks below would fail.
    Seconds(3.0f);
    EXPECT_FALSE(ticker->IsTicking());
    EXPECT_FALSE(ticker->HasFinishedTicking());
    EXPECT_FALSE(vocryst->isRecording());
    EXPECT_EQ(Played(1), 0);
}

TEST_F(VocrystTest, TheFuseEndsInTheSpeakNowSoundAndAWaitForSpeechThatLettingGoDoesNotEnd) {
    ASSERT_TRUE(hand->Grab(*grabbable));
    Activate();
    Seconds(0.5f);
    EXPECT_TRUE(ticker->IsTicking());
    hand->Release(); // while the fuse ticks
    // With the 0.5 s above this makes 1.3 s since activation, past the 1 s fuse.
    Seconds(0.8f);
    EXPECT_EQ(Played(1), 1);
    EXPECT_TRUE(vocryst->isRecording());
    EXPECT_FALSE(vocryst->canThrow());
    EXPECT_FALSE(crystal->isBeingDestroyed()) << "the fuse's end does not explode the crystal";
    ASSERT_TRUE(hand->Grab(*grabbable));
    hand->Release(); // before speaking
    // Five silent seconds are longer than the three that end a recording, so a crystal that
    // counted silence before the first word would stop here.
    Hear(0.0f, 5.0f);
    Seconds(5.0f);
    EXPECT_TRUE(vocryst->isRecording()) << "silence before speech keeps it waiting";
    EXPECT_FALSE(vocryst->canThrow());
    EXPECT_EQ(Played(2), 0);
}

// ---- Recording.

TEST_F(VocrystTest, TenSecondsOfSpeechEndThreeSecondsIntoTheSilence) {
    Armed();
    Hear(Speech, 10.0f);
    // The speech ends at 10 s, so only 2.5 s of silence have passed and the recording must still
    // run; one second later, at 13.5 s, it must be over.
    Seconds(12.5f);
    EXPECT_TRUE(vocryst->isRecording());
    EXPECT_TRUE(vocryst->canThrow());
    Seconds(1.0f);
    EXPECT_FALSE(vocryst->isRecording());
    // Ten seconds of speech plus the three of silence: the closing silence is part of the
    // recording. The tolerance covers the reaction time in whole frames.
    EXPECT_NEAR(vocryst->actualRecordingTime(), 13.0f, 0.35f);
    EXPECT_EQ(Played(2), 1);
    ASSERT_NE(vocryst->clipToPlay(), nullptr);
    EXPECT_EQ(vocryst->clipToPlay()->name(), "VocrystVoice");
    EXPECT_EQ(vocryst->clipToPlay()->frequency(), 16000);
    EXPECT_EQ(vocryst->clipToPlay()->channels(), 1);
    EXPECT_TRUE(vocryst->clipToPlay()->isStreamed());
    EXPECT_NEAR(vocryst->clipToPlay()->length(), vocryst->actualRecordingTime(), 0.01f);
    // The microphone is given up as soon as the recording ends, not after the charging or the
    // playback.
    EXPECT_FALSE(MicInput::HasListener(vocryst));
    EXPECT_FALSE(vocryst->canExplode()) << "still charging";
    Seconds(1.1f);
    EXPECT_TRUE(vocryst->canExplode());
}

TEST_F(VocrystTest, ARecordingNeverLastsLongerThanItsTime) {
    Armed();
    // More speech than the 60 s limit allows, so silence cannot be what ends this recording.
    Hear(Speech, 70.0f);
    Seconds(59.0f);
    EXPECT_TRUE(vocryst->isRecording());
    Seconds(1.5f);
    EXPECT_FALSE(vocryst->isRecording());
    EXPECT_NEAR(vocryst->actualRecordingTime(), 60.0f, 0.1f);
    ASSERT_NE(vocryst->recording(), nullptr);
    // The sample count must stay within the buffer even when the time limit is what stops the
    // recording.
    EXPECT_LE(vocryst->recording()->recorded(), vocryst->recording()->capacity());
}

// Game time slower than real time: the microphone delivers more than the buffer holds before the
// time limit; the recording stops once it is full instead of writing past it.
TEST_F(VocrystTest, AFullBufferEndsTheRecordingWhenGameTimeRunsSlow) {
    // Set before the recording starts, because the buffer is sized from it: 2 s at 16000 samples a
    // second give the 32000 expected below.
    vocryst->_recordTime = 2.0f;
    Armed();
    // Slowed only after Armed, whose 1.3 s are meant for a fuse running at normal speed.
    Time::SetTimeScale(0.5f);
    Hear(Speech, 10.0f);
    // Sixty frames of 0.05 s are 3 s for the microphone, or 48000 samples against room for 32000,
    // but at half speed only 1.5 s of game time, short of the 2 s limit. Only the full buffer can
    // have ended the recording.
    Seconds(3.0f);
    EXPECT_FALSE(vocryst->isRecording());
    ASSERT_NE(vocryst->recording(), nullptr);
    EXPECT_TRUE(vocryst->recording()->IsFull());
    EXPECT_EQ(vocryst->recording()->capacity(), 32000);
    EXPECT_LT(vocryst->actualRecordingTime(), 1.5f) << "ended by the buffer, not by the time limit";
}

// Ten seconds of speech are queued and only two are played, so neither silence nor the time limit
// is near. No frame is stepped between the release and the checks: the recording has to end, and
// the clip has to exist, inside the release itself.
TEST_F(VocrystTest, LettingGoWhileRecordingEndsTheRecordingAtOnce) {
    ASSERT_TRUE(hand->Grab(*grabbable));
    Armed();
    Hear(Speech, 10.0f);
    Seconds(2.0f);
    ASSERT_TRUE(vocryst->canThrow());
    hand->Release();
    EXPECT_FALSE(vocryst->isRecording());
    EXPECT_NEAR(vocryst->actualRecordingTime(), 1.8f, 0.25f);
    EXPECT_EQ(Played(2), 1);
    ASSERT_NE(vocryst->clipToPlay(), nullptr);
}

// ---- The blast.

TEST_F(VocrystTest, DamageBeforeTheCrystalIsChargedDoesNotStartThePlayback) {
    // Deals the same small damage while waiting, while recording and while charging. The speech
    // ends after 1 s, so the recording still runs at 2 s and closes at about 4 s; at 4.5 s the
    // crystal is charging. It must reach the charged state afterwards as if nothing had hit it.
    Armed();
    Damage(0.1f);
    Hear(Speech, 1.0f);
    Seconds(2.0f);
    Damage(0.1f); // while recording
    Seconds(2.5f);
    ASSERT_FALSE(vocryst->isRecording());
    Damage(0.1f); // while charging
    Frames(1);
    EXPECT_FALSE(vocryst->isPlayingBack());
    Seconds(1.0f);
    EXPECT_TRUE(vocryst->canExplode());
}

// Plays back a recording with a known shape, one loud second at 0.2, two silent ones and one quiet
// second at 0.05, and checks frame by frame that the blast follows it. One body stands in reach at
// 2 units and one out of reach at 8.
TEST_F(VocrystTest, ThePlaybackPushesAndHurtsInStepWithTheRecordingAndSparesTheCrystal) {
    RecordHits();
    const Entity near = Body("Near", {2, 0, 0});
    const Entity far = Body("Far", {8, 0, 0});
    Armed();
    // Loud, silent, quiet, then the silence that ends it.
    Microphone::WriteInput(Mic, std::vector<float>(16000, 0.2f), 16000);
    // Two seconds stay below the three that would end the recording, so the gap becomes part of
    // it.
    Microphone::WriteInput(Mic, std::vector<float>(16000 * 2, 0.0f), 16000);
    Microphone::WriteInput(Mic, std::vector<float>(16000, Speech), 16000);
    Seconds(4.0f + 3.6f);
    ASSERT_FALSE(vocryst->isRecording());
    Seconds(1.1f);
    ASSERT_TRUE(vocryst->canExplode());
    // Noted before the damage that sets off the playback, so hits raised at once fall in the range
    // checked below.
    const int start = frame;
    Damage(0.1f);
    EXPECT_FALSE(vocryst->canExplode());
    EXPECT_TRUE(vocryst->isPlayingBack());
    Seconds(vocryst->clipToPlay()->length() + 0.5f);
    EXPECT_FALSE(vocryst->isPlayingBack());
    EXPECT_EQ(vocryst->recording(), nullptr) << "the recording is let go";

    float loudest = 0.0f, quietest = 1.0f;
    int silentFrames = 0;
    for (int f = start; f < frame; ++f) {
        // Stays at -1 in a frame without damage to the near body, which the comparison with 0 then
        // reads as not hurt.
        float hurt = -1.0f;
        for (const Hit& d : damages)
            if (d.frame == f && d.target == near) hurt = d.amount;
        bool pushed = false;
        for (const Hit& p : pushes) pushed = pushed || (p.frame == f && p.target == near);
        EXPECT_EQ(pushed, hurt > 0.0f) << "frame " << f - start << ": a push exactly where there is damage";
        if (hurt > 0.0f) {
            loudest = std::max(loudest, hurt);
            quietest = std::min(quietest, hurt);
        } else if (f - start > 5 && f - start < 50) {
            // Counts frames 6 to 49 of the playback. The loud second ends near frame 20 and the
            // quiet one begins near frame 60, so about 30 silent frames fall in this window;
            // asking for 25 leaves room for a small shift.
            ++silentFrames;
        }
    }
    // The damage equals the recorded level: 0.2 in the loud second and 0.05 in the quiet one.
    EXPECT_NEAR(loudest, 0.2f, 1e-4f);
    EXPECT_NEAR(quietest, Speech, 1e-4f);
    EXPECT_GE(silentFrames, 25) << "the two silent seconds push and hurt nothing";
    // Each push is paired with the damage of the same frame and target, and sorted at 0.1, which
    // lies between the two levels. Averages are compared, not sums, so a different number of loud
    // and quiet frames does not decide the result.
    float loudPush = 0.0f, quietPush = 0.0f;
    int loud = 0, quiet = 0;
    for (const Hit& p : pushes) {
        for (const Hit& d : damages)
            if (d.frame == p.frame && d.target == p.target) {
                (d.amount > 0.1f ? loudPush : quietPush) += p.amount;
                (d.amount > 0.1f ? loud : quiet) += 1;
            }
    }
    ASSERT_GT(loud, 0);
    ASSERT_GT(quiet, 0);
    EXPECT_GT(loudPush / loud, quietPush / quiet) << "the loudest moments push hardest";
    for (const Hit& h : pushes) {
        EXPECT_NE(h.target, entity) << "no self-push";
        EXPECT_NE(h.target, far) << "beyond the radius";
    }
    for (const Hit& h : damages) EXPECT_NE(h.target, entity);
}

// The playback clip's callback reads the recording: disabling the crystal stops the source first and
// only then lets go of the recording, and a clip played on afterwards hands out silence.
TEST_F(VocrystTest, DisablingTheCrystalDuringThePlaybackStopsTheSourceBeforeTheRecordingGoes) {
    Charged(2.0f);
    Damage(0.1f);
    // The clip holds about 5 s, speech and closing silence, so the playback is well under way when
    // the crystal is disabled.
    Seconds(0.5f);
    AudioSource* source = crystal->GetComponent<AudioSource>();
    ASSERT_TRUE(source->isPlaying());
    // Fetched before the disabling, so that it can be played again once the recording is gone.
    AudioClip* clip = vocryst->clipToPlay();
    vocryst->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(vocryst->recording(), nullptr);
    source->SetClip(clip);
    source->Play();
    Seconds(1.5f);
    // Filled with ones first: the zeros found afterwards must have been written by the read and
    // are not just the initial values.
    std::vector<float> tail(1024, 1.0f);
    clip->GetData(tail, 16000);
    for (float sample : tail) EXPECT_EQ(sample, 0.0f);
}

// Kills the crystal one second into its speech, a stage at which ordinary damage sets off nothing,
// and expects it to be destroyed and its microphone listener removed with it.
TEST_F(VocrystTest, KillingTheCrystalExplodesItAsAGrenadeAtAnyStage) {
    Armed();
    Hear(Speech, 5.0f);
    Seconds(1.0f);
    ASSERT_TRUE(vocryst->isRecording());
    // The handle turns null when the object is destroyed, whereas the raw pointer would dangle.
    const Handle<SceneObject> object(crystal);
    // Kept only as an address to look up; the component it points to no longer exists when it is
    // used.
    const void* listener = vocryst;
    WildWeave::EntityKilledEventExtensions::KilledEvent(entity).FromSelf().Invoke();
    Frames(1);
    EXPECT_EQ(object.Get(), nullptr) << "exploded and destroyed";
    EXPECT_FALSE(MicInput::HasListener(listener)) << "the microphone is given up";
}

} // namespace
} // namespace VocrystTests
