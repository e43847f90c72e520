/*
 * Checks the segment types and the VerrinMathGeometry functions with small layouts whose answers
 * can be worked out by hand. Tables of named cases feed each function, and kSegmentCases serves
 * both the 3D and the 2D segment distance, so the two forms are held to the same answers. Output
 * arguments often start at values that no correct result has, which exposes a call that returns
 * without writing them. Where the nearest point is not unique, as with a segment beside a box, the
 * test checks properties of the result and compares its distance with a sampled one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/testing/FloatValues.h"
#include "packages/common/math/LineSegment.h"
#include "packages/common/math/LineSegment2D.h"
#include "packages/common/math/VerrinMathGeometry.h"
#include "packages/common/transforms/testing/TransformTestSupport.h"

namespace Verrin::Common {
namespace {

using Engine::Bounds;
using Engine::Vector2;
using Engine::Vector3;
using TransformTest::Near;
using G = VerrinMathGeometry;

using EngineTesting::kNaN;

TEST(LineSegmentTest, MeasuresMovesAndCompares) {
    const LineSegment s(Vector3(1, 2, 3), Vector3(4, 6, 3));
    EXPECT_TRUE(s.Direction().ExactlyEquals(Vector3(3, 4, 0)));
    EXPECT_FLOAT_EQ(s.Length(), 5.0f);
    EXPECT_FLOAT_EQ(s.SqrLength(), 25.0f);
    EXPECT_TRUE((s + Vector3(1, 1, 1)) == LineSegment(Vector3(2, 3, 4), Vector3(5, 7, 4)));
    EXPECT_TRUE((s - Vector3(1, 2, 3)) == LineSegment(Vector3(0, 0, 0), Vector3(3, 4, 0)));
    // The end differs by about 5e-7 in one component. Equality has to notice that, since it is
    // exact and not a nearness test.
    EXPECT_FALSE(s == LineSegment(Vector3(1, 2, 3), Vector3(4, 6, 3.0000005f)));
    // A segment rebuilt from the same ends is equal, so it must hash alike or hashed containers
    // could not find it.
    EXPECT_EQ(std::hash<LineSegment>()(s), std::hash<LineSegment>()(LineSegment(s.Start, s.End)));

    // NaN compares unequal to itself, so a segment holding one is not equal even to itself, in 3D
    // or 2D. Code that looks up segments by equality cannot find such a key again.
    const LineSegment withNaN(Vector3(kNaN, 0, 0), Vector3(1, 1, 1));
    EXPECT_FALSE(withNaN == withNaN);
    const LineSegment2D flatNaN(Vector2(0, kNaN), Vector2(1, 1));
    EXPECT_FALSE(flatNaN == flatNaN);
}

TEST(LineSegmentTest, TwoDimensionalSegmentsWidenAndNarrow) {
    const LineSegment2D flat(Vector2(1, 2), Vector2(3, 4));
    // Widening happens by plain initialisation and puts both ends at z = 0. Going the other way is
    // written out as a construction and discards z, here 3 and 6.
    const LineSegment wide = flat;
    EXPECT_TRUE(wide == LineSegment(Vector3(1, 2, 0), Vector3(3, 4, 0)));
    EXPECT_TRUE(LineSegment2D(LineSegment(Vector3(1, 2, 3), Vector3(4, 5, 6))) ==
                LineSegment2D(Vector2(1, 2), Vector2(4, 5)));
    EXPECT_FLOAT_EQ(flat.Length(), std::sqrt(8.0f));
    EXPECT_TRUE((flat + Vector2(1, 0)) == LineSegment2D(Vector2(2, 2), Vector2(4, 4)));
    EXPECT_TRUE(flat.Direction().ExactlyEquals(Vector2(2, 2)));
}

TEST(ClosestPointTest, OnASegment) {
    // The expected u is the clamped share of the way from start to end. In the slanted case the
    // point (0, 2, 0) dotted with (2, 2, 0) is 4, over the squared length 8, which gives 0.5 and
    // the point (1, 1, 0).
    struct Case {
        const char* name;
        Vector3 point, start, end, expected;
        float u;
    };
    const Case cases[] = {
        {"inside", Vector3(0.5f, 3, 0), Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(0.5f, 0, 0), 0.25f},
        {"before the start", Vector3(-5, 1, 1), Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(0, 0, 0), 0.0f},
        {"beyond the end", Vector3(9, 0, -1), Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(2, 0, 0), 1.0f},
        {"slanted", Vector3(0, 2, 0), Vector3(0, 0, 0), Vector3(2, 2, 0), Vector3(1, 1, 0), 0.5f},
        // A point is its own closest point; 0/0 must not leak out as NaN.
        {"zero length", Vector3(5, 5, 5), Vector3(1, 2, 3), Vector3(1, 2, 3), Vector3(1, 2, 3), 0.0f},
    };
    for (const Case& c : cases) {
        // Starts outside 0..1, so a call that leaves u unwritten fails the check. The zero-length
        // case must write 0 as well.
        float u = -1;
        EXPECT_TRUE(Near(G::ClosestPointOnLineSegment(c.point, c.start, c.end, u), c.expected)) << c.name;
        EXPECT_FLOAT_EQ(u, c.u) << c.name;
        EXPECT_TRUE(Near(G::ClosestPointOnLineSegment(c.point, c.start, c.end), c.expected)) << c.name;
    }
}

TEST(ClosestPointTest, OnAPolyline) {
    // With no segment to measure, the result is the origin even for a single point at (3, 3, 3). A
    // caller cannot tell this from a genuine hit at the origin and has to check the number of
    // points beforehand.
    EXPECT_TRUE(G::ClosestPointOnLineSegmentArray(Vector3(1, 1, 1), {}).ExactlyEquals(Vector3::zero()));
    const std::vector<Vector3> one = {Vector3(3, 3, 3)};
    EXPECT_TRUE(G::ClosestPointOnLineSegmentArray(Vector3(1, 1, 1), one).ExactlyEquals(Vector3::zero()));

    // An L, with a repeated point at the corner.
    const std::vector<Vector3> polyline = {Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(4, 0, 0), Vector3(4, 4, 0)};
    // The repeated corner makes a zero-length middle segment, which must not upset the search. The
    // first point is nearest the bottom arm, the second is 1 away from the upright arm, and for
    // the third all three segments give the corner itself.
    EXPECT_TRUE(Near(G::ClosestPointOnLineSegmentArray(Vector3(1, -1, 0), polyline), Vector3(1, 0, 0)));
    EXPECT_TRUE(Near(G::ClosestPointOnLineSegmentArray(Vector3(5, 3, 0), polyline), Vector3(4, 3, 0)));
    EXPECT_TRUE(Near(G::ClosestPointOnLineSegmentArray(Vector3(6, -1, 0), polyline), Vector3(4, 0, 0)));

    // Equally near three segments of a square bracket: the earliest keeps it.
    const std::vector<Vector3> bracket = {Vector3(-1, -1, 0), Vector3(-1, 1, 0), Vector3(1, 1, 0), Vector3(1, -1, 0)};
    EXPECT_TRUE(Near(G::ClosestPointOnLineSegmentArray(Vector3(0, 0, 0), bracket), Vector3(-1, 0, 0)));
}

TEST(ClosestPointTest, ProjectPointLine) {
    struct Case {
        const char* name;
        Vector3 point, start, end, expected;
        float t;
    };
    const Case cases[] = {
        {"beyond the end", Vector3(7, 1, 0), Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(4, 0, 0), 1.0f},
        {"before the start", Vector3(-2, 0, 0), Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(0, 0, 0), 0.0f},
        {"inside", Vector3(1, 5, 0), Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(1, 0, 0), 0.25f},
        {"degenerate", Vector3(1, 1, 1), Vector3(2, 2, 2), Vector3(2, 2, 2), Vector3(2, 2, 2), 0.0f},
    };
    // The t check pins the scale: 1 unit along a segment of length 4 must come out as 0.25, not as
    // the raw distance 1. DistancePointLine is then measured against the same expected point, so
    // it has to use the clamped projection too; beyond the end that is the distance from (7, 1, 0)
    // to (4, 0, 0).
    for (const Case& c : cases) {
        float t = -1;
        EXPECT_TRUE(Near(G::ProjectPointLine(c.point, c.start, c.end, t), c.expected)) << c.name;
        EXPECT_FLOAT_EQ(t, c.t) << c.name;
        EXPECT_FLOAT_EQ(G::DistancePointLine(c.point, c.start, c.end), (c.point - c.expected).magnitude()) << c.name;
    }
}

// One layout with its full answer: parallel is the expected return value, and connection runs from
// line1 (Start) to line2 (End), so swapping the lines would also swap the ends.
struct SegmentCase {
    const char* name;
    LineSegment line1, line2;
    bool parallel;
    LineSegment connection;
};

// In "ends apart" the infinite lines would meet at (3, 0, 0), outside both segments, so each side
// is clamped to its own nearest end: (1, 0, 0) and (3, 1, 0). In "parallel" every x from 0 to 1
// gives an equally short connection, and the expected one is at the starts.
const SegmentCase kSegmentCases[] = {
    {"parallel", {Vector3(0, 0, 0), Vector3(1, 0, 0)}, {Vector3(0, 1, 0), Vector3(1, 1, 0)}, true,
     {Vector3(0, 0, 0), Vector3(0, 1, 0)}},
    {"crossing", {Vector3(-1, 0, 0), Vector3(1, 0, 0)}, {Vector3(0, -1, 1), Vector3(0, 1, 1)}, false,
     {Vector3(0, 0, 0), Vector3(0, 0, 1)}},
    {"zero-length first", {Vector3(2, 3, 0), Vector3(2, 3, 0)}, {Vector3(0, 0, 0), Vector3(4, 0, 0)}, false,
     {Vector3(2, 3, 0), Vector3(2, 0, 0)}},
    {"zero-length first past the end", {Vector3(7, 1, 0), Vector3(7, 1, 0)}, {Vector3(0, 0, 0), Vector3(4, 0, 0)}, false,
     {Vector3(7, 1, 0), Vector3(4, 0, 0)}},
    {"zero-length second", {Vector3(0, 0, 0), Vector3(4, 0, 0)}, {Vector3(1, 2, 0), Vector3(1, 2, 0)}, false,
     {Vector3(1, 0, 0), Vector3(1, 2, 0)}},
    {"ends apart", {Vector3(0, 0, 0), Vector3(1, 0, 0)}, {Vector3(3, 1, 0), Vector3(3, 5, 0)}, false,
     {Vector3(1, 0, 0), Vector3(3, 1, 0)}},
    {"collinear apart", {Vector3(0, 0, 0), Vector3(1, 0, 0)}, {Vector3(3, 0, 0), Vector3(5, 0, 0)}, true,
     {Vector3(1, 0, 0), Vector3(3, 0, 0)}},
};

TEST(SegmentDistanceTest, ConnectsTwoSegments) {
    for (const SegmentCase& c : kSegmentCases) {
        LineSegment connection;
        // The return value reports parallelism, not success: the connection is filled in and
        // checked whether it is true or false.
        EXPECT_EQ(G::CalculateSegmentSegmentDistance(c.line1, c.line2, connection), c.parallel) << c.name;
        EXPECT_TRUE(Near(connection.Start, c.connection.Start)) << c.name;
        EXPECT_TRUE(Near(connection.End, c.connection.End)) << c.name;
    }
}

TEST(SegmentDistanceTest, TwoDimensionalFormAgreesInThePlane) {
    for (const SegmentCase& c : kSegmentCases) {
        // This leaves out "crossing", whose second line lies at z = 1. Without z the two lines
        // would touch, and the connection would shrink from length 1 to a point.
        if (c.line1.Start.z != 0 || c.line2.Start.z != 0 || c.line2.End.z != 0) continue;
        LineSegment2D connection;
        EXPECT_EQ(G::CalculateSegmentSegmentDistance2D(LineSegment2D(c.line1), LineSegment2D(c.line2), connection),
                  c.parallel)
            << c.name;
        // Widened back to 3D with z = 0, so the same expected vectors and the same Near can be
        // used.
        EXPECT_TRUE(Near(LineSegment(connection).Start, c.connection.Start)) << c.name;
        EXPECT_TRUE(Near(LineSegment(connection).End, c.connection.End)) << c.name;
    }
}

TEST(LineIntersectionTest, ShortestConnectionOfInfiniteLines) {
    Vector3 a(9, 9, 9), b(9, 9, 9);
    // Skew lines: the x axis, and a line along y at z = 2 through x = 5 (beyond both point pairs).
    EXPECT_TRUE(G::CalculateLineLineIntersection(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(5, 0, 2), Vector3(5, 1, 2), a, b));
    EXPECT_TRUE(Near(a, Vector3(5, 0, 0)));
    EXPECT_TRUE(Near(b, Vector3(5, 0, 2)));

    struct Failure {
        const char* name;
        Vector3 p1, p2, p3, p4;
    };
    const Failure failures[] = {
        {"parallel", Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(2, 1, 0)},
        {"first pair coincides", Vector3(1, 1, 1), Vector3(1, 1, 1), Vector3(0, 1, 0), Vector3(2, 1, 0)},
        {"second pair coincides", Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(3, 3, 3), Vector3(3, 3, 3)},
    };
    for (const Failure& f : failures) {
        // Reset before each case, since a failed call leaves zeros behind that would let the next
        // case pass without writing anything.
        a = b = Vector3(9, 9, 9);
        EXPECT_FALSE(G::CalculateLineLineIntersection(f.p1, f.p2, f.p3, f.p4, a, b)) << f.name;
        EXPECT_TRUE(a.ExactlyEquals(Vector3::zero()) && b.ExactlyEquals(Vector3::zero())) << f.name;
    }
}

TEST(LineIntersectionTest, ClosestPointsOnTwoLines) {
    Vector3 a, b;
    EXPECT_TRUE(G::ClosestPointsOnTwoLines(a, b, Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(5, 0, 2), Vector3(0, 1, 0)));
    EXPECT_TRUE(Near(a, Vector3(5, 0, 0)));
    EXPECT_TRUE(Near(b, Vector3(5, 0, 2)));
    // Beyond the first direction's span: the clamped form fails and leaves both at zero.
    EXPECT_FALSE(G::ClosestPointsOnTwoLinesClamped(a, b, Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(5, 0, 2),
                                                   Vector3(0, 1, 0)));
    EXPECT_TRUE(a.ExactlyEquals(Vector3::zero()) && b.ExactlyEquals(Vector3::zero()));
    // Within both spans it succeeds.
    EXPECT_TRUE(G::ClosestPointsOnTwoLinesClamped(a, b, Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(5, -1, 2),
                                                  Vector3(0, 2, 0)));
    EXPECT_TRUE(Near(a, Vector3(5, 0, 0)));
    EXPECT_TRUE(Near(b, Vector3(5, 0, 2)));

    a = b = Vector3(9, 9, 9);
    // Opposite directions of different lengths still count as parallel, so the test for it may
    // depend on neither sign nor scale.
    EXPECT_FALSE(G::ClosestPointsOnTwoLines(a, b, Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(-2, 0, 0)));
    EXPECT_TRUE(a.ExactlyEquals(Vector3::zero()) && b.ExactlyEquals(Vector3::zero()));
}

// The smallest squared distance from the segment to the box, by sampling.
float SampledSqrDistance(const LineSegment& s, const Bounds& box) {
    float best = std::numeric_limits<float>::infinity();
    // The bound is inclusive, giving 2001 samples with both ends among them. Sampling can miss the
    // true minimum slightly but never goes below it, apart from rounding.
    for (int i = 0; i <= 2000; ++i) {
        const Vector3 p = s.Start + s.Direction() * (static_cast<float>(i) / 2000.0f);
        best = std::fmin(best, box.SqrDistance(p));
    }
    return best;
}

TEST(SegmentBoxTest, PicksAPointOfTheSegmentNearestTheBox) {
    const Bounds box(Vector3(0, 0, 0), Vector3(2, 2, 2));
    const LineSegment segments[] = {
        {Vector3(3, 0.5f, 3), Vector3(3, 0.5f, -3)},  // beside a vertical face
        {Vector3(-3, 2, -2), Vector3(3, 2, -2)},      // past an edge
        {Vector3(4, 4, 4), Vector3(6, 5, 4)},         // off a corner
        {Vector3(2, 3, 0.5f), Vector3(2, 3, 0.5f)},   // a point
    };
    // A segment running beside a face has many equally near points, so no single point is
    // expected. The result has to lie on the segment, meaning that projecting it again leaves it
    // in place, and its squared distance has to match the sampled minimum within a tolerance that
    // leaves room for the sampling step.
    for (const LineSegment& s : segments) {
        const Vector3 result = G::LineSegmentBoundsClosestPoint(s, box);
        EXPECT_TRUE(Near(G::ClosestPointOnLineSegment(result, s.Start, s.End), result)) << "on the segment";
        EXPECT_NEAR(box.SqrDistance(result), SampledSqrDistance(s, box), 1e-2f) << s.Start.ToString();
    }
}

TEST(CircleTest, ThroughThreePoints) {
    Vector3 c, axis;
    float radius = 0;
    G::CircleFrom3Points(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(-1, 0, 0), c, radius, axis);
    EXPECT_TRUE(Near(c, Vector3(0, 0, 0)));
    EXPECT_FLOAT_EQ(radius, 1.0f);
    EXPECT_TRUE(Near(axis, Vector3(0, 0, 1)));

    // The right angle is at p1, so the centre is the midpoint of p2 and p3 and the radius is half
    // of sqrt(32). The axis follows (p2 - p1) x (p3 - p1) = (-16, 0, 0); exchanging p2 and p3
    // would flip it.
    G::CircleFrom3Points(Vector3(3, 1, 2), Vector3(3, 1, 6), Vector3(3, 5, 2), c, radius, axis);
    EXPECT_TRUE(Near(c, Vector3(3, 3, 4)));
    EXPECT_NEAR(radius, std::sqrt(8.0f), 1e-5f);
    EXPECT_TRUE(Near(axis, Vector3(-1, 0, 0)));

}

TEST(CircleTest, CollinearOrCoincidentPointsGiveNoCircleAndNothingInfinite) {
    struct Case {
        const char* name;
        Vector3 p1, p2, p3;
    };
    const Case cases[] = {
        {"on a line", Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0)},
        {"back and forth", Vector3(1, 2, 3), Vector3(1, 2, 5), Vector3(1, 2, 4)},
        {"two alike", Vector3(1, 1, 1), Vector3(1, 1, 1), Vector3(0, 4, 0)},
        {"all alike", Vector3(2, 2, 2), Vector3(2, 2, 2), Vector3(2, 2, 2)},
    };
    // Each of these layouts makes the cross product of the sides zero. Dividing by its length
    // would spread NaN or infinity, so all three outputs must hold their plain fallback values,
    // compared exactly.
    for (const Case& k : cases) {
        Vector3 c(9, 9, 9), axis(9, 9, 9);
        float radius = 9;
        EXPECT_FALSE(G::CircleFrom3Points(k.p1, k.p2, k.p3, c, radius, axis)) << k.name;
        EXPECT_TRUE(c.ExactlyEquals(k.p1)) << k.name;
        EXPECT_EQ(radius, 0.0f) << k.name;
        EXPECT_TRUE(axis.ExactlyEquals(Vector3::zero())) << k.name;
    }
    // The counterpart to the failures: a real circle must return true, so the function cannot pass
    // by always refusing.
    Vector3 c, axis;
    float radius = 0;
    EXPECT_TRUE(G::CircleFrom3Points(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(-1, 0, 0), c, radius, axis));
}

} // namespace
} // namespace Verrin::Common
