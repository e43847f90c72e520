// Sound entities from build to end, on pooled sources.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/di/SceneContext.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "game/concepts/components/DefaultSoundEmissionPointComponent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioEntitySpawner.h"
#include "packages/ai/EntityEmittedSoundEvent.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"

namespace SoundEntityTests {

using namespace Engine;
using namespace WildWeave;
using Verrin::AI::EntityEmittedSoundEvent;
using Verrin::Audio::AudioClipAsset;
using Verrin::Audio::AudioSpawner;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using SourceHandle = Handle<AudioSource>;

namespace {

// One received EntityEmittedSoundEvent, with the fields the tests compare.
struct Heard {
    Entity target, source;
    float range;
};
// The listener is a free function and cannot reach the fixture, so its record is static. It
// outlives a test, which is why SetUp clears it.
std::vector<Heard>& HeardSounds() {
    static std::vector<Heard> heard;
    return heard;
}
void OnHeard(EntityEmittedSoundEvent& e, Entity target, Entity source) { HeardSounds().push_back({target, source, e.Range}); }

// Builds a small running game for each test: a booted scene, an audio spawner with one source
// template, the spawner component under test and a listener for emitted sounds. Much of this state
// is process-wide, so it is reset on the way in as well as on the way out, and a test does not
// depend on what ran before it.
class SoundEntityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Physics::Reset();
        Audio::Reset();
        Log::SetEchoToStderr(false);
        // Keeps real time out of the tests; they advance by stepping frames through Frames.
        Time::SetClock(std::make_shared<ManualClock>());
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        HeardSounds().clear();
        // The scene has to be known by name before Boot can load it, and the context further down
        // needs the active scene that Boot leaves.
        SceneManager::RegisterScene("Level", [](Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        Application::Boot("Level");
        Verrin::Scene::SceneContextRegistry::Register(*SceneManager::GetActiveScene(),
                                                      std::make_shared<DI::SceneContext>(nullptr));

        sourceTemplate = &ObjectTemplate::Create("Source")->root();
        // The source must stay silent until the spawner plays it; otherwise isPlaying would prove
        // nothing.
        sourceTemplate->AddComponent<AudioSource>()->SetPlayOnAwake(false);
        audioSpawner = std::make_shared<AudioSpawner>(AudioSpawner::References{sourceTemplate, {}, {}, {}, {}});
        spawner = SceneObject::Create("Audio")->AddComponent<AudioEntitySpawner>();
        // Set by hand in place of InjectMembers; without it the spawn handler logs an error and
        // plays nothing.
        spawner->_audioSpawner = audioSpawner;
        // 4000 samples at 1000 per second; the timings in the tests below build on this length.
        clip = AudioClip::Create("clip", 4000, 1, 1000); // 4 s
        asset = AudioClipAsset::CreateInstance(clip);
        EntityEvents::SubscribeTo<EntityEmittedSoundEvent>(
            Delegate<void(EntityEmittedSoundEvent&, Entity, Entity)>::From(&OnHeard));
    }
    void TearDown() override {
        // Lifts a pause that a test may have left behind by ending early, so that it cannot hold
        // up the next one.
        Verrin::Common::VerrinTime::SetPause(false);
        Object::DestroyImmediate(asset);
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Application::Reset();
        Audio::Reset();
        Physics::Reset();
    }

    static void Frames(int n) {
        // One step is 0.02 s, so 50 frames make a second.
        for (int i = 0; i < n; ++i) FrameLoop::Step(0.02f);
    }
    // Reads the stored handle directly, without the ownership check AudioEntity makes, so tests
    // can compare the sources themselves. It throws when no source is stored.
    static AudioSource* SourceOf(AudioEntity sound) { return sound.Entity.GetValue<SourceHandle>().Get(); }
    Verrin::Scene::PrefabPool& Pool() const { return *audioSpawner->Pool(); }
    // Starts from the bare clip, so no asset volume or pitch enters the numbers.
    AudioClipEntityContext Plain() const { return AudioClipComponentExtensions::AsNewEntity(clip, Verrin::Audio::AudioGroup::SFX, nullptr); }

    SceneObject* sourceTemplate = nullptr;
    std::shared_ptr<AudioSpawner> audioSpawner;
    AudioEntitySpawner* spawner = nullptr;
    AudioClip* clip = nullptr;
    AudioClipAsset* asset = nullptr;
};

TEST_F(SoundEntityTest, SettingsChainOntoTheAssetsValues) {
    asset->_normalizedVolume = 0.8f;
    asset->_pitch = 1.5f;
    asset->_looping = true;
    const Entity e = AudioClipComponentExtensions::AsNewEntity(*asset).WithVolumeMultiplier(0.5f).WithPitchMultiplier(2).WithPitchMultiplier(2).Entity();
    // Volume 0.8 times 0.5 is 0.4; pitch 1.5 times 2 times 2 is 6. The steps multiply the asset's
    // values and do not replace them.
    EXPECT_FLOAT_EQ(e.Get<AudioVolumeComponent>().Volume, 0.4f);
    EXPECT_FLOAT_EQ(e.Get<AudioPitchComponent>().Pitch, 6.0f);
    EXPECT_FALSE(e.Has<AudioLoopingComponent>()); // the asset's flag is not carried over
    EXPECT_FLOAT_EQ(e.Get<AudioTimeRangeComponent>().Range.max, 4.0f);

    const Entity d = Plain().WithMaxDistance(40).Entity();
    // Changing the max alone keeps the default min of 0.
    EXPECT_EQ(d.Get<AudioDistanceRangeComponent>().Range, Verrin::Common::Range(0, 40));
    // Builds a separate entity with the same step; the range on `d` must not be affected by it.
    Plain().WithMaxDistance(40);
    // A context can be wrapped around an existing entity again. The range goes from 0 to 40, to 2
    // to 40, to 2 to 20, and the second looping step takes the tag off again.
    AudioClipEntityContext(d).WithMinDistance(2).WithMaxDistanceMultiplier(0.5f).WithLooping(true).WithLooping(false);
    EXPECT_EQ(d.Get<AudioDistanceRangeComponent>().Range, Verrin::Common::Range(2, 20));
    EXPECT_FALSE(d.Has<AudioLoopingComponent>());
}

TEST_F(SoundEntityTest, APlayedSoundIsPlacedFollowedByItsCentreOfMassAndHeard) {
    SceneObject* prop = SceneObject::Create("prop");
    prop->transform().SetPosition({10, 0, 0});
    AudioEntity sound = Plain().WithParent(&prop->transform()).WithLocalPosition({0, 1, 0}).Play();
    ASSERT_TRUE(sound.IsValid());
    AudioSource* source = SourceOf(sound);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->transform().parent(), &prop->transform());
    // Parent at x 10 plus the local offset of 1 in y.
    EXPECT_EQ(sound.Entity.GetCenterOfMass(), Vector3(10, 1, 0));
    prop->transform().SetPosition({20, 0, 0});
    // No frame has passed since the parent moved: the centre of mass is read from the source when
    // asked for, not copied at spawn.
    EXPECT_EQ(sound.Entity.GetCenterOfMass(), Vector3(20, 1, 0));

