#pragma once
// The contract of a component: a plain value type, copied into and out of its registry. A component
// may declare `void Dispose(Entity)`, which the registry calls on a copy when the component is removed
// (to return pooled or shared objects); without one, removal runs nothing.
//
// A component type may also declare `static constexpr int32_t RemoveOrderOffset`: its registry then
// removes it at order 1000 + offset when its entity is destroyed (lower goes first), instead of 1000.
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "packages/entities/core/Entity.h"

namespace Verrin::Entities::Components {

template <class T>
concept IEntityComponent = std::is_class_v<T> && !std::is_const_v<T> && std::default_initializable<T> &&
                           std::copy_constructible<T> && std::is_copy_assignable_v<T>;

template <class TComponent>
void DisposeComponent(TComponent& component, Entity entity) {
    if constexpr (requires { component.Dispose(entity); }) component.Dispose(entity);
}

// The removal-order offset of a component type; specialise for a type that cannot declare the member.
template <class TComponent>
struct ComponentRemoveOrderAttribute {
    static constexpr int32_t Offset = [] {
        if constexpr (requires { { TComponent::RemoveOrderOffset } -> std::convertible_to<int32_t>; })
            return static_cast<int32_t>(TComponent::RemoveOrderOffset);
        else
            return int32_t{0};
    }();
};

} // namespace Verrin::Entities::Components
