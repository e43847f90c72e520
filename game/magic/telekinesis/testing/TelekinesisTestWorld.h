#pragma once
// What the flat screen's telekinesis tests build their world from: real bodies to mark, hold
// and fling (boxes with a collider, a rigid body, a mesh renderer and an entity), a target and an
// obstacle on the layers flung objects steer by, and the raising of a magic particle's hit from a cluster
// entity. The scenes add the game's default push (DefaultPushedEventImplementation), so a push moves the
// target's rigid body.
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/courtyard/MagicParticleHitEntityEvent.h"
#include "game/magic/HandThrownByComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/input/actions/InputSource.h"

namespace TelekinesisTest {

inline constexpr int TargetLayer = 17;
inline constexpr int ObstacleLayer = 18;

// A box of `size` metres on `layer` with a body (gravity as given) and a mesh renderer, and its entity.
// A box may be made without its body or its renderer.
struct Box {
    Engine::SceneObject* Object = nullptr;
    Verrin::Entities::Entity Entity;

    Engine::RigidBody* Body() const { return Object->GetComponent<Engine::RigidBody>(); }
    Engine::Vector3 Position() const { return Object->transform().position(); }
};

inline Box MakeBox(const char* name, Engine::Vector3 position, int layer = 0, bool gravity = true, float size = 0.2f,
                   bool withBody = true, bool withRenderer = true) {
    Engine::SceneObject* box = Engine::SceneObject::Create(name);
    box->SetActive(false);
    box->SetLayer(layer);
    box->transform().SetPosition(position);
    box->AddComponent<Engine::BoxCollider>()->SetSize({size, size, size});
    if (withBody) box->AddComponent<Engine::RigidBody>()->SetUseGravity(gravity);
    if (withRenderer) box->AddComponent<Engine::MeshRenderer>();
    box->AddComponent<Verrin::Entities::EntityBehavior>();
    box->SetActive(true);
    Box made{box, {}};
    Verrin::Entities::TryGetEntity(*box, made.Entity);
    return made;
}

// A magic particle of a cluster the given hand threw (None: no hand) hits the entity.
inline void Hit(Verrin::Entities::Entity target, Verrin::Input::InputSource thrownBy = Verrin::Input::InputSource::None) {
    const Verrin::Entities::Entity cluster = Verrin::Entities::Entity::CreateEmpty();
    if (thrownBy != Verrin::Input::InputSource::None) cluster.Add(WildWeave::HandThrownByComponent{thrownBy});
    target.Event(WildWeave::MagicParticleHitEntityEvent{}).From(cluster).Invoke();
    cluster.Destroy();
}

} // namespace TelekinesisTest
