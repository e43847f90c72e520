#pragma once
// One frame of the user's body: the play space's pose and scale, and the head and hand poses relative
// to the play space (with their velocities). The body history reads these. The pose views carry a
// Pose suffix, since the user's contract also names its head and hands as parts.
#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/PoseScale.h"

namespace Verrin::Scene::User {

class IUserDescriptor {
public:
    virtual ~IUserDescriptor() = default;
    virtual Common::PoseScale PoseScale() const = 0;
    virtual Common::PoseData HeadPose() const = 0;
    virtual Common::PoseData LeftHandPose() const = 0;
    virtual Common::PoseData RightHandPose() const = 0;
    virtual float Height() const = 0;
};

} // namespace Verrin::Scene::User
