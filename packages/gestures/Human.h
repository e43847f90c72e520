#pragma once
// Average adult proportions in metres, the body model behind the estimates of UserDataUtils.
namespace Verrin::Gestures {

struct Human {
    // The height of a frame that has no history.
    static constexpr float AverageHeight = 1.7f;
    // From the centre of the head down to the upper chest.
    static constexpr float AverageHeadHeight = 0.23f;
    static constexpr float AverageEyeHeight = 0.115f;
    // Taken off the arm span for the arm length; half of it lies between the upper chest and each
    // shoulder.
    static constexpr float AverageShoulderWidth = 0.39f;
    static constexpr float AverageWristToPalmDistance = 0.06f;
};

} // namespace Verrin::Gestures
