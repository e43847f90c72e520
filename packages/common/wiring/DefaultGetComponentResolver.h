#pragma once
// The component searches behind field wiring. They follow the engine's look-ups (SceneObject.h) and
// skip inactive objects, with one difference: inside a PendingActivation scope the given root counts
// as active although its own flag is off. The pool and the injecting instantiator wire an object
// while it is still switched off, just before they switch it on; without the scope every
// InChildren field of that object would come out null and an InParents field would skip the object
// itself.
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/wiring/GetComponentType.h"

namespace Verrin::Common {

class DefaultGetComponentResolver {
public:
    // Self: the first T on the component's object. InParents: the nearest T on the object or its
    // ancestors. InChildren: the first T on the object or its descendants, depth first in child order.
    // Null when none is found; any other kind throws ArgumentOutOfRangeException ("getComponentType").
    template <class T>
    static T* GetComponent(const Engine::Component& instance, GetComponentType getComponentType) {
        const Engine::SceneObject& object = instance.sceneObject();
        switch (getComponentType) {
        case GetComponentType::Self:
            return object.GetComponent<T>();
        case GetComponentType::InParents:
            for (const Engine::SceneObject* o = &object; o != nullptr; o = o->parent()) {
                if (!IsActive(*o)) continue;
                if (T* found = o->GetComponent<T>()) return found;
            }
            return nullptr;
        case GetComponentType::InChildren:
            return IsActive(object) ? FindInSubtree<T>(object) : nullptr;
        }
        ThrowOutOfRange(getComponentType);
    }

    // While it lives, `root` counts as active in the searches. Scopes nest; main thread only.
    class PendingActivation {
    public:
        explicit PendingActivation(const Engine::SceneObject& root) noexcept;
        ~PendingActivation();
        PendingActivation(const PendingActivation&) = delete;
        PendingActivation& operator=(const PendingActivation&) = delete;

    private:
        // frame-local: a scope lives within the call that wires the object, and the root is only compared.
        const Engine::SceneObject* _saved;
    };

    // Active itself and through its ancestors (template content counts as active, as in the engine).
    static bool IsActive(const Engine::SceneObject& object) noexcept;

private:
    template <class T>
    static T* FindInSubtree(const Engine::SceneObject& object) {
        if (T* found = object.GetComponent<T>()) return found;
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            const Engine::SceneObject& child = object.GetChild(i);
            if (!child.activeSelf() && &child != s_pendingRoot) continue;
            if (T* found = FindInSubtree<T>(child)) return found;
        }
        return nullptr;
    }

    [[noreturn]] static void ThrowOutOfRange(GetComponentType getComponentType);

    // frame-local: set only while a PendingActivation scope lives, and only compared, never read.
    static const Engine::SceneObject* s_pendingRoot;
};

} // namespace Verrin::Common
