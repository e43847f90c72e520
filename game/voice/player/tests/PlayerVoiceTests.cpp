// A creature's grab strength following the player's size, and speech played through a speaker's own
// audio source.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Delegate.h"
#include "engine/core/CallbackList.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioClipEntityContext.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/voice/player/BasicSpokenByPlayer.h"
#include "game/voice/player/GolemGrabStrengthHandler.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/interaction/articulation/ArticulationBodyGrabProcessor.h"
#include "packages/modifiable/IModifier.h"
#include "packages/scene/user/UserInfo.h"

namespace {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Entities::Spawning::EntitySpawnedEvent;
using Verrin::Interaction::Processors::ArticulationBodyGrabProcessor;
using Verrin::WildWeave::Voice::BasicSpokenByPlayer;
using Verrin::WildWeave::Voice::GolemGrabStrengthHandler;

// A size multiplier of the creature that other code changes.
class SizeFactor final : public Verrin::ModifiableVars::IModifier<float> {
public:
    void SubscribeDirtiedEvent(const DirtiedEventHandler& handler) override { _dirtied.Add(handler); }
    void UnsubscribeDirtiedEvent(const DirtiedEventHandler& handler) override { _dirtied.Remove(handler); }
    void Modify(float& value) override { value *= factor; }
    // The factor is changed before the event goes out, so a listener that recomputes at once reads
    // the new value. Writing to factor directly would tell nobody.
    void Set(float value) {
        factor = value;
        _dirtied.Invoke(*this);
    }
    float factor = 1.0f;

private:
    Engine::CallbackList<void(IModifier<float>&)> _dirtied;
};

// Builds a creature with two arms, each with its own grab processor, and leaves it inactive. Each
// test activates it when its starting values are set, then compares both arms.
class GolemGrabTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        golem = Node("Golem");
        // Kept inactive while it is put together: OnEnable subscribes to the player's scale only
        // if the user info is already there, so SetUserInfo has to come first.
        golem->SetActive(false);
        golem->AddComponent<Engine::ArticulationBody>();
        EntityOf(golem);
        for (const char* name : {"Left Arm", "Right Arm"}) {
            Engine::SceneObject* arm = Node(name, {0, 1, 0}, golem);
            arm->AddComponent<Engine::ArticulationBody>();
            arms.push_back(arm->AddComponent<ArticulationBodyGrabProcessor>());
        }
        handler = golem->AddComponent<GolemGrabStrengthHandler>();
        handler->SetUserInfo(user);
        // The factor starts at 1 and so changes nothing until a test calls Set.
        handler->SizeMultiplier().AddModifier(factor, 0);
    }
    void ExpectArms(float force, float snap) const {
        for (const ArticulationBodyGrabProcessor* arm : arms) {
            EXPECT_FLOAT_EQ(arm->GrabForceMultiplier, force);
            EXPECT_FLOAT_EQ(arm->SnapDistanceMultiplier, snap);
        }
    }

    std::shared_ptr<Verrin::Scene::User::UserInfo> user = std::make_shared<Verrin::Scene::User::UserInfo>();
    std::shared_ptr<SizeFactor> factor = std::make_shared<SizeFactor>();
    Engine::SceneObject* golem = nullptr;
    std::vector<ArticulationBodyGrabProcessor*> arms;
    GolemGrabStrengthHandler* handler = nullptr;
};

TEST_F(GolemGrabTest, APlayerOfScaleTwoGrabsACreatureOfSizeOneEightTimesAsHardFromTwiceAsFar) {
    // Set before activation, so no change event reaches the handler and the values checked can
    // only come from Start: 2 x 2 x 2 x 1 = 8 for the force, 2 for the distance.
    user->SetScale(2);
    golem->SetActive(true);
    // The processor list is filled by Start, which has to have run before the checks.
    Steps(1);
    ASSERT_EQ(handler->GrabProcessors().size(), 2u);
    ExpectArms(8, 2);
}

TEST_F(GolemGrabTest, TheGrabFollowsThePlayersScaleAndTheCreaturesSizeWhileEnabled) {
    golem->SetActive(true);
    Steps(1);
    ExpectArms(1, 1);

    // No step follows: the event sets the arms within the call. The force becomes 0.5 cubed,
    // 0.125.
    user->SetScale(0.5f);
    ExpectArms(0.125f, 0.5f);
    // The force becomes 0.125 x 4 = 0.5.
    factor->Set(4);
    // A size change sets the force alone.
    ExpectArms(0.5f, 0.5f);

    // Had the disabled handler still listened, scale 3 would have given a force of 27 with factor
    // 1, and a distance of 3.
    handler->SetEnabled(false);
    user->SetScale(3);
    factor->Set(1);
    ExpectArms(0.5f, 0.5f);
    // Enabling subscribes again but computes nothing by itself; the scale change after it brings
    // the arms up to date, with the factor of 1 that was set while disabled.
    handler->SetEnabled(true);
    user->SetScale(1);
    ExpectArms(1, 1);
}

