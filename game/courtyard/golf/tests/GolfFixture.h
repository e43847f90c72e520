/*
 * Gives each golf test a fresh small world and the tools to act on it. SetUp clears the engine's
 * global state before it boots a level, and TearDown clears it again, so nothing is carried from
 * one test to the next. Tests place objects with the static makers, let time pass with Steps or
 * For, and then read positions, layers and the log. OnUsed fills that log through an event
 * subscription that lasts from SetUp to TearDown. Tests that loop over cases share one world, so
 * they have to remove their objects and clear the log themselves.
 */
#pragma once
// A booted level stepped one physics step per frame on a manual clock, with the golf layers' project
// settings, the sound entity spawner on pooled sources and a clip, a log of ObjectUsedEvent, and makers
// of a cup and of golf balls.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Delegate.h"
#include "engine/core/Log.h"
#include "engine/di/SceneContext.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/concepts/events/ObjectUsedEvent.h"
#include "game/courtyard/golf/FieldTables.h"
#include "game/courtyard/golf/GolfBallComponent.h"
#include "game/courtyard/golf/GolfHole.h"
#include "game/courtyard/golf/GolfLayers.h"
#include "game/courtyard/golf/GolfRewards.h"
#include "game/entities/AudioEntitySpawner.h"
#include "packages/audio/AudioAssetCollection.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"

