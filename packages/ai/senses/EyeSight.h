#pragma once
// How far and how wide an agent sees: field-of-view angles in degrees, distance in metres.
namespace Verrin::AI::SensorySystem::Vision {

struct EyeSight {
    float HorizontalFOV = 200.0f;
    float VerticalFOV = 135.0f;
    float MaxDistance = 30.0f;

    constexpr EyeSight() noexcept = default;
    constexpr EyeSight(float horizontalFOV, float verticalFOV, float maxDistance) noexcept
        : HorizontalFOV(horizontalFOV), VerticalFOV(verticalFOV), MaxDistance(maxDistance) {}
};

} // namespace Verrin::AI::SensorySystem::Vision
