#pragma once
// How well a hand source is tracked. None: not a tracked hand (controllers in use); Lost: hand tracking
// runs but this hand is not available.
namespace Verrin::Input {

enum class HandTrackingLevel {
    None = 0,
    Lost = 1,
    Low = 2,
    High = 3,
};

} // namespace Verrin::Input
