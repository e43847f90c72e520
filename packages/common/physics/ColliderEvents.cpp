/*
 * Maps a scene object's instance id to the listener component that serves it, with a separate
 * table for each kind of contact report. The public overloads only pick the table; the two
 * templates Add and Remove do the work. Add reuses the component found in the table or creates
 * one, and Remove drops a component whose listener count has reached zero. Contact reports do not
 * pass through here: the component receives them from the engine and calls its own listeners.
 */
#include "packages/common/physics/ColliderEvents.h"

#include <cstdint>
#include <unordered_map>

#include "engine/core/EngineState.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/physics/CollisionEnterListener.h"
#include "packages/common/physics/CollisionExitListener.h"
#include "packages/common/physics/CollisionStayListener.h"
#include "packages/common/physics/TriggerEnterListener.h"
#include "packages/common/physics/TriggerExitListener.h"
#include "packages/common/physics/TriggerStayListener.h"

namespace Verrin::Common::ColliderEvents {

namespace {

// Keyed by the scene object's instance id, which is never reused, so an entry left behind by a destroyed
// object cannot be taken for a new one.
template <class TComponent>
using ListenerMap = std::unordered_map<int32_t, Engine::Handle<TComponent>>;

// An object can hold one component of each kind at once, so the same id may appear in several of
// these tables, and an entry in one says nothing about the others.
struct ColliderEventsState {
    ListenerMap<TriggerEnterListener> triggerEnter;
    ListenerMap<TriggerStayListener> triggerStay;
    ListenerMap<TriggerExitListener> triggerExit;
    ListenerMap<CollisionEnterListener> collisionEnter;
    ListenerMap<CollisionStayListener> collisionStay;
    ListenerMap<CollisionExitListener> collisionExit;
};

ColliderEventsState& ColliderListenerTables() {
    return Engine::EngineState::Get<ColliderEventsState>(Engine::TeardownRank::LiveObjects);
}

// The table passed in decides which component type is created, so the listener's type must be the
// one that component accepts.
template <class TComponent, class TListener>
void Add(ListenerMap<TComponent>& map, Engine::SceneObject& gameObject, TListener* listener) {
    auto it = map.find(gameObject.GetInstanceID());
    if (it != map.end()) {
        // An entry alone does not prove that the component still exists; the handle has to be
        // resolved at each use.
        if (TComponent* component = it->second.Get()) {
            component->AddListener(listener);
            return;
        }
        // The component was destroyed by someone else: a new one takes its place.
    }
    auto* component = gameObject.AddComponent<TComponent>();
    component->AddListener(listener);
    // Assigning through the index operator also replaces a stale entry under the same id, which
    // insert or emplace would leave in place.
    map[gameObject.GetInstanceID()] = component;
}

template <class TComponent, class TListener>
void Remove(ListenerMap<TComponent>& map, Engine::SceneObject& gameObject, TListener* listener) {
    auto it = map.find(gameObject.GetInstanceID());
    if (it == map.end()) return;
    TComponent* component = it->second.Get();
    if (component == nullptr) {
        // Destroyed by someone else, and its listeners with it.
        map.erase(it);
        return;
    }
    // Takes out one registration, not every one of this listener: added twice, it leaves a count
    // of 1 after the first removal outside a dispatch and 0 after the second.
    component->RemoveListener(listener);
    if (component->ListenerCount() == 0) {
        Engine::Object::Destroy(component);
        // Destruction waits for the end of the frame, so the entry must go now. Otherwise an Add
        // later in the same frame could join the component that is about to disappear.
        map.erase(it);
    }
}

} // namespace

void ColliderEvents::AddTriggerListener(Engine::SceneObject& gameObject, ITriggerEnterListener* listener) {
    Add(ColliderListenerTables().triggerEnter, gameObject, listener);
}
void ColliderEvents::AddTriggerListener(Engine::SceneObject& gameObject, ITriggerStayListener* listener) {
    Add(ColliderListenerTables().triggerStay, gameObject, listener);
}
void ColliderEvents::AddTriggerListener(Engine::SceneObject& gameObject, ITriggerExitListener* listener) {
    Add(ColliderListenerTables().triggerExit, gameObject, listener);
}
// The static pointer type selects the table, so this leaves the same object's stay and exit
// registrations untouched.
void ColliderEvents::RemoveTriggerListener(Engine::SceneObject& gameObject, ITriggerEnterListener* listener) {
    Remove(ColliderListenerTables().triggerEnter, gameObject, listener);
}
void ColliderEvents::RemoveTriggerListener(Engine::SceneObject& gameObject, ITriggerStayListener* listener) {
    Remove(ColliderListenerTables().triggerStay, gameObject, listener);
}
void ColliderEvents::RemoveTriggerListener(Engine::SceneObject& gameObject, ITriggerExitListener* listener) {
    Remove(ColliderListenerTables().triggerExit, gameObject, listener);
}

// Collision tables are separate from the trigger tables; a listener registered for both has to be
// removed from both.
void ColliderEvents::AddCollisionListener(Engine::SceneObject& gameObject, ICollisionEnterListener* listener) {
    Add(ColliderListenerTables().collisionEnter, gameObject, listener);
}
void ColliderEvents::AddCollisionListener(Engine::SceneObject& gameObject, ICollisionStayListener* listener) {
    Add(ColliderListenerTables().collisionStay, gameObject, listener);
}
void ColliderEvents::AddCollisionListener(Engine::SceneObject& gameObject, ICollisionExitListener* listener) {
    Add(ColliderListenerTables().collisionExit, gameObject, listener);
}
void ColliderEvents::RemoveCollisionListener(Engine::SceneObject& gameObject, ICollisionEnterListener* listener) {
    Remove(ColliderListenerTables().collisionEnter, gameObject, listener);
}
void ColliderEvents::RemoveCollisionListener(Engine::SceneObject& gameObject, ICollisionStayListener* listener) {
    Remove(ColliderListenerTables().collisionStay, gameObject, listener);
}
void ColliderEvents::RemoveCollisionListener(Engine::SceneObject& gameObject, ICollisionExitListener* listener) {
    Remove(ColliderListenerTables().collisionExit, gameObject, listener);
}

} // namespace Verrin::Common::ColliderEvents
