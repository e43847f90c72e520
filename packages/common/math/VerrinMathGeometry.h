#pragma once
// The segment and line geometry of VerrinMath: closest points on segments and polylines, segment to
// segment distance in 3D and 2D, closest points of infinite lines, the segment point nearest a box,
// and the circle through three points. Single precision; no state.
#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "packages/common/math/LineSegment.h"
#include "packages/common/math/LineSegment2D.h"

namespace Verrin::Common {

struct VerrinMathGeometry {
    // lineStart + d * u with d = lineEnd - lineStart and u the clamped (0..1) projection of point on d.
    // A zero-length segment is its start point (u = 0).
    static Engine::Vector3 ClosestPointOnLineSegment(Engine::Vector3 point, Engine::Vector3 lineStart,
                                                     Engine::Vector3 lineEnd);
    static Engine::Vector3 ClosestPointOnLineSegment(Engine::Vector3 point, Engine::Vector3 lineStart,
                                                     Engine::Vector3 lineEnd, float& normalizedLineDistance);
    // Over the consecutive pairs of a polyline: the closest point of the segment whose closest point is
    // nearest (a tie keeps the earlier segment). Fewer than two points give the zero vector.
    static Engine::Vector3 ClosestPointOnLineSegmentArray(Engine::Vector3 point, std::span<const Engine::Vector3> linePoints);

    // The point projected on the segment, the distance along it clamped to 0..length; t is that
    // distance over the length. A segment of length 1e-6 or less is not normalised (divisor 1).
    static Engine::Vector3 ProjectPointLine(Engine::Vector3 point, Engine::Vector3 lineStart, Engine::Vector3 lineEnd,
                                            float& t);
    static Engine::Vector3 ProjectPointLine(Engine::Vector3 point, Engine::Vector3 lineStart, Engine::Vector3 lineEnd);
    static float DistancePointLine(Engine::Vector3 point, Engine::Vector3 lineStart, Engine::Vector3 lineEnd);

    // The connecting segment from line1 to line2 (Start on line1, End on line2). True when the
    // segments are parallel or nearly so (a zero-length segment gives false, and its point with that
    // point's closest point on the other segment).
    static bool CalculateSegmentSegmentDistance(const LineSegment& line1, const LineSegment& line2,
                                                LineSegment& distanceLine);
    static bool CalculateSegmentSegmentDistance2D(const LineSegment2D& line1, const LineSegment2D& line2,
                                                  LineSegment2D& distanceLine);

    // The shortest connection between the infinite lines through the two point pairs; false (both
    // results zero) when either pair coincides or the lines are parallel.
    static bool CalculateLineLineIntersection(Engine::Vector3 line1Point1, Engine::Vector3 line1Point2,
                                              Engine::Vector3 line2Point1, Engine::Vector3 line2Point2,
                                              Engine::Vector3& resultSegmentPoint1, Engine::Vector3& resultSegmentPoint2);
    // The closest points of two infinite lines by point and direction; false (both zero) when parallel.
    static bool ClosestPointsOnTwoLines(Engine::Vector3& closestPointLine1, Engine::Vector3& closestPointLine2,
                                        Engine::Vector3 linePoint1, Engine::Vector3 lineVec1, Engine::Vector3 linePoint2,
                                        Engine::Vector3 lineVec2);
    // The same, succeeding only when both points lie within the direction vectors' spans (nothing is
    // clamped; on failure both outputs are zero).
    static bool ClosestPointsOnTwoLinesClamped(Engine::Vector3& closestPointLine1, Engine::Vector3& closestPointLine2,
                                               Engine::Vector3 linePoint1, Engine::Vector3 lineVec1,
                                               Engine::Vector3 linePoint2, Engine::Vector3 lineVec2);

    // The point of the segment nearest to the nearest of the three box edges that meet at the corner
    // facing the segment.
    static Engine::Vector3 LineSegmentBoundsClosestPoint(const LineSegment& lineSegment, const Engine::Bounds& bounds);

    // The circle through three points: centre, radius and the unit normal of its plane; true. When the
    // points are collinear or two coincide (the normal's length is at most 0.00001) there is no circle:
    // false, with the centre at p1, radius 0 and the zero axis.
    static bool CircleFrom3Points(Engine::Vector3 p1, Engine::Vector3 p2, Engine::Vector3 p3, Engine::Vector3& c,
                                  float& radius, Engine::Vector3& axis);
};

} // namespace Verrin::Common
