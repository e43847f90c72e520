#pragma once
// What the telekinesis tests of the headset and of the flat screen share: real bodies to mark, hold
// and fling (boxes with a collider, a rigid body, a mesh renderer and an entity), a target and an
// obstacle on the layers flung objects steer by, the raising of a magic particle's hit from a cluster
// entity, and the default push of the entity concepts (PushApplier), which the game's own concept
// handlers will apply: a push moves the target's rigid body.
#include <optional>

#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/courtyard/MagicParticleHitEntityEvent.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/magic/HandThrownByComponent.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/EntityComponentExtensions.h"
#include "packages/entities/core/EntityEventInvokeBuilder.h"
#include "packages/entities/core/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/input/actions/InputSource.h"

namespace TelekinesisTest {

inline constexpr int TargetLayer = 17;
inline constexpr int ObstacleLayer = 18;

// Applies every push to the pushed entity's body (at its centre, or at the source point) and consumes it.
class PushApplier : public Engine::SceneComponent {
public:
    ~PushApplier() override { OnDisable(); }

protected:
    void OnEnable() override {
        if (_listening) return;
        _listening = true;
        Verrin::Entities::Events::EntityEvents::Implement<&PushApplier::OnPushed>(this, 0);
    }
    void OnDisable() override {
        if (!_listening) return;
        _listening = false;
        Verrin::Entities::Events::EntityEvents::Unimplement<&PushApplier::OnPushed>(this);
    }

private:
    void OnPushed(WildWeave::EntityPushedEvent& pushed, Verrin::Entities::Entity target) {
        Verrin::Common::PhysicsBody body;
        if (!Verrin::Entities::Components::TryGetPhysicsBody(target, body)) return;
        if (pushed.SourcePosition.has_value())
            body.AddForceAtPosition(pushed.Force, *pushed.SourcePosition, pushed.ForceMode);
        else
            body.AddForce(pushed.Force, pushed.ForceMode);
        Verrin::Entities::Events::EntityEvents::ConsumeEvent();
    }
    bool _listening = false;
};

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
