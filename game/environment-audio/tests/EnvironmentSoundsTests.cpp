// The environment's random players, the speed-driven loop, the distance limiter and the player's
// loudness, on the real frame loop and audio model.
#include <cmath>
#include <utility>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/environment-audio/DisableAudioSourceByDistance.h"
#include "game/environment-audio/LoopingAudio.h"
#include "game/environment-audio/RandomAudioPlayer.h"
#include "game/environment-audio/RandomEnvironmentClips.h"
#include "game/environment-audio/RandomSoundPlayer.h"
#include "game/environment-audio/UserLoudnessEmitter.h"
#include "game/environment-audio/tests/EnvironmentAudioFixture.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace EnvironmentSoundsTests {

using namespace EnvironmentAudioTests;
using namespace Engine;
using namespace WildWeave;

namespace {

// ---- random players ----

TEST_F(EnvironmentSoundsTest, RandomPlayersMeetTheirIntervalStrictlyOrWhenReached) {
    // An interval of 1 s met exactly after four frames: only the sound player needs more than that.
    auto* soundPlayer = Inactive<RandomSoundPlayer>("Birds");
    soundPlayer->_audioAssetCollection = collection;
    soundPlayer->_minRandomTime = soundPlayer->_maxRandomTime = 1.0f;
    // No user exists at this point in the test, so this player's counting cannot depend on how far
    // the head is from it.
    soundPlayer->sceneObject().transform().SetPosition({3, 0, 0});
    soundPlayer->sceneObject().SetActive(true);
    Frames(4);
    EXPECT_EQ(SoundsSpawned(), 0);
    // Four frames of 0.25 s bring the count to exactly 1 s, which is not yet more than the
    // interval. The fifth makes it 1.25 s and the sound comes.
    Frames(1);
    EXPECT_EQ(SoundsSpawned(), 1);
    // The count restarts after a sound: the next comes five frames later again.
    Frames(4);
    EXPECT_EQ(SoundsSpawned(), 1);
    Frames(1);
    EXPECT_EQ(SoundsSpawned(), 2);

    // SoundsSpawned starts from zero again after this clear. The first player is switched off as
    // well, so that whatever is counted from here on comes from the second one.
    HeardSounds().clear();
    soundPlayer->SetEnabled(false);
    MakeUser({0, 0, 0});
    auto* audioPlayer = Inactive<RandomAudioPlayer>("Creaks");
    audioPlayer->_audioAssetCollection = collection;
    audioPlayer->_minInterwal = audioPlayer->_maxInterwal = 1.0f;
    audioPlayer->_userInfo = user;
    audioPlayer->sceneObject().SetActive(true);
    // The same 1 s as before, but this player sounds on reaching its interval, so the fourth frame
    // is enough.
    Frames(4);
    EXPECT_EQ(SoundsSpawned(), 1);
}

// Placed on an object with an entity behaviour (as the scene files place them, given no entity by
// hand), the players spawn their sounds as that object's entity, whichever component comes first.
TEST_F(EnvironmentSoundsTest, RandomPlayersSpawnTheirSoundsAsTheirObjectsEntity) {
    MakeUser({0, 0, 0});
    auto* soundPlayer = Inactive<RandomSoundPlayer>("Creaks");
    soundPlayer->_audioAssetCollection = collection;
    soundPlayer->_minRandomTime = soundPlayer->_maxRandomTime = 0.5f;
    auto* audioPlayer = soundPlayer->sceneObject().AddComponent<RandomAudioPlayer>();
    audioPlayer->_audioAssetCollection = collection;
    audioPlayer->_minInterwal = audioPlayer->_maxInterwal = 0.5f;
    audioPlayer->_userInfo = user;
    // The entity behaviour is added last, after both players, while the object is still inactive.
    // The players must therefore find the entity when they run and cannot rely on the order of the
    // components.
    const Entity own = soundPlayer->sceneObject().AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
    std::vector<Entity>& sources = RecordSpawnSources();
    soundPlayer->sceneObject().SetActive(true);
    // Three frames give one sound of each: the audio player reaches 0.5 s on the second frame, and
    // the sound player passes it on the third, at 0.75 s. A fourth frame would bring the audio
    // player's second sound and break the count.
    Frames(3);
    ASSERT_EQ(sources.size(), 2u) << "one sound of each";
    EXPECT_FALSE(own.IsNull());
    EXPECT_EQ(sources, (std::vector<Entity>{own, own}));
}

TEST_F(EnvironmentSoundsTest, RandomEnvironmentClipsPlayOnTheirOwnSourceWhenTheIntervalIsReached) {
    SceneObject* o = SceneObject::Create("Wind");
    o->SetActive(false);
    AudioSource* source = o->AddComponent<AudioSource>();
    // With play on awake off, a playing source later in the test can only have been started by the
    // clips component.
    source->SetPlayOnAwake(false);
    source->SetVolume(0.3f);
    auto* clips = o->AddComponent<RandomEnvironmentClips>();
    clips->_randomCollection = collection;
    clips->_randomNumMin = clips->_randomNumMax = 1.0f;
    o->SetActive(true);
    // 0.75 s of the 1 s interval. The next frame meets it exactly, and that is enough here, as
    // with the audio player and unlike the sound player.
    Frames(3);
    EXPECT_FALSE(source->isPlaying());
    Frames(1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), clip);
    EXPECT_FLOAT_EQ(source->volume(), 0.3f); // the source keeps its own settings
    EXPECT_EQ(SoundsSpawned(), 0);            // no sound entity
}

