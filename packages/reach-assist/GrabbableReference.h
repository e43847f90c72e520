#pragma once
// A grabbable kept across frames. A grabbable that is a scene component reads as null once its
// component is destroyed; any other grabbable is taken as it is.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "packages/interaction/contracts/IGrabbable.h"

namespace Verrin::ReachAssist {

class GrabbableReference {
public:
    GrabbableReference() = default;
    GrabbableReference(Interaction::Interactables::IGrabbable* grabbable) { Set(grabbable); }

    void Set(Interaction::Interactables::IGrabbable* grabbable) {
        _grabbable = grabbable;
        _component = dynamic_cast<Engine::Component*>(grabbable);
        _isComponent = _component != nullptr;
        if (!_isComponent) _component = nullptr;
    }
    void Clear() { Set(nullptr); }

    Interaction::Interactables::IGrabbable* Get() const {
        if (_isComponent && _component.IsNull()) return nullptr;
        return _grabbable;
    }
    // The grabbable's scene component while it lives; null for other grabbables.
    Engine::Component* Component() const { return _isComponent ? _component.Get() : nullptr; }
    bool operator==(const Interaction::Interactables::IGrabbable* other) const { return Get() == other; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    Interaction::Interactables::IGrabbable* _grabbable = nullptr;
    Engine::Handle<Engine::Component> _component;
    bool _isComponent = false;
};

} // namespace Verrin::ReachAssist