struct Heard {
    // Sound entities spawned from the speaker that reached the After band's order 0 (the pooled spawner's place).
    std::vector<Entity> leftToSpawner;
};
// The subscriber is a plain function with no object behind it, so what it hears goes into a
// static, which SetUp empties for each test.
Heard& Record() {
    static Heard heard;
    return heard;
}
void OnSpawnedForSpawner(EntitySpawnedEvent&, Entity target) { Record().leftToSpawner.push_back(target); }

// Puts the audio source and the player on a child of the speaker's entity, so the entity has to be
// found through the parents. A second subscriber at order 0 stands in for the pooled spawner and
// records what is left to it.
class SpeakerTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Record() = Heard{};
        speakerRoot = Node("Speaker");
        speaker = EntityOf(speakerRoot);
        Engine::SceneObject* mouth = Node("Mouth", {0, 1.6f, 0}, speakerRoot);
        // Activated only once both components are on it, so the player is enabled with its audio
        // source already present.
        mouth->SetActive(false);
        source = mouth->AddComponent<Engine::AudioSource>();
        // Without this the source might be playing for a reason other than the speech under test.
        source->SetPlayOnAwake(false);
        spoken = mouth->AddComponent<BasicSpokenByPlayer>();
        mouth->SetActive(true);
        EntityEvents::SubscribeTo<EntitySpawnedEvent>(Engine::Delegate<void(EntitySpawnedEvent&, Entity)>::From(&OnSpawnedForSpawner), 0);
        // 4000 samples in one channel at 1000 a second last 4 seconds, so a line does not run out
        // by itself during a test.
        line = Engine::AudioClip::Create("line", 4000, 1, 1000);
        otherLine = Engine::AudioClip::Create("other line", 4000, 1, 1000);
    }
    // The sound has no source entity yet; the caller chains SpokenBy for speech or SpawnedBy for a
    // plain sound.
    static ::WildWeave::AudioClipEntityContext Sound(Engine::AudioClip* clip) {
        return ::WildWeave::AudioClipComponentExtensions::AsNewEntity(clip, Verrin::Audio::AudioGroup::SFX, nullptr);
    }

    Engine::SceneObject* speakerRoot = nullptr;
    Entity speaker;
    Engine::AudioSource* source = nullptr;
    BasicSpokenByPlayer* spoken = nullptr;
    Engine::AudioClip* line = nullptr;
    Engine::AudioClip* otherLine = nullptr;
};

TEST_F(SpeakerTest, TheSpeakersLinePlaysOnItsOwnSourceAndOtherSoundsAreLeftToTheSpawner) {
    EXPECT_EQ(spoken->Entity(), speaker) << "the entity of the nearest parent with one";
    const Entity first = Sound(line).SpokenBy(speaker).Entity;
    EXPECT_EQ(source->clip(), line);
    EXPECT_TRUE(source->isPlaying());
    const Entity second = Sound(otherLine).SpokenBy(speaker).Entity;
    EXPECT_EQ(source->clip(), otherLine) << "a new line cuts off the one before";
    EXPECT_TRUE(source->isPlaying());

    // Not speech, or someone else's speech: the spawner's business.
    const Entity plain = Sound(line).SpawnedBy(speaker).Entity;
    // This is speech, but its source is a fresh entity instead of the speaker.
    const Entity others = Sound(line).SpokenBy(Entity::CreateEmpty()).Entity;
    EXPECT_EQ(source->clip(), otherLine);
    // Comparing the whole list also shows that the two spoken lines were consumed: either one
    // reaching order 0 would stand ahead of these.
    EXPECT_EQ(Record().leftToSpawner, (std::vector<Entity>{plain, others}));
    (void)first;
    (void)second;
}

TEST_F(SpeakerTest, AnInterruptionOrAMuteStopsTheLine) {
    Sound(line).SpokenBy(speaker);
    ASSERT_TRUE(source->isPlaying());
    EntityEvents::Invoke(::WildWeave::EntitySpeechInterruptedEvent{}, speaker, Entity::Null);
    EXPECT_FALSE(source->isPlaying());

    // The interruption ended the first line, so a new one has to be playing for the mute to have
    // something to stop.
    Sound(line).SpokenBy(speaker);
    ASSERT_TRUE(source->isPlaying());
    speaker.Set(::WildWeave::MuteSpeechComponent{});
    EXPECT_FALSE(source->isPlaying());

    // Another entity's interruption is not the speaker's.
    Sound(line).SpokenBy(speaker);
    // Raised on a fresh entity, so a listener not bound to the speaker would stop the line here.
    EntityEvents::Invoke(::WildWeave::EntitySpeechInterruptedEvent{}, Entity::CreateEmpty(), Entity::Null);
    EXPECT_TRUE(source->isPlaying());
}

} // namespace
