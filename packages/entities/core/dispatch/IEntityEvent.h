#pragma once
// The contract of an entity event: a plain value type raised on a target entity by a source entity. An
// event may declare `void Dispose()`, which the dispatcher calls on it when its dispatch ends.
#include <concepts>
#include <type_traits>

namespace Verrin::Entities::Events {

template <class T>
concept IEntityEvent = std::is_class_v<T> && !std::is_const_v<T> && std::default_initializable<T> &&
                       std::copy_constructible<T> && std::is_copy_assignable_v<T>;

template <class TEvent>
void DisposeEvent(TEvent& entityEvent) {
    if constexpr (requires { entityEvent.Dispose(); }) entityEvent.Dispose();
}

} // namespace Verrin::Entities::Events
