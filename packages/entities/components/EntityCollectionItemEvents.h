#pragma once
// The item events of list and set components, raised on the owning entity with no source, at once
// (also inside another dispatch).
#include <cstdint>

namespace Verrin::Entities::Events {

template <class T>
struct EntityListItemAddedEvent {
    int32_t Index = 0;
    T Value{};
};

template <class T>
struct EntityListItemRemovedEvent {
    int32_t Index = 0;
    T Value{};
};

template <class T>
struct EntityHashSetItemAddedEvent {
    T Value{};
};

template <class T>
struct EntityHashSetItemRemovedEvent {
    T Value{};
};

} // namespace Verrin::Entities::Events
