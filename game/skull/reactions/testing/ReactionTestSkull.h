/*
 * Builds a fresh skull for each test, records the lines it is handed and steps the frame loop in
 * small fixed slices, so that reactions can be timed to within a frame. SetUp leaves the object
 * inactive; a derived fixture adds its reaction, fills in the fields, injects it if it needs the
 * container, and only then activates the object. Spawned speech reaches a free listener that
 * writes to one list shared by the tests, so SetUp empties that list.
 */
#pragma once
// A speaking skull on an object with its entity proxy, for the tests of the one-off reactions: the
// reactions under test are added to its object while it is inactive, and every line spoken by the
// skull entity (accepted or not) is named in `Spoken()`. `BindPlayer` gives the reactions a player
// whose head, at (0, 1.6, 0), has a scripted gaze ray.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/features/FeatureReservations.h"
#include "game/concepts/features/FeatureType.h"
#include "game/entities/AudioClipComponents.h"
#include "game/skull/BonewickAudioSettings.h"
#include "game/skull/Skull.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/input/gaze/testing/ScriptedGaze.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/speech/VoiceUserComponents.h"

namespace ReactionTest {

using Verrin::Entities::Entity;

// A function-local static in an inline function gives one list for the whole program, which the
// free listener below can reach without a fixture.
inline std::vector<std::string>& Spoken() {
    static std::vector<std::string> spoken;
    return spoken;
}
// Keeps a spawned entity's clip name when the entity carries SpokenByComponent and a clip. It
// records the request and not its outcome, which is why a line refused by a sleeping skull still
// appears. The speaker is not compared with the fixture's skull.
inline void OnSpawned(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity target, Entity) {
    WildWeave::AudioClipComponent clip;
    if (target.Has<WildWeave::SpokenByComponent>() && target.TryGet(clip) && clip.AudioClip.Get() != nullptr)
        Spoken().push_back(clip.AudioClip.Get()->name());
}
using SpawnedHandler = Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity)>;

class SkullFixture : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Verrin::Common::CoroutineStarter::Initialize();
        Engine::Resources::Reset();
        Spoken().clear();
        // A fixed seed gives each test the same sequence of draws.
        Engine::Random::InitState(11);
        speech = new WildWeave::FeatureType("Speech");
        Engine::Resources::Add("FeatureTypes", speech);
        // Comes after the Speech type is registered; a fixture that adds another type calls it
        // again, as ReactionLineTest does.
        WildWeave::FeatureReservations::Initialize();
        Verrin::Entities::Events::EntityEvents::SubscribeToBefore<Verrin::Entities::Spawning::EntitySpawnedEvent>(SpawnedHandler::From(&OnSpawned));

        object = Node("Bonewick");
        // Kept inactive so that components added from here on do not wake before their fields are
        // set.
        object->SetActive(false);
        // The entity comes before the components, because a reaction looks for its entity proxy
        // when it is created and stays without an entity if there is none.
        skullEntity = EntityOf(object);
        auto* source = object->AddComponent<Engine::AudioSource>();
        source->SetPlayOnAwake(false);
        skull = object->AddComponent<WildWeave::Skull>();
        skull->SetMainAudioSource(source);
        skull->SetSpeechFeature(speech);
        container->Bind<WildWeave::BonewickAudioSettings>().FromInstance(WildWeave::BonewickAudioSettings{});
        container->Inject(*skull);
    }
    void TearDown() override {
        // Balances the subscription in SetUp, so that a later test does not start with a listener
        // left over from this one.
        Verrin::Entities::Events::EntityEvents::UnsubscribeFromBefore<Verrin::Entities::Spawning::EntitySpawnedEvent>(SpawnedHandler::From(&OnSpawned));
        SceneEntityFixture::TearDown();
        Engine::Resources::Reset();
    }

    // Binds a player (IUserInfo) whose head stands at (0, 1.6, 0) with a gaze ray that the test sets.
    std::shared_ptr<Verrin::Input::Tests::ScriptedGaze> BindPlayer() {
        Engine::SceneObject* rig = Node("Rig");
        Engine::SceneObject* head = Node("Head", {0.0f, 1.6f, 0.0f}, rig);
        auto gaze = std::make_shared<Verrin::Input::Tests::ScriptedGaze>();
        gaze->available = true;
        // The gaze goes into a container of its own, used just to inject the user; the reactions'
        // container receives the finished IUserInfo. A reaction that needs the player must
        // therefore be injected after this call.
        auto userContainer = Engine::DI::DiContainer::Create();
        userContainer->Bind<Verrin::Input::IGazeRayInput>().FromInstance(gaze);
        user = std::make_shared<Verrin::Scene::User::UserInfo>();
        userContainer->Inject(*user);
        user->SetRootTransform(&rig->transform());
        user->SetReferences(std::make_unique<Verrin::Scene::User::UserInfo::UserHead>(*user, *head, nullptr), nullptr, nullptr);
        container->Bind<Verrin::Scene::User::IUserInfo>().FromInstance(std::shared_ptr<Verrin::Scene::User::IUserInfo>(user));
        // The same object the user was given, so changes the test makes to it later are seen by
        // the reaction.
        return gaze;
    }

    // A line of `seconds`.
    static Engine::Handle<Verrin::Audio::AudioAsset> Line(const std::string& name, float seconds = 1.0f) {
        // The length is turned into a count on a scale of 1000 to the second: 0.5 s gives 500.
        return Engine::Handle<Verrin::Audio::AudioAsset>(Verrin::Audio::AudioClipAsset::CreateInstance(
            Engine::AudioClip::Create(name, static_cast<int>(seconds * 1000.0f), 1, 1000)));
    }
    static void Seconds(float seconds) {
        // Seconds(0.5f) makes 50 steps. The slack of 1e-4 is there because the float sum may land
        // just short of the target, which would otherwise add a fifty-first step.
        for (float t = 0; t < seconds - 1e-4f; t += 0.01f) Engine::FrameLoop::Step(0.01f);
    }
    bool Speaking() const { return skullEntity.Has<Verrin::Speech::IsSpeakingComponent>(); }
    // Lets the skull finish whatever it says (lines of the tests are short).
    void Silence() {
        // Gives up after 1000 steps, 10 s of game time, so a line that does not end fails the
        // assertion instead of hanging the run. A failed ASSERT leaves this helper only; the
        // calling test goes on.
        for (int i = 0; i < 1000 && Speaking(); ++i) Engine::FrameLoop::Step(0.01f);
        ASSERT_FALSE(Speaking());
    }

    std::shared_ptr<Engine::DI::DiContainer> container = Engine::DI::DiContainer::Create();
    WildWeave::FeatureType* speech = nullptr;
    Engine::SceneObject* object = nullptr;
    Entity skullEntity;
    WildWeave::Skull* skull = nullptr;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
};

} // namespace ReactionTest