TEST_F(EnvironmentSoundsTest, RandomIntervalsAreDrawnWithinTheirBounds) {
    auto* soundPlayer = Inactive<RandomSoundPlayer>("Birds");
    soundPlayer->_minRandomTime = 2.0f;
    soundPlayer->_maxRandomTime = 3.0f;
    soundPlayer->sceneObject().SetActive(true);
    // One frame is enough for an interval to be drawn, and 0.25 s is far short of the 2 s minimum.
    // No sound falls due, which is why no collection is set.
    Frames(1);
    EXPECT_GE(soundPlayer->RandomTimer(), 2.0f);
    EXPECT_LE(soundPlayer->RandomTimer(), 3.0f);
}

TEST_F(EnvironmentSoundsTest, RandomAudioPlayerCountsOnlyWithinTwentyMetresOfTheHead) {
    struct Case {
        float distance;
        bool counts;
    };
    for (const Case c : {Case{20.0f, true}, Case{20.01f, false}}) {
        SCOPED_TRACE(c.distance);
        HeardSounds().clear();
        // The head is at a height of 1 m and so is the player, which leaves the x coordinate as
        // the whole distance between them.
        MakeUser({0, 1, 0});
        auto* player = Inactive<RandomAudioPlayer>("Creaks");
        player->_audioAssetCollection = collection;
        player->_minInterwal = player->_maxInterwal = 1.0f;
        player->_userInfo = user;
        player->sceneObject().transform().SetPosition({c.distance, 1, 0});
        player->sceneObject().SetActive(true);
        Frames(4);
        EXPECT_EQ(SoundsSpawned(), c.counts ? 1 : 0);
        // The count pauses beyond the distance and goes on from where it stood.
        player->sceneObject().transform().SetPosition({30, 1, 0});
        // These three frames would add 0.75 s if they counted. The first frame back at 5 m would
        // then complete the second and sound too early.
        Frames(3);
        player->sceneObject().transform().SetPosition({5, 1, 0});
        // In the near case the sound has just restarted the count, so three frames reach 0.75 s
        // and the next one sounds. In the far case nothing has been counted yet, and the two
        // frames at 5 m reach just 0.5 s, so it stays silent to the end.
        Frames(c.counts ? 3 : 1);
        EXPECT_EQ(SoundsSpawned(), c.counts ? 1 : 0);
        Frames(1);
        EXPECT_EQ(SoundsSpawned(), c.counts ? 2 : 0);
        // A player left alive would go on counting through the next case and add its sounds to
        // that case's total.
        Object::DestroyImmediate(&player->sceneObject());
    }
}

