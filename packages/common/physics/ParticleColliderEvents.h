#pragma once
// Re-raises the particle collisions the engine reports to its scene object as a callback list whose
// callbacks get the other scene object (the particle system's when particles hit this object, the hit
// collider's when this object's particles hit something). Raised only when it has subscribers; a
// failing callback is not caught and ends that raising. Subscribing and unsubscribing swap the list
// atomically.
#include "engine/core/CallbackList.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::Common::ColliderEvents {

class ParticleColliderEvents final : public Engine::SceneComponent {
public:
    using Callbacks = Engine::CallbackList<void(Engine::SceneObject&)>;

    Callbacks ParticleCollisionEnterEvent;

    void OnParticleCollision(Engine::SceneObject& other) override {
        if (!ParticleCollisionEnterEvent.Empty()) ParticleCollisionEnterEvent.Invoke(other);
    }
};

} // namespace Verrin::Common::ColliderEvents
