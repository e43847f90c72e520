#pragma once
// A finger's tip, distal joint and pad. The pad is a quarter of the way back from the tip to the
// distal joint, 5 mm toward the pad side (against the distal joint's up axis).
#include "engine/math/Vector3.h"
#include "packages/common/types/Finger.h"
#include "packages/input/hand-tracking/HandJoints.h"

namespace Verrin::Input::HandJointsExtensions {

const HandJoint& GetTip(const HandJointsReadOnly& joints, Common::Finger finger);
const HandJoint& GetDistal(const HandJointsReadOnly& joints, Common::Finger finger);
HandJoint& GetTipRef(HandJoints& joints, Common::Finger finger);
HandJoint& GetDistalRef(HandJoints& joints, Common::Finger finger);
Engine::Vector3 GetPulp(const HandJointsReadOnly& joints, Common::Finger finger);

} // namespace Verrin::Input::HandJointsExtensions
