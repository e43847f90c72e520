/*
 * Checks the spawner, the audio assets and the torque-driven pitch on a stepped clock, so that
 * seconds of playback become exact frame counts. Most spawner tests start sounds through the Play
 * helper and then step frames to see whether the source is still out. Sources are held by handle
 * where they may go back to the pool during the test. The asset tests read the produced clip data
 * directly and play nothing.
 */
#include <gtest/gtest.h>

#include <set>

#include "AudioTestFixture.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "packages/audio/AudioAssetCollection.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/audio/TorqueBasedPitch.h"

namespace AudioSpawnerTests {

using namespace Engine;
using namespace AudioTest;
using Verrin::Audio::AudioAssetCollection;
using Verrin::Audio::AudioClipAsset;
using Verrin::Audio::AudioGroup;
using Verrin::Audio::AudioSpawner;

namespace {

class AudioSpawnerTest : public AudioFixture {
protected:
    // Fixes the position, volume, blend and distances, so that a test names only what it varies.
    // The first test expects these same constants back from the source.
    AudioSource* Play(float start, float end, float pitch, bool looping = false, bool ignorePause = false,
                      AudioGroup group = AudioGroup::SFX) {
        return spawner->PlayClipAt(clip, {1, 2, 3}, 0.7f, group, start, pitch, 0.5f, end, 1.0f, 12.0f, looping, nullptr,
                                   ignorePause);
    }
    // Tells whether a source is still in use: one taken back is expected to be inactive, and an
    // empty handle counts as not out.
    static bool Out(const Handle<AudioSource>& s) { return s && s->sceneObject().activeSelf(); }
};

TEST_F(AudioSpawnerTest, APlayedSourceCarriesEverySettingAndTheGroupsMixerGroup) {
    AudioSource* s = Play(1.0f, 3.0f, 1.0f);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->clip(), clip);
    EXPECT_FLOAT_EQ(s->time(), 1.0f);
    EXPECT_FLOAT_EQ(s->volume(), 0.7f);
    EXPECT_FLOAT_EQ(s->spatialBlend(), 0.5f);
    EXPECT_FLOAT_EQ(s->minDistance(), 1.0f);
    EXPECT_FLOAT_EQ(s->maxDistance(), 12.0f);
    EXPECT_EQ(s->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(s->outputAudioMixerGroup(), sfx);
    EXPECT_EQ(Play(0, 0, 1, false, false, AudioGroup::Dialog)->outputAudioMixerGroup(), dialog);
    // The master group is the mixer's own root group, not one added by the fixture.
    EXPECT_EQ(Play(0, 0, 1, false, false, AudioGroup::Master)->outputAudioMixerGroup(), mixer->masterGroup());
    // Without a clip there is nothing to play, so the result is null even though the other
    // arguments are usable.
    EXPECT_EQ(spawner->PlayClipAt(nullptr, {}, 1, AudioGroup::SFX, 0, 1, 1, 0, 0, 15, false, nullptr, false), nullptr);
}

TEST_F(AudioSpawnerTest, AGroupOutsideTheEnumerationFailsAndLeavesNoSourceOut) {
    // The cast makes a value just past the valid groups' range, which ends at 4.
    EXPECT_THROW(Play(0, 0, 1, false, false, static_cast<AudioGroup>(7)), ArgumentOutOfRangeException);
    ASSERT_NE(spawner->Pool(), nullptr);
    // The throw must not leave a source taken from the pool with no one to return it.
    EXPECT_TRUE(spawner->Pool()->ActiveObjects().empty());
}

// The source goes back when the played part is over at the source's pitch.
TEST_F(AudioSpawnerTest, TheSourceIsTakenBackWhenItsPartOfTheClipHasPlayedAtItsPitch) {
    struct Case {
        float start, end, pitch, seconds;
    };
    // The four cases all last 2 or 4 seconds by different routes: 1 to 3 at pitch 1 takes 2 s; an
    // end of 0 or -1 means the clip's end, so 4 s at pitch 1 or 2 s at pitch 2; and 1 to 2 at half
    // pitch takes 2 s.
    for (const Case c : {Case{1, 3, 1, 2}, Case{0, 0, 1, 4}, Case{0, -1, 2, 2}, Case{1, 2, 0.5f, 2}}) {
        Handle<AudioSource> s = Play(c.start, c.end, c.pitch);
        // Adding 0.5 rounds to the nearest frame, so float error in the division cannot drop one:
        // 2 s becomes 100 frames.
        const int frames = static_cast<int>(c.seconds / 0.02f + 0.5f);
        // Looks three frames before the expected end and three after it, at frames 97 and 103 for
        // a 2 s case, which leaves room for the frame on which the timer fires.
        Frames(frames - 3);
        EXPECT_TRUE(Out(s)) << c.start << ".." << c.end << " at " << c.pitch;
        Frames(6);
        EXPECT_FALSE(Out(s)) << c.start << ".." << c.end << " at " << c.pitch;
    }
    EXPECT_FLOAT_EQ(AudioSpawner::PlayingTime(4, 0, 0, 0), 400.0f); // a stalled pitch still ends
}

TEST_F(AudioSpawnerTest, PauseDelaysTheTakeBackUnlessTheSoundIgnoresItAndLoopsAreNeverTakenBack) {
    Handle<AudioSource> follows = Play(0, 1, 1);
    Handle<AudioSource> ignores = Play(0, 1, 1, false, true);
    Handle<AudioSource> loops = Play(0, 1, 1, true);
    EXPECT_TRUE(ignores->ignoreListenerPause());
    Verrin::Common::VerrinTime::SetPause(true);
    // Sixty frames are 1.2 s, longer than the 1 s part, so only the timer counting real time runs
    // out during the pause.
    Frames(60);
    EXPECT_TRUE(Out(follows));
    EXPECT_FALSE(Out(ignores));
    Verrin::Common::VerrinTime::SetPause(false);
    Frames(60);
    EXPECT_FALSE(Out(follows));
    // Six more seconds, well past the length of the whole clip, show that the looping source has
    // no timer.
    Frames(300);
    EXPECT_TRUE(Out(loops));

    // A reused source does not keep the last sound's pause setting.
    Handle<AudioSource> reused = Play(0, 1, 1);
    EXPECT_FALSE(reused->ignoreListenerPause());
}

TEST_F(AudioSpawnerTest, InitializeWarmsThePoolToTwentyOnTheNextFrame) {
    spawner->Initialize();
    ASSERT_NE(spawner->Pool(), nullptr);
    EXPECT_EQ(spawner->Pool()->MaxPoolSize(), 20);
    // Creating the pool fills nothing yet; the warm-up waits for the next frame.
    EXPECT_EQ(spawner->Pool()->PooledCount(), 0);
    // Pausing before that frame shows that the warm-up does not depend on game time.
    Verrin::Common::VerrinTime::SetPause(true);
    Frames(1);
    EXPECT_EQ(spawner->Pool()->PooledCount(), 20);
}

TEST_F(AudioSpawnerTest, PlayClipAtTransformFollowsTheTransform) {
    SceneObject* hand = SceneObject::Create("hand");
    hand->transform().SetPosition({4, 0, 0});
    AudioSource* s = spawner->PlayClipAtTransform(clip, &hand->transform(), 1, AudioGroup::SFX, 0, 1, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->transform().parent(), &hand->transform());
    // A zero local position puts the source on the hand itself, so it moves along with it.
    EXPECT_EQ(s->transform().localPosition(), Vector3::zero());
    EXPECT_FLOAT_EQ(s->maxDistance(), 30.0f);
}

TEST_F(AudioSpawnerTest, AClipAssetDrawsItsPitchAndScalesItsTimeRange) {
    AudioClipAsset* asset = AudioClipAsset::CreateInstance(clip);
    EXPECT_EQ(asset->AudioGroup(), AudioGroup::Dialog);
    asset->_randomPitchShift = 0.2f;
    asset->_timeRange = {0.25f, 0.5f};
    // The pitch is drawn anew on each call, so the bounds are checked over many draws. The time
    // range is a fraction of the clip: 0.25 to 0.5 of 4 s gives 1 to 2 s.
    for (int i = 0; i < 50; ++i) {
        const auto data = asset->GetAudioClipData();
        EXPECT_GE(data.Pitch, 0.8f - 1e-6f);
        EXPECT_LE(data.Pitch, 1.2f + 1e-6f);
        EXPECT_FLOAT_EQ(data.TimeRange.min, 1.0f);
        EXPECT_FLOAT_EQ(data.TimeRange.max, 2.0f);
        EXPECT_FLOAT_EQ(data.DistanceRange.max, 30.0f);
        EXPECT_FLOAT_EQ(data.SpatialBlend, 1.0f);
    }
    // The second argument switches the override on, so the asset's own range replaces the default
    // whose maximum was 30.
    asset->_distanceRange = Verrin::Common::OverrideProperty<Verrin::Common::Range>({2, 8}, true);
    EXPECT_FLOAT_EQ(asset->GetAudioClipData().DistanceRange.max, 8.0f);
    Object::DestroyImmediate(asset);
}

TEST_F(AudioSpawnerTest, ACollectionPicksEveryMemberOncePerRoundAndNeverTheSameTwiceInARow) {
    AudioClipAsset* members[3];
    for (int i = 0; i < 3; ++i) {
        members[i] = AudioClipAsset::CreateInstance(clip);
        // Distinct volumes of about 0.1, 0.2 and 0.3 serve as labels, telling which member a draw
        // came from.
        members[i]->_normalizedVolume = 0.1f * static_cast<float>(i + 1);
    }
    AudioAssetCollection* collection = AudioAssetCollection::CreateInstance({members[0], members[1], members[2]});
    // Matches no member's volume, so the first draw passes. It is kept across rounds, which also
    // checks the last draw of one round against the first of the next.
    float last = -1.0f;
    for (int round = 0; round < 6; ++round) {
        std::set<float> seen;
        for (int i = 0; i < 3; ++i) {
            const float volume = collection->GetAudioClipData().Volume;
            EXPECT_NE(volume, last);
            last = volume;
            seen.insert(volume);
        }
        EXPECT_EQ(seen.size(), 3u) << "round " << round;
    }
    // An empty collection yields data without a clip instead of failing.
    EXPECT_EQ(AudioAssetCollection::CreateInstance({})->GetAudioClipData().AudioClip, nullptr);
}

TEST_F(AudioSpawnerTest, ATorqueDrivenPitchEasesToTheLowEndWhileTheTransformBarelyTurns) {
    SceneObject* wheel = SceneObject::Create("wheel");
    auto* source = wheel->AddComponent<AudioSource>();
    source->SetPitch(1.0f);
    // Inactive while the component is added, so that Awake runs only after the tracked transform
    // is set and can store its rotation.
    wheel->SetActive(false);
    auto* pitch = wheel->AddComponent<Verrin::Audio::TorqueBasedPitch>();
    pitch->_transformToTrack = &wheel->transform();
    wheel->SetActive(true);
    for (int i = 0; i < 100; ++i) {
        wheel->transform().Rotate(Vector3(0, 0.01f, 0));
        Frames(1);
    }
    // The pitch starts at 1, the top of the default range, and must come down to 0.5, the bottom.
    // With a fixed step of 0.02 s, each step closes a tenth of the gap.
    EXPECT_NEAR(source->pitch(), 0.5f, 0.01f);
}

} // namespace

} // namespace AudioSpawnerTests