    // Heard after the spawn dispatch, from the sound itself, as far as the default roll-off reaches.
    ASSERT_EQ(HeardSounds().size(), 1u);
    EXPECT_EQ(HeardSounds()[0].target, sound.Entity);
    EXPECT_EQ(HeardSounds()[0].source, sound.Entity);
    // The max of the default distance range, which the spawner passes on as the hearing range.
    EXPECT_FLOAT_EQ(HeardSounds()[0].range, 15.0f);

    // No position and no parent: the scene's origin.
    EXPECT_EQ(SourceOf(Plain().Play())->transform().position(), Vector3::zero());
}

TEST_F(SoundEntityTest, AOneShotEndsWhenItsPartHasPlayedAtItsPitchAndThePauseHoldsIt) {
    struct Case {
        float start, end, pitch, seconds;
    };
    // Three ways to last 2 s: 2 s of clip at pitch 1, 4 s at pitch 2 and 1 s at pitch 0.5. A timer
    // that ignored pitch or start time would miss at least one of them.
    for (const Case c : {Case{1, 3, 1, 2}, Case{0, 4, 2, 2}, Case{0, 1, 0.5f, 2}}) {
        AudioEntity sound = Plain().WithTimeRange({c.start, c.end}).WithPitchMultiplier(c.pitch).Play();
        // Taken while the sound lives, since the entity's stored value cannot be read once it is
        // destroyed.
        SourceHandle source = SourceOf(sound);
        EXPECT_FLOAT_EQ(source->time(), c.start);
        // Adding 0.5 rounds to the nearest frame; a quotient just under 100 would otherwise be cut
        // to 99.
        const int frames = static_cast<int>(c.seconds / 0.02f + 0.5f);
        // Checks at 97 and 103 frames, 1.94 s and 2.06 s, leaving three frames of slack on either
        // side of the expected end.
        Frames(frames - 3);
        EXPECT_TRUE(sound.IsValid()) << c.start << ".." << c.end << " at " << c.pitch;
        Frames(6);
        EXPECT_FALSE(sound.IsValid()) << c.start << ".." << c.end << " at " << c.pitch;
        EXPECT_FALSE(source->sceneObject().activeSelf()); // back in the pool
    }

    AudioEntity paused = Plain().WithTimeRange({1, 3}).Play();
    AudioEntity ignoring = Plain().WithTimeRange({1, 3}).IgnorePause(true).Play();
    EXPECT_TRUE(SourceOf(ignoring)->ignoreListenerPause());
    Verrin::Common::VerrinTime::SetPause(true);
    // 150 frames are 3 s, longer than the 2 s part, so the ignoring sound must have ended while
    // the paused one has not used up any time.
    Frames(150);
    EXPECT_TRUE(paused.IsValid());
    EXPECT_FALSE(ignoring.IsValid());
    Verrin::Common::VerrinTime::SetPause(false);
    // 2.2 s after the pause is enough for the whole 2 s part to play.
    Frames(110);
    EXPECT_FALSE(paused.IsValid());

    // The source the ignoring sound used follows the pause for the next sound.
    AudioEntity next = Plain().Play();
    EXPECT_FALSE(SourceOf(next)->ignoreListenerPause());
}

TEST_F(SoundEntityTest, ALoopLivesUntilStoppedAndStoppingHandsItsSourceBack) {
    AudioEntity loop = Plain().WithLooping(true).Play();
    SourceHandle source = SourceOf(loop);
    EXPECT_TRUE(loop.IsLooping());
    // 10 s, well over two lengths of the clip: a timer set by mistake would have ended the loop by
    // now.
    Frames(500);
    EXPECT_TRUE(loop.IsValid());
    EXPECT_TRUE(loop.IsPlaying());
    loop.Stop();
    EXPECT_FALSE(loop.IsValid());
    EXPECT_FALSE(source->sceneObject().activeSelf());
    // Checks the pool itself as well, so that no other source is left in use.
    EXPECT_TRUE(Pool().ActiveObjects().empty());
}

TEST_F(SoundEntityTest, PlayWithoutASourceComesFromTheNullEntityAndSpokenLinesAreLeftToTheSpeaker) {
    // An arbitrary start value that differs from the null entity, so the first comparison shows
    // that the event really came.
    Entity seenFrom{99};
    auto recorder = Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity)>::FromLambda(
        &seenFrom, [&seenFrom](Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity source) { seenFrom = source; });
    EntityEvents::SubscribeTo<Verrin::Entities::Spawning::EntitySpawnedEvent>(recorder);
    AudioEntity plain = Plain().Play();
    EXPECT_EQ(seenFrom, Entity());
    EXPECT_TRUE(SourceOf(plain)->isPlaying());

