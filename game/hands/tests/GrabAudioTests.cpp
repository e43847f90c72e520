/*
 * These tests check which sound a hand plays, and how loud, as components come and go on its
 * entity. No test asks for a sound directly: it adds or removes a component, then reads the
 * entities reported by the spawn event or the loop handles of the audio handler. The tests for
 * single sounds need only the clip and volume stored on the spawned entity. The loop test follows
 * a volume over several frames, so its fixture adds a spawner with real audio sources.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "game/entities/AudioClipComponents.h"
#include "game/entities/AudioEntitySpawner.h"
#include "game/hands/GrabInteractionAudioHandler.h"
#include "game/hands/tests/HandTestScene.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"

namespace GrabAudioTests {

namespace {

using namespace HandsTest;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::IsGrabbingComponent;
using Verrin::Entities::Events::EntityEvents;
using Spawned = Verrin::Entities::Spawning::EntitySpawnedEvent;
using WildWeave::AudioEntity;
using WildWeave::DesktopIsThrowChargingComponent;

class GrabAudioTest : public HandScene {
protected:
    void SetUp() override {
        HandScene::SetUp();
        // The order of the names fixes the indices used throughout: 0 grab, 1 release, 2 throw, 3
        // loop, 4 charge. Clips and assets share them, and ReleaseCase::clip relies on them.
        for (const char* name : {"grab", "release", "throw", "loop", "charge"}) {
            clips.push_back(Engine::AudioClip::Create(name, 1000, 1, 1000));
            assets.push_back(Verrin::Audio::AudioClipAsset::CreateInstance(clips.back()));
        }
        grabber = Hand("grabber", Vector3::zero());
        handObject = Prepared("hand");
        hand = EntityOf(handObject);
        // The audio handler is not handed the grab handler directly. The hand's entity carries it
        // as a value, and that is the link by which a speed set on `grabber` can decide the
        // release sound.
        hand.AddOrReplaceValue<Engine::Ref<Verrin::Interaction::Handlers::IGrabHandler>>(grabber);
        audio = handObject->AddComponent<WildWeave::GrabInteractionAudioHandler>();
        audio->SetGrabAudio(assets[0]);
        audio->SetReleaseAudio(assets[1]);
        audio->SetThrowAudio(assets[2]);
        // This is the range of the volume multiplier for throws: the JustAbove case gets 0.5 and
        // the Fast case 1.0.
        audio->SetVelocityVolumeRange({0.5f, 1.0f});
        audio->SetHandEntity(WildWeave::HandEntity(hand));
        handObject->SetActive(true);
        // Only sounds spawned after the hand became active are recorded, so the tests can count
        // from zero.
        EntityEvents::SubscribeTo<Spawned>(Engine::Delegate<void(Spawned&, Entity, Entity)>::FromLambda(
            this, [this](Spawned&, Entity target, Entity) { played.push_back(target); }));
    }
    void TearDown() override {
        for (auto* a : assets) Engine::Object::DestroyImmediate(a);
        HandScene::TearDown();
    }
    Engine::AudioClip* ClipOf(Entity sound) const { return sound.Get<WildWeave::AudioClipComponent>().AudioClip.Get(); }
    float VolumeOf(Entity sound) const {
        // A sound without a volume component counts as full volume, 1.0.
        return sound.GetOrDefault<WildWeave::AudioVolumeComponent>(WildWeave::AudioVolumeComponent{1.0f}).Volume;
    }

    std::vector<Engine::AudioClip*> clips;
    std::vector<Verrin::Audio::AudioClipAsset*> assets;
    InteractionTests::TestGrabHandler* grabber = nullptr;
    Engine::SceneObject* handObject = nullptr;
    Entity hand;
    WildWeave::GrabInteractionAudioHandler* audio = nullptr;
    std::vector<Entity> played;
};

struct ReleaseCase {
    const char* name;
    float speed;
    int clip;     // index into clips
    float volume; // multiplier the sound gets
};

class GrabAudioReleaseTest : public GrabAudioTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(GrabAudioReleaseTest, TheReleaseSoundDependsOnTheHandsSpeed) {
    const ReleaseCase& c = GetParam();
    // An empty entity is enough as the grabbed object, since the grab sound depends on the
    // component being added and not on what it names.
    hand.Add(IsGrabbingComponent(Entity::CreateEmpty()));
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(ClipOf(played[0]), clips[0]);
    // The speed has to be set before the component is removed, because the removal is the moment
    // at which the release sound is chosen.
    grabber->throwVelocity = {0.0f, c.speed, 0.0f};
    hand.Remove<IsGrabbingComponent>();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(ClipOf(played[1]), clips[static_cast<std::size_t>(c.clip)]);
    // Every asset here has the same own volume, the one the grab sound played at.
    EXPECT_NEAR(VolumeOf(played[1]), VolumeOf(played[0]) * c.volume, 1e-3f);
}

// A speed of exactly 2.0 still gives the plain release sound at full multiplier. At 2.01 the throw
// clip takes over at the bottom of the range, 0.5, and at 20.0 it has reached the top, 1.0.
INSTANTIATE_TEST_SUITE_P(Cases, GrabAudioReleaseTest,
                         ::testing::Values(ReleaseCase{"Still", 0.0f, 1, 1.0f}, ReleaseCase{"AtTheMinimum", 2.0f, 1, 1.0f},
                                           ReleaseCase{"JustAbove", 2.01f, 2, 0.5f},
                                           ReleaseCase{"Fast", 20.0f, 2, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GrabAudioTest, AMissingAssetPlaysNothing) {
    // The throw asset stays set, so the empty list also shows that this release was not taken for
    // a throw.
    audio->SetGrabAudio(nullptr);
    audio->SetReleaseAudio(nullptr);
    hand.Add(IsGrabbingComponent(Entity::CreateEmpty()));
    hand.Remove<IsGrabbingComponent>();
    EXPECT_TRUE(played.empty());
}

// Sounds on pooled sources, so that loops have a volume to fade.
class GrabAudioLoopTest : public GrabAudioTest {
protected:
    void SetUp() override {
        GrabAudioTest::SetUp();
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(),
                                                      std::make_shared<Engine::DI::SceneContext>(nullptr));
        sourceTemplate = &Engine::ObjectTemplate::Create("Source")->root();
        // Sources made from this template must stay quiet until they are told to play.
        sourceTemplate->AddComponent<Engine::AudioSource>()->SetPlayOnAwake(false);
        audioSpawner = std::make_shared<Verrin::Audio::AudioSpawner>(
            Verrin::Audio::AudioSpawner::References{sourceTemplate, {}, {}, {}, {}});
        Engine::SceneObject::Create("Audio")->AddComponent<WildWeave::AudioEntitySpawner>()->_audioSpawner = audioSpawner;
        // The two loops get different volumes, so a loop that played the other one's asset would
        // settle at the wrong value.
        assets[3]->_normalizedVolume = 0.8f;
        assets[4]->_normalizedVolume = 0.6f;
        audio->SetLoopedWhileGrabbingAudio(assets[3]);
        audio->SetThrowChargeAudio(assets[4]);
    }
    // The pool cache, the context registry and the audio state are reached through static calls
    // and outlive the fixture, so they are cleared here to keep one test from affecting the next.
    void TearDown() override {
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        GrabAudioTest::TearDown();
        Engine::Audio::Reset();
    }

    Engine::SceneObject* sourceTemplate = nullptr;
    std::shared_ptr<Verrin::Audio::AudioSpawner> audioSpawner;
};

TEST_F(GrabAudioLoopTest, LoopsFadeInFromSilenceAndStopWithTheirComponent) {
    struct LoopCase {
        const char* name;
        std::function<void()> start, stop;
        // This is a function and not a stored handle because the loop only exists once `start` has
        // run.
        std::function<AudioEntity()> handle;
        float volume;
    };
    const LoopCase cases[] = {
        {"grab", [&] { hand.Add(IsGrabbingComponent(Entity::CreateEmpty())); },
         [&] { hand.Remove<IsGrabbingComponent>(); }, [&] { return audio->LoopedGrabAudio(); }, 0.8f},
        {"charge", [&] { hand.Add<DesktopIsThrowChargingComponent>(); },
         [&] { hand.Remove<DesktopIsThrowChargingComponent>(); }, [&] { return audio->LoopedThrowChargeAudio(); }, 0.6f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.start();
        // The copy is kept so that the last check asks about this same loop after it has been
        // stopped.
        const AudioEntity loop = c.handle();
        ASSERT_TRUE(loop.IsValid());
        EXPECT_TRUE(loop.IsLooping());
        EXPECT_TRUE(loop.IsPlaying());
        EXPECT_NEAR(loop.Volume(), 0.0f, 1e-4f);
        Frames(5); // 0.1 of the 0.25 s fade, linear
        // After 0.1 s of 0.25 s the fade stands at 0.4, which is 0.32 for the grab loop (0.8) and
        // 0.24 for the charge loop (0.6).
        EXPECT_NEAR(loop.Volume(), c.volume * 0.4f, 0.05f);
        // Fifteen frames make 0.3 s, more than the fade needs, so the volume must have stopped at
        // its target and not run past it.
        Frames(10);
        EXPECT_NEAR(loop.Volume(), c.volume, 1e-4f);
        c.stop();
        Frames(1);
        // The handle must become invalid; a loop that was merely silent would fail here.
        EXPECT_FALSE(loop.IsValid());
    }
}

} // namespace

} // namespace GrabAudioTests
