#pragma once
// The plane of symmetry between the two hands as the head sees them (rig-local): through the head,
// containing the direction m halfway (spherically) between the head-to-hand directions and the
// vertical turned along with the head's forward axis onto m. Its normal is that vertical crossed with
// m, so for a level head with the hands placed symmetrically about its forward axis it is the head's
// right axis: PlaneDistance is positive to the user's right, and PlaneReflect of one hand's offset
// from the head gives the mirror image on the other side.
//
// A hand on the head's position counts as the zero direction; a normal of length 1e-5 or less is the
// zero vector (every point at distance 0). With the hands in exactly opposite directions from the
// head the halfway direction is any perpendicular of the engine's spherical interpolation.
#include "engine/math/Plane.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class HandsMirrorPlaneVariable : public BaseVariable<Engine::Plane> {
protected:
    Engine::Plane Compute(const UserFrame& frame) override;
};

} // namespace Verrin::Gestures
