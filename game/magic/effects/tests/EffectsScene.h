#pragma once
// A loaded physics scene for the magic effects: a floor, crates and balls made as entities, boosters,
// cast clusters to hit from, the scene's container (particles, the user), a particle template and a
// sound, and the game's default push (a push moves the pushed entity's body). The real frame loop runs
// one physics step of 0.02 s per frame unless a test says otherwise.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SceneContext.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/courtyard/MagicEffectCastComponent.h"
#include "game/courtyard/MagicParticleHitEntityEvent.h"
#include "game/concepts/physics-effects/DefaultPushedEventImplementation.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/entities/AudioClipComponents.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/user/UserEntity.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/Entities.h"
#include "packages/entities-spawning/EntityPrefabSpawner.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/entities/physics-state/ZeroGravityHandler.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/scene/SceneContextRegistry.h"

namespace EffectsTest {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

// Every event of one type raised while it lives, with its target and source.
template <class TEvent>
class EventRecorder {
public:
    struct Entry {
        TEvent event;
        Entity target, source;
    };
    EventRecorder()
        : _listener(Engine::Delegate<void(TEvent&, Entity, Entity)>::FromLambda(
              this, [this](TEvent& e, Entity target, Entity source) { entries.push_back({e, target, source}); })) {
        EntityEvents::SubscribeTo<TEvent>(_listener);
    }
    ~EventRecorder() { EntityEvents::UnsubscribeFrom<TEvent>(_listener); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    std::size_t Count() const { return entries.size(); }
    std::vector<Entry> entries;

private:
    Engine::Delegate<void(TEvent&, Entity, Entity)> _listener;
};

inline WildWeave::WildWeaveSettings* MakeSettings(const std::string& name, Engine::Color color) {
    auto* settings = new WildWeave::WildWeaveSettings(name);
    nlohmann::json fields{{"_particleDefaultColor", {{"r", color.r}, {"g", color.g}, {"b", color.b}, {"a", color.a}}}};
    from_json(fields, *settings);
    return settings;
}

class EffectsScene : public SceneEntityTest::SceneEntityFixture {
protected:
    static constexpr float Step = 0.02f;

    void SetUp() override {
        SceneEntityFixture::SetUp();
        Engine::Time::SetFixedDeltaTime(Step);
        Verrin::Entities::Components::ZeroGravityHandler::OnInitialize();
        Verrin::Entities::Spawning::EntityPrefabSpawner::OnInitialize();
        Engine::SceneObject::Create("Pushes")->AddComponent<WildWeave::DefaultPushedEventImplementation>();

        user = Entity::CreateEmpty();
        // Spawned templates are injected from the scene's container, which the effects use too.
        sceneContext = std::make_shared<Engine::DI::SceneContext>(nullptr);
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(), sceneContext);
        container = sceneContext->Container().shared_from_this();
        container->Bind<Verrin::WildWeave::Entities::UserEntity>().FromInstance(
            Verrin::WildWeave::Entities::UserEntity(user));

        boosterA = MakeSettings("Booster A", Engine::Color(0.2f, 0.6f, 1.0f, 0.5f));
        boosterB = MakeSettings("Booster B", Engine::Color(1.0f, 0.2f, 0.1f, 1.0f));

        sparkles = Engine::ObjectTemplate::Create("Sparkles");
        auto* system = sparkles->root().AddComponent<Engine::ParticleSystem>();
        system->emission().enabled = false;
        clip = Engine::AudioClip::Create("Chime", 4000, 1, 1000);
        sound = Verrin::Audio::AudioClipAsset::CreateInstance(clip);
        spawned = std::make_unique<EventRecorder<Verrin::Entities::Spawning::EntitySpawnedEvent>>();
    }
    void TearDown() override {
        spawned.reset();
        EntityEvents::ClearListeners<WildWeave::EntityPushedEvent>();
        SceneEntityFixture::TearDown();
    }

