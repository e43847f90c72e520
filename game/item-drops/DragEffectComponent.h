#pragma once
// Asks for extra linear and angular drag on the entity's body while present.
namespace WildWeave {

struct DragEffectComponent {
    float DragAmount = 0.0f;
    float AngularDragAmount = 0.0f;

    constexpr DragEffectComponent() noexcept = default;
    constexpr DragEffectComponent(float dragAmount, float angularDragAmount) noexcept
        : DragAmount(dragAmount), AngularDragAmount(angularDragAmount) {}
};

} // namespace WildWeave