    const Entity skull = Entity::CreateEmpty();
    AudioEntity line = Plain().SpokenBy(skull);
    EXPECT_EQ(seenFrom, skull);
    // The line carries SpokenByComponent, so the spawner neither played it nor stored a source.
    EXPECT_FALSE(line.Entity.Has<Verrin::Entities::Components::ValueComponent<SourceHandle>>());
    line.Entity.Destroy();
    // The one active source is that of the plain sound: destroying the line must not hand anything
    // back.
    EXPECT_EQ(Pool().ActiveObjects().size(), 1u);
}

// A sound whose source was handed back early (by anyone) must not end the sound that reuses it.
TEST_F(SoundEntityTest, AReusedSourceIsNeverStoppedOrTakenBackForTheFirstSound) {
    AudioEntity first = Plain().WithTimeRange({0, 1}).Play();
    SourceHandle source = SourceOf(first);
    // Hands the source back behind the first sound's back, while its entity and stored handle
    // remain.
    Verrin::Scene::PoolManager::Despawn(&source->sceneObject(), true);
    AudioEntity second = Plain().WithTimeRange({0, 4}).Play();
    // The test depends on this reuse, so it stops here if the pool gives out a different source.
    ASSERT_EQ(SourceOf(second), source.Get());

    first.Stop(); // must not stop the second sound
    EXPECT_FALSE(first.IsValid());
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_TRUE(source->sceneObject().activeSelf());
    // The second sound still reads its own source; after losing it the volume would be 0.
    EXPECT_FLOAT_EQ(second.Volume(), 1.0f);

    AudioEntity third = Plain().WithTimeRange({0, 0.5f}).Play();
    Verrin::Scene::PoolManager::Despawn(&SourceOf(third)->sceneObject(), true);
    AudioEntity fourth = Plain().WithLooping(true).Play();
    // 40 frames are 0.8 s, past the third sound's 0.5 s but well within the second's 4 s.
    Frames(40); // the third sound's timer fires while the fourth plays on its old source
    EXPECT_FALSE(third.IsValid());
    EXPECT_TRUE(fourth.IsPlaying());
    EXPECT_TRUE(SourceOf(fourth)->sceneObject().activeSelf());
}

TEST_F(SoundEntityTest, EmitSoundPlacesTheSoundAtTheSourcesEmissionPoint) {
    const Entity creature = Entity::CreateEmpty();
    // The emission point is the place expected below, so the sound must start there without a
    // position step.
    creature.AddOrReplace(DefaultSoundEmissionPointComponent{true, Vector3(3, 4, 5), {}});
    AudioClipEntityContext emitted = AudioClipComponentExtensions::EmitSound(creature, *asset);
    EXPECT_EQ(emitted.Entity().GetSpawnedBy(), creature);
    EXPECT_ANY_THROW(AudioEntity(emitted.Entity()).Volume()); // not started: no source yet
    AudioEntity sound = emitted.Play();
    EXPECT_EQ(SourceOf(sound)->transform().position(), Vector3(3, 4, 5));

    const Entity rock = Entity::CreateEmpty();
    // No emission point on this one: the sound is placed at the centre of mass instead.
    rock.AddOrReplace(Verrin::Entities::Components::CenterOfMassComponent(Vector3(0, 7, 0)));
    EXPECT_EQ(SourceOf(AudioClipComponentExtensions::EmitSound(rock, *asset).Play())->transform().position(), Vector3(0, 7, 0));
}

} // namespace

} // namespace SoundEntityTests