    // A handler of type T on an object of its own, bound to the booster, injected from the scene's
    // container, then switched on.
    template <class T>
    T* AddHandler(WildWeave::WildWeaveSettings* settings) {
        SceneObject* holder = SceneObject::Create(std::string("Effects ") + std::to_string(++_handlers));
        holder->SetActive(false);
        T* handler = holder->AddComponent<T>();
        handler->SetWildWeaveSettings(settings);
        if constexpr (std::is_base_of_v<Engine::IInjectableComponent, T>) container->Inject(*handler);
        holder->SetActive(true);
        return handler;
    }

    // The entity of a cast cluster; with settings it carries them as a boosted cast does.
    static Entity Cluster(WildWeave::WildWeaveSettings* settings) {
        Entity cluster = Entity::CreateEmpty();
        if (settings != nullptr) cluster.Add(WildWeave::MagicEffectCastComponent{settings});
        return cluster;
    }
    static void Hit(Entity target, Entity cluster) {
        target.Event(WildWeave::MagicParticleHitEntityEvent{}).From(cluster).Invoke();
    }

    static SceneObject* Floor() {
        return Box("Floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    }
    // A 1 m crate of 1 kg with a renderer, resting on the floor at x.
    static Entity Crate(const std::string& name, float x = 0.0f) {
        SceneObject* o = Box(name, Vector3(x, 0.5f, 0), Vector3(1, 1, 1));
        o->AddComponent<Engine::MeshRenderer>();
        o->AddComponent<Engine::RigidBody>()->SetMass(1.0f);
        return EntityOf(o);
    }
    // A ball of 1 kg in the air, no floor below unless one is made.
    static Entity Ball(const std::string& name, Vector3 position) {
        return EntityOf(SceneEntityFixture::Ball(name, position));
    }
    static Verrin::Common::PhysicsBody BodyOf(Entity entity) {
        Verrin::Common::PhysicsBody body;
        Verrin::Entities::Components::TryGetPhysicsBody(entity, body);
        return body;
    }

    // The sounds spawned by the entity so far, each with where it plays.
    struct Sound {
        Entity entity;
        Vector3 position;
    };
    std::vector<Sound> SoundsBy(Entity source) const {
        std::vector<Sound> sounds;
        for (const auto& e : spawned->entries) {
            Verrin::Entities::Components::SpawnedByComponent by;
            if (!e.target.Has<WildWeave::AudioClipComponent>() || !e.target.TryGet(by) || by.Entity != source) continue;
            Verrin::Entities::Spawning::SpawnPositionComponent at;
            e.target.TryGet(at);
            sounds.push_back({e.target, at.Position});
        }
        return sounds;
    }
    // Entities spawned by the source that are not sounds.
    std::vector<Entity> SpawnedBy(Entity source) const {
        std::vector<Entity> made;
        for (const auto& e : spawned->entries) {
            Verrin::Entities::Components::SpawnedByComponent by;
            if (!e.target.Has<WildWeave::AudioClipComponent>() && e.target.TryGet(by) && by.Entity == source)
                made.push_back(e.target);
        }
        return made;
    }

    // Frames of `delta` seconds until `seconds` of game time have passed.
    static void Run(float seconds, float delta = Step) {
        const int frames = static_cast<int>(seconds / delta + 0.5f);
        for (int i = 0; i < frames; ++i) Engine::FrameLoop::Step(delta);
    }

    Entity user;
    std::shared_ptr<Engine::DI::SceneContext> sceneContext;
    std::shared_ptr<Engine::DI::DiContainer> container;
    WildWeave::WildWeaveSettings* boosterA = nullptr;
    WildWeave::WildWeaveSettings* boosterB = nullptr;
    Engine::ObjectTemplate* sparkles = nullptr;
    Engine::AudioClip* clip = nullptr;
    Verrin::Audio::AudioClipAsset* sound = nullptr;
    std::unique_ptr<EventRecorder<Verrin::Entities::Spawning::EntitySpawnedEvent>> spawned;

private:
    int _handlers = 0;
};

} // namespace EffectsTest
