#pragma once
// Navigating a hand's joints: each joint's parent, and the joints of a finger. A finger outside
// Thumb..Little (and the thumb for Intermediate) throws ArgumentOutOfRangeException naming "finger".
#include "packages/common/types/Finger.h"
#include "packages/input/hand-tracking/HandJointType.h"

namespace Verrin::Input::HandJointTypeExtensions {

// The joint's parent, or -1 for the wrist (and for anything that is not a joint).
int GetParent(HandJointType jointType);

HandJointType Metacarpal(Common::Finger finger);
HandJointType Proximal(Common::Finger finger);
HandJointType Intermediate(Common::Finger finger);
HandJointType Distal(Common::Finger finger);
HandJointType Tip(Common::Finger finger);

} // namespace Verrin::Input::HandJointTypeExtensions
