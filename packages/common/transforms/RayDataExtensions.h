#pragma once
// Measuring points against a ray and moving rays between a frame's local space and world space. The ray
// is read, never changed.
#include "engine/math/Pose.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/common/transforms/Position.h"
#include "packages/common/transforms/RayData.h"
#include "packages/common/transforms/TransformUtil.h"

namespace Engine {
class Transform;
}

namespace Verrin::Common {

// The angle in degrees between the ray's direction and the way from its origin to point: 0 when the ray
// looks straight at it, and when the point is the origin.
inline float LookAtAngle(const RayData& ray, Position point) {
    return Direction::Angle(ray.Direction, Direction(point - ray.Origin));
}

// Origin + Direction, the direction as stored.
constexpr Position GetEndPoint(const RayData& rayData) { return rayData.Origin + rayData.Direction; }
// length units along the normalised direction (the origin itself for a zero direction).
inline Position GetEndPoint(const RayData& rayData, float length) {
    return rayData.Origin + rayData.Direction.normalized() * length;
}

// The point of the segment from the origin to GetEndPoint(rayData, rayLength) nearest to point.
Position ClosestPoint(const RayData& rayData, Position point, float rayLength);
// The distance of point from that segment.
float DistanceFromPoint(const RayData& rayData, Position point, float rayLength);
// The point in the ray's own frame: z along the direction, y towards up (look rotation, inverted).
Position GetRelativePosition(const RayData& rayData, Position point, Direction up);

// The origin moved as a point and the direction turned, from the frame's local space to world space and
// back. A plain pose turns and moves only; any transform (poses included) also applies its scale to the
// origin; an engine transform uses its own point and direction transforms.
RayData LocalToWorld(const Engine::Pose& frame, const RayData& rayData);
RayData WorldToLocal(const Engine::Pose& frame, const RayData& rayData);
RayData LocalToWorld(const Engine::Transform& frame, const RayData& rayData);
RayData WorldToLocal(const Engine::Transform& frame, const RayData& rayData);
template <ReadableTransform T>
RayData LocalToWorld(const T& frame, const RayData& rayData) {
    return {TransformUtil::TransformPoint(frame, rayData.Origin, true),
            TransformUtil::TransformDirection(frame, rayData.Direction)};
}
template <ReadableTransform T>
RayData WorldToLocal(const T& frame, const RayData& rayData) {
    return {TransformUtil::InverseTransformPoint(frame, rayData.Origin, true),
            TransformUtil::InverseTransformDirection(frame, rayData.Direction)};
}

} // namespace Verrin::Common
