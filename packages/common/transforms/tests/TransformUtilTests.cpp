/*
 * Checks the TransformUtil helpers for points, matrices, arithmetic, copying and motion against
 * hand-worked numbers and round trips, using plain values, class objects, parented transforms and
 * engine objects as inputs. The tests that need engine objects share a fixture, which builds a new
 * parent and child before each of them; the others build their transforms in place. Results that
 * go through rotation arithmetic are compared with a tolerance, while values that should be copied
 * or zeroed unchanged are compared exactly. Many expected numbers rest on a 90 degree turn about
 * up taking +x to -z and +z to +x.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Pose.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/transforms/TransformClass.h"
#include "packages/common/transforms/TransformParentChild.h"
#include "packages/common/transforms/TransformStruct.h"
#include "packages/common/transforms/TransformUtil.h"
#include "packages/common/transforms/TransformWrapper.h"
#include "packages/common/transforms/testing/TransformTestSupport.h"

namespace Verrin::Common {
namespace {

using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using TransformTest::Near;
using TransformTest::SameRotation;
using TransformTest::Turn;

// Uniform scale and a quarter turn keep the expected results easy to work out by hand. Several
// tests read this value, so changing it changes their expected numbers too.
const TransformStruct kTurnedAndScaled(Vector3(0, 0, 5), Turn(90, Vector3::up()), Vector3(2, 2, 2));

TEST(TransformUtilPointTest, TransformPointWithAndWithoutScale) {
    // Scale comes first, then rotation, then position: (1, 0, 0) becomes (2, 0, 0), turns to (0,
    // 0, -2) and lands at (0, 0, 3). Without the scale the turned point is (0, 0, -1), which gives
    // (0, 0, 4).
    EXPECT_TRUE(Near(TransformUtil::TransformPoint(kTurnedAndScaled, Vector3(1, 0, 0)), Vector3(0, 0, 3)));
    EXPECT_TRUE(Near(TransformUtil::TransformPoint(kTurnedAndScaled, Vector3(1, 0, 0), false), Vector3(0, 0, 4)));
}

TEST(TransformUtilPointTest, InverseTransformPointUndoesTransformPoint) {
    // The set mixes a uniform scale, three unequal factors, a negative factor and factors from
    // 0.01 to 100. No component is zero, because a point flattened by a zero scale could not be
    // recovered.
    const TransformStruct transforms[] = {
        kTurnedAndScaled,
        {Vector3(1, -2, 3), Quaternion::Euler(10, 20, 30), Vector3(1, 2, 3)},
        {Vector3(0, 0, 0), Turn(180, Vector3(1, 1, 1)), Vector3(0.5f, -2, 4)},
        {Vector3(-7, 0, 2), Quaternion::identity(), Vector3(0.01f, 100, 1)},
    };
    const Vector3 points[] = {Vector3(1, 0, 0), Vector3(-3, 4, 0.5f), Vector3(0, 0, 0)};
    for (const TransformStruct& t : transforms) {
        for (Vector3 p : points) {
            for (bool includeScale : {true, false}) {
                const Vector3 world = TransformUtil::TransformPoint(t, p, includeScale);
                // The same includeScale must be used in both directions. The tolerance leaves room
                // for rounding that the inverse magnifies: near -7, neighbouring floats are about
                // 4.8e-7 apart, and dividing by a scale of 0.01 turns that into about 4.8e-5.
                EXPECT_TRUE(Near(TransformUtil::InverseTransformPoint(t, world, includeScale), p, 1e-3f))
                    << p.ToString() << " through " << t.localScale().ToString() << " includeScale " << includeScale;
            }
        }
    }
}

TEST(TransformUtilPointTest, InverseTransformPointTreatsATinyScaleAsZero) {
    struct Case {
        float component;
        bool zero;
    };
    // Three equal components: squared length 3c^2 against 9.99999944e-11.
    const Case cases[] = {{0.0f, true}, {5.7e-6f, true}, {5.8e-6f, false}, {1.0f, false}};
    // The two middle cases sit on either side of the limit: 3 * (5.7e-6)^2 is about 9.75e-11,
    // below it, and 3 * (5.8e-6)^2 is about 1.009e-10, above it. Moving the limit even slightly
    // makes one of them fail.
    for (const Case& c : cases) {
        const TransformStruct t(Vector3(1, 1, 1), Quaternion::identity(), Vector3(c.component, c.component, c.component));
        // The offset from the position is (1, 0, 0) and the rotation is identity, so x should come
        // back as 1 / component, or the whole result as exact zero when the scale counts as zero.
        const Vector3 local = TransformUtil::InverseTransformPoint(t, Vector3(2, 1, 1));
        if (c.zero) {
            EXPECT_TRUE(local.ExactlyEquals(Vector3::zero())) << c.component;
        } else {
            // The allowed error grows with the result: for 5.8e-6 the expected x is about 172414,
            // where a fixed small tolerance would be finer than a float can hold.
            EXPECT_NEAR(local.x, 1.0f / c.component, 1.0f / c.component * 1e-5f) << c.component;
        }
    }
}

TEST(TransformUtilPointTest, VectorsDirectionsAndRotations) {
    const TransformStruct t(Vector3(9, 9, 9), Turn(90, Vector3::up()), Vector3(1, 2, 3));
    // The vector is scaled to (1, 2, 3) and then turned to (3, 2, -1). The position (9, 9, 9) must
    // not show up in this result or in the directions below.
    EXPECT_TRUE(Near(TransformUtil::TransformVector(t, Vector3(1, 1, 1)), Vector3(3, 2, -1)));
    EXPECT_TRUE(Near(TransformUtil::TransformDirection(t, Vector3(1, 0, 0)), Vector3(0, 0, -1)));
    EXPECT_TRUE(Near(TransformUtil::InverseTransformDirection(t, Vector3(0, 0, -1)), Vector3(1, 0, 0)));

    const Quaternion q = Turn(30, Vector3::right());
    // The transform's rotation stands on the left, so q is applied first, in the transform's own
    // axes. Swapping the factors gives a different rotation, since the two turns have different
    // axes.
    EXPECT_TRUE(Near(TransformUtil::TransformRotation(t, q), t.rotation() * q));
    EXPECT_TRUE(Near(TransformUtil::InverseTransformRotation(t, TransformUtil::TransformRotation(t, q)), q));
}

class TransformUtilEngineTest : public TransformTest::EngineFixture {
protected:
    // A turned, non-uniformly scaled parent with a child under it.
    void SetUp() override {
        EngineFixture::SetUp();
        parent = SceneObject::Create("Parent");
        parent->transform().SetLocalPosition(Vector3(1, 2, 3));
        parent->transform().SetLocalRotation(Turn(90, Vector3::up()));
        parent->transform().SetLocalScale(Vector3(2, 1, 3));
        // Created under the parent, so the values set next are relative to it. The child's world
        // position is (1, 2, 3) plus the scaled and turned offset (3, 1, -2), which is (4, 3, 1).
        // Its local scale is left at one.
        child = SceneObject::Create("Child", &parent->transform());
        child->transform().SetLocalPosition(Vector3(1, 1, 1));
        child->transform().SetLocalRotation(Turn(45, Vector3::right()));
    }
    SceneObject* parent = nullptr;
    SceneObject* child = nullptr;
};

TEST_F(TransformUtilEngineTest, ValueAndEngineBackedTransformsAgree) {
    const TransformWrapper wrapper(parent->transform());
    const TransformStruct value = TransformUtil::ToStruct(parent->transform());
    const Vector3 p(0.5f, -1, 2);
    EXPECT_TRUE(Near(TransformUtil::TransformPoint(wrapper, p), TransformUtil::TransformPoint(value, p)));
    // With no parent above it, the local scale is the whole scale, so the engine's result must
    // match: (0.5, -1, 2) scales to (1, -1, 6), turns to (6, -1, -1) and lands at (7, 1, 2).
    EXPECT_TRUE(Near(TransformUtil::TransformPoint(wrapper, p), parent->transform().TransformPoint(p)))
        << "a root transform matches the engine's own point transform";
    // Passing the engine transform directly and passing it through the wrapper must give the same
    // rotation. The identity argument leaves just the transform's own rotation to compare.
    EXPECT_TRUE(Near(TransformUtil::TransformRotation(child->transform(), Quaternion::identity()),
                     TransformUtil::TransformRotation(TransformWrapper(child->transform()), Quaternion::identity())));
    const Quaternion q = Turn(20, Vector3::forward());
    EXPECT_TRUE(Near(TransformUtil::InverseTransformRotation(child->transform(),
                                                             TransformUtil::TransformRotation(child->transform(), q)),
                     q));
}

TEST_F(TransformUtilEngineTest, ToStructForms) {
    const Engine::Transform& t = child->transform();
    // The default form takes world values, with the parent's scale included through lossyScale.
    const TransformStruct world = TransformUtil::ToStruct(t);
    EXPECT_TRUE(Near(world.position(), t.position()));
    EXPECT_TRUE(Near(world.scale(), t.lossyScale()));
    // Passing true selects the local values instead. They are compared exactly because they are
    // the numbers given in SetUp, with no parent arithmetic applied.
    const TransformStruct local = TransformUtil::ToStruct(t, true);
    EXPECT_TRUE(local.position().ExactlyEquals(Vector3(1, 1, 1)));
    EXPECT_TRUE(local.scale().ExactlyEquals(Vector3::one()));

    // The generic form keeps the local scale.
    const TransformStruct generic = TransformUtil::ToStruct(TransformWrapper(child->transform()));
    EXPECT_TRUE(Near(generic.position(), t.position()));
    EXPECT_TRUE(generic.scale().ExactlyEquals(Vector3::one()));
}

TEST(TransformUtilPoseTest, PosesCarryWorldPositionAndRotationOnly) {
    const TransformClass parent(Vector3(0, 0, 10), Turn(90, Vector3::up()), Vector3(2, 2, 2));
    TransformParentChild child(&parent);
    child.SetLocalPosition(Vector3(1, 0, 0));
    child.SetLocalRotation(Turn(30, Vector3::right()));
    // The parent's scale still affects the child's position even though a pose has no scale: (1,
    // 0, 0) doubles to (2, 0, 0), turns to (0, 0, -2) and lands at (0, 0, 8). Rotations combine as
    // parent times child.
    const Engine::Pose pose = TransformUtil::ToPose(child);
    EXPECT_TRUE(Near(pose.position, Vector3(0, 0, 8)));
    EXPECT_TRUE(SameRotation(pose.rotation, Turn(90, Vector3::up()) * Turn(30, Vector3::right())));

    // A value converts by itself; its scale is dropped.
    const TransformStruct value(Vector3(1, 2, 3), Turn(45, Vector3::forward()), Vector3(4, 5, 6));
    const Engine::Pose converted = value;
    EXPECT_TRUE(converted.position.ExactlyEquals(Vector3(1, 2, 3)));
    EXPECT_TRUE(converted.rotation.ExactlyEquals(value.rotation()));
    EXPECT_TRUE(TransformUtil::ToPose(value).position.ExactlyEquals(Vector3(1, 2, 3)));
}

TEST(TransformUtilMatrixTest, ToMatrixMapsPointsLikeTransformPoint) {
    const TransformStruct t(Vector3(1, -2, 3), Quaternion::Euler(10, 70, -30), Vector3(1, 2, 0.5f));
    const Matrix4x4 m = TransformUtil::ToMatrix(t);
    // The origin isolates the translation, and the other two points bring in the rotation and the
    // unequal scale.
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(1, 2, 3), Vector3(-4, 0.5f, 8)})
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), TransformUtil::TransformPoint(t, p)));
}

TEST(TransformUtilMatrixTest, MatrixRoundTripRestoresPositionRotationAndScaleSize) {
    struct Case {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        Vector3 expectedScale;
    };
    const Case cases[] = {
        {Vector3(1, 2, 3), Quaternion::Euler(20, 40, 60), Vector3::one(), Vector3::one()},
        {Vector3(0, -5, 0), Turn(170, Vector3::up()), Vector3(1, 2, 3), Vector3(1, 2, 3)},
        {Vector3(4, 4, 4), Turn(-60, Vector3(0, 1, 1)), Vector3(0.5f, 0.5f, 7), Vector3(0.5f, 0.5f, 7)},
        // A negative component comes back positive.
        {Vector3(0, 0, 0), Quaternion::identity(), Vector3(-2, 1, 1), Vector3(2, 1, 1)},
    };
    for (const Case& c : cases) {
        const TransformClass source(c.position, c.rotation, c.scale);
        TransformStruct target = TransformStruct::Identity();
        TransformUtil::FromMatrix(target, TransformUtil::ToMatrix(source));
        EXPECT_TRUE(Near(target.position(), c.position));
        // The expected size is the length of each matrix column, which loses the sign: a first
        // column of (-2, 0, 0) reads back as 2.
        EXPECT_TRUE(Near(target.scale(), c.expectedScale));
        EXPECT_NEAR(Quaternion::Dot(target.rotation(), target.rotation()), 1.0f, 1e-4f) << "a unit rotation";
        // The mirrored case is left out because its columns, divided by positive lengths, still
        // form a reflection, which no rotation can express. Its result is only required to be of
        // unit length. Testing x is enough as long as no other component in the table is negative.
        if (c.scale.x > 0) {
            EXPECT_TRUE(SameRotation(target.rotation(), c.rotation)) << target.rotation().ToString();
        }
    }
}

TEST(TransformUtilMatrixTest, GetPositionAndGetScaleReadTheColumns) {
    Matrix4x4 m = Matrix4x4::identity();
    m.m03 = 7;
    m.m13 = 8;
    m.m23 = 9;
    m.m30 = 3; // the scale is taken over all four rows
    m.m00 = 4;
    EXPECT_TRUE(TransformUtil::GetPosition(m).ExactlyEquals(Vector3(7, 8, 9)));
    // The first column is now (4, 0, 0, 3), whose length is 5. Using the upper three rows alone
    // would give 4.
    EXPECT_TRUE(Near(TransformUtil::GetScale(m), Vector3(5, 1, 1)));
}

TEST(TransformUtilArithmeticTest, AddAndSubtract) {
    const TransformStruct a(Vector3(1, 2, 3), Turn(90, Vector3::up()), Vector3(2, 3, 4));
    const TransformClass b(Vector3(0, 1, -1), Turn(30, Vector3::right()), Vector3(1, 1, 1));

    // Positions and scales add component by component, while rotations multiply in argument order,
    // a times b.
    const TransformStruct sum = TransformUtil::Add(a, b);
    EXPECT_TRUE(Near(sum.position(), Vector3(1, 3, 2)));
    EXPECT_TRUE(Near(sum.rotation(), a.rotation() * b.rotation()));
    EXPECT_TRUE(Near(sum.scale(), Vector3(3, 4, 5)));

    const TransformStruct difference = TransformUtil::Subtract(a, b);
    EXPECT_TRUE(Near(difference.position(), Vector3(1, 1, 4)));
    EXPECT_TRUE(Near(difference.scale(), Vector3(1, 2, 3)));
    // Subtract has to give the rotation that Add, with b on the right, turns back into a's. That
    // makes it a's rotation times the inverse of b's, not the other way round.
    EXPECT_TRUE(SameRotation(TransformUtil::Add(difference, b).rotation(), a.rotation()));

    // The scale is zero for both flags, for different reasons: 2 - 2, 3 - 3 and 4 - 4 when it is
    // counted, and a plain zero when it is ignored.
    for (bool ignoreScale : {false, true}) {
        const TransformStruct self = TransformUtil::Subtract(a, a, ignoreScale);
        EXPECT_TRUE(Near(self.position(), Vector3::zero()));
        EXPECT_TRUE(SameRotation(self.rotation(), Quaternion::identity()));
        EXPECT_TRUE(self.scale().ExactlyEquals(Vector3::zero()));
    }
    // Here the flag does make a difference: counting the scales would give (3, 4, 5) for the sum
    // and (1, 2, 3) for the difference. An ignored scale comes out as zero, not one.
    EXPECT_TRUE(TransformUtil::Add(a, b, true).scale().ExactlyEquals(Vector3::zero()));
    EXPECT_TRUE(TransformUtil::Subtract(a, b, true).scale().ExactlyEquals(Vector3::zero()));
}

TEST(TransformUtilCopyTest, CopyWritesWorldOrLocalValuesAndOptionallyScale) {
    TransformClass parent(Vector3(0, 10, 0), Turn(90, Vector3::up()), Vector3(2, 2, 2));
    const TransformStruct source(Vector3(1, 2, 3), Turn(45, Vector3::forward()), Vector3(5, 6, 7));

    for (bool skipScale : {false, true}) {
        TransformParentChild world(&parent);
        // A starting scale unlike the source's shows whether the copy wrote the scale or left it
        // alone.
        world.SetLocalScale(Vector3(9, 9, 9));
        TransformUtil::CopyTransformTo(source, world, skipScale);
        EXPECT_TRUE(Near(world.position(), source.position()));
        EXPECT_TRUE(SameRotation(world.rotation(), source.rotation()));
        // Position and rotation arrive as world values despite the moved and turned parent, but
        // the scale is written to the local scale as it is: (5, 6, 7), not divided by the parent's
        // 2.
        EXPECT_TRUE(world.localScale().ExactlyEquals(skipScale ? Vector3(9, 9, 9) : Vector3(5, 6, 7)));

        TransformParentChild local(&parent);
        local.SetLocalScale(Vector3(9, 9, 9));
        TransformUtil::CopyLocalTransformTo(source, local, skipScale);
        EXPECT_TRUE(local.localPosition().ExactlyEquals(source.localPosition()));
        EXPECT_TRUE(local.localRotation().ExactlyEquals(source.localRotation()));
        EXPECT_TRUE(local.localScale().ExactlyEquals(skipScale ? Vector3(9, 9, 9) : Vector3(5, 6, 7)));

        // A value destination, written through the reference.
        TransformStruct value = TransformStruct::Identity();
        // The source is now the parented transform filled above, so its world pose must be read
        // back through the parent. Its scale is again the local one, (5, 6, 7) and not (10, 12,
        // 14). When skipped, the destination keeps the identity's scale of one.
        TransformUtil::CopyTransformTo(world, value, skipScale);
        EXPECT_TRUE(Near(value.position(), source.position()));
        EXPECT_TRUE(value.scale().ExactlyEquals(skipScale ? Vector3::one() : Vector3(5, 6, 7)));
    }
}

TEST(TransformUtilMotionTest, VelocitiesOfTheSamePoseAreZero) {
    const TransformStruct pose(Vector3(1, 2, 3), Turn(40, Vector3(1, 2, 0)));
    // Starting from 9 proves that both results are written even when nothing moved.
    Vector3 velocity(9, 9, 9), angular(9, 9, 9);
    TransformUtil::GetVelocities(pose, pose, velocity, angular, 0.1f);
    EXPECT_TRUE(velocity.ExactlyEquals(Vector3::zero()));
    EXPECT_TRUE(Near(angular, Vector3::zero()));
}

TEST(TransformUtilMotionTest, VelocitiesTakeTheTurnAsItComes) {
    struct Case {
        float degrees;
        Vector3 axis;
        float deltaTime;
    };
    // 200 degrees is not replaced by 160 the other way.
    const Case cases[] = {{90, Vector3::up(), 0.5f}, {200, Vector3::up(), 0.5f}, {10, Vector3(1, 0, 1), 2.0f}};
    const Quaternion start = Turn(30, Vector3::right());
    for (const Case& c : cases) {
        const TransformStruct previous(Vector3(0, 0, 0), start);
        // The step is taken in the previous rotation's own axes.
        const TransformClass current(Vector3(1, 0, 0), start * Turn(c.degrees, c.axis));
        Vector3 velocity, angular;
        TransformUtil::GetVelocities(current, previous, velocity, angular, c.deltaTime);
        EXPECT_TRUE(Near(velocity, Vector3(1 / c.deltaTime, 0, 0)));
        // Angular velocity is the unit axis times radians per unit of time, in the previous
        // rotation's axes. For 90 degrees in 0.5 that is 1.571 / 0.5, about 3.14; for 200 degrees
        // it is about 6.98, where the shorter way round would give about -5.59.
        const Vector3 expected = c.axis.normalized() * (c.degrees * Engine::Mathf::Deg2Rad / c.deltaTime);
        EXPECT_TRUE(Near(angular, expected, 1e-3f)) << c.degrees << ": " << angular.ToString();
    }
    Vector3 velocity, angular;
    TransformUtil::GetVelocities(TransformStruct(Vector3(2, 0, 0), Quaternion::identity()),
                                 TransformStruct(Vector3::zero(), Quaternion::identity()), velocity, angular);
    EXPECT_TRUE(velocity.ExactlyEquals(Vector3(2, 0, 0))) << "per sample without a delta time";
}

TEST(TransformUtilMotionTest, MoveTowardsStepsPositionAndRotation) {
    const TransformClass target(Vector3(10, 0, 0), Turn(90, Vector3::up()));
    struct Case {
        const char* name;
        float maxDistance, maxDegrees;
        Vector3 position;
        Quaternion rotation;
    };
    // The target is 10 units and 90 degrees away, and the two limits act separately. A step of 4
    // and 30 covers part of each, larger limits stop at the target, and a negative distance moves
    // away from it, to x = -2.
    const Case cases[] = {
        {"beyond both", 100, 1000, Vector3(10, 0, 0), target.rotation()},
        {"part way", 4, 30, Vector3(4, 0, 0), Turn(30, Vector3::up())},
        {"backwards", -2, 0, Vector3(-2, 0, 0), Quaternion::identity()},
        {"exact distance", 10, 90, Vector3(10, 0, 0), target.rotation()},
    };
    for (const Case& c : cases) {
        // MoveTowards changes its first argument in place, so each case needs a new starting
        // transform.
        TransformStruct current(Vector3::zero(), Quaternion::identity());
        TransformUtil::MoveTowards(current, target, c.maxDistance, c.maxDegrees);
        EXPECT_TRUE(Near(current.position(), c.position)) << c.name;
        EXPECT_TRUE(SameRotation(current.rotation(), c.rotation)) << c.name << ": " << current.rotation().ToString();
    }
    // With no distance left there is no direction to move in, and a step divided by that zero
    // length would not be a number. Exact equality shows that the transform stays as it was.
    TransformStruct atTarget(Vector3(10, 0, 0), target.rotation());
    TransformUtil::MoveTowards(atTarget, target, 0, 0);
    EXPECT_TRUE(atTarget.position().ExactlyEquals(Vector3(10, 0, 0)));
    EXPECT_TRUE(atTarget.rotation().ExactlyEquals(target.rotation()));
}

TEST(TransformUtilMotionTest, RotateAroundOrbitsThePosition) {
    TransformStruct t(Vector3(1, 0, 0), Quaternion::identity());
    TransformUtil::RotateAround(t, Vector3::zero(), Vector3::up(), 90);
    // Both the position and the rotation turn: the point swings from +x to -z around the origin
    // while the transform itself also turns by 90 degrees.
    EXPECT_TRUE(Near(t.position(), Vector3(0, 0, -1)));
    EXPECT_TRUE(SameRotation(t.rotation(), Turn(90, Vector3::up())));
}

// Turning about a line is a rigid motion: every point fixed to the transform turns about the same
// line, also when the transform was already turned.
TEST(TransformUtilMotionTest, RotateAroundMovesTheTransformRigidly) {
    const Vector3 pivot(2, 0, 1);
    const Vector3 axis(0, 1, 0);
    const Quaternion q = Turn(90, axis);
    for (Quaternion start : {Turn(90, Vector3::right()), Quaternion::Euler(10, 20, 30)}) {
        TransformClass t(Vector3(3, 1, 1), start, Vector3(1, 2, 1));
        const Vector3 attached(0, 0, 1);
        // Taken before the call, since RotateAround changes t in place. For the first start, the
        // attached point begins at (3, 0, 1), which is (1, 0, 0) from the pivot. That offset turns
        // to (0, 0, -1), so the point must end at (2, 0, 0).
        const Vector3 before = TransformUtil::TransformPoint(t, attached);
        TransformUtil::RotateAround(t, pivot, axis, 90);
        EXPECT_TRUE(Near(TransformUtil::TransformPoint(t, attached), pivot + q * (before - pivot)));
        // The turn goes on the left because its axis is given in world space. With start * q it
        // would be applied in the transform's own axes, which differ once start is not the
        // identity.
        EXPECT_TRUE(SameRotation(t.rotation(), q * start));
    }
}

} // namespace
} // namespace Verrin::Common