namespace GolfTests {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

// One raised event. For a hit the target is the ball and the source the club; for a reward the
// target is the reward trigger and the source the ball.
struct Used {
    Entity target, source;
};
// A static inside an inline function is one vector for all test files that include this header. It
// is returned by reference so that tests can clear it.
inline std::vector<Used>& UsedLog() {
    static std::vector<Used> used;
    return used;
}
inline void OnUsed(WildWeave::ObjectUsedEvent&, Entity target, Entity source) { UsedLog().push_back({target, source}); }
using UsedHandler = Engine::Delegate<void(WildWeave::ObjectUsedEvent&, Entity, Entity)>;

inline constexpr float BallRadius = 0.021f;
// The cover's top; the pit under it reaches down to the floor at 0.
inline constexpr float CoverTop = 0.12f;

// Base of the golf tests. The makers are static and keep no record of what they build, so a test
// that wants something gone early destroys it itself.
class GolfTest : public ::testing::Test {
protected:
    // The order matters: the resets come first so that they cannot wipe what is set up here, the
    // scene is registered before Boot asks for it by name, and the scene context needs the active
    // scene that exists only after Boot.
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::Audio::Reset();
        Engine::Log::SetEchoToStderr(false);
        // With a manual clock real time plays no part, so delays such as the club's 0.5 s take the
        // same number of steps on any machine.
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        UsedLog().clear();
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        Engine::Application::Boot("Level");
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(),
                                                      std::make_shared<Engine::DI::SceneContext>(nullptr));
        WildWeave::RegisterCourtyardGolfFieldTables();
        WildWeave::GolfLayers::ApplyProjectSettings();
        SceneObject* source = &Engine::ObjectTemplate::Create("Source")->root();
        // With play-on-awake off, a source made from this template makes no sound until it is told
        // to play.
        source->AddComponent<Engine::AudioSource>()->SetPlayOnAwake(false);
        audioSpawner = std::make_shared<Verrin::Audio::AudioSpawner>(Verrin::Audio::AudioSpawner::References{source, {}, {}, {}, {}});
        SceneObject::Create("Audio")->AddComponent<WildWeave::AudioEntitySpawner>()->_audioSpawner = audioSpawner;
        // 20000 samples at 1000 per second make 20 s, longer than any of the rolling tests lasts,
        // so the clip does not run out in the middle of one.
        clip = Engine::AudioClip::Create("clip", 20000, 1, 1000);
        asset = Verrin::Audio::AudioClipAsset::CreateInstance(clip);
        collection = Verrin::Audio::AudioAssetCollection::CreateInstance({asset});
        EntityEvents::SubscribeTo<WildWeave::ObjectUsedEvent>(UsedHandler::From(&OnUsed));
        // Centred at -0.5 and 1 m high, so its top is at y = 0, the height from which the other
        // heights are counted. It reaches 3 m from the origin to each side.
        Box("Floor", {0, -0.5f, 0}, {6, 1, 6}, 0);
    }
    void TearDown() override {
        // The delegate is built anew from the same function, which is enough to match the one
        // subscribed in SetUp. It goes first, so that nothing raised during the cleanup reaches
        // the log.
        EntityEvents::UnsubscribeFrom<WildWeave::ObjectUsedEvent>(UsedHandler::From(&OnUsed));
        Engine::Object::DestroyImmediate(collection);
        Engine::Object::DestroyImmediate(asset);
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Engine::Application::Reset();
        Engine::Audio::Reset();
        Engine::Physics::Reset();
    }

    static void Steps(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(Engine::Time::fixedDeltaTime());
    }
    // Adding 0.5 before the cast rounds to the nearest step. At 0.02 s per step, 0.3 s gives 15
    // steps even if the float division comes out just below 15; a bare cast would give 14.
    static void For(float seconds) { Steps(static_cast<int>(seconds / Engine::Time::fixedDeltaTime() + 0.5f)); }
    static SceneObject* Box(const char* name, Vector3 at, Vector3 size, int layer, bool trigger = false) {
        SceneObject* object = SceneObject::Create(name);
        object->transform().SetPosition(at);
        auto* box = object->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        object->SetLayer(layer);
        return object;
    }
    // An object without an entity gives back a default Entity and no failure, so use this on
    // objects that carry an EntityBehavior.
    static Entity EntityOf(const SceneObject& object) {
        Entity entity;
        Verrin::Entities::TryGetEntity(object, entity);
        return entity;
    }

    // A cup at `at` on the floor: its cover, the cup trigger from the floor to above the cover and the
    // reward trigger at the bottom.
    struct MadeCup {
        WildWeave::GolfHole* hole;
        WildWeave::GolfRewards* rewards;
    };
    // The cover fills heights 0.10 to 0.12, the cup trigger 0 to 0.2 and the reward trigger 0 to
    // 0.06. A ball resting on the cover is therefore already inside the cup trigger but cannot
    // touch the reward until it has dropped through.
    static MadeCup MakeCup(Vector3 at, float delayTime = 0.5f, float width = 0.12f) {
        Box("Cover", at + Vector3(0, CoverTop - 0.01f, 0), {width, 0.02f, width}, WildWeave::GolfLayers::CupCover);
        SceneObject* cup = Box("Cup Trigger", at + Vector3(0, 0.1f, 0), {width, 0.2f, width}, 0, true);
        auto* hole = cup->AddComponent<WildWeave::GolfHole>();
        hole->_delayTime = delayTime;
        return {hole, MakeRewards(at)};
    }
    // Also used without a cup, to test the reward by itself.
    static WildWeave::GolfRewards* MakeRewards(Vector3 at) {
        SceneObject* reward = Box("Reward Trigger", at + Vector3(0, 0.03f, 0), {0.1f, 0.06f, 0.1f}, 0, true);
        reward->AddComponent<Verrin::Entities::EntityBehavior>();
        return reward->AddComponent<WildWeave::GolfRewards>();
    }
    // A ball of `scale` times its size (its entity's scale is its bounds' mean side), on `layer`, marked
    // as a golf ball unless `marked` is false.
    static Engine::RigidBody* MakeBall(Vector3 at, float scale = 1.0f, int layer = WildWeave::GolfLayers::Ball, bool marked = true) {
        SceneObject* object = SceneObject::Create("Golf Ball");
        // Inactive until body, bounds and entity are complete, since the entity takes its scale
        // from the bounds.
        object->SetActive(false);
        object->transform().SetPosition(at);
        object->transform().SetLocalScale(Vector3::one() * scale);
        object->SetLayer(layer);
        object->AddComponent<Engine::SphereCollider>()->SetRadius(BallRadius);
        auto* body = object->AddComponent<Engine::RigidBody>();
        body->SetMass(0.046f);
        // A small ball rolling fast spins fast.
        body->SetMaxAngularVelocity(1000.0f);
        // A cube of 0.042 m before scaling. The object's scale enlarges it together with the
        // collider, so the size read for the entity matches the size that collides.
        object->AddComponent<Engine::SkinnedMeshRenderer>()->SetLocalBounds(
            Engine::Bounds(Vector3::zero(), Vector3::one() * (2.0f * BallRadius)));
        std::vector<Verrin::Entities::BoxedValue> components;
        // An unmarked ball still gets an entity, so it differs from a golf ball only in lacking
        // this component.
        if (marked) components.push_back(Verrin::Entities::BoxedValue::Of(WildWeave::GolfBallComponent{}));
        object->AddComponent<Verrin::Entities::EntityBehavior>(components);
        object->SetActive(true);
        return body;
    }

    // Shared with the AudioEntitySpawner in the scene. The asset and the collection below are what
    // tests hand to the ball's rolling sound and the club's ground hit.
    std::shared_ptr<Verrin::Audio::AudioSpawner> audioSpawner;
    Engine::AudioClip* clip = nullptr;
    Verrin::Audio::AudioClipAsset* asset = nullptr;
    Verrin::Audio::AudioAssetCollection* collection = nullptr;
};

} // namespace GolfTests
