/*
 * Fixes the conventions of Matrix4x4: column-major storage, column vectors multiplied on the
 * right, and translation in the last column. Transforms are built from position, rotation and
 * scale, then checked against composed matrices, inverted, and decomposed again. The projection
 * cases establish a view down -z with depth mapped to -1 to 1. Rotations are compared with
 * SameRotation, because a quaternion and its negative describe the same turn.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "TestHelpers.h"

namespace Matrix4x4Tests {

using namespace Engine;
using Engine::Testing::Near;
using Engine::Testing::SameRotation;

namespace {
::testing::AssertionResult MatrixNear(const Matrix4x4& a, const Matrix4x4& b, float tol) {
    // Walks the flat storage and names the first element that differs. A tolerance of 0 demands
    // equal elements.
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(a[i] - b[i]) > tol) {
            return ::testing::AssertionFailure() << "element " << i << ": " << a[i] << " vs " << b[i] << "\n"
                                                 << a.ToString() << "vs\n" << b.ToString();
        }
    }
    return ::testing::AssertionSuccess();
}
} // namespace

TEST(Matrix4x4, LayoutIsColumnMajorWithTranslationInColumnThree) {
    const Matrix4x4 t = Matrix4x4::Translate({1.0f, 2.0f, 3.0f});
    // The flat index is column * 4 + row, so translation x sits at 3 * 4 + 0 = 12, while the call
    // operator takes row first.
    EXPECT_EQ(t[12], 1.0f);
    EXPECT_EQ(t(1, 3), 2.0f);
    EXPECT_TRUE(Near(Vector3(t.GetColumn(3)), {1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(t.GetRow(3).ExactlyEquals({0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Near(t.MultiplyPoint3x4({1.0f, 1.0f, 1.0f}), {2.0f, 3.0f, 4.0f}));
    // Directions ignore translation, unlike the point above.
    EXPECT_TRUE(Near(t.MultiplyVector({1.0f, 1.0f, 1.0f}), {1.0f, 1.0f, 1.0f}));
    EXPECT_THROW(t(4, 0), IndexOutOfRangeException);
    EXPECT_TRUE(Matrix4x4().ExactlyEquals(Matrix4x4::zero()));
}

TEST(Matrix4x4, TrsMatchesComposedPartsAndInverts) {
    const Vector3 pos(1.0f, -2.0f, 5.0f);
    const Quaternion rot = Quaternion::Euler(20.0f, 135.0f, -40.0f);
    const Vector3 scale(2.0f, 0.5f, 3.0f);
    const Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    // The rightmost factor acts first: scale, then rotate, then translate. Another order would
    // skew or move the result.
    const Matrix4x4 composed = Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale);
    EXPECT_TRUE(MatrixNear(m, composed, 1e-5f));

    const Vector3 p(0.7f, 1.1f, -3.0f);
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), rot * Vector3::Scale(p, scale) + pos, 1e-4f));
    // The bottom row of such a matrix is (0, 0, 0, 1), so the perspective divide is by 1 and both
    // methods agree.
    EXPECT_TRUE(Near(m.MultiplyPoint(p), m.MultiplyPoint3x4(p), 1e-4f));
    EXPECT_TRUE(MatrixNear(m * m.inverse(), Matrix4x4::identity(), 1e-5f));
    EXPECT_TRUE(Near(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f));
    // A rotation has determinant 1, which leaves the product of the scales: 2 * 0.5 * 3 = 3.
    EXPECT_NEAR(m.determinant(), 3.0f, 1e-4f);
    EXPECT_TRUE(MatrixNear(m.transpose().transpose(), m, 0.0f));
    // A matrix flattened on y has no inverse; the zero matrix is the agreed answer.
    EXPECT_TRUE(Matrix4x4::Scale({1.0f, 0.0f, 1.0f}).inverse().ExactlyEquals(Matrix4x4::zero()));
}

TEST(Matrix4x4, DecomposesNonUniformScale) {
    struct Case { Vector3 pos; Vector3 euler; Vector3 scale; };
    // A mirrored matrix can be split into rotation and scale in several ways. The last case fixes
    // the choice that puts the minus sign on x, without which neither scale nor rotation would
    // match.
    const Case cases[] = {
        {{1.0f, 2.0f, 3.0f}, {10.0f, 20.0f, 30.0f}, {2.0f, 3.0f, 4.0f}},
        {{0.0f, 0.0f, 0.0f}, {90.0f, 45.0f, 0.0f}, {0.1f, 10.0f, 1.0f}},
        {{-5.0f, 0.0f, 9.0f}, {0.0f, 180.0f, 0.0f}, {-2.0f, 1.0f, 1.0f}},  // mirrored on x
    };
    for (const auto& c : cases) {
        const Quaternion rot = Quaternion::Euler(c.euler);
        const Matrix4x4 m = Matrix4x4::TRS(c.pos, rot, c.scale);
        EXPECT_TRUE(Near(m.GetPosition(), c.pos));
        EXPECT_TRUE(Near(m.lossyScale(), c.scale, 1e-5f));
        EXPECT_TRUE(SameRotation(m.rotation(), rot, 1e-3f)) << c.euler.ToString();
        // Putting the parts back together checks that they belong to each other, not just that
        // each looks right alone.
        EXPECT_TRUE(MatrixNear(Matrix4x4::TRS(m.GetPosition(), m.rotation(), m.lossyScale()), m, 1e-5f));
    }
}

TEST(Matrix4x4, ProjectionsAndLookAt) {
    // The arguments are vertical field of view, aspect, near and far. With 90 degrees the half
    // height at depth 1 is tan(45) = 1 and the half width is 2, so (2, 1, -1) is a corner of the
    // near plane.
    const Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 10.0f);
    EXPECT_TRUE(Near(p.MultiplyPoint({0.0f, 0.0f, -1.0f}), {0.0f, 0.0f, -1.0f}));  // near plane
    EXPECT_TRUE(Near(p.MultiplyPoint({0.0f, 0.0f, -10.0f}), {0.0f, 0.0f, 1.0f}));  // far plane
    EXPECT_TRUE(Near(p.MultiplyPoint({2.0f, 1.0f, -1.0f}), {1.0f, 1.0f, -1.0f}));  // top-right corner

    // Near and far are given as positive distances but lie at negative z, so z = -0.5 maps to -1
    // and z = -5 to 1.
    const Matrix4x4 o = Matrix4x4::Ortho(-2.0f, 2.0f, -1.0f, 1.0f, 0.5f, 5.0f);
    EXPECT_TRUE(Near(o.MultiplyPoint({2.0f, -1.0f, -0.5f}), {1.0f, -1.0f, -1.0f}));
    EXPECT_TRUE(Near(o.MultiplyPoint({0.0f, 0.0f, -5.0f}), {0.0f, 0.0f, 1.0f}));

    // LookAt yields the placement of an object, from local to world, not a view matrix: two units
    // ahead of an eye at x = 1 is (1, 0, 2).
    const Matrix4x4 look = Matrix4x4::LookAt({1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 5.0f}, Vector3::up());
    EXPECT_TRUE(Near(look.MultiplyPoint3x4({0.0f, 0.0f, 2.0f}), {1.0f, 0.0f, 2.0f}));
    const Matrix4x4 side = Matrix4x4::LookAt(Vector3::zero(), {3.0f, 0.0f, 0.0f}, Vector3::up());
    EXPECT_TRUE(Near(side.MultiplyVector(Vector3::forward()), Vector3::right()));
}

} // namespace Matrix4x4Tests
