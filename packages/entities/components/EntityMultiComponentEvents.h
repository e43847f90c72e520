#pragma once
// The keyed events of a multi-component, raised on the owning entity with no source, at once (also
// inside another dispatch).
namespace Verrin::Entities::Events {

// A new key; raised before the key's value is stored.
template <class TKey, class TComponent>
struct EntityMultiComponentAddedEvent {
    TKey Key{};
    TComponent Component{};
};

// The key's value was set (also right after it was added); carries the value given.
template <class TKey, class TComponent>
struct EntityMultiComponentChangedEvent {
    TKey Key{};
    TComponent Component{};
};

template <class TKey, class TComponent>
struct EntityMultiComponentRemovedEvent {
    TKey Key{};
};

} // namespace Verrin::Entities::Events
