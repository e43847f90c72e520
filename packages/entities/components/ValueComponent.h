#pragma once
// One value of any type attached to an entity: the spawned scene object, an audio source, a physics
// body. Reads as its value.
#include <utility>

namespace Verrin::Entities::Components {

template <class TValue>
struct ValueComponent {
    ValueComponent() = default;
    explicit ValueComponent(TValue value) : Value(std::move(value)) {}

    operator const TValue&() const noexcept { return Value; }
    operator TValue&() noexcept { return Value; }

    TValue Value{};
};

} // namespace Verrin::Entities::Components
