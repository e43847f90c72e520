/*
 * Finds closest points between points, segments, infinite lines and a box, and fits a circle
 * through three points. Point queries project onto a direction and clamp to the segment. The 2D
 * and 3D segment pairs share one template, while the infinite-line functions solve the same
 * equations without clamping. The box query builds on both: a point projection picks a corner,
 * then segment pairs measure its edges. The bools differ in meaning: the segment-pair functions
 * return true for nearly parallel input and fill their result either way, whereas the others
 * return true for success. No state is kept between calls.
 */
#include "packages/common/math/VerrinMathGeometry.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3Int.h"
#include "packages/common/math/VanticExtensions.h"
#include "packages/common/math/VerrinMath.h"

namespace Verrin::Common {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// 0..1, with NaN taken as 1: degenerate segments produce 0/0 here and must land on an end.
constexpr float Clamp01NaNToOne(float v) {
    // Negated because every comparison with NaN is false; a plain v > 1.0f would let NaN through.
    if (!(v <= 1.0f)) v = 1.0f;
    if (v < 0.0f) v = 0.0f;
    return v;
}

// Gives the template below one spelling for both vector types. There is no general body, so
// another vector type needs its own specialization.
template <class V>
float Dot(V a, V b);
template <>
float Dot(Vector3 a, Vector3 b) { return Vector3::Dot(a, b); }
template <>
float Dot(Vector2 a, Vector2 b) { return Vector2::Dot(a, b); }

// Minimises the distance between start1 + d1 * s and start2 + d2 * t. Each parameter is first
// solved for the infinite lines and clamped, then each final one is recomputed as the best answer
// to the other's clamped value. A zero-length segment makes both D and epsilon 0, so it takes the
// first branch, its NaN parameters become 1, and the function returns false.
template <class V>
bool SegmentSegment(V start1, V end1, V start2, V end2, V& from, V& to) {
    const V d1 = end1 - start1;
    const V d2 = end2 - start2;
    const V r = start2 - start1;
    const float a = Dot(d1, d1);
    const float b = Dot(d1, d2);
    const float c = Dot(d2, d2);
    const float D = a * c - b * b;
    // D equals a * c * sin² of the angle between the segments, so scaling by a * c makes this a
    // test of angle alone, about 0.001 radians, whatever the lengths.
    const float epsilon = 1e-6f * a * c;
    const float p = Dot(r, d1);
    const float q = Dot(r, d2);
    float t0, s0;
    if (D >= epsilon) {
        t0 = Clamp01NaNToOne((b * p - a * q) / D);
        s0 = Clamp01NaNToOne((c * p - b * q) / D);
    } else {
        // Parallel lines have no single solution, so start2 is projected onto the first segment,
        // and t below then projects that point back. With x running 0 to 10 and 12 to 6, s0 clamps
        // to 1 and t becomes 1/3, so both points lie at x = 10.
        t0 = 0.0f;
        s0 = Clamp01NaNToOne(p / a);
    }
    const float s = Clamp01NaNToOne((p + t0 * b) / a);
    const float t = Clamp01NaNToOne((s0 * b - q) / c);
    from = start1 + d1 * s;
    to = start2 + d2 * t;
    return D < epsilon;
}

} // namespace

Vector3 VerrinMathGeometry::ClosestPointOnLineSegment(Vector3 point, Vector3 lineStart, Vector3 lineEnd) {
    float ignored;
    return ClosestPointOnLineSegment(point, lineStart, lineEnd, ignored);
}

// The fraction is the projection of the point divided by the squared length, which needs no square
// root. For a segment from (0,0,0) to (10,0,0) and the point (3,4,0) it is 30 / 100 = 0.3, giving
// (3,0,0).
Vector3 VerrinMathGeometry::ClosestPointOnLineSegment(Vector3 point, Vector3 lineStart, Vector3 lineEnd,
                                                      float& normalizedLineDistance) {
    const Vector3 d = lineEnd - lineStart;
    const float lengthSquared = d.sqrMagnitude();
    // A point has no direction to project on; 0/0 would spread NaN into every caller.
    if (lengthSquared == 0.0f) {
        normalizedLineDistance = 0.0f;
        return lineStart;
    }
    normalizedLineDistance = Engine::Mathf::Clamp01(Vector3::Dot(point - lineStart, d) / lengthSquared);
    return lineStart + d * normalizedLineDistance;
}

