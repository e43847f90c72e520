/*
 * Checks the octree's point and box queries, removal, growth and refusal of bad input, then the
 * cached box that can stand in for a plain one. Most octree tests start from the same five-box
 * level; the random one compares the tree with a plain loop over its boxes. Query results are
 * sorted before comparison, so the order in which the tree reports objects is left open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/BoundsCached.h"
#include "engine/core/BoundsOctree.h"

namespace BoundsOctreeTests {

using namespace Engine;

namespace {

Bounds Box(Vector3 min, Vector3 max) {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
}

std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The tree the zones of a level use: world size 10 around (0, 5, 0), nodes down to 1, no looseness.
BoundsOctree<int> LevelTree() {
    // The arguments are the first root's size, its centre, the smallest node size and the
    // looseness. This root spans -5 to 5 in x and z and 0 to 10 in y, so boxes 3 and 4 do not fit
    // in it.
    BoundsOctree<int> tree(10.0f, Vector3(0, 5, 0), 1.0f, 1.0f);
    tree.Add(1, Box({-1, 0, -1}, {1, 2, 1}));      // a room at the origin
    tree.Add(2, Box({1, 0, -1}, {3, 2, 1}));       // the room next to it, sharing the face x = 1
    tree.Add(3, Box({-20, 0, -2}, {-16, 3, 2}));   // far outside the first root: the tree grows
    tree.Add(4, Box({-50, -5, -50}, {50, 15, 50})); // bigger than the whole first root
    tree.Add(5, Box({0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f})); // a box of no size
    return tree;
}

} // namespace

TEST(BoundsOctree, PointAndBoxQueries) {
    BoundsOctree<int> tree = LevelTree();
    EXPECT_EQ(tree.Count(), 5);

    struct PointCase {
        Vector3 point;
        std::vector<int> expected;
    };
    // Box 4 covers x and z from -50 to 50 and y from -5 to 15, so it appears in each answer except
    // for the point at y = 100. Room 2 ends at x = 3, which is why 3.01 leaves only box 4.
    for (const PointCase& c : std::vector<PointCase>{
             {{0, 1, 0}, {1, 4}},
             {{1, 1, 0}, {1, 2, 4}},  // on the shared face: in both rooms
             {{2.5f, 1, 0}, {2, 4}},
             {{3.01f, 1, 0}, {4}},
             {{-18, 1, 0}, {3, 4}},
             {{0.5f, 0.5f, 0.5f}, {1, 4, 5}},
             {{0, 100, 0}, {}},
             {{-50, -5, -50}, {4}}, // a corner
         }) {
        std::vector<int> found{99}; // cleared by the query
        // The return value must agree with the list: true exactly when something was found.
        EXPECT_EQ(tree.GetContaining(found, c.point), !c.expected.empty());
        EXPECT_EQ(Sorted(found), c.expected) << "point " << c.point.x << ", " << c.point.y << ", " << c.point.z;
    }

    struct BoxCase {
        Bounds box;
        std::vector<int> expected;
    };
    // Touching counts as colliding, as with points. The third query starts at x = -16.5, y = 2, z
    // = 1 and so overlaps the corner of box 3, which ends at (-16, 3, 2). The fourth starts at y =
    // 20, above the top of box 4 at 15.
    for (const BoxCase& c : std::vector<BoxCase>{
             {Box({-0.5f, 0.5f, -0.5f}, {0.5f, 1.5f, 0.5f}), {1, 4, 5}},
             {Box({3, 0, 0}, {4, 1, 1}), {2, 4}}, // touches room 2's far face
             {Box({-16.5f, 2, 1}, {-15, 10, 10}), {3, 4}},
             {Box({-100, 20, -100}, {100, 30, 100}), {}},
             {Box({-100, -100, -100}, {100, 100, 100}), {1, 2, 3, 4, 5}},
         }) {
        std::vector<int> found;
        EXPECT_EQ(tree.GetColliding(found, c.box), !c.expected.empty());
        EXPECT_EQ(Sorted(found), c.expected) << "box at " << c.box.center().x << ", " << c.box.center().y;
    }
}

TEST(BoundsOctree, RemoveTakesOneOccurrence) {
    BoundsOctree<int> tree = LevelTree();
    // Nothing makes objects unique: this second entry for 1 has its own box and raises the count
    // to 6. Each Remove then takes one entry, so 1 can be removed twice, and 6 - 3 leaves the 3
    // checked at the end.
    tree.Add(1, Box({10, 0, 10}, {11, 1, 11})); // the same object twice
    std::vector<int> found;
    EXPECT_TRUE(tree.Remove(2));
    EXPECT_FALSE(tree.Remove(2));
    EXPECT_FALSE(tree.Remove(42));
    // Only room 2 has gone from this point, which lay in 1, 2 and 4; the extra box of 1 starts at
    // x = 10 and does not reach it.
    tree.GetContaining(found, {1, 1, 0});
    EXPECT_EQ(Sorted(found), (std::vector<int>{1, 4}));
    EXPECT_TRUE(tree.Remove(1));
    EXPECT_TRUE(tree.Remove(1));
    tree.GetColliding(found, Box({-100, -100, -100}, {100, 100, 100}));
    EXPECT_EQ(Sorted(found), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(tree.Count(), 3);
}

TEST(BoundsOctree, ManyBoxesAnswerAsATestOfEveryBox) {
    // Enough boxes to split nodes down to the minimum size, grow the root and merge on removal.
    std::mt19937 random(7);
    // Heights are scaled by 0.25 below, so the lower corners lie within -10 to 10 in y but -40 to
    // 40 in x and z. Many start outside the first root, which reaches only 4 units from the
    // origin.
    std::uniform_real_distribution<float> where(-40.0f, 40.0f), size(0.0f, 6.0f);
    BoundsOctree<int> tree(8.0f, Vector3(0, 0, 0), 1.0f, 1.25f);
    std::vector<Bounds> boxes;
    for (int i = 0; i < 400; ++i) {
        Vector3 min(where(random), where(random) * 0.25f, where(random));
        boxes.push_back(Box(min, min + Vector3(size(random), size(random), size(random))));
        tree.Add(i, boxes.back());
    }
    // The generator is captured by reference and runs on, so the second call asks new questions
    // instead of repeating the first 200. An ASSERT that fails in here returns from the lambda
    // only, not from the test.
    auto check = [&](const std::vector<bool>& present) {
        std::vector<int> found;
        for (int q = 0; q < 200; ++q) {
            Vector3 min(where(random), where(random) * 0.25f, where(random));
            Bounds query = Box(min, min + Vector3(size(random), size(random), size(random)));
            std::vector<int> expected, expectedAtPoint;
            // The reference answer tests each box still present. Indices are visited in rising
            // order, so the expected lists are already sorted.
            for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
                if (!present[static_cast<std::size_t>(i)]) continue;
                if (boxes[static_cast<std::size_t>(i)].Intersects(query)) expected.push_back(i);
                if (boxes[static_cast<std::size_t>(i)].Contains(min)) expectedAtPoint.push_back(i);
            }
            tree.GetColliding(found, query);
            ASSERT_EQ(Sorted(found), expected) << "query " << q;
            tree.GetContaining(found, min);
            ASSERT_EQ(Sorted(found), expectedAtPoint) << "query " << q;
        }
    };
    std::vector<bool> present(boxes.size(), true);
    check(present);
    // Removes 0, 3, ... 399, which is 134 of the 400 boxes, and leaves 266 for the second check.
    for (int i = 0; i < 400; i += 3) {
        ASSERT_TRUE(tree.Remove(i));
        present[static_cast<std::size_t>(i)] = false;
    }
    check(present);
}

TEST(BoundsOctree, BadInputIsRefusedAndChangesNothing) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One argument is bad in each line: a world size of zero or infinity, a smallest node of zero
    // or larger than the world, a looseness of 0.5 or 2.5, and last a centre that is not a number,
    // which is reported with a different exception type.
    EXPECT_THROW(BoundsOctree<int>(0.0f, {}, 1.0f, 1.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(BoundsOctree<int>(inf, {}, 1.0f, 1.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(BoundsOctree<int>(10.0f, {}, 0.0f, 1.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(BoundsOctree<int>(10.0f, {}, 20.0f, 1.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(BoundsOctree<int>(10.0f, {}, 1.0f, 0.5f), ArgumentOutOfRangeException);
    EXPECT_THROW(BoundsOctree<int>(10.0f, {}, 1.0f, 2.5f), ArgumentOutOfRangeException);
    EXPECT_THROW(BoundsOctree<int>(10.0f, {nan, 0, 0}, 1.0f, 1.0f), ArgumentException);

    BoundsOctree<int> tree = LevelTree();
    // Taken before the refused calls, to show afterwards that none of them enlarged the tree.
    const Bounds covered = tree.MaxBounds();
    Bounds negative;
    negative.SetExtents({-1, 1, 1});
    // The last box is finite and well formed; it is refused for its distance alone.
    for (const Bounds& bad : {Box({nan, 0, 0}, {1, 1, 1}), Box({0, 0, 0}, {inf, 1, 1}), negative,
                              Box({1e30f, 0, 0}, {1e30f, 1, 1})}) {
        EXPECT_THROW(tree.Add(9, bad), ArgumentException);
    }
    EXPECT_EQ(tree.Count(), 5);
    EXPECT_EQ(tree.MaxBounds().size(), covered.size()); // a box too far away grew nothing
    // Finds no entry for 9, so a refused Add left nothing behind.
    EXPECT_FALSE(tree.Remove(9));
    std::vector<int> found;
    tree.GetColliding(found, Box({-100, -100, -100}, {100, 100, 100}));
    EXPECT_EQ(Sorted(found), (std::vector<int>{1, 2, 3, 4, 5}));
}

} // namespace BoundsOctreeTests

namespace BoundsCachedTests {

using namespace Engine;

TEST(BoundsCached, CachesTheBoxAndTestsItLikeTheBox) {
    // Bounds takes a centre and a full size, so half of (2, 4, 6) on either side of (1, 2, 3)
    // gives the corners (0, 0, 0) and (2, 4, 6).
    const Bounds box(Vector3(1, 2, 3), Vector3(2, 4, 6));
    const BoundsCached cached(box);
    EXPECT_EQ(cached.min(), Vector3(0, 0, 0));
    EXPECT_EQ(cached.max(), Vector3(2, 4, 6));
    EXPECT_EQ(cached.size(), Vector3(2, 4, 6));
    EXPECT_TRUE(cached.Contains({2, 4, 6})); // on a corner
    EXPECT_FALSE(cached.Contains({2.01f, 4, 6}));
    const Bounds back = cached;
    EXPECT_EQ(back.center(), box.center());

    // Boxes that share a face intersect; a gap keeps them apart.
    EXPECT_TRUE(cached.Intersects(BoundsCached(Bounds(Vector3(3, 2, 3), Vector3(2, 4, 6)))));
    // The cached box ends at x = 2. A box 2 wide centred at x = 3 starts exactly there; centred at
    // 3.01 it starts at 2.01.
    EXPECT_FALSE(cached.Intersects(BoundsCached(Bounds(Vector3(3.01f, 2, 3), Vector3(2, 4, 6)))));

    float distance = -1;
    // From x = -5 the ray meets the face x = 0 after 5 units. Turned round, it has the box behind
    // it and misses.
    EXPECT_TRUE(cached.IntersectRay(Ray({-5, 1, 1}, {1, 0, 0}), distance));
    EXPECT_FLOAT_EQ(distance, 5.0f);
    EXPECT_FALSE(cached.IntersectRay(Ray({-5, 1, 1}, {-1, 0, 0})));

    BoundsCached moved = cached;
    // The cached corners must follow the new box: 10 - 0.5 gives 9.5, and the old centre is no
    // longer inside.
    moved.SetBounds(Bounds(Vector3(10, 0, 0), Vector3(1, 1, 1)));
    EXPECT_EQ(moved.min(), Vector3(9.5f, -0.5f, -0.5f));
    EXPECT_FALSE(moved.Contains({1, 2, 3}));
}

TEST(BoundsCached, EqualityExactAgainstItselfAndNearAgainstABox) {
    const BoundsCached a(Bounds(Vector3(1, 2, 3), Vector3(2, 2, 2)));
    const BoundsCached b(Bounds(Vector3(1, 2, 3.00001f), Vector3(2, 2, 2)));
    EXPECT_TRUE(a == BoundsCached(Bounds(Vector3(1, 2, 3), Vector3(2, 2, 2))));
    EXPECT_FALSE(a == b); // exact, though Vector3's == would call the centres equal
    EXPECT_TRUE(a.Equals(Bounds(Vector3(1, 2, 3.000005f), Vector3(2, 2, 2)))); // squared 2.5e-11 apart
    EXPECT_FALSE(a.Equals(Bounds(Vector3(1, 2, 3.001f), Vector3(2, 2, 2))));

    EXPECT_EQ(a.GetHashCode(), BoundsCached(Bounds(Vector3(1, 2, 3), Vector3(2, 2, 2))).GetHashCode());
    // Unequal boxes may share a hash in general; these particular values do not.
    EXPECT_NE(a.GetHashCode(), b.GetHashCode());
    // Both zeros hash alike, as they compare equal.
    EXPECT_EQ(BoundsCached(Bounds(Vector3(0, 0, 0), Vector3(2, 2, 2))).GetHashCode(),
              BoundsCached(Bounds(Vector3(-0.0f, 0, -0.0f), Vector3(2, 2, 2))).GetHashCode());
    // The formula: (h(centre) * 397) ^ h(extents), h(v) = x ^ (y << 2) ^ (z >> 2) on the float bits.
    const auto bits = [](float f) { return std::bit_cast<int32_t>(f); };
    // The left shift and the multiplication go through uint32_t so that they wrap, while the right
    // shift stays on the signed value and copies its sign bit.
    const int32_t centre = bits(1.0f) ^ static_cast<int32_t>(static_cast<uint32_t>(bits(2.0f)) << 2) ^ (bits(3.0f) >> 2);
    // Extents are half the size, here (1, 1, 1). The bits of 1.0f are 0x3F800000, so this is
    // 0x3F800000 ^ 0xFE000000 ^ 0x0FE00000 = 0xCE600000.
    const int32_t extents = bits(1.0f) ^ static_cast<int32_t>(static_cast<uint32_t>(bits(1.0f)) << 2) ^ (bits(1.0f) >> 2);
    EXPECT_EQ(a.GetHashCode(), static_cast<int32_t>(static_cast<uint32_t>(centre) * 397u) ^ extents);
    EXPECT_EQ(std::hash<BoundsCached>{}(a), std::hash<BoundsCached>{}(BoundsCached(Bounds(Vector3(1, 2, 3), Vector3(2, 2, 2)))));
}

TEST(BoundsCached, ServesAsTheOctreesBox) {
    BoundsOctree<int> tree(10.0f, Vector3(0, 5, 0), 1.0f, 1.0f);
    const BoundsCached zone(Bounds(Vector3(0, 1, 0), Vector3(2, 2, 2)));
    tree.Add(7, zone);
    std::vector<int> found;
    // The zone's upper corner is (1, 2, 1), and a point on the corner counts as inside.
    EXPECT_TRUE(tree.GetContaining(found, zone.max()));
    EXPECT_EQ(found, std::vector<int>{7});
}

} // namespace BoundsCachedTests
