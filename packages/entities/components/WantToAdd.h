#pragma once
// One requester's wish that its entity carry TComponent: the values of the entity's
// MultiComponent<ObjectKey, WantToAdd<TComponent>>, keyed by requester.
namespace Verrin::Entities::Components {

template <class TComponent>
struct WantToAdd {};

} // namespace Verrin::Entities::Components