// ---- looping sound ----

class LoopingAudioTest : public EnvironmentSoundsTest {
protected:
    void SetUp() override {
        EnvironmentSoundsTest::SetUp();
        SceneObject* o = SceneObject::Create("Barrel");
        // The object stays inactive until the body and the loop's fields are in place, so the
        // component does not wake half set up.
        o->SetActive(false);
        body = o->AddComponent<RigidBody>();
        // Without gravity the body keeps the speed a test gives it, and the expected volume and
        // pitch can be worked out from that number alone.
        body->SetUseGravity(false);
        looping = o->AddComponent<LoopingAudio>();
        looping->_loopingAudio = asset;
        looping->_maxVolume = 0.8f;
        o->SetActive(true);
    }
    void Speed(float speed) { body->SetVelocity({speed, 0, 0}); }

    RigidBody* body = nullptr;
    LoopingAudio* looping = nullptr;
};

TEST_F(LoopingAudioTest, VolumeAndPitchFollowTheSpeedWithinTheRange) {
    struct Case {
        float speed, volume, pitch;
    };
    // The range runs from 3 to 9.5 m/s. 6.25 lies halfway, giving half of the 0.8 maximum volume
    // and a pitch halfway between 0.8 and 1.3, which is 1.05. 20 is held at the top values. The
    // slower case comes last, so its volume has to drop from 0.8 to 0.4 within one 0.02 s frame:
    // inside the range the volume follows the speed directly, without a fade.
    for (const Case c : {Case{9.5f, 0.8f, 1.3f}, Case{20.0f, 0.8f, 1.3f}, Case{6.25f, 0.4f, 1.05f}}) {
        SCOPED_TRACE(c.speed);
        Speed(c.speed);
        Frames(1, 0.02f);
        ASSERT_TRUE(looping->Loop().IsValid());
        EXPECT_TRUE(looping->Loop().IsLooping());
        EXPECT_TRUE(looping->Loop().IsPlaying());
        EXPECT_NEAR(looping->Loop().Volume(), c.volume, 1e-4f);
        EXPECT_NEAR(looping->Loop().Pitch(), c.pitch, 1e-4f);
    }
}

TEST_F(LoopingAudioTest, ACopyOfAMovingBodyPlaysALoopOfItsOwn) {
    Speed(9.5f);
    Frames(1, 0.02f);
    ASSERT_TRUE(looping->Loop().IsValid());
    // The copy is made while the original's loop is running. It takes over the settings but not
    // the handle to the loop; otherwise two bodies would drive the same sound.
    auto* copy = Instantiate(looping->sceneObject())->GetComponent<LoopingAudio>();
    EXPECT_FALSE(copy->Loop().IsValid());
    EXPECT_FLOAT_EQ(copy->_maxVolume, 0.8f);
    // The copy is given its speed explicitly, so the test does not depend on whether Instantiate
    // carries a velocity over.
    copy->sceneObject().GetComponent<RigidBody>()->SetVelocity({9.5f, 0, 0});
    Frames(1, 0.02f);
    ASSERT_TRUE(copy->Loop().IsValid());
    EXPECT_NE(copy->Loop().Entity, looping->Loop().Entity);
}

TEST_F(LoopingAudioTest, TheLoopIsSpawnedByItsObjectsEntity) {
    const Entity own = looping->sceneObject().AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
    ASSERT_FALSE(own.IsNull());
    std::vector<Entity>& sources = RecordSpawnSources();
    Speed(9.5f);
    Frames(1, 0.02f);
    ASSERT_TRUE(looping->Loop().IsValid());
    // Comparing the whole list checks the count too: one fast frame spawns one loop, with the
    // object's own entity as its source.
    EXPECT_EQ(sources, std::vector<Entity>{own});
}

