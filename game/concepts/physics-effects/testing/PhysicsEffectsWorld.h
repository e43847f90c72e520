#pragma once
// A loaded scene with real bodies for the tests of pushes, explosions, pins, drag, glue and collision
// damage: things (an entity object with a box collider, a renderer for its bounds and a rigid body, a
// one-link articulated body or no body, gravity off), the framework's kinematic handler, spawner and routine host,
// and effect templates whose spawned copies can be counted.
#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities-spawning/EntityPrefabSpawner.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/physics-state/KinematicHandler.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/scene/SceneContextRegistry.h"

namespace PhysicsEffectsTest {

enum class BodyKind { Rigid, Articulated, None };

inline const char* ToString(BodyKind kind) {
    switch (kind) {
    case BodyKind::Rigid: return "rigid";
    case BodyKind::Articulated: return "articulated";
    case BodyKind::None: return "no body";
    }
    return "?";
}

struct Thing {
    Engine::SceneObject* Object = nullptr;
    Verrin::Entities::Entity Entity;

    Verrin::Common::PhysicsBody Body() const {
        Verrin::Common::PhysicsBody body;
        Verrin::Entities::Components::TryGetPhysicsBody(Entity, body);
        return body;
    }
    Engine::Vector3 Position() const { return Object->transform().position(); }
};

// Marks the copies of an effect template, so a test can count the live ones.
struct EffectMark : Engine::SceneComponent {};

class PhysicsEffectsWorld : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Verrin::Entities::Components::KinematicHandler::OnInitialize();
        Verrin::Entities::Spawning::EntityPrefabSpawner::OnInitialize();
        // Delayed destruction runs on the routine host.
        Verrin::Common::CoroutineStarter::Initialize();
        // Spawned templates are made through the scene's injection context.
        _sceneContext = std::make_shared<Engine::DI::SceneContext>(nullptr);
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(), _sceneContext);
    }
    void TearDown() override {
        Verrin::Scene::SceneContextRegistry::Clear();
        SceneEntityFixture::TearDown();
    }

    // A 0.2 m box at `position` with its entity, gravity off; `parent` makes it a child object (and entity).
    static Thing MakeThing(const std::string& name, Engine::Vector3 position, BodyKind kind = BodyKind::Rigid,
                           Engine::SceneObject* parent = nullptr, int layer = 0) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name, parent == nullptr ? nullptr : &parent->transform());
        o->SetActive(false);
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        o->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        o->AddComponent<Engine::MeshRenderer>();
        if (kind == BodyKind::Rigid) o->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
        if (kind == BodyKind::Articulated) o->AddComponent<Engine::ArticulationBody>()->SetUseGravity(false);
        o->AddComponent<Verrin::Entities::EntityBehavior>();
        o->SetActive(true);
        Thing made{o, {}};
        Verrin::Entities::TryGetEntity(*o, made.Entity);
        Engine::Physics::SyncTransforms();
        return made;
    }

    // An object with one component of type T, awake.
    template <class T>
    static T* Implementation(const std::string& name = "Implementation") {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        return o->AddComponent<T>();
    }

    // A template (with a proxy, as spawned templates need) whose copies carry EffectMark.
    static Verrin::Common::Prefab EffectTemplate(const std::string& name) {
        if (!Engine::ComponentTypes::IsRegistered<EffectMark>()) Engine::ComponentTypes::Register<EffectMark>();
        Engine::ObjectTemplate* made = Engine::ObjectTemplate::Create(name);
        made->root().AddComponent<EffectMark>();
        made->root().AddComponent<Verrin::Entities::EntityBehavior>();
        return Verrin::Common::Prefab(made);
    }
    // The live copies of effect templates in the scene.
    static int LiveEffects() { return static_cast<int>(Engine::SceneManager::FindObjectsOfType<EffectMark>(true).size()); }

private:
    std::shared_ptr<Engine::DI::SceneContext> _sceneContext;
};

} // namespace PhysicsEffectsTest
