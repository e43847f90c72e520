#pragma once
// The value a component had when its first override arrived; put back when the last one goes. A
// component of its own registry, kept on the entity while the component has overrides.
namespace Verrin::Entities::Components::Overrides {

template <class TComponent>
struct OriginalComponent {
    TComponent Value{};
};

} // namespace Verrin::Entities::Components::Overrides