TEST_F(LoopingAudioTest, NoLoopStartsAtOrBelowTheRangesMinimum) {
    // 3 m/s is the bottom of the range itself. A loop needs a speed above it, so even ten frames
    // at this speed start nothing.
    Speed(3.0f);
    Frames(10, 0.02f);
    EXPECT_FALSE(looping->Loop().IsValid());
    EXPECT_EQ(SoundsSpawned(), 0);
}

TEST_F(LoopingAudioTest, SlowingDownFadesInHalfASecondAndTheLoopEndsAfterThreeSlowSecondsInAll) {
    Speed(9.5f);
    Frames(1);
    // This handle is kept apart from the component's own, so that the end of this particular loop
    // can be checked even after the component has let go of it.
    const AudioEntity loop = looping->Loop();
    ASSERT_TRUE(loop.IsValid());
    Speed(0.0f);
    Frames(1);
    // A frame of 0.25 s is half of the 0.5 s fade, so the volume falls by half of 0.8. The second
    // frame takes it to zero, but the silent loop stays alive until the slow count runs out.
    EXPECT_NEAR(loop.Volume(), 0.4f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(loop.Volume(), 0.0f, 1e-4f);
    EXPECT_NEAR(loop.Pitch(), 0.8f, 1e-4f);
    Frames(2); // 1 s slow

    // Speeding up keeps the loop and does not reset the slow count.
    Speed(9.5f);
    Frames(1);
    EXPECT_TRUE(loop.IsValid());
    EXPECT_NEAR(loop.Volume(), 0.8f, 1e-4f);
    Speed(0.0f);
    Frames(8); // 3 s slow in all: not more than three yet
    EXPECT_TRUE(loop.IsValid());
    // Four slow frames before the fast one and nine after it make 13 × 0.25 = 3.25 s, which is
    // past the limit of three. Had the fast frame reset the count, it would stand at 2.25 s and
    // the loop would still be there.
    Frames(1);
    Frames(1); // the entity's destroy is deferred to the frame's end
    EXPECT_FALSE(loop.IsValid());
    EXPECT_FALSE(looping->Loop().IsValid());

    // A new fast frame makes a new loop.
    Speed(5.0f);
    Frames(1);
    EXPECT_TRUE(looping->Loop().IsValid());
}

// ---- distance limiter ----

class DistanceLimiterTest : public EnvironmentSoundsTest {
protected:
    void SetUp() override {
        EnvironmentSoundsTest::SetUp();
        WithoutPhysicsSteps();
        // The ears stay at the origin unless a test moves them, so the distance given to Limited
        // is also the distance to the listener.
        listener = SceneObject::Create("Ears")->AddComponent<AudioListener>();
    }
    // A playing source with the limiter on its object, `distance` metres from the origin.
    AudioSource* Limited(float distance, float maxDistance = 10.0f) {
        SceneObject* o = SceneObject::Create("Torch");
        o->transform().SetPosition({distance, 0, 0});
        AudioSource* source = o->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetMaxDistance(maxDistance);
        source->SetClip(clip);
        // A looping clip cannot run out by itself, so a source found not playing was stopped by
        // the limiter and not by the clip's end. The limiter is added last, once the source is set
        // up and playing.
        source->SetLoop(true);
        source->Play();
        o->AddComponent<DisableAudioSourceByDistance>();
        return source;
    }
    AudioListener* listener = nullptr;
};

TEST_F(DistanceLimiterTest, ASourceAtItsMaximumDistanceIsSwitchedOffOnTheFrameHook) {
    struct Case {
        float distance;
        bool on;
    };
    std::vector<std::pair<Case, AudioSource*>> sources;
    for (const Case c : {Case{9.99f, true}, Case{10.0f, false}, Case{30.0f, false}})
        sources.emplace_back(c, Limited(c.distance));
    // UpdateSources is not called here, unlike in most of the tests below: the frame itself has to
    // run it. At exactly 10 m the source is already out of range, while at 9.99 m it still plays.
    Frames(1);
    for (const auto& [c, source] : sources) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(source->enabled(), c.on);
        EXPECT_EQ(source->isPlaying(), c.on);
    }
}

