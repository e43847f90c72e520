/*
 * Gives each test a fresh engine whose time the test moves by hand. SetUp resets the global state,
 * registers the scene and the hooks, boots, and only then makes the objects that need a live
 * scene; Frames then drives the loop in fixed steps. What the creatures hear goes through OnHeard
 * into one static list, which SoundsSpawned counts. TearDown restores the settings that would
 * outlive a test.
 */
#pragma once
// A booted level with a scene context, the sound entity spawner on pooled sources, a 20 s clip in a
// collection, a recorder of every sound the creatures hear and, on request, a loaded user rig.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Delegate.h"
#include "engine/core/Log.h"
#include "engine/di/SceneContext.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "game/entities/AudioEntitySpawner.h"
#include "game/environment-audio/LoadTimeHooks.h"
#include "packages/ai/EntityEmittedSoundEvent.h"
#include "packages/audio/AudioAssetCollection.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"
#include "packages/scene/user/UserInfo.h"

namespace EnvironmentAudioTests {

using namespace Engine;
using namespace WildWeave;
using Verrin::AI::EntityEmittedSoundEvent;
using Verrin::Audio::AudioAssetCollection;
using Verrin::Audio::AudioClipAsset;
using Verrin::Audio::AudioSpawner;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Scene::User::UserInfo;

// One raised event: `target` is the entity it was raised on, and the numbers are copied because
// the event is passed by reference.
struct Heard {
    Entity target;
    float loudness;
    float range;
};
// One list for the whole program, since OnHeard is a free function and has no fixture to write to;
// SetUp empties it.
inline std::vector<Heard>& HeardSounds() {
    static std::vector<Heard> heard;
    return heard;
}
inline void OnHeard(EntityEmittedSoundEvent& e, Entity target, Entity) { HeardSounds().push_back({target, e.Loudness, e.Range}); }

inline constexpr float Frame = 0.25f; // exact in binary, so counted times meet intervals exactly

class EnvironmentSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test may have left before anything new is made.
        Application::Reset();
        Physics::Reset();
        Audio::Reset();
        Log::SetEchoToStderr(false);
        Time::SetClock(std::make_shared<ManualClock>());
        Time::SetTimeScale(1.0f);
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        HeardSounds().clear();
        // The scene must be known by name before Boot asks for it; its builder adds nothing, so a
        // test makes the objects it needs.
        SceneManager::RegisterScene("Level", [](Scene&) {});
        // The hooks go in before Boot, so that the first scene load already finds them.
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        RegisterEnvironmentAudioLoadTimeHooks();
        Application::Boot("Level");
        // Needs the booted scene, so it cannot come earlier.
        Verrin::Scene::SceneContextRegistry::Register(*SceneManager::GetActiveScene(),
                                                      std::make_shared<DI::SceneContext>(nullptr));

        // The template for the spawner's sources; it must not play on its own.
        sourceTemplate = &ObjectTemplate::Create("Source")->root();
        sourceTemplate->AddComponent<AudioSource>()->SetPlayOnAwake(false);
        audioSpawner = std::make_shared<AudioSpawner>(AudioSpawner::References{sourceTemplate, {}, {}, {}, {}});
        SceneObject::Create("Audio")->AddComponent<AudioEntitySpawner>()->_audioSpawner = audioSpawner;
        // 20000 samples at 1000 per second, so a started sound does not end within a few test
        // frames.
        clip = AudioClip::Create("clip", 20000, 1, 1000); // 20 s
        asset = AudioClipAsset::CreateInstance(clip);
        // With a single asset in it, a random pick can give nothing else.
        collection = AudioAssetCollection::CreateInstance({asset});
        EntityEvents::SubscribeTo<EntityEmittedSoundEvent>(
            Delegate<void(EntityEmittedSoundEvent&, Entity, Entity)>::From(&OnHeard));
    }
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        // WithoutPhysicsSteps may have raised this to 1000, which would reach into the next test.
        Time::SetFixedDeltaTime(0.02f);
        // The collection goes before the asset it was made from.
        Object::DestroyImmediate(collection);
        Object::DestroyImmediate(asset);
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Application::Reset();
        Audio::Reset();
        Physics::Reset();
    }

    // Frames without a physics step, in which CustomPhysicsUpdate runs its non-fixed list every frame.
    static void WithoutPhysicsSteps() { Time::SetFixedDeltaTime(1000.0f); }

    // With the default delta, four frames make one second.
    static void Frames(int n, float delta = Frame) {
        for (int i = 0; i < n; ++i) FrameLoop::Step(delta);
    }
    // Sounds heard from entities other than `except` (the sound entities the players spawned).
    static int SoundsSpawned(Entity except = Entity()) {
        // Counts events, not distinct entities. The default `except` is the null entity, so then
        // everything heard on a real entity counts.
        int n = 0;
        for (const Heard& h : HeardSounds())
            if (h.target != except) ++n;
        return n;
    }

    // The sources of the entities spawned from now on (a sound's is whoever it is spawned by).
    std::vector<Entity>& RecordSpawnSources() {
        // Starts afresh; the returned reference is the live list, so spawns after the call show up
        // in it.
        spawnSources.clear();
        EntityEvents::SubscribeTo<Verrin::Entities::Spawning::EntitySpawnedEvent>(
            Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity)>::FromLambda(
                &spawnSources, [this](Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity source) { spawnSources.push_back(source); }));
        return spawnSources;
    }

    template <class T>
    static T* Inactive(const char* name) {
        // The object is switched off before the component is added, so a test can set the fields
        // before it activates the object.
        SceneObject* o = SceneObject::Create(name);
        o->SetActive(false);
        return o->AddComponent<T>();
    }

    // A loaded user rig with its head at `headPosition`.
    void MakeUser(Vector3 headPosition) {
        SceneObject* root = SceneObject::Create("Rig");
        head = SceneObject::Create("Head", &root->transform());
        head->transform().SetPosition(headPosition);
        user = std::make_shared<UserInfo>();
        user->SetRootTransform(&root->transform());
        // The lambda needs `user` to exist already; one transform serves for all four that a hand
        // takes.
        auto hand = [&](Verrin::Input::InputSource source) {
            SceneObject* o = SceneObject::Create("Hand", &root->transform());
            Transform& t = o->transform();
            return std::make_unique<UserInfo::UserHand>(*user, source, *o, t, t, t, t, nullptr);
        };
        // Head and hands are handed over together, each made with a reference to the rig that then
        // owns them.
        user->SetReferences(std::make_unique<UserInfo::UserHead>(*user, *head, nullptr),
                            hand(Verrin::Input::InputSource::LeftHand), hand(Verrin::Input::InputSource::RightHand));
    }

    std::vector<Entity> spawnSources;
    SceneObject* sourceTemplate = nullptr;
    std::shared_ptr<AudioSpawner> audioSpawner;
    AudioClip* clip = nullptr;
    AudioClipAsset* asset = nullptr;
    AudioAssetCollection* collection = nullptr;
    SceneObject* head = nullptr;
    std::shared_ptr<UserInfo> user;
};

} // namespace EnvironmentAudioTests
