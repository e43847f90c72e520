/*
 * Checks the geometric queries on boxes, planes, rays and rectangles, plus the integer vectors.
 * Much of the weight is on boundaries: touching faces, points lying on a plane, edges shared by
 * rectangles, and rays that are parallel or start inside. Distances along a ray are in world units
 * because Ray normalises its direction, and the Bounds and Plane raycasts rely on that. Vector
 * results go through Near, while exact comparison is kept for values that must come out without
 * rounding.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3Int.h"
#include "TestHelpers.h"

namespace GeometryTests {

using namespace Engine;
using Engine::Testing::Near;

TEST(Bounds, MinMaxClosestPointAndEncapsulate) {
    // The arguments are centre and full size, so the extents are half the second vector and min is
    // centre minus extents: 1 - 2 = -1 on y.
    Bounds b({1.0f, 1.0f, 1.0f}, {2.0f, 4.0f, 6.0f});
    EXPECT_TRUE(Near(b.min(), {0.0f, -1.0f, -2.0f}));
    EXPECT_TRUE(Near(b.max(), {2.0f, 3.0f, 4.0f}));
    EXPECT_TRUE(Near(b.extents(), {1.0f, 2.0f, 3.0f}));

    struct Case { Vector3 p; Vector3 closest; float sqrDistance; };
    // SqrDistance is measured to the closest point. For the corner case the offsets are 1, 2 and
    // 2, giving 1 + 4 + 4 = 9.
    const Case cases[] = {
        {{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, 0.0f},    // inside: the point itself
        {{5.0f, 1.0f, 1.0f}, {2.0f, 1.0f, 1.0f}, 9.0f},    // off one face
        {{-1.0f, 5.0f, -4.0f}, {0.0f, 3.0f, -2.0f}, 9.0f}, // off a corner
        {{2.0f, 3.0f, 4.0f}, {2.0f, 3.0f, 4.0f}, 0.0f},    // on the max corner
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(b.ClosestPoint(c.p), c.closest)) << c.p.ToString();
        EXPECT_FLOAT_EQ(b.SqrDistance(c.p), c.sqrDistance);
        // Contains counts the surface as inside, so it has to agree with a squared distance of
        // zero, including on the max corner.
        EXPECT_EQ(b.Contains(c.p), c.sqrDistance == 0.0f);
    }

    // From here on the same box keeps growing, so the later expectations depend on the order of
    // these calls. A point on the low x side moves only min.x.
    b.Encapsulate(Vector3(-3.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Near(b.min(), {-3.0f, -1.0f, -2.0f}));
    EXPECT_TRUE(Near(b.max(), {2.0f, 3.0f, 4.0f}));
    // The added box spans 9 to 11 on y, which raises max.y to 11 and leaves the other faces alone.
    b.Encapsulate(Bounds({0.0f, 10.0f, 0.0f}, {1.0f, 2.0f, 1.0f}));
    EXPECT_TRUE(Near(b.max(), {2.0f, 11.0f, 4.0f}));
    EXPECT_TRUE(Near(b.min(), {-3.0f, -1.0f, -2.0f}));
    // The amount is added to the full size, so each face moves out by half of it: min.x goes from
    // -3 to -4.
    b.Expand(2.0f);
    EXPECT_TRUE(Near(b.min(), {-4.0f, -2.0f, -3.0f}));

    const Bounds unit(Vector3::zero(), Vector3::one());
    EXPECT_TRUE(unit.Intersects(Bounds({1.0f, 0.0f, 0.0f}, Vector3::one())));  // touching faces
    EXPECT_FALSE(unit.Intersects(Bounds({1.01f, 0.0f, 0.0f}, Vector3::one())));
}

TEST(Bounds, IntersectRay) {
    const Bounds b(Vector3::zero(), {2.0f, 2.0f, 2.0f});
    float d = -1.0f;
    // The direction has length 3, yet the distance is 4, from z = -5 to the face at z = -1. An
    // unnormalised direction would give 4/3.
    EXPECT_TRUE(b.IntersectRay(Ray({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 3.0f}), d));
    EXPECT_FLOAT_EQ(d, 4.0f);
    // A ray that starts inside hits at distance 0 rather than at the exit face.
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3::zero(), Vector3::up()), d));
    EXPECT_EQ(d, 0.0f);
    EXPECT_FALSE(b.IntersectRay(Ray({0.0f, 0.0f, -5.0f}, Vector3::back())));      // pointing away
    // With no movement along y the ray can't enter the box's -1 to 1 range on that axis, whatever
    // its other components do.
    EXPECT_FALSE(b.IntersectRay(Ray({0.0f, 2.0f, -5.0f}, Vector3::forward())));   // parallel, outside
    // The ray enters at (-1, -1, 0), having moved 4 on both x and y, so the distance is 4 *
    // sqrt(2).
    EXPECT_TRUE(b.IntersectRay(Ray({-5.0f, -5.0f, 0.0f}, {1.0f, 1.0f, 0.0f}), d));
    EXPECT_NEAR(d, 4.0f * std::sqrt(2.0f), 1e-5f);
}

TEST(Plane, DistancesSidesAndRaycast) {
    // Built from a normal and a point on the plane. The normal is scaled to unit length, and
    // distance is minus the dot product of normal and point: -(1 * 2) = -2.
    const Plane p(Vector3::up() * 3.0f, Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_TRUE(Near(p.normal(), Vector3::up()));
    EXPECT_FLOAT_EQ(p.distance(), -2.0f);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({5.0f, 5.0f, 1.0f}), 3.0f);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({5.0f, 0.0f, 1.0f}), -2.0f);
    EXPECT_TRUE(Near(p.ClosestPointOnPlane({5.0f, -7.0f, 1.0f}), {5.0f, 2.0f, 1.0f}));
    EXPECT_TRUE(p.GetSide({0.0f, 3.0f, 0.0f}));
    // A point on the plane is not on the positive side.
    EXPECT_FALSE(p.GetSide({0.0f, 2.0f, 0.0f}));
    EXPECT_TRUE(p.SameSide({0.0f, 0.0f, 0.0f}, {9.0f, 1.0f, 9.0f}));
    EXPECT_FALSE(p.SameSide({0.0f, 0.0f, 0.0f}, {0.0f, 9.0f, 0.0f}));
    // Flipping negates both normal and distance, so the same plane reports signed distances with
    // the opposite sign.
    EXPECT_FLOAT_EQ(p.flipped().GetDistanceToPoint({0.0f, 5.0f, 0.0f}), -3.0f);

    float enter = -1.0f;
    EXPECT_TRUE(p.Raycast(Ray({0.0f, 10.0f, 0.0f}, {0.0f, -2.0f, 0.0f}), enter));
    EXPECT_FLOAT_EQ(enter, 8.0f);
    EXPECT_FALSE(p.Raycast(Ray({0.0f, 10.0f, 0.0f}, Vector3::up()), enter));  // plane behind
    // A miss behind the origin still writes the signed distance, so callers must test the return
    // value before using enter as a hit.
    EXPECT_FLOAT_EQ(enter, -8.0f);
    EXPECT_FALSE(p.Raycast(Ray({0.0f, 10.0f, 0.0f}, Vector3::right()), enter));  // parallel
    // The parallel case overwrites the -8 from the previous call with 0.
    EXPECT_EQ(enter, 0.0f);

    Plane tri;
    // The normal follows the cross product of (b - a) and (c - a): up cross right is back.
    // Swapping two points would turn it round.
    tri.Set3Points(Vector3::zero(), Vector3::up(), Vector3::right());
    EXPECT_TRUE(Near(tri.normal(), Vector3::back()));
    EXPECT_EQ(tri.distance(), 0.0f);
}

TEST(Ray, DirectionIsNormalised) {
    Ray r({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.0f});
    EXPECT_TRUE(Near(r.direction(), Vector3::forward()));
    EXPECT_TRUE(Near(r.GetPoint(2.5f), {1.0f, 0.0f, 2.5f}));
    // A direction this short is treated as having no direction and becomes zero instead of being
    // scaled up.
    r.SetDirection({1e-6f, 0.0f, 0.0f});
    EXPECT_TRUE(r.direction().ExactlyEquals(Vector3::zero()));
}

TEST(Rect, EdgesContainsOverlapsAndNormalisedPoints) {
    // The arguments are x, y, width and height, so the rectangle covers 1 to 5 on x and 2 to 4 on
    // y.
    const Rect r(1.0f, 2.0f, 4.0f, 2.0f);
    EXPECT_TRUE(r.center() == Vector2(3.0f, 3.0f));
    EXPECT_TRUE(r.Contains({1.0f, 2.0f}));   // min edges inside
    EXPECT_FALSE(r.Contains({5.0f, 3.0f}));  // max edge outside
    EXPECT_TRUE(r.Contains({4.999f, 3.999f}));
    EXPECT_TRUE(r == Rect::MinMaxRect(1.0f, 2.0f, 5.0f, 4.0f));
    EXPECT_TRUE(r.Overlaps(Rect(4.0f, 3.0f, 5.0f, 5.0f)));
    EXPECT_FALSE(r.Overlaps(Rect(5.0f, 2.0f, 1.0f, 1.0f)));  // sharing an edge only

    // Covers the same area as r, but negative sizes swap its edges. Without the extra true
    // argument such a rectangle contains and overlaps nothing here.
    const Rect flipped(5.0f, 4.0f, -4.0f, -2.0f);
    EXPECT_FALSE(flipped.Contains({3.0f, 3.0f}));
    EXPECT_TRUE(flipped.Contains({3.0f, 3.0f}, true));
    EXPECT_FALSE(flipped.Overlaps(r));
    EXPECT_TRUE(flipped.Overlaps(r, true));

    // x = 1 + 0.25 * 4 = 2 and y = 2 + 0.5 * 2 = 3.
    EXPECT_TRUE(Rect::NormalizedToPoint(r, {0.25f, 0.5f}) == Vector2(2.0f, 3.0f));
    EXPECT_TRUE(Rect::NormalizedToPoint(r, {2.0f, -1.0f}) == Vector2(5.0f, 2.0f));  // clamped
    EXPECT_TRUE(Rect::PointToNormalized(r, {2.0f, 3.0f}) == Vector2(0.25f, 0.5f));

    Rect edit = r;
    // Moving the left edge keeps the right edge at 5, so the width grows from 4 to 5.
    edit.SetXMin(0.0f);
    EXPECT_EQ(edit.xMax(), 5.0f);
    EXPECT_EQ(edit.width(), 5.0f);
}

TEST(IntVectors, ArithmeticRoundingAndConversion) {
    const Vector3Int a(1, -2, 3);
    EXPECT_EQ(a + Vector3Int::one(), Vector3Int(2, -1, 4));
    EXPECT_EQ(a * 2, Vector3Int(2, -4, 6));
    EXPECT_EQ(a.sqrMagnitude(), 14);
    const Vector3 asFloat = a;
    EXPECT_TRUE(asFloat.ExactlyEquals({1.0f, -2.0f, 3.0f}));
    // Halves go to the even neighbour: 0.5 to 0, 1.5 to 2 and -2.5 to -2.
    EXPECT_EQ(Vector3Int::RoundToInt({0.5f, 1.5f, -2.5f}), Vector3Int(0, 2, -2));
    EXPECT_EQ(Vector3Int::FloorToInt({-0.1f, 0.9f, 2.0f}), Vector3Int(-1, 0, 2));
    EXPECT_EQ(Vector2Int::CeilToInt({-0.1f, 0.1f}), Vector2Int(0, 1));
    EXPECT_EQ(std::hash<Vector3Int>{}(a), std::hash<Vector3Int>{}(Vector3Int(1, -2, 3)));
    // Unequal hashes are not promised by hashing in general; this pins down that swapping x and y
    // changes the result.
    EXPECT_NE(std::hash<Vector2Int>{}({1, 2}), std::hash<Vector2Int>{}({2, 1}));
}

} // namespace GeometryTests