TEST_F(DistanceLimiterTest, ASourceResumesAtTheTimeItWasSwitchedOffAt) {
    AudioSource* source = Limited(5.0f);
    source->SetTime(12.5f);
    listener->transform().SetPosition({100, 0, 0});
    // Calling the update directly runs no frame, so playback does not move on between the steps
    // and the time can be compared with 12.5 s itself.
    DisableAudioSourceByDistance::UpdateSources();
    ASSERT_FALSE(source->enabled());
    listener->transform().SetPosition({0, 0, 0});
    DisableAudioSourceByDistance::UpdateSources();
    EXPECT_TRUE(source->enabled());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 12.5f);
}

TEST_F(DistanceLimiterTest, NoListenerChangesNothingAndALaterListenerIsFound) {
    AudioSource* source = Limited(30.0f);
    listener->SetEnabled(false);
    Frames(2);
    // The source is 30 m away with a reach of 10 m, so any listener at the origin would have
    // switched it off. It stays on because there is none to measure from.
    EXPECT_TRUE(source->enabled());
    // The frames without a listener must not settle the matter for good: the next update has to
    // look again and find this one.
    SceneObject::Create("Other ears")->AddComponent<AudioListener>();
    Frames(1);
    EXPECT_FALSE(source->enabled());
}

TEST_F(DistanceLimiterTest, DisablingALimiterTakesOutItsOwnEntriesAndLeavesTheSourcesAsTheyAre) {
    AudioSource* near = Limited(5.0f);
    AudioSource* far = Limited(30.0f);
    DisableAudioSourceByDistance::UpdateSources();
    ASSERT_EQ(DisableAudioSourceByDistance::Managed().size(), 2u);
    // The far source is already off at this point. Disabling its limiter removes the entry but
    // does not switch the source back on.
    far->sceneObject().GetComponent<DisableAudioSourceByDistance>()->SetEnabled(false);
    ASSERT_EQ(DisableAudioSourceByDistance::Managed().size(), 1u);
    EXPECT_EQ(DisableAudioSourceByDistance::Managed()[0].AudioSource.Get(), near);
    // The far one stays off even though the listener comes to it: nobody manages it now.
    listener->transform().SetPosition({30, 0, 0});
    DisableAudioSourceByDistance::UpdateSources();
    EXPECT_FALSE(far->enabled());
    // The near source is now 25 m from the listener and goes off, which shows that the update did
    // run and passed over the far one.
    EXPECT_FALSE(near->enabled());

    // A destroyed limiter's entry goes too, and another's dead source is only skipped.
    Object::DestroyImmediate(&near->sceneObject());
    EXPECT_TRUE(DisableAudioSourceByDistance::Managed().empty());
}

// ---- the user's loudness ----

class UserLoudnessTest : public EnvironmentSoundsTest {
protected:
    void SetUp() override {
        EnvironmentSoundsTest::SetUp();
        WithoutPhysicsSteps();
        MakeUser({0, 0, 0});
        SceneObject* userObject = SceneObject::Create("User");
        userEntity = userObject->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
        // The emitter is built inactive, so the user, the entity and the multiplier are set before
        // it first runs.
        emitter = Inactive<UserLoudnessEmitter>("Loudness");
        emitter->_userInfo = user;
        emitter->_userEntity = userEntity;
        emitter->_finalMultiplier = 2.0f;
        emitter->sceneObject().SetActive(true);
    }
    // Frames of `delta` with the head moving `speed` m/s of game time along x.
    void Walk(int frames, float speed, float delta = Frame) {
        for (int i = 0; i < frames; ++i) {
            // The head moves before the step, so the frame sees the full distance: at 1 m/s and
            // 0.25 s that is 0.25 m. Multiplying by the time scale keeps the head still while the
            // game is paused, though frames go on running.
            head->transform().SetPosition(head->transform().position() + Vector3(speed * delta * Time::timeScale(), 0, 0));
            FrameLoop::Step(delta);
        }
    }
    std::vector<Heard> UserSounds() const {
        std::vector<Heard> out;
        // Sounds from other entities may be in the same list; the test keeps those whose target is
        // the user's entity.
        for (const Heard& h : HeardSounds())
            if (h.target == userEntity) out.push_back(h);
        return out;
    }
    Entity userEntity;
    UserLoudnessEmitter* emitter = nullptr;
};

