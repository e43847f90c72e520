/*
 * Lets tests move a settable UTC clock through the frame loop to an exact second and see what was
 * spawned on the way. SetUp clears global engine and package state, boots the scene, and only then
 * builds the spawners, clip, listener and rig on top of it. Tests pick a moment with SetUtc,
 * advance with RunUntil or Frames, and read SpawnedEntities, a process-wide list that OnSpawned
 * fills.
 */
#pragma once
// A booted level on a manual clock set to a chosen UTC moment, with the sound entity spawner on pooled
// sources, the template spawner, a 20 s clip asset, a loaded user rig and a record of every entity
// spawned (sounds with their spawn position).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/SceneContext.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/DateTime.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "game/entities/AudioEntitySpawner.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities-spawning/EntityPrefabSpawner.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"
#include "packages/scene/user/UserInfo.h"

namespace TimedEventsTests {

using namespace Engine;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Entities::Spawning::EntitySpawnedEvent;

// One spawn as it stood when its event arrived. An empty position means the entity carried no
// SpawnPositionComponent, which differs from a spawn at the origin.
struct Spawned {
    Entity entity;
    bool fromTemplate = false;
    std::optional<Vector3> position;
    int64_t utcUnixSeconds = 0;
};
// The static inside an inline function gives every translation unit the same list. It outlives
// each test, so SetUp has to empty it.
inline std::vector<Spawned>& SpawnedEntities() {
    static std::vector<Spawned> spawned;
    return spawned;
}
// Copies the component data and the clock during the event, so later changes to the entity, or its
// removal, leave the record as it was.
inline void OnSpawned(EntitySpawnedEvent&, Entity entity, Entity) {
    Spawned s{entity, entity.Has<Verrin::Entities::Spawning::PrefabComponent>(), std::nullopt,
              DateTime::UtcNow().ToUnixSeconds()};
    Verrin::Entities::Spawning::SpawnPositionComponent position;
    if (entity.TryGet(position)) s.position = position.Position;
    SpawnedEntities().push_back(s);
}

// 2024-01-01 00:00:00 UTC, a whole hour.
inline constexpr int64_t NewYear = 1'704'067'200;
// In seconds, to be added to NewYear: NewYear + 2 * Hour is 1704074400, which is 02:00:00 UTC.
inline constexpr int64_t Hour = 3600;
// Smaller than the timers' largest step and exact in binary, so counted times meet the clock exactly.
inline constexpr float Frame = 1.0f / 32.0f;

// Derived tests that override SetUp or TearDown must call these versions too, as the state handled
// here is global and shared between tests.
class TimedEventsTest : public ::testing::Test {
protected:
    // The resets come first, so nothing built below is wiped by them.
    void SetUp() override {
        Application::Reset();
        Physics::Reset();
        Audio::Reset();
        Log::SetEchoToStderr(false);
        clock = std::make_shared<ManualClock>();
        Time::SetClock(clock);
        Verrin::Common::VerrinTime::SetPause(false);
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        SpawnedEntities().clear();
        // A fixed seed makes random choices repeat from run to run.
        Random::InitState(11);
        SceneManager::RegisterScene("Level", [](Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        Application::Boot("Level");
        // Has to follow Boot, because the active scene is dereferenced here.
        Verrin::Scene::SceneContextRegistry::Register(*SceneManager::GetActiveScene(),
                                                      std::make_shared<DI::SceneContext>(nullptr));
        Verrin::Entities::Spawning::EntityPrefabSpawner::OnInitialize();

        sourceTemplate = &ObjectTemplate::Create("Source")->root();
        // Keeps a source from starting by itself, so playback begins only when code asks for it.
        sourceTemplate->AddComponent<AudioSource>()->SetPlayOnAwake(false);
        audioSpawner = std::make_shared<Verrin::Audio::AudioSpawner>(
            Verrin::Audio::AudioSpawner::References{sourceTemplate, {}, {}, {}, {}});
        SceneObject::Create("Audio")->AddComponent<WildWeave::AudioEntitySpawner>()->_audioSpawner = audioSpawner;
        // 20000 samples on one channel at 1000 per second give 20 s.
        clip = AudioClip::Create("clip", 20000, 1, 1000);
        asset = Verrin::Audio::AudioClipAsset::CreateInstance(clip);
        EntityEvents::SubscribeTo<EntitySpawnedEvent>(
            Delegate<void(EntitySpawnedEvent&, Entity, Entity)>::From(&OnSpawned));
        MakeUser({0.0f, 1.6f, 0.0f});
    }
    // Lifts the pause first, so a test that paused time does not pass that on to the next one.
    void TearDown() override {
        Verrin::Common::VerrinTime::SetPause(false);
        Object::DestroyImmediate(asset);
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Application::Reset();
        Audio::Reset();
        Physics::Reset();
    }

    void SetUtc(int64_t unixSeconds) { clock->SetUtcUnixSeconds(unixSeconds); }
    static int64_t Utc() { return DateTime::UtcNow().ToUnixSeconds(); }
    // Frames of `frame` seconds (the clock following) until the wall clock reaches the moment.
    static void RunUntil(int64_t unixSeconds, float frame = Frame) {
        while (Utc() < unixSeconds) FrameLoop::Step(frame);
    }
    // Runs a fixed number of frames whatever the clock says; with the default step, 32 frames are
    // one second. Zero or less runs none.
    static void Frames(int n, float frame = Frame) {
        for (int i = 0; i < n; ++i) FrameLoop::Step(frame);
    }
    // Splits the record by whether the entity had a PrefabComponent.
    static int Count(bool fromTemplate) {
        int n = 0;
        for (const Spawned& s : SpawnedEntities()) n += s.fromTemplate == fromTemplate ? 1 : 0;
        return n;
    }
    // Takes every spawn without a PrefabComponent as a sound, so any other kind of entity spawned
    // without one is counted too.
    static int Sounds() { return Count(false); }

    // Calling it again points head and user at a new rig; the earlier rig's objects are not
    // destroyed here.
    void MakeUser(Vector3 headPosition) {
        SceneObject* root = SceneObject::Create("Rig");
        head = SceneObject::Create("Head", &root->transform());
        head->transform().SetPosition(headPosition);
        user = std::make_shared<Verrin::Scene::User::UserInfo>();
        user->SetRootTransform(&root->transform());
        // One transform fills all four transform slots of a hand, so those points coincide.
        auto hand = [&](Verrin::Input::InputSource source) {
            SceneObject* o = SceneObject::Create("Hand", &root->transform());
            Transform& t = o->transform();
            return std::make_unique<Verrin::Scene::User::UserInfo::UserHand>(*user, source, *o, t, t, t, t, nullptr);
        };
        user->SetReferences(std::make_unique<Verrin::Scene::User::UserInfo::UserHead>(*user, *head, nullptr),
                            hand(Verrin::Input::InputSource::LeftHand), hand(Verrin::Input::InputSource::RightHand));
    }

    // Deactivates the object before adding the component, so a test can fill in its fields before
    // switching it on.
    template <class T>
    static T* Inactive(const char* name) {
        SceneObject* o = SceneObject::Create(name);
        o->SetActive(false);
        return o->AddComponent<T>();
    }

    // Shared with Time, so a change made through SetUtc is what the engine reads next.
    std::shared_ptr<ManualClock> clock;
    SceneObject* sourceTemplate = nullptr;
    std::shared_ptr<Verrin::Audio::AudioSpawner> audioSpawner;
    AudioClip* clip = nullptr;
    // Created in SetUp and destroyed explicitly in TearDown.
    Verrin::Audio::AudioClipAsset* asset = nullptr;
    SceneObject* head = nullptr;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
};

} // namespace TimedEventsTests
