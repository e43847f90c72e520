/*
 * Checks transforms that keep local values under a parent, and the conversions between local and
 * world values. Expected results come from three places: numbers worked by hand, round trips that
 * must return to their start, and a real engine hierarchy given the same local values. A world
 * read goes from the child to its parent, and on up the chain when that parent has one of its own.
 * Scale is multiplied by component in some types and turned like a direction in others, so an
 * expected scale holds only for the type or function under test. Tests that create scene objects
 * run on a fixture that resets the engine around them; the others work on plain values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/transforms/ParentedTransformStruct.h"
#include "packages/common/transforms/TransformClass.h"
#include "packages/common/transforms/TransformOverrideParent.h"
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

// Checked at compile time, so a type that stops meeting its concept breaks the build instead of
// failing a test at run time.
static_assert(WritableTransform<TransformParentChild>);
static_assert(WritableTransform<TransformOverrideParent>);
static_assert(WritableTransform<ParentedTransformStruct<>>);
// Value and shared transforms are told apart here because the conversions further down treat the
// two kinds of output differently when scale is ignored.
static_assert(ValueTransform<ParentedTransformStruct<TransformClass>>);
static_assert(SharedTransform<TransformParentChild>);

// Parents the round trips run under: turned, non-uniformly scaled, mirrored.
const std::vector<TransformClass>& Parents() {
    // Built once and kept for the whole run, so the addresses that the tests hand out as parents
    // stay valid. No scale component is zero, since going from world to local divides by the
    // scale.
    static const std::vector<TransformClass> parents = {
        TransformClass(Vector3(0, 0, 10), Turn(90, Vector3::up()), Vector3(2, 2, 2)),
        TransformClass(Vector3(1, -2, 3), Quaternion::Euler(30, 45, 60), Vector3(1, 2, 3)),
        TransformClass(Vector3(-5, 0, 0), Turn(170, Vector3(1, 0, 1)), Vector3(0.5f, 4, -1)),
    };
    return parents;
}

// The origin shows the parent's offset alone, the unit point one axis, and the last point mixes
// signs and fractions on all three axes.
const Vector3 kPoints[] = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(-3, 2.5f, 7)};
const Quaternion kRotations[] = {Quaternion::identity(), Turn(90, Vector3::right()), Quaternion::Euler(-20, 100, 5)};

// With the parent at (0, 0, 10), turned 90 degrees about up and scaled by 2, local (1, 0, 0) is
// scaled to (2, 0, 0), turned to (0, 0, -2) and moved to (0, 0, 8).
TEST(TransformParentChildTest, WorldValuesGoThroughTheParent) {
    TransformClass parent(Vector3(0, 0, 10), Turn(90, Vector3::up()), Vector3(2, 2, 2));
    TransformParentChild child(&parent);
    child.SetLocalPosition(Vector3(1, 0, 0));
    EXPECT_TRUE(Near(child.position(), Vector3(0, 0, 8)));
    // The setter runs the same steps backwards: subtract the parent's position to get (0, 0, -2),
    // turn back to (2, 0, 0), divide by 2 to get (1, 0, 0).
    child.SetPosition(Vector3(0, 0, 8));
    EXPECT_TRUE(Near(child.localPosition(), Vector3(1, 0, 0)));
    // No local scale has been set yet, so a child built with a parent starts at scale one. The
    // default constructor starts at zero instead, as a later test shows.
    EXPECT_TRUE(Near(child.scale(), Vector3(2, 2, 2)));
    child.SetLocalScale(Vector3(1, 2, 3));
    // Scales multiply by component here and the parent's turn plays no part: 2 times (1, 2, 3).
    EXPECT_TRUE(Near(child.scale(), Vector3(2, 4, 6)));

    // The child's values can be changed in place.
    child.Child().SetLocalPosition(Vector3(0, 1, 0));
    // Local (0, 1, 0) lies on the turning axis, so only the scale and the offset show: (0, 2, 0)
    // plus (0, 0, 10).
    EXPECT_TRUE(Near(child.position(), Vector3(0, 2, 10)));
}

TEST(TransformParentChildTest, WorldRoundTripsUnderTurnedScaledParents) {
    for (const TransformClass& parent : Parents()) {
        TransformParentChild child(&parent);
        for (Vector3 p : kPoints) {
            child.SetPosition(p);
            // The tolerance is ten times the default because the value passes through a turn and a
            // division by uneven scales and then back again.
            EXPECT_TRUE(Near(child.position(), p, 1e-3f)) << p.ToString() << " under " << parent.scale().ToString();
        }
        for (Quaternion q : kRotations) {
            child.SetRotation(q);
            // Compared without regard to sign, as q and -q are the same rotation and the trip
            // through the parent may return either.
            EXPECT_TRUE(SameRotation(child.rotation(), q));
            // World rotation is the parent's rotation times the local one, in that order. The
            // parent's scale stays out of it, even the mirrored one.
            EXPECT_TRUE(SameRotation(parent.rotation() * child.localRotation(), q));
        }
        // A direction need not have unit length when it is set; it reads back normalized, here
        // about (0.707, 0.707, 0).
        child.SetForward(Vector3(1, 1, 0));
        EXPECT_TRUE(Near(child.forward(), Vector3(1, 1, 0).normalized()));
        child.SetUp(Vector3(0, 0, 1));
        EXPECT_TRUE(Near(child.up(), Vector3(0, 0, 1)));
        child.SetLeft(Vector3(0, -1, 0));
        EXPECT_TRUE(Near(child.left(), Vector3(0, -1, 0)));
    }
}

// Local members touch only the child's own values, while world members and IsNull() need the
// parent and throw when there is none.
TEST(TransformParentChildTest, WithoutParentOnlyTheLocalMembersWork) {
    TransformParentChild child;
    // A default child holds zeros, so its rotation is not the identity and its scale is not one.
    // Set both before relying on world values that use them.
    EXPECT_TRUE(child.localRotation().ExactlyEquals(Quaternion(0, 0, 0, 0)));
    EXPECT_TRUE(child.localScale().ExactlyEquals(Vector3::zero()));
    child.SetLocalPosition(Vector3(1, 2, 3));
    EXPECT_TRUE(child.localPosition().ExactlyEquals(Vector3(1, 2, 3)));
    EXPECT_THROW((void)child.position(), Engine::NullReferenceException);
    EXPECT_THROW(child.SetRotation(Quaternion::identity()), Engine::NullReferenceException);
    // IsNull() asks the parent, so it throws for a missing parent instead of answering true. It
    // cannot be used to find out whether a parent was set.
    EXPECT_THROW((void)child.IsNull(), Engine::NullReferenceException);
    EXPECT_THROW((void)child.forward(), Engine::NullReferenceException);

    const TransformClass parent(Vector3(10, 0, 0), Quaternion::identity());
    // Local values set before the parent arrives are kept and take effect at once: (10, 0, 0) plus
    // (1, 2, 3) is (11, 2, 3).
    child.SetParent(&parent);
    EXPECT_TRUE(Near(child.position(), Vector3(11, 2, 3)));
    EXPECT_FALSE(child.IsNull());
}

// Gives these tests a suite of their own. The base resets the application before and after each
// one, so scene objects from one test cannot reach the next.
class ParentedEngineTest : public TransformTest::EngineFixture {};

// Scales are uniform because a turn under an uneven scale produces shear, which a position,
// rotation and scale multiplied by component cannot express. Here the leaf ends near (0.29, 4.71,
// 0) with scale 2 * 0.5 * 1 = 1.
TEST_F(ParentedEngineTest, ChainsMatchTheEngineHierarchyUnderUniformScales) {
    // Engine: root -> middle -> leaf. Ours: the same local values as nested parent-child transforms.
    SceneObject* root = SceneObject::Create("Root");
    root->transform().SetLocalPosition(Vector3(1, 2, 3));
    root->transform().SetLocalRotation(Turn(90, Vector3::up()));
    root->transform().SetLocalScale(Vector3(2, 2, 2));
    SceneObject* middle = SceneObject::Create("Middle", &root->transform());
    middle->transform().SetLocalPosition(Vector3(0, 1, 0));
    middle->transform().SetLocalRotation(Turn(45, Vector3::right()));
    middle->transform().SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
    SceneObject* leaf = SceneObject::Create("Leaf", &middle->transform());
    leaf->transform().SetLocalPosition(Vector3(3, 0, -1));
    leaf->transform().SetLocalRotation(Turn(30, Vector3::forward()));

    // The root is wrapped and not copied, so the chain reads the live engine object and can notice
    // later that it was destroyed.
    const TransformWrapper rootWrapper(root->transform());
    TransformParentChild ourMiddle(&rootWrapper);
    // The flag makes the struct take the engine transform's local values. World values here would
    // apply the root a second time.
    ourMiddle.Child() = TransformStruct(middle->transform(), true);
    // The parent is itself a parent-child transform, so one read of the leaf passes through the
    // middle to the wrapped root.
    TransformParentChild ourLeaf(&ourMiddle);
    ourLeaf.Child() = TransformStruct(leaf->transform(), true);

    EXPECT_TRUE(Near(ourLeaf.position(), leaf->transform().position()));
    EXPECT_TRUE(SameRotation(ourLeaf.rotation(), leaf->transform().rotation()));
    EXPECT_TRUE(Near(ourLeaf.scale(), leaf->transform().lossyScale()));

    // A parent that goes away makes the child read as null.
    EXPECT_FALSE(ourLeaf.IsNull());
    // Middle and leaf hold copied values that outlive the engine objects. They read as null only
    // because IsNull() is passed up the chain to the root's wrapper, whose handle is now dead.
    Engine::Object::DestroyImmediate(root);
    EXPECT_TRUE(ourMiddle.IsNull());
    EXPECT_TRUE(ourLeaf.IsNull());
}

// The head stays under its scene parent in the engine, while its local values are presented as if
// the rig were its parent.
TEST_F(ParentedEngineTest, OverrideParentPresentsATransformRelativeToAnother) {
    SceneObject* rig = SceneObject::Create("Rig");
    rig->transform().SetLocalPosition(Vector3(0, 1, 0));
    SceneObject* sceneParent = SceneObject::Create("SceneParent");
    sceneParent->transform().SetLocalPosition(Vector3(5, 0, 0));
    SceneObject* head = SceneObject::Create("Head", &sceneParent->transform());
    // This sets the world position after parenting, so the head's engine-local position becomes
    // (-5, 2, 0).
    head->transform().SetPosition(Vector3(0, 2, 0));

    TransformWrapper headWrapper(head->transform());
    const TransformWrapper rigWrapper(rig->transform());
    TransformOverrideParent presented(headWrapper, rigWrapper);

    // World (0, 2, 0) less the rig's (0, 1, 0). The scene parent at x = 5 does not enter.
    EXPECT_TRUE(Near(presented.localPosition(), Vector3(0, 1, 0)));
    // Local zero means the rig's own place, so the head moves to world (0, 1, 0), which is (-5, 1,
    // 0) under the scene parent.
    presented.SetLocalPosition(Vector3(0, 0, 0));
    EXPECT_TRUE(Near(head->transform().position(), Vector3(0, 1, 0)));
    EXPECT_TRUE(Near(head->transform().localPosition(), Vector3(-5, 1, 0))) << "its scene parent is unchanged";

    // The rig is read live: turning it after construction changes what the next local rotation
    // means in the world.
    rig->transform().SetLocalRotation(Turn(90, Vector3::up()));
    presented.SetLocalRotation(Turn(10, Vector3::right()));
    EXPECT_TRUE(SameRotation(head->transform().rotation(), Turn(90, Vector3::up()) * Turn(10, Vector3::right())));
    EXPECT_TRUE(SameRotation(presented.localRotation(), Turn(10, Vector3::right())));

    head->transform().SetLocalScale(Vector3(3, 3, 3));
    // Local scale comes from the head itself and ignores the rig, so it matches exactly and not
    // just within a tolerance.
    EXPECT_TRUE(presented.localScale().ExactlyEquals(Vector3(3, 3, 3)));
    EXPECT_TRUE(presented.position().ExactlyEquals(head->transform().position()));
    EXPECT_FALSE(presented.IsNull());
}

// Once the override parent is destroyed, local reads and writes go to the presented transform's
// own local values, relative to its scene parent.
TEST_F(ParentedEngineTest, OverrideParentThatIsGoneFallsBackToTheOwnParent) {
    SceneObject* rig = SceneObject::Create("Rig");
    rig->transform().SetLocalPosition(Vector3(0, 7, 0));
    SceneObject* sceneParent = SceneObject::Create("SceneParent");
    sceneParent->transform().SetLocalPosition(Vector3(5, 0, 0));
    SceneObject* hand = SceneObject::Create("Hand", &sceneParent->transform());
    hand->transform().SetLocalPosition(Vector3(1, 0, 0));
    hand->transform().SetLocalRotation(Turn(20, Vector3::up()));

    TransformWrapper handWrapper(hand->transform());
    const TransformWrapper rigWrapper(rig->transform());
    TransformOverrideParent presented(handWrapper, rigWrapper);
    Engine::Object::DestroyImmediate(rig);

    // The hand's world position is (6, 0, 0), so a rig still counted at (0, 7, 0) would give (6,
    // -7, 0) here.
    EXPECT_TRUE(presented.localPosition().ExactlyEquals(Vector3(1, 0, 0)));
    EXPECT_TRUE(presented.localRotation().ExactlyEquals(Turn(20, Vector3::up())));
    // The write falls back as well: 2 under the scene parent at x = 5 is world x = 7.
    presented.SetLocalPosition(Vector3(2, 0, 0));
    EXPECT_TRUE(Near(hand->transform().position(), Vector3(7, 0, 0)));

    // IsNull() turns true when the presented transform itself is gone.
    Engine::Object::DestroyImmediate(hand);
    EXPECT_TRUE(presented.IsNull());
}

TEST(TransformOverrideParentTest, LocalRoundTripsUnderTurnedScaledParents) {
    for (const TransformClass& parent : Parents()) {
        TransformClass presentedTransform(Vector3(4, 4, 4), Quaternion::identity());
        TransformOverrideParent presented(presentedTransform, parent);
        for (Vector3 p : kPoints) {
            presented.SetLocalPosition(p);
            EXPECT_TRUE(Near(presented.localPosition(), p, 1e-3f));
            // Reading back alone would pass if setter and getter shared the same mistake, so the
            // world position is also compared with the point conversion. It further shows that the
            // write reaches the transform passed in and not a copy.
            EXPECT_TRUE(Near(presentedTransform.position(), TransformUtil::TransformPoint(parent, p), 1e-3f));
        }
        for (Quaternion q : kRotations) {
            presented.SetLocalRotation(q);
            EXPECT_TRUE(SameRotation(presented.localRotation(), q));
        }
    }
}

// Position and rotation go through the parent as in the parent-child type, but the scale follows a
// different rule.
TEST(ParentedTransformStructTest, WorldValuesThroughTheParent) {
    const TransformClass parent(Vector3(0, 0, 10), Turn(90, Vector3::up()), Vector3(2, 2, 2));
    ParentedTransformStruct<> value(Vector3(1, 0, 0), Quaternion::identity(), Vector3(1, 2, 3), &parent);
    EXPECT_TRUE(Near(value.position(), Vector3(0, 0, 8)));
    EXPECT_TRUE(SameRotation(value.rotation(), parent.rotation()));
    // The turn of 90 degrees about up maps (x, y, z) to (z, y, -x), so (1, 2, 3) becomes (3, 2,
    // -1). The parent's scale of 2 is not used, and a component can turn negative.
    EXPECT_TRUE(Near(value.scale(), Vector3(3, 2, -1))) << "the local scale turned, not multiplied";
    EXPECT_FALSE(value.IsNull());

    for (Vector3 p : kPoints) {
        value.SetPosition(p);
        EXPECT_TRUE(Near(value.position(), p, 1e-3f));
    }
    value.SetForward(Vector3(0, 1, 1));
    EXPECT_TRUE(Near(value.forward(), Vector3(0, 1, 1).normalized()));

    // A null parent is accepted at construction and raises the error only when a world value is
    // read.
    const ParentedTransformStruct<> orphan(Vector3(1, 0, 0), Quaternion::identity(), nullptr);
    EXPECT_THROW((void)orphan.position(), Engine::NullReferenceException);
}

// The setter takes the matrix as a world pose: position and rotation are converted to local values
// under the parent.
TEST(ParentedTransformStructTest, MatrixSetterMovesTheValue) {
    const TransformClass parent(Vector3(0, 3, 0), Turn(90, Vector3::up()), Vector3::one());
    ParentedTransformStruct<TransformClass> value(Vector3::zero(), Quaternion::identity(), &parent);
    const Matrix4x4 m = Matrix4x4::TRS(Vector3(1, 2, 3), Turn(30, Vector3::right()), Vector3(2, 2, 2));
    value.SetMatrix(m);
    EXPECT_TRUE(Near(value.position(), Vector3(1, 2, 3)));
    EXPECT_TRUE(SameRotation(value.rotation(), Turn(30, Vector3::right())));
    // The matrix's scale is stored as the local scale unchanged. Turning it back through the
    // parent would have given (-2, 2, 2).
    EXPECT_TRUE(Near(value.localScale(), Vector3(2, 2, 2)));
    EXPECT_TRUE(Near(value.matrix().MultiplyPoint3x4(Vector3(1, 0, 0)),
                     TransformUtil::TransformPoint(value, Vector3(1, 0, 0))));

    // Unlike the setter, this constructor takes the matrix's position as already local, so (1, 2,
    // 3) stays as it is; the setter stored (-3, -1, 1) for the same matrix. The scale of 2 is
    // dropped in favour of one.
    const ParentedTransformStruct<TransformClass> fromMatrix(m, &parent, true);
    EXPECT_TRUE(fromMatrix.localPosition().ExactlyEquals(Vector3(1, 2, 3)));
    EXPECT_TRUE(fromMatrix.localScale().ExactlyEquals(Vector3::one()));
}

// The operator compares the parents too, while Equals() looks at the transform values alone. The
// two can therefore disagree about the same pair.
TEST(ParentedTransformStructTest, EqualityComparesParentsOnlyBetweenParentedValues) {
    const TransformClass parentA, parentB;
    const ParentedTransformStruct<> a(Vector3(1, 2, 3), Quaternion::identity(), &parentA);
    const ParentedTransformStruct<> sameParent(Vector3(1, 2, 3), Quaternion::identity(), &parentA);
    const ParentedTransformStruct<> otherParent(Vector3(1, 2, 3), Quaternion::identity(), &parentB);
    EXPECT_TRUE(a == sameParent);
    // Both parents hold the same default values, so the difference lies in which object each one
    // is.
    EXPECT_FALSE(a == otherParent);
    EXPECT_TRUE(a.Equals(otherParent)) << "against a transform the parent is ignored";
    EXPECT_TRUE(a.Equals(TransformClass(Vector3(1, 2, 3), Quaternion::identity())));
    // The hash must leave the parent out, because Equals() calls these two equal and equal values
    // need equal hashes.
    EXPECT_EQ(a.GetHashCode(), otherParent.GetHashCode());

    // Value parents compare by their own equality.
    const TransformStruct valueParent1 = TransformStruct::Identity(), valueParent2 = TransformStruct::Identity();
    const ParentedTransformStruct<TransformStruct> b(Vector3::zero(), Quaternion::identity(), &valueParent1);
    const ParentedTransformStruct<TransformStruct> c(Vector3::zero(), Quaternion::identity(), &valueParent2);
    const ParentedTransformStruct<TransformStruct> none(Vector3::zero(), Quaternion::identity(), nullptr);
    // Two separate parent objects with equal contents count as the same parent here. A null parent
    // does not match one that is set, even with equal local values.
    EXPECT_TRUE(b == c);
    EXPECT_FALSE(b == none);
}

// Local and world conversion ----------------------------------------------------------------------

TEST(TransformConversionTest, LocalToWorldAndBackRoundTrips) {
    // The second child combines a turn with an uneven scale, so errors in the order of the steps
    // cannot cancel out.
    const TransformStruct children[] = {
        {Vector3(1, 0, 0), Quaternion::identity(), Vector3::one()},
        {Vector3(-2, 3, 0.5f), Quaternion::Euler(10, 20, 30), Vector3(1, 2, 3)},
    };
    for (const TransformClass& parent : Parents()) {
        for (const TransformStruct& child : children) {
            const TransformStruct world = TransformUtil::LocalToWorld(parent, child);
            EXPECT_TRUE(Near(world.position(), TransformUtil::TransformPoint(parent, child.position())));
            const TransformStruct back = TransformUtil::WorldToLocal(parent, world);
            EXPECT_TRUE(Near(back.position(), child.position(), 1e-3f));
            EXPECT_TRUE(SameRotation(back.rotation(), child.rotation()));
            // The scale survives the trip because it is turned one way and then turned back; the
            // parent's scale takes no part in it.
            EXPECT_TRUE(Near(back.scale(), child.scale(), 1e-3f));
            EXPECT_TRUE(Near(TransformUtil::GetLocalPosition(world, parent), child.position(), 1e-3f));
            EXPECT_TRUE(SameRotation(TransformUtil::GetLocalRotation(world, parent), child.rotation()));

            // The same through both output forms.
            TransformStruct valueOut = TransformStruct::Identity();
            TransformClass sharedOut;
            // Each type serves once as the world value and once as the local result. The shared
            // output is then reused with its old contents, which the second pass must overwrite
            // completely.
            TransformUtil::LocalToWorld(parent, child, valueOut);
            TransformUtil::WorldToLocal(parent, valueOut, sharedOut);
            EXPECT_TRUE(Near(sharedOut.position(), child.position(), 1e-3f));
            EXPECT_TRUE(Near(sharedOut.scale(), child.scale(), 1e-3f));
            TransformUtil::LocalToWorld(parent, child, sharedOut);
            TransformUtil::WorldToLocal(parent, sharedOut, valueOut);
            EXPECT_TRUE(Near(valueOut.position(), child.position(), 1e-3f));
            EXPECT_TRUE(Near(valueOut.scale(), child.scale(), 1e-3f));
        }
    }
}

// The parent's scale of 5 appears in neither result. Going to the world turns (1, 2, 3) into (3,
// 2, -1), and the opposite turn gives (-3, 2, 1).
TEST(TransformConversionTest, ScaleIsTurnedLikeADirection) {
    const TransformClass parent(Vector3::zero(), Turn(90, Vector3::up()), Vector3(5, 5, 5));
    const TransformStruct child(Vector3::zero(), Quaternion::identity(), Vector3(1, 2, 3));
    EXPECT_TRUE(Near(TransformUtil::LocalToWorld(parent, child).scale(), Vector3(3, 2, -1)));
    EXPECT_TRUE(Near(TransformUtil::WorldToLocal(parent, child).scale(), Vector3(-3, 2, 1)));
}

// Ignoring scale means something different in each form, so callers cannot swap one for another
// without checking the scale they get back.
TEST(TransformConversionTest, IgnoreScaleInEachForm) {
    const TransformClass parent(Vector3(0, 0, 0), Quaternion::identity(), Vector3(2, 2, 2));
    const TransformStruct child(Vector3(4, 0, 0), Quaternion::identity(), Vector3(3, 3, 3));
    const Vector3 untouched(7, 8, 9);

    // The returned forms have no earlier scale to keep: local to world fills in one, world to
    // local fills in zero.
    EXPECT_TRUE(TransformUtil::LocalToWorld(parent, child, true).scale().ExactlyEquals(Vector3::one()));
    EXPECT_TRUE(TransformUtil::WorldToLocal(parent, child, true).scale().ExactlyEquals(Vector3::zero()));

    TransformStruct valueOut(Vector3::zero(), Quaternion::identity(), untouched);
    // The flag covers only the output's scale. The position still uses the parent's scale, 4 * 2 =
    // 8 here and 4 / 2 = 2 on the way back.
    TransformUtil::LocalToWorld(parent, child, valueOut, true);
    EXPECT_TRUE(valueOut.localScale().ExactlyEquals(untouched));
    EXPECT_TRUE(Near(valueOut.position(), Vector3(8, 0, 0)));
    TransformUtil::WorldToLocal(parent, child, valueOut, true);
    EXPECT_TRUE(valueOut.localScale().ExactlyEquals(untouched));
    EXPECT_TRUE(Near(valueOut.position(), Vector3(2, 0, 0)));

    TransformClass sharedOut(Vector3::zero(), Quaternion::identity(), untouched);
    // A shared output keeps its scale in this direction, just as a value output does. Only the
    // opposite direction differs.
    TransformUtil::LocalToWorld(parent, child, sharedOut, true);
    EXPECT_TRUE(sharedOut.localScale().ExactlyEquals(untouched));
    // A grab offset: the position is not divided by the parent's scale and the scale becomes one.
    TransformUtil::WorldToLocal(parent, child, sharedOut, true);
    EXPECT_TRUE(sharedOut.localScale().ExactlyEquals(Vector3::one()));
    EXPECT_TRUE(Near(sharedOut.position(), Vector3(4, 0, 0)));
}

TEST(TransformConversionTest, OutputsAreWrittenThroughTheirWorldSetters) {
    // Into a parented output: position and rotation land in world space.
    const TransformClass outputParent(Vector3(0, 10, 0), Turn(90, Vector3::forward()), Vector3::one());
    // If the results were stored as local values, the output's own parent would be applied on top
    // and the position would read (0, 11, 1) in place of (1, 0, 1).
    TransformParentChild output(&outputParent);
    const TransformClass parent(Vector3(1, 0, 0), Quaternion::identity(), Vector3::one());
    const TransformStruct child(Vector3(0, 0, 1), Turn(30, Vector3::up()), Vector3::one());
    TransformUtil::LocalToWorld(parent, child, output);
    EXPECT_TRUE(Near(output.position(), Vector3(1, 0, 1)));
    EXPECT_TRUE(SameRotation(output.rotation(), Turn(30, Vector3::up())));
}

// The turned, unevenly scaled grandparent gives the parent a sheared matrix. Position, rotation
// and scale alone cannot reproduce that, so the points match only if the engine's own matrix is
// used.
TEST_F(ParentedEngineTest, EngineParentUsesItsOwnMatrixForPoints) {
    SceneObject* grand = SceneObject::Create("Grand");
    grand->transform().SetLocalRotation(Turn(30, Vector3::forward()));
    grand->transform().SetLocalScale(Vector3(1, 3, 1));
    SceneObject* parent = SceneObject::Create("Parent", &grand->transform());
    parent->transform().SetLocalPosition(Vector3(1, 2, 3));
    parent->transform().SetLocalRotation(Turn(90, Vector3::up()));
    parent->transform().SetLocalScale(Vector3(2, 1, 1));
    // A real child at the local values the conversion is given, to compare against.
    SceneObject* realChild = SceneObject::Create("RealChild", &parent->transform());
    realChild->transform().SetLocalPosition(Vector3(1, 1, 0));
    realChild->transform().SetLocalRotation(Turn(45, Vector3::right()));
    // It has no parent, so its local and world values are the same and it can stand for a child
    // given by plain values.
    SceneObject* loose = SceneObject::Create("Loose");
    loose->transform().SetLocalPosition(Vector3(1, 1, 0));
    loose->transform().SetLocalRotation(Turn(45, Vector3::right()));
    loose->transform().SetLocalScale(Vector3(1, 2, 3));

    // Kept as the engine type, because the overload for engine parents is the one under test.
    const Engine::Transform& p = parent->transform();
    const TransformStruct world = TransformUtil::LocalToWorld(p, loose->transform());
    EXPECT_TRUE(Near(world.position(), realChild->transform().position()));
    EXPECT_TRUE(SameRotation(world.rotation(), realChild->transform().rotation()));
    // TransformDirection turns without scaling, so neither (2, 1, 1) nor (1, 3, 1) from the
    // hierarchy affects the result.
    EXPECT_TRUE(Near(world.scale(), p.TransformDirection(Vector3(1, 2, 3))));
    // With an engine parent and an engine child the ignored scale comes back as zero in both
    // directions, whereas the generic local to world form returns one.
    EXPECT_TRUE(TransformUtil::LocalToWorld(p, loose->transform(), true).scale().ExactlyEquals(Vector3::zero()));

    const TransformStruct local = TransformUtil::WorldToLocal(p, realChild->transform());
    EXPECT_TRUE(Near(local.position(), Vector3(1, 1, 0)));
    EXPECT_TRUE(SameRotation(local.rotation(), Turn(45, Vector3::right())));
    EXPECT_TRUE(TransformUtil::WorldToLocal(p, realChild->transform(), true).scale().ExactlyEquals(Vector3::zero()));

    // A generic child under an engine parent, and back.
    const TransformStruct value(Vector3(1, 1, 0), Turn(45, Vector3::right()), Vector3(1, 2, 3));
    // The struct has the same local position as the real child, so both must land on the same
    // world point although only the parent is an engine object.
    const TransformStruct viaEngine = TransformUtil::LocalToWorld(p, value);
    EXPECT_TRUE(Near(viaEngine.position(), realChild->transform().position()));
    const TransformStruct backAgain = TransformUtil::WorldToLocal(p, viaEngine);
    EXPECT_TRUE(Near(backAgain.position(), value.position(), 1e-3f));
    // The scale is only turned and turned back, so it returns intact even under this sheared
    // parent.
    EXPECT_TRUE(Near(backAgain.scale(), value.scale(), 1e-3f));
    EXPECT_TRUE(Near(TransformUtil::GetLocalPosition(realChild->transform(), p), Vector3(1, 1, 0)));
    EXPECT_TRUE(SameRotation(TransformUtil::GetLocalRotation(realChild->transform(), p), Turn(45, Vector3::right())));
}

} // namespace
} // namespace Verrin::Common
