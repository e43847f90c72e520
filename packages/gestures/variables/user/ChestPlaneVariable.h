#pragma once
// A vertical plane across the chest, facing where the head looks: through User::UpperChestPosition on
// the frame, its normal the head's forward axis made level and normalised (rig-local). A positive
// PlaneDistance of a hand from it puts the hand in front of the chest. A head looking straight up or
// down (level forward of length 1e-5 or less) gives the zero normal and distance 0, from which every
// point is at distance 0.
#include "engine/math/Plane.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class ChestPlaneVariable : public BaseVariable<Engine::Plane> {
protected:
    Engine::Plane Compute(const UserFrame& frame) override;
};

} // namespace Verrin::Gestures
