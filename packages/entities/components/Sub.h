#pragma once
// A component value scoped by an owner type, so that one entity carries one TSubComponent per owner
// type: Sub<Left, Grip> and Sub<Right, Grip> are two components.
#include <utility>

namespace Verrin::Entities::Components {

template <class TOwner, class TSubComponent>
struct Sub {
    Sub() = default;
    explicit Sub(TSubComponent component) : Component(std::move(component)) {}

    TSubComponent Component{};
};

} // namespace Verrin::Entities::Components
