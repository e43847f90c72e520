#pragma once
// Asks for extra linear and angular drag on the entity's body while present.
namespace WildWeave {

struct DragEffectComponent {
    float Drag = 0.0f;
    float AngularDrag = 0.0f;

    constexpr DragEffectComponent() noexcept = default;
    constexpr DragEffectComponent(float drag, float angularDrag) noexcept : Drag(drag), AngularDrag(angularDrag) {}
};

} // namespace WildWeave
