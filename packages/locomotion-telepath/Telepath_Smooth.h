#pragma once
// The continuous variant of the arc-and-dash mode: the path is drawn the same way, but on release the
// rig glides along it without waiting at the waypoints, with a haptic tick every short distance. A path
// that ends before any waypoint is left finishes at once.
#include "packages/locomotion-telepath/Telepath.h"

namespace Verrin::Locomotion {

class Telepath_Smooth : public Telepath {
public:
    // How much of the run multiplier speeds the glide.
    float RunMultiplier = 0.25f;
    // Metres (times the user's scale) between haptic ticks.
    float HapticsInteveralDistance = 0.25f;
    float HapticsDuration = 0.1f;
    int HapticsStrength = 1500;

    static constexpr int ArrivalHapticsStrength = 600;
    static constexpr float ArrivalHapticsDuration = 0.1f;
    // A waypoint counts as passed this close, horizontally.
    static constexpr float PassDistance = 0.1f;

protected:
    void StopTelepathing(Common::ITransform& controller, bool doTeleport) override;
    void MoveExecute() override;

private:
    void UpdatePath();
    void RaiseHaptics(int strength, float duration);

    float _distanceElapsed = 0.0f;
};

} // namespace Verrin::Locomotion
