/*
 * Measures a point against a stretch of a ray and carries whole rays into or out of a frame. Both
 * measuring functions get the far end of the stretch from GetEndPoint and leave the geometry to
 * VerrinMathGeometry.
 */
#include "packages/common/transforms/RayDataExtensions.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "packages/common/transforms/PoseExtensions.h"
#include "packages/common/math/VerrinMathGeometry.h"

namespace Verrin::Common {

// The direction is normalised before rayLength is applied: origin (0, 0, 0), direction (0, 0, 2)
// and rayLength 5 end the segment at (0, 0, 5), not (0, 0, 10).
Position ClosestPoint(const RayData& rayData, Position point, float rayLength) {
    return VerrinMathGeometry::ClosestPointOnLineSegment(point, rayData.Origin, GetEndPoint(rayData, rayLength));
}

float DistanceFromPoint(const RayData& rayData, Position point, float rayLength) {
    return VerrinMathGeometry::DistancePointLine(point, rayData.Origin, GetEndPoint(rayData, rayLength));
}

Position GetRelativePosition(const RayData& rayData, Position point, Direction up) {
    const Engine::Quaternion look = Engine::Quaternion::LookRotation(rayData.Direction, up);
    // The origin must come off before the inverse turn. A ray from (1, 0, 0) along +x with up +y
    // puts (4, 0, 0) at (0, 0, 3).
    return Engine::Quaternion::Inverse(look) * (point - rayData.Origin);
}

RayData LocalToWorld(const Engine::Pose& frame, const RayData& rayData) {
    return {LocalToWorldPosition(frame, rayData.Origin), LocalToWorldDirection(frame, rayData.Direction)};
}

RayData WorldToLocal(const Engine::Pose& frame, const RayData& rayData) {
    return {WorldToLocalPosition(frame, rayData.Origin), WorldToLocalDirection(frame, rayData.Direction)};
}

RayData LocalToWorld(const Engine::Transform& frame, const RayData& rayData) {
    return {frame.TransformPoint(rayData.Origin), frame.TransformDirection(rayData.Direction)};
}

RayData WorldToLocal(const Engine::Transform& frame, const RayData& rayData) {
    return {frame.InverseTransformPoint(rayData.Origin), frame.InverseTransformDirection(rayData.Direction)};
}

} // namespace Verrin::Common