// Fewer than two points form no segment and give the origin. On equal distances the earliest
// segment wins, because a later one must be strictly closer.
Vector3 VerrinMathGeometry::ClosestPointOnLineSegmentArray(Vector3 point, std::span<const Vector3> linePoints) {
    if (linePoints.size() < 2) return Vector3::zero();
    Vector3 best = ClosestPointOnLineSegment(point, linePoints[0], linePoints[1]);
    float bestDistance = (best - point).sqrMagnitude();
    for (std::size_t i = 1; i + 1 < linePoints.size(); ++i) {
        const Vector3 candidate = ClosestPointOnLineSegment(point, linePoints[i], linePoints[i + 1]);
        const float distance = (candidate - point).sqrMagnitude();
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

Vector3 VerrinMathGeometry::ProjectPointLine(Vector3 point, Vector3 lineStart, Vector3 lineEnd, float& t) {
    Vector3 direction = lineEnd - lineStart;
    const float length = direction.magnitude();
    // At lengths up to 1e-6 the direction stays unnormalised and the divisor stays 1, so nothing
    // is divided by a near-zero length and the result stays at practically lineStart.
    float divisor = 1.0f;
    if (length > 1e-6f) {
        direction = direction / length;
        divisor = length;
    }
    // Measured in length units, not as a fraction; dividing by the length afterwards gives t in
    // 0..1.
    const float along = Engine::Mathf::Clamp(Vector3::Dot(point - lineStart, direction), 0.0f, length);
    t = along / divisor;
    return lineStart + direction * along;
}

Vector3 VerrinMathGeometry::ProjectPointLine(Vector3 point, Vector3 lineStart, Vector3 lineEnd) {
    float ignored;
    return ProjectPointLine(point, lineStart, lineEnd, ignored);
}

// Distance to the segment, not to the endless line, since the projection is clamped: (12,0,0) is 2
// away from a segment ending at (10,0,0).
float VerrinMathGeometry::DistancePointLine(Vector3 point, Vector3 lineStart, Vector3 lineEnd) {
    return (point - ProjectPointLine(point, lineStart, lineEnd)).magnitude();
}

// distanceLine starts on line1 and ends on line2.
bool VerrinMathGeometry::CalculateSegmentSegmentDistance(const LineSegment& line1, const LineSegment& line2,
                                                         LineSegment& distanceLine) {
    return SegmentSegment(line1.Start, line1.End, line2.Start, line2.End, distanceLine.Start, distanceLine.End);
}

bool VerrinMathGeometry::CalculateSegmentSegmentDistance2D(const LineSegment2D& line1, const LineSegment2D& line2,
                                                           LineSegment2D& distanceLine) {
    return SegmentSegment(line1.Start, line1.End, line2.Start, line2.End, distanceLine.Start, distanceLine.End);
}

bool VerrinMathGeometry::CalculateLineLineIntersection(Vector3 line1Point1, Vector3 line1Point2, Vector3 line2Point1,
                                                       Vector3 line2Point2, Vector3& resultSegmentPoint1,
                                                       Vector3& resultSegmentPoint2) {
    resultSegmentPoint1 = Vector3::zero();
    resultSegmentPoint2 = Vector3::zero();
    const Vector3 u = line2Point2 - line2Point1;
    const Vector3 v = line1Point2 - line1Point1;
    constexpr float epsilon = Engine::Mathf::Epsilon;
    const float uu = u.sqrMagnitude();
    const float vv = v.sqrMagnitude();
    if (uu < epsilon || vv < epsilon) return false;
    const float uv = Vector3::Dot(u, v);
    const float denominator = vv * uu - uv * uv;
    if (std::fabs(denominator) < epsilon) return false;
    const Vector3 w = line1Point1 - line2Point1;
    const float wu = Vector3::Dot(w, u);
    const float wv = Vector3::Dot(w, v);
    const float mua = (wu * uv - wv * uu) / denominator;
    const float mub = (wu + uv * mua) / uu;
    resultSegmentPoint1 = line1Point1 + v * mua;
    resultSegmentPoint2 = line2Point1 + u * mub;
    return true;
}

namespace {
// The line parameters of the closest points, or false when the lines are parallel.
bool LineParameters(Vector3 linePoint1, Vector3 lineVec1, Vector3 linePoint2, Vector3 lineVec2, float& s, float& t) {
    const float a = Vector3::Dot(lineVec1, lineVec1);
    const float b = Vector3::Dot(lineVec1, lineVec2);
    const float e = Vector3::Dot(lineVec2, lineVec2);
    const float d = a * e - b * b;
    // Also catches a zero direction vector. s and t are left unset here, so callers must check the
    // result before reading them.
    if (d == 0.0f) return false;
    const Vector3 r = linePoint1 - linePoint2;
    const float c = Vector3::Dot(lineVec1, r);
    const float f = Vector3::Dot(lineVec2, r);
    s = (b * f - c * e) / d;
    t = (a * f - c * b) / d;
    return true;
}
} // namespace

bool VerrinMathGeometry::ClosestPointsOnTwoLines(Vector3& closestPointLine1, Vector3& closestPointLine2,
                                                 Vector3 linePoint1, Vector3 lineVec1, Vector3 linePoint2,
                                                 Vector3 lineVec2) {
    closestPointLine1 = Vector3::zero();
    closestPointLine2 = Vector3::zero();
    float s, t;
    if (!LineParameters(linePoint1, lineVec1, linePoint2, lineVec2, s, t)) return false;
    closestPointLine1 = linePoint1 + lineVec1 * s;
    closestPointLine2 = linePoint2 + lineVec2 * t;
    return true;
}

// Nothing is clamped: if either closest point falls outside its segment, say at s = 1.2, the call
// fails and both outputs stay zero. Each lineVec must span its whole segment, since 0..1 is
// measured in multiples of it.
bool VerrinMathGeometry::ClosestPointsOnTwoLinesClamped(Vector3& closestPointLine1, Vector3& closestPointLine2,
                                                        Vector3 linePoint1, Vector3 lineVec1, Vector3 linePoint2,
                                                        Vector3 lineVec2) {
    closestPointLine1 = Vector3::zero();
    closestPointLine2 = Vector3::zero();
    float s, t;
    if (!LineParameters(linePoint1, lineVec1, linePoint2, lineVec2, s, t)) return false;
    // Written so that NaN fails.
    if (!(s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f)) return false;
    closestPointLine1 = linePoint1 + lineVec1 * s;
    closestPointLine2 = linePoint2 + lineVec2 * t;
    return true;
}

Vector3 VerrinMathGeometry::LineSegmentBoundsClosestPoint(const LineSegment& lineSegment, const Engine::Bounds& bounds) {
    const Vector3 centre = bounds.center();
    const Vector3 k = ClosestPointOnLineSegment(centre, lineSegment.Start, lineSegment.End);
    // Rounding away from zero and then clamping leaves the sign of each component: an offset of
    // (0.2, -3.5, 0) becomes (1, -4, 0), then (1, -1, 0). Plain truncation would lose the 0.2.
    Engine::Vector3Int corner = VerrinMath::CeilPositiveFloorNegative(k - centre);
    corner.x = Engine::Mathf::Clamp(corner.x, -1, 1);
    corner.y = Engine::Mathf::Clamp(corner.y, -1, 1);
    corner.z = Engine::Mathf::Clamp(corner.z, -1, 1);

    LineSegment edges[3];
    GetEdges(bounds, corner, edges[0], edges[1], edges[2]);
    LineSegment connections[3];
    float lengths[3];
    for (int i = 0; i < 3; ++i) {
        CalculateSegmentSegmentDistance(lineSegment, edges[i], connections[i]);
        lengths[i] = connections[i].SqrLength();
    }
    // Start lies on lineSegment because it was passed first, so the answer is a point of the
    // segment, not of the box. Ties go to the later edge.
    if (lengths[0] < lengths[1] && lengths[0] < lengths[2]) return connections[0].Start;
    if (lengths[1] < lengths[2]) return connections[1].Start;
    return connections[2].Start;
}

bool VerrinMathGeometry::CircleFrom3Points(Vector3 p1, Vector3 p2, Vector3 p3, Vector3& c, float& radius, Vector3& axis) {
    const Vector3 A = p2 - p1;
    const Vector3 B = p3 - p1;
    const Vector3 normal = Vector3::Cross(A, B);
    // The cross product's length is twice the triangle's area, so tiny triangles fail too:
    // perpendicular sides of 0.003 give 0.000009. The negated test also rejects NaN.
    if (!(normal.magnitude() > 0.00001f)) {
        // Collinear (or coincident) points: no circle, and nothing infinite handed on.
        c = p1;
        radius = 0.0f;
        axis = Vector3::zero();
        return false;
    }
    const float aa = A.sqrMagnitude();
    const float bb = B.sqrMagnitude();
    const float ab = Vector3::Dot(A, B);
    // The bracket equals the squared length of normal, so the check above keeps it from being
    // zero. For (0,0,0), (2,0,0) and (0,2,0), k is 0.5 / 16, both weights are 0.5 and the centre
    // is (1,1,0).
    const float k = 0.5f / (aa * bb - ab * ab);
    c = p1 + A * ((aa - ab) * bb * k) + B * ((bb - ab) * aa * k);
    radius = (c - p1).magnitude();
    // Swapping p2 and p3 flips the axis.
    axis = normal.normalized();
    return true;
}

} // namespace Verrin::Common
