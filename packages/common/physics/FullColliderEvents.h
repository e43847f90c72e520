#pragma once
// Re-raises every contact report the engine gives its scene object as callback lists: collisions
// beginning, continuing and ending, and other colliders entering, staying in and leaving its triggers.
// A list is raised only when it has subscribers; a failing callback is not caught and ends that
// raising. Subscribing and unsubscribing swap the list atomically. Meant for objects with a collider.
#include "engine/core/CallbackList.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Common::ColliderEvents {

class FullColliderEvents final : public Engine::SceneComponent {
public:
    using CollisionCallbacks = Engine::CallbackList<void(const Engine::Collision&)>;
    using TriggerCallbacks = Engine::CallbackList<void(Engine::Collider&)>;

    CollisionCallbacks CollisionEnterEvent;
    CollisionCallbacks CollisionStayEvent;
    CollisionCallbacks CollisionExitEvent;
    TriggerCallbacks TriggerEnterEvent;
    TriggerCallbacks TriggerStayEvent;
    TriggerCallbacks TriggerExitEvent;

    // Null for a null collider; else a new component on the collider's scene object.
    static FullColliderEvents* Create(Engine::Collider* collider);

    void OnCollisionEnter(const Engine::Collision& collision) override { Raise(CollisionEnterEvent, collision); }
    void OnCollisionStay(const Engine::Collision& collision) override { Raise(CollisionStayEvent, collision); }
    void OnCollisionExit(const Engine::Collision& collision) override { Raise(CollisionExitEvent, collision); }
    void OnTriggerEnter(Engine::Collider& other) override { Raise(TriggerEnterEvent, other); }
    void OnTriggerStay(Engine::Collider& other) override { Raise(TriggerStayEvent, other); }
    void OnTriggerExit(Engine::Collider& other) override { Raise(TriggerExitEvent, other); }

private:
    template <class List, class Arg>
    static void Raise(const List& list, Arg& arg) {
        if (!list.Empty()) list.Invoke(arg);
    }
};

} // namespace Verrin::Common::ColliderEvents
