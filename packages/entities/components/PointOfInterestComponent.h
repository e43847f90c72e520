#pragma once
// Marks a part of a body that the creatures' senses prefer (the player's head over a hand): the child
// entity with the largest interest factor above 0 stands for its body.
namespace Verrin::Entities {

struct PointOfInterestComponent {
    float _interestFactor = 0.0f;

    constexpr float InterestFactor() const noexcept { return _interestFactor; }
};

} // namespace Verrin::Entities