TEST_F(UserLoudnessTest, NothingIsHeardUntilEightSamplesAndFastHeadsCountAsSeven) {
    struct Case {
        float speed, loudness;
    };
    // At 1 m/s the loudness is 1 × the multiplier 2 = 2. At 20 m/s the speed counts as 7, giving
    // 14 and not 40.
    for (const Case c : {Case{1.0f, 2.0f}, Case{20.0f, 14.0f}}) {
        SCOPED_TRACE(c.speed);
        HeardSounds().clear();
        emitter->SetEnabled(false);
        // A new emitter for each case starts with no samples. The old one would carry its eight
        // into the next case, which could then sound before its own eight were taken.
        Object::DestroyImmediate(emitter);
        emitter = SceneObject::Create("Loudness")->AddComponent<UserLoudnessEmitter>();
        emitter->_userInfo = user;
        emitter->_userEntity = userEntity;
        emitter->_finalMultiplier = 2.0f;
        Walk(9, c.speed); // the first run only takes the reference position
        EXPECT_EQ(emitter->SampleCount(), 8);
        ASSERT_EQ(UserSounds().size(), 1u);
        EXPECT_NEAR(UserSounds()[0].loudness, c.loudness, 1e-3f);
        EXPECT_FLOAT_EQ(UserSounds()[0].range, 10.0f);
    }
}

TEST_F(UserLoudnessTest, APausedGameAddsNoSampleAndAMoveDuringThePauseIsNotHeardAsSpeed) {
    Walk(9, 1.0f);
    ASSERT_EQ(UserSounds().size(), 1u);

    Time::SetTimeScale(0.0f);
    // Walk moves nothing while the time scale is 0, so these 3 m are the whole movement during the
    // pause.
    head->transform().SetPosition(head->transform().position() + Vector3(3, 0, 0)); // recentred while paused
    Walk(4, 1.0f);
    EXPECT_EQ(emitter->SampleCount(), 8);
    EXPECT_EQ(UserSounds().size(), 1u);

    Time::SetTimeScale(1.0f);
    Walk(1, 1.0f);
    // Once eight samples are there, a single further one is enough for the next sound.
    ASSERT_EQ(UserSounds().size(), 2u);
    EXPECT_TRUE(std::isfinite(UserSounds()[1].loudness));
    // The resumed frame moves the head 0.25 m in 0.25 s. Measured from where the head stood before
    // the pause, it would be 3.25 m, or 13 m/s, so the reference position has to follow the head
    // during paused frames too.
    EXPECT_NEAR(UserSounds()[1].loudness, 2.0f, 1e-3f);
}

TEST_F(UserLoudnessTest, AnUnloadedRigAndADisabledEmitterTakeNoSamples) {
    auto unloaded = std::make_shared<UserInfo>();
    emitter->_userInfo = unloaded;
    Walk(3, 1.0f);
    EXPECT_EQ(emitter->SampleCount(), 0);
    emitter->_userInfo = user;
    emitter->SetEnabled(false);
    Walk(3, 1.0f);
    EXPECT_EQ(emitter->SampleCount(), 0);
    emitter->SetEnabled(true);
    Walk(3, 1.0f);
    // Three frames give two samples, because the first one after enabling takes the reference
    // position. The movement made while the emitter was off is therefore not taken for speed.
    EXPECT_EQ(emitter->SampleCount(), 2);
}

} // namespace

} // namespace EnvironmentSoundsTests
