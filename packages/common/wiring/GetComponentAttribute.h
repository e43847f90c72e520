#pragma once
// Field marks for component wiring and the per-class table that lists them. A class lists its marked
// fields once, in declaration order, in a static function named Wiring:
//
//     class DoorHandle : public Verrin::Common::WiredComponent<DoorHandle> {
//     public:
//         static constexpr auto Wiring() {
//             using namespace Verrin::Common;
//             return WireFields(GetComponentAttribute(&DoorHandle::_button),
//                               GetComponentInParentsAttribute(&DoorHandle::_grabbable),
//                               GetComponentInChildrenAttribute(&DoorHandle::_light, true));
//         }
//     private:
//         Engine::Handle<PushButton> _button;
//         Engine::Handle<Grabbable> _grabbable;
//         Engine::Handle<Lamp> _light;
//     };
//
// The marks carry the Attribute suffix so that they never clash with the component look-up
// functions of the same names (GetComponent<T>(wrapper) in VanticComponentWrapperExtensions.h).
//
// Running the table assigns each field in order, with no test and no message: a component that is not
// found leaves its field null. RequireComponent is kept for readers and has no effect at run time.
#include <tuple>
#include <type_traits>

#include "engine/scene/Component.h"
#include "packages/common/wiring/GetComponentType.h"
#include "packages/common/wiring/ResolverGetComponentAttribute.h"

namespace Verrin::Common {

// A field filled from the component's own scene object.
template <class TClass, class TField>
struct GetComponentAttribute {
    constexpr GetComponentAttribute(TField TClass::*member, bool requireComponent = false) noexcept
        : field(member), RequireComponent(requireComponent) {}

    TField TClass::*field;
    bool RequireComponent;
    GetComponentType type = GetComponentType::Self;

    template <class TSelf>
    void Apply(TSelf& self) const {
        static_assert(std::is_base_of_v<Engine::Component, TSelf>, "Wired fields belong to scene components.");
        static_cast<TClass&>(self).*field =
            ResolverGetComponentAttribute<TField>::Resolve(static_cast<const Engine::Component&>(self), type);
    }

protected:
    constexpr GetComponentAttribute(TField TClass::*member, bool requireComponent, GetComponentType kind) noexcept
        : field(member), RequireComponent(requireComponent), type(kind) {}
};

// A field filled from the component's object or the nearest ancestor that has one.
template <class TClass, class TField>
struct GetComponentInParentsAttribute : GetComponentAttribute<TClass, TField> {
    constexpr GetComponentInParentsAttribute(TField TClass::*member, bool requireComponent = false) noexcept
        : GetComponentAttribute<TClass, TField>(member, requireComponent, GetComponentType::InParents) {}
};

// A field filled from the component's object or its descendants.
template <class TClass, class TField>
struct GetComponentInChildrenAttribute : GetComponentAttribute<TClass, TField> {
    constexpr GetComponentInChildrenAttribute(TField TClass::*member, bool requireComponent = false) noexcept
        : GetComponentAttribute<TClass, TField>(member, requireComponent, GetComponentType::InChildren) {}
};

template <class... TMarks>
struct ComponentWiringTable {
    std::tuple<TMarks...> marks;

    // Fills every listed field of `self`, in the listed order.
    template <class TSelf>
    void Run(TSelf& self) const {
        std::apply([&self](const TMarks&... mark) { (mark.Apply(self), ...); }, marks);
    }
};

template <class... TMarks>
constexpr ComponentWiringTable<TMarks...> WireFields(TMarks... marks) {
    return ComponentWiringTable<TMarks...>{std::tuple<TMarks...>(marks...)};
}

} // namespace Verrin::Common
