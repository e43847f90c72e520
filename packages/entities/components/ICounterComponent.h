#pragma once
// A component that carries an integer counter: Count() reads it, SetCount(value) writes it.
#include <concepts>
#include <cstdint>

namespace Verrin::Entities::Components {

template <class TComponent>
concept ICounterComponent = requires(TComponent component, const TComponent& read, int32_t value) {
    { read.Count() } -> std::convertible_to<int32_t>;
    component.SetCount(value);
};

} // namespace Verrin::Entities::Components
