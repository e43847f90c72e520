/*
 * Reduces both hands to directions from the head, so their distances play no part, and builds the
 * plane from the direction between them.
 */
#include "packages/gestures/variables/hands/HandsMirrorPlaneVariable.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/Direction.h"

namespace Verrin::Gestures {

using Engine::Vector3;

Engine::Plane HandsMirrorPlaneVariable::Compute(const UserFrame& frame) {
    const Common::Position head = frame.LocalHead.Position;
    const Vector3 left = Common::Direction::BetweenNormalized(head, frame.LocalLeft.Position);
    const Vector3 right = Common::Direction::BetweenNormalized(head, frame.LocalRight.Position);
    const Vector3 middle = Vector3::Slerp(left, right, 0.5f);
    const Engine::Quaternion turn = Engine::Quaternion::FromToRotation(frame.LocalHead.Forward(), middle);
    const Vector3 up = turn * Vector3::up();
    // For a level head facing (0, 0, 1) with middle the same, up is (0, 1, 0) and the cross
    // product (1, 0, 0).
    const Vector3 normal = Vector3::Cross(up, middle).normalized();
    return Engine::Plane(normal, head);
}

} // namespace Verrin::Gestures
