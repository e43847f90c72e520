#pragma once
// Lets code hear the contact reports of a scene object it has no component on. Adding the first listener
// of a kind puts one listener component of that kind on the object (shared by all its listeners of that
// kind); removing the last destroys the component again (at the end of the frame). Objects without
// listeners carry no component. The table of those components is kept in the engine's state.
//
// Listeners are not owned; remove them before they go away. Removing a listener that was never added,
// or from an object without a component of that kind, does nothing. The generic forms, for an object
// that listens to both entering and leaving, cover enter and exit (not stay), enter first. Main thread.
#include <concepts>

#include "packages/common/physics/ICollisionEnterListener.h"
#include "packages/common/physics/ICollisionExitListener.h"
#include "packages/common/physics/ICollisionStayListener.h"
#include "packages/common/physics/ITriggerEnterListener.h"
#include "packages/common/physics/ITriggerExitListener.h"
#include "packages/common/physics/ITriggerStayListener.h"

namespace Engine {
class SceneObject;
}

namespace Verrin::Common::ColliderEvents {

class ColliderEvents {
public:
    static void AddTriggerListener(Engine::SceneObject& gameObject, ITriggerEnterListener* listener);
    static void AddTriggerListener(Engine::SceneObject& gameObject, ITriggerStayListener* listener);
    static void AddTriggerListener(Engine::SceneObject& gameObject, ITriggerExitListener* listener);
    template <class T>
    requires std::derived_from<T, ITriggerEnterListener> && std::derived_from<T, ITriggerExitListener>
    static void AddTriggerListener(Engine::SceneObject& gameObject, T* listener) {
        AddTriggerListener(gameObject, static_cast<ITriggerEnterListener*>(listener));
        AddTriggerListener(gameObject, static_cast<ITriggerExitListener*>(listener));
    }

    static void RemoveTriggerListener(Engine::SceneObject& gameObject, ITriggerEnterListener* listener);
    static void RemoveTriggerListener(Engine::SceneObject& gameObject, ITriggerStayListener* listener);
    static void RemoveTriggerListener(Engine::SceneObject& gameObject, ITriggerExitListener* listener);
    template <class T>
    requires std::derived_from<T, ITriggerEnterListener> && std::derived_from<T, ITriggerExitListener>
    static void RemoveTriggerListener(Engine::SceneObject& gameObject, T* listener) {
        RemoveTriggerListener(gameObject, static_cast<ITriggerEnterListener*>(listener));
        RemoveTriggerListener(gameObject, static_cast<ITriggerExitListener*>(listener));
    }

    static void AddCollisionListener(Engine::SceneObject& gameObject, ICollisionEnterListener* listener);
    static void AddCollisionListener(Engine::SceneObject& gameObject, ICollisionStayListener* listener);
    static void AddCollisionListener(Engine::SceneObject& gameObject, ICollisionExitListener* listener);
    template <class T>
    requires std::derived_from<T, ICollisionEnterListener> && std::derived_from<T, ICollisionExitListener>
    static void AddCollisionListener(Engine::SceneObject& gameObject, T* listener) {
        AddCollisionListener(gameObject, static_cast<ICollisionEnterListener*>(listener));
        AddCollisionListener(gameObject, static_cast<ICollisionExitListener*>(listener));
    }

    static void RemoveCollisionListener(Engine::SceneObject& gameObject, ICollisionEnterListener* listener);
    static void RemoveCollisionListener(Engine::SceneObject& gameObject, ICollisionStayListener* listener);
    static void RemoveCollisionListener(Engine::SceneObject& gameObject, ICollisionExitListener* listener);
    template <class T>
    requires std::derived_from<T, ICollisionEnterListener> && std::derived_from<T, ICollisionExitListener>
    static void RemoveCollisionListener(Engine::SceneObject& gameObject, T* listener) {
        RemoveCollisionListener(gameObject, static_cast<ICollisionEnterListener*>(listener));
        RemoveCollisionListener(gameObject, static_cast<ICollisionExitListener*>(listener));
    }
};

} // namespace Verrin::Common::ColliderEvents
