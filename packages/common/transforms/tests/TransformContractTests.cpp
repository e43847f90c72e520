/*
 * Holds the transform types to one contract, using small hierarchies whose world values can be
 * worked out by hand. Typed tests put the same expectations on TransformClass and TransformStruct,
 * which have no parent; later tests add a parent through TransformParentChild or through real
 * scene objects under a TransformWrapper. The last group looks up components through wrappers
 * around a scene object. Tests that create scene objects run on EngineFixture, and some destroy an
 * object on purpose to see how a wrapper left behind reports it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <concepts>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/FloatValues.h"
#include "packages/common/scene-objects/IVanticComponentWrapper.h"
#include "packages/common/scene-objects/VanticComponentWrapperExtensions.h"
#include "packages/common/transforms/ITransform.h"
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

// The interface is checked along with the concrete types. A type that loses a member the concept
// requires stops the build here, before any test runs.
static_assert(WritableTransform<TransformStruct>);
static_assert(WritableTransform<TransformClass>);
static_assert(WritableTransform<TransformWrapper>);
static_assert(WritableTransform<ITransform>);
static_assert(!ReadableTransform<Engine::Transform>, "engine transforms take their own overloads");
// A value and a shared transform compare only through Equals, never by accident through ==.
static_assert(!std::equality_comparable_with<TransformStruct, TransformClass>);

using EngineTesting::kNaN;

// The parentless transforms behave alike; each test runs on both.
template <class T>
class ParentlessTransformTest : public TransformTest::EngineFixture {};
using ParentlessTypes = ::testing::Types<TransformClass, TransformStruct>;
// Each TYPED_TEST of this suite is compiled and run once per listed type, with TypeParam standing
// for that type in the body.
TYPED_TEST_SUITE(ParentlessTransformTest, ParentlessTypes);

// Without a parent there is nothing to convert between world and local, so a write through one
// must be read back unchanged through the other. That is why the comparisons are exact and not
// approximate.
TYPED_TEST(ParentlessTransformTest, WorldAndLocalMembersAreOneValue) {
    TypeParam t(Vector3(1, 2, 3), Quaternion::identity());
    t.SetPosition(Vector3(4, 5, 6));
    EXPECT_TRUE(t.localPosition().ExactlyEquals(Vector3(4, 5, 6)));
    t.SetLocalPosition(Vector3(7, 8, 9));
    EXPECT_TRUE(t.position().ExactlyEquals(Vector3(7, 8, 9)));

    const Quaternion q = Turn(30, Vector3::up());
    t.SetRotation(q);
    EXPECT_TRUE(t.localRotation().ExactlyEquals(q));
    t.SetLocalScale(Vector3(2, 3, 4));
    EXPECT_TRUE(t.scale().ExactlyEquals(Vector3(2, 3, 4)));
    EXPECT_FALSE(t.IsNull());
}

// Lets a test loop over the six directional members. Failure messages print the value as a number,
// from 0 for Right to 5 for Back.
enum class Axis6 { Right, Up, Forward, Left, Down, Back };

// Must map each axis to the same member as GetDirection does, or the round trip would write one
// axis and read another. The vector is passed on as it is, without normalising.
template <class T>
void SetDirection(T& t, Axis6 axis, Vector3 v) {
    switch (axis) {
        case Axis6::Right: t.SetRight(v); break;
        case Axis6::Up: t.SetUp(v); break;
        case Axis6::Forward: t.SetForward(v); break;
        case Axis6::Left: t.SetLeft(v); break;
        case Axis6::Down: t.SetDown(v); break;
        case Axis6::Back: t.SetBack(v); break;
    }
}

template <class T>
Vector3 GetDirection(const T& t, Axis6 axis) {
    switch (axis) {
        case Axis6::Right: return t.right();
        case Axis6::Up: return t.up();
        case Axis6::Forward: return t.forward();
        case Axis6::Left: return t.left();
        case Axis6::Down: return t.down();
        case Axis6::Back: return t.back();
    }
    // Reached only for a value outside the enumerators; it keeps a return on every path, since an
    // enum variable may hold other values.
    return {};
}

// Each setter replaces the rotation so that its own getter then reads the (normalised) value, and
// leaves position and scale alone.
TYPED_TEST(ParentlessTransformTest, DirectionSettersPointTheirAxis) {
    const Axis6 axes[] = {Axis6::Right, Axis6::Up, Axis6::Forward, Axis6::Left, Axis6::Down, Axis6::Back};
    // The targets include awkward cases: (0, 1, 0) is parallel to world up when a forward is set,
    // (0, 0, -1) and (-4, 0, 0) are exactly opposite to the unrotated forward and right, where no
    // single shortest turn exists. Two of them are not of unit length.
    const Vector3 targets[] = {Vector3(0, 1, 0), Vector3(1, 2, -3), Vector3(0, 0, -1), Vector3(-4, 0, 0)};
    for (Axis6 axis : axes) {
        for (Vector3 target : targets) {
            // A fresh transform with a tilted start rotation is made for each pair, so a setter
            // that turned the old rotation further, instead of replacing it, would miss the
            // target.
            TypeParam t(Vector3(5, 5, 5), Turn(33, Vector3(1, 1, 0)), Vector3(2, 2, 2));
            SetDirection(t, axis, target);
            EXPECT_TRUE(Near(GetDirection(t, axis), target.normalized())) << int(axis) << " " << target.ToString();
            EXPECT_TRUE(t.position().ExactlyEquals(Vector3(5, 5, 5)));
            EXPECT_TRUE(t.scale().ExactlyEquals(Vector3(2, 2, 2)));
        }
    }
}

// A quarter turn about forward carries right to up and up to left. Checking up as well fixes the
// roll, which the direction of right alone leaves open.
TYPED_TEST(ParentlessTransformTest, SettingRightToUpTurnsAboutZ) {
    TypeParam t = TypeParam(Vector3::zero(), Quaternion::identity());
    t.SetRight(Vector3(0, 1, 0));
    EXPECT_TRUE(SameRotation(t.rotation(), Turn(90, Vector3::forward())));
    EXPECT_TRUE(Near(t.up(), Vector3(-1, 0, 0)));
}

// Setting back to v means setting forward to -v. A half turn about right would also face forward
// to (0, 0, -1), but would leave up at (0, -1, 0); the check on up tells the two apart.
TYPED_TEST(ParentlessTransformTest, SettingBackFacesForwardTheOtherWay) {
    TypeParam t = TypeParam(Vector3::zero(), Quaternion::identity());
    t.SetBack(Vector3(0, 0, 1));
    EXPECT_TRUE(Near(t.forward(), Vector3(0, 0, -1)));
    EXPECT_TRUE(Near(t.up(), Vector3(0, 1, 0))) << "up stays as close to world up as it can";
}

// Builds a matrix from known parts and expects the constructor to recover them. Rotations are
// compared as rotations because a quaternion and its negation give the same matrix, so the
// original sign cannot be recovered.
TYPED_TEST(ParentlessTransformTest, MatrixConstructorDecomposesScaledRotations) {
    struct Case {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // The half turns matter most: their quaternion has w = 0, so the rotation cannot be read from
    // the trace of the matrix alone. Unequal scales check that each axis is measured separately.
    const Case cases[] = {
        {Vector3(0, 0, 0), Quaternion::identity(), Vector3(2, 2, 2)},
        {Vector3(1, -2, 3), Turn(90, Vector3::up()), Vector3(1, 1, 1)},
        {Vector3(4, 5, 6), Quaternion::Euler(30, 60, 10), Vector3(1, 2, 3)},
        {Vector3(0, 0, 0), Turn(180, Vector3::right()), Vector3(0.5f, 4, 1)},
        {Vector3(-1, 0, 0), Turn(180, Vector3(1, 1, 0)), Vector3(3, 3, 0.25f)},
    };
    for (const Case& c : cases) {
        const Matrix4x4 m = Matrix4x4::TRS(c.position, c.rotation, c.scale);
        const TypeParam withScale(m);
        EXPECT_TRUE(Near(withScale.position(), c.position));
        EXPECT_TRUE(SameRotation(withScale.rotation(), c.rotation)) << withScale.rotation().ToString();
        // Scale left in the matrix axes while the rotation is read would show up as a length other
        // than 1.
        EXPECT_NEAR(Quaternion::Dot(withScale.rotation(), withScale.rotation()), 1.0f, 1e-4f) << "unit length";
        EXPECT_TRUE(Near(withScale.scale(), c.scale));

        // With the flag set the scale stays at one, but it must still be divided out of the axes
        // before the rotation is read, or the row scaled by (1, 2, 3) would come out turned
        // differently.
        const TypeParam withoutScale(m, true);
        EXPECT_TRUE(withoutScale.scale().ExactlyEquals(Vector3::one()));
        EXPECT_TRUE(SameRotation(withoutScale.rotation(), c.rotation));
    }
}

TYPED_TEST(ParentlessTransformTest, EngineTransformConstructorTakesWorldOrLocalValues) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform().SetLocalPosition(Vector3(0, 0, 10));
    parent->transform().SetLocalRotation(Turn(90, Vector3::up()));
    parent->transform().SetLocalScale(Vector3(2, 2, 2));
    SceneObject* child = SceneObject::Create("Child", &parent->transform());
    child->transform().SetLocalPosition(Vector3(1, 0, 0));
    child->transform().SetLocalScale(Vector3(1, 2, 3));

    // The child's (1, 0, 0) is doubled to (2, 0, 0) by the parent's scale, turned to (0, 0, -2)
    // and moved by (0, 0, 10), which gives (0, 0, 8). The scales multiply to (2, 4, 6).
    const TypeParam world(child->transform());
    EXPECT_TRUE(Near(world.position(), Vector3(0, 0, 8)));
    EXPECT_TRUE(SameRotation(world.rotation(), Turn(90, Vector3::up())));
    EXPECT_TRUE(Near(world.scale(), Vector3(2, 4, 6)));

    // The flag takes the local values as they are stored, with no arithmetic on the way, so exact
    // comparison holds.
    const TypeParam local(child->transform(), true);
    EXPECT_TRUE(local.position().ExactlyEquals(Vector3(1, 0, 0)));
    EXPECT_TRUE(local.rotation().ExactlyEquals(Quaternion::identity()));
    EXPECT_TRUE(local.scale().ExactlyEquals(Vector3(1, 2, 3)));
}

// A value-initialised struct has a zero quaternion, which is no rotation, and a zero scale, which
// collapses everything to a point. Code that needs a neutral transform has to start from Identity.
TEST(TransformStructTest, DefaultValueIsAllZerosAndNotTheIdentity) {
    const TransformStruct t{};
    EXPECT_TRUE(t.localRotation().ExactlyEquals(Quaternion(0, 0, 0, 0)));
    EXPECT_TRUE(t.localScale().ExactlyEquals(Vector3::zero()));
    EXPECT_FALSE(t == TransformStruct::Identity());
    EXPECT_TRUE(TransformStruct::Identity().localRotation().ExactlyEquals(Quaternion::identity()));
    EXPECT_TRUE(TransformStruct::Identity().localScale().ExactlyEquals(Vector3::one()));
}

// Position and scale compare as floats, so a NaN there makes a value unequal even to itself. In
// the rotation a NaN equals a NaN in the same component, while the negated quaternion is different
// although it turns the same way.
TEST(TransformStructTest, EqualityIsExactForPositionAndScaleAndIdentityForRotation) {
    const TransformStruct base(Vector3(1, 2, 3), Quaternion::identity(), Vector3::one());
    struct Case {
        const char* name;
        TransformStruct a, b;
        bool equal;
    };
    // The tiny difference is two float steps above 3, so any tolerance in the position comparison
    // would fail that row.
    const Case cases[] = {
        {"same", base, base, true},
        {"NaN in the same rotation component", {Vector3(1, 2, 3), Quaternion(kNaN, 0, 0, 1)},
         {Vector3(1, 2, 3), Quaternion(kNaN, 0, 0, 1)}, true},
        {"NaN in a position component", {Vector3(kNaN, 2, 3), Quaternion::identity()},
         {Vector3(kNaN, 2, 3), Quaternion::identity()}, false},
        {"NaN in a scale component", {Vector3(1, 2, 3), Quaternion::identity(), Vector3(kNaN, 1, 1)},
         {Vector3(1, 2, 3), Quaternion::identity(), Vector3(kNaN, 1, 1)}, false},
        {"+0 and -0", {Vector3(0, 0, 0), Quaternion(0, 0, 0, 1)}, {Vector3(-0.0f, 0, 0), Quaternion(-0.0f, 0, 0, 1)}, true},
        {"a tiny position difference", base, {Vector3(1, 2, 3.0000005f), Quaternion::identity()}, false},
        {"the opposite quaternion", base, {Vector3(1, 2, 3), Quaternion(0, 0, 0, -1)}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
        // Only equal pairs are held to equal hashes; unequal values are allowed to collide.
        if (c.equal) {
            EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode()) << c.name;
        }
    }
}

// Rotations with NaNs of different bit patterns are equal, so their hashes must be equal too.
// Hashing the raw bits would break that, which means a NaN has to be reduced to one form first.
TEST(TransformStructTest, NaNsOfDifferentPayloadsHashAlike) {
    const float otherNaN = std::bit_cast<float>(0x7FC00123u);
    const TransformStruct a(Vector3::zero(), Quaternion(kNaN, 0, 0, 1));
    const TransformStruct b(Vector3::zero(), Quaternion(otherNaN, 0, 0, 1));
    // An assertion that ends the test, because the hash checks below mean nothing unless the two
    // values are equal.
    ASSERT_TRUE(a == b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // Unordered containers go through std::hash, so it has to keep the same rule as GetHashCode.
    EXPECT_EQ(std::hash<TransformStruct>()(a), std::hash<TransformStruct>()(b));
}

TEST(TransformStructTest, HashSpreadsDistinctValues) {
    std::unordered_set<int32_t> hashes;
    for (int i = 0; i < 50; ++i) {
        hashes.insert(TransformStruct(Vector3(float(i), 0, 0), Quaternion::identity()).GetHashCode());
        hashes.insert(TransformStruct(Vector3(0, float(i), 0), Turn(float(i), Vector3::up())).GetHashCode());
    }
    // The loop inserts 100 hashes of 99 distinct values, as both lines give the identity at i = 0.
    // The bound of 90 leaves room for a few collisions but not for a hash that ignores a
    // component.
    EXPECT_GT(hashes.size(), 90u);
}

// The other side can be a concrete transform or a pointer to the interface. A null pointer
// compares as unequal and is not dereferenced.
TEST(TransformStructTest, EqualsAnyTransformByItsLocalValues) {
    const TransformStruct value(Vector3(1, 2, 3), Turn(45, Vector3::up()), Vector3(2, 2, 2));
    const TransformClass same(Vector3(1, 2, 3), Turn(45, Vector3::up()), Vector3(2, 2, 2));
    const TransformClass other(Vector3(1, 2, 4), Turn(45, Vector3::up()), Vector3(2, 2, 2));
    EXPECT_TRUE(value.Equals(same));
    EXPECT_TRUE(value.Equals(static_cast<const ITransform*>(&same)));
    EXPECT_FALSE(value.Equals(other));
    EXPECT_FALSE(value.Equals(static_cast<const ITransform*>(nullptr)));

    // The local values count, whatever the world values are.
    TransformClass parent(Vector3(0, 5, 0), Quaternion::identity());
    TransformParentChild child(&parent);
    // The assignment fills the child's local values. Under the parent at (0, 5, 0) its world
    // position becomes (1, 7, 3), while the local one is still (1, 2, 3) and so still equal.
    child.Child() = value;
    EXPECT_TRUE(value.Equals(child));
    EXPECT_FALSE(child.position().ExactlyEquals(value.position()));
}

// The result mixes two spaces: the parent's doubling reaches the position but not the scale, which
// stays (1, 2, 3) instead of (2, 4, 6). A caller who needs the world scale cannot get it from this
// copy.
TEST(TransformStructTest, CopyTakesWorldPositionAndRotationButLocalScale) {
    TransformClass parent(Vector3(0, 0, 10), Turn(90, Vector3::up()), Vector3(2, 2, 2));
    TransformParentChild child(&parent);
    child.SetLocalPosition(Vector3(1, 0, 0));
    child.SetLocalScale(Vector3(1, 2, 3));

    const TransformStruct copy = TransformStruct::Copy(child);
    EXPECT_TRUE(Near(copy.position(), Vector3(0, 0, 8)));
    EXPECT_TRUE(SameRotation(copy.rotation(), Turn(90, Vector3::up())));
    EXPECT_TRUE(copy.localScale().ExactlyEquals(Vector3(1, 2, 3)));
}

// Identity returns a separate object, so a caller may change it freely; moving a must leave b at
// the origin.
TEST(TransformClassTest, IdentityIsANewObjectEachTime) {
    TransformClass a = TransformClass::Identity();
    const TransformClass b = TransformClass::Identity();
    a.SetPosition(Vector3(1, 1, 1));
    EXPECT_TRUE(b.position().ExactlyEquals(Vector3::zero()));
    EXPECT_TRUE(b.rotation().ExactlyEquals(Quaternion::identity()));
    EXPECT_TRUE(b.scale().ExactlyEquals(Vector3::one()));
}

// Unlike TransformStruct::Copy, this constructor takes the world scale too: a local scale of 1
// under a parent scaled by 2 is copied as 2.
TEST(TransformClassTest, CopiesAnotherTransformsWorldValues) {
    TransformClass parent(Vector3(0, 0, 10), Turn(90, Vector3::up()), Vector3(2, 2, 2));
    TransformParentChild child(&parent);
    child.SetLocalPosition(Vector3(1, 0, 0));
    child.SetLocalScale(Vector3(1, 1, 1));
    // The cast makes the constructor read the child through the interface rather than by its
    // concrete type.
    const TransformClass copy(static_cast<const ITransform&>(child));
    EXPECT_TRUE(Near(copy.position(), Vector3(0, 0, 8)));
    EXPECT_TRUE(Near(copy.scale(), Vector3(2, 2, 2)));
}

// In contrast to TransformClass::Identity, all callers get a reference to the same object, and it
// is const because a change would reach every one of them.
TEST(ITransformTest, SharedIdentityIsOneObjectAtTheIdentity) {
    const ITransform& a = ITransform::Identity();
    const ITransform& b = ITransform::Identity();
    EXPECT_EQ(&a, &b);
    EXPECT_TRUE(a.position().ExactlyEquals(Vector3::zero()));
    EXPECT_TRUE(a.rotation().ExactlyEquals(Quaternion::identity()));
    EXPECT_TRUE(a.scale().ExactlyEquals(Vector3::one()));
}

class TransformWrapperTest : public TransformTest::EngineFixture {};

TEST_F(TransformWrapperTest, MapsToTheEngineTransform) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform().SetLocalPosition(Vector3(0, 0, 10));
    parent->transform().SetLocalRotation(Turn(90, Vector3::up()));
    parent->transform().SetLocalScale(Vector3(2, 2, 2));
    SceneObject* child = SceneObject::Create("Child", &parent->transform());
    TransformWrapper wrapper(child->transform());

    // Writes go straight to the engine transform and nothing is cached, so the child shows the new
    // value at once.
    wrapper.SetLocalPosition(Vector3(1, 0, 0));
    EXPECT_TRUE(child->transform().localPosition().ExactlyEquals(Vector3(1, 0, 0)));
    EXPECT_TRUE(Near(wrapper.position(), Vector3(0, 0, 8)));
    // The world target is undone step by step: (0, 0, 6) less the parent's (0, 0, 10) is (0, 0,
    // -4), turned back it is (4, 0, 0), and halved by the parent's scale it is (2, 0, 0).
    wrapper.SetPosition(Vector3(0, 0, 6));
    EXPECT_TRUE(Near(child->transform().localPosition(), Vector3(2, 0, 0)));

    wrapper.SetLocalScale(Vector3(1, 2, 3));
    EXPECT_TRUE(Near(wrapper.scale(), Vector3(2, 4, 6))) << "world scale is the lossy scale";
    EXPECT_TRUE(wrapper.localScale().ExactlyEquals(Vector3(1, 2, 3)));

    // To face the world's way under a parent turned by 90 degrees, the child must turn by -90.
    wrapper.SetRotation(Quaternion::identity());
    EXPECT_TRUE(SameRotation(child->transform().localRotation(), Turn(-90, Vector3::up())));
    // Back along (1, 0, 0) puts forward at (-1, 0, 0); with up kept vertical, left then points to
    // (0, 0, -1).
    wrapper.SetBack(Vector3(1, 0, 0));
    EXPECT_TRUE(Near(child->transform().forward(), Vector3(-1, 0, 0)));
    EXPECT_TRUE(Near(wrapper.left(), Vector3(0, 0, -1)));
    EXPECT_FALSE(wrapper.IsNull());
}

TEST_F(TransformWrapperTest, DestroyedOrAbsentTransformRaisesItsOwnError) {
    SceneObject* object = SceneObject::Create("Doomed");
    TransformWrapper wrapper(object->transform());
    Engine::Object::DestroyImmediate(object);

    TransformWrapper empty;
    // A wrapper whose target was destroyed and one that never had a target must behave the same,
    // so both run through the same checks.
    for (TransformWrapper* w : {&wrapper, &empty}) {
        EXPECT_TRUE(w->IsNull());
        // The message has to be read from the caught exception, as EXPECT_THROW checks only the
        // type. FAIL is reached only if the call returns normally.
        try {
            (void)w->position();
            FAIL() << "position of a dead wrapper";
        } catch (const Engine::NullReferenceException& e) {
            EXPECT_STREQ(e.what(), "The real Transform in TransformWrapper is null.");
        }
        EXPECT_THROW(w->SetLocalScale(Vector3::one()), Engine::NullReferenceException);
        EXPECT_THROW(w->SetBack(Vector3::one()), Engine::NullReferenceException);
        EXPECT_THROW((void)w->scale(), Engine::NullReferenceException);
        // up goes straight to the engine, which fails with its own message.
        try {
            (void)w->up();
            FAIL() << "up of a dead wrapper";
        } catch (const Engine::NullReferenceException& e) {
            EXPECT_STRNE(e.what(), TransformWrapper::REAL_TRANSFORM_IS_NULL);
        }
    }
}

// IsNull answers whether the target is usable now, WasAssigned whether one was ever set. Together
// they tell a destroyed target from an empty wrapper.
TEST_F(TransformWrapperTest, RealTransformCanBeReplaced) {
    SceneObject* first = SceneObject::Create("First");
    SceneObject* second = SceneObject::Create("Second");
    second->transform().SetLocalPosition(Vector3(3, 0, 0));
    TransformWrapper wrapper(first->transform());
    Engine::Object::DestroyImmediate(first);
    ASSERT_TRUE(wrapper.IsNull());
    EXPECT_TRUE(wrapper.RealTransform().WasAssigned()) << "the dead reference is kept";

    // The wrapper is pointed at a new target in place, so code that holds it carries on without
    // being handed another one.
    wrapper.SetRealTransform(&second->transform());
    EXPECT_FALSE(wrapper.IsNull());
    EXPECT_TRUE(wrapper.position().ExactlyEquals(Vector3(3, 0, 0)));
}

// Nothing is shared between calls, so two wrappers over one transform are different objects. To
// find out whether they mean the same transform, compare their real transforms and not the wrapper
// pointers.
TEST_F(TransformWrapperTest, ToWrapperMakesANewWrapperOverTheTransform) {
    SceneObject* object = SceneObject::Create("Object");
    const auto a = TransformUtil::ToWrapper(object->transform());
    const auto b = TransformUtil::ToWrapper(object->transform());
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->RealTransform().Get(), &object->transform());
}

// Component look-ups through a wrapper -------------------------------------------------------------

struct Marker : Engine::Component {};
// A second type with no members of its own, so that a look-up by type can miss on an object that
// does carry a Marker.
struct OtherMarker : Engine::Component {};

// The smallest wrapper the interface allows: it supplies gameObject, and the name, tag and
// transform read in the tests come from the base.
class ObjectWrapper final : public IVanticComponentWrapper {
public:
    explicit ObjectWrapper(SceneObject* object) : _object(object) {}
    SceneObject* gameObject() const override { return _object.Get(); }

private:
    // A handle rather than a raw pointer, so that the wrapper can still be asked after the object
    // is destroyed and reports it as gone.
    Engine::Handle<SceneObject> _object;
};

// A value wrapper, taken as its own type.
struct ValueWrapper {
    Engine::Handle<SceneObject> object;
    // There is no base class here; having a member of this name is enough for the look-ups to
    // accept the struct.
    SceneObject* gameObject() const { return object.Get(); }
};

class ComponentWrapperTest : public TransformTest::EngineFixture {};

// The chain is root with a Marker, middle with nothing, and leaf with both types. Starting from
// middle, each kind of search has a different right answer: none on the object, the leaf's below
// it and the root's above it.
TEST_F(ComponentWrapperTest, LooksUpOnTheWrappedObjectAndItsRelatives) {
    SceneObject* root = SceneObject::Create("Root");
    Marker* onRoot = root->AddComponent<Marker>();
    SceneObject* middle = SceneObject::Create("Middle", &root->transform());
    SceneObject* leaf = SceneObject::Create("Leaf", &middle->transform());
    Marker* onLeaf = leaf->AddComponent<Marker>();
    OtherMarker* other = leaf->AddComponent<OtherMarker>();
    root->SetTag("Player");

    const ObjectWrapper wrapper(middle);
    EXPECT_EQ(GetComponent<Marker>(wrapper), nullptr);
    EXPECT_EQ(GetComponentInChildren<Marker>(wrapper), onLeaf);
    Marker* found = nullptr;
    EXPECT_FALSE(TryGetComponent(wrapper, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(TryGetComponentInParents(wrapper, found));
    EXPECT_EQ(found, onRoot);
    EXPECT_FALSE(HasComponent<OtherMarker>(wrapper));

    const ValueWrapper value{leaf};
    EXPECT_TRUE(HasComponent<OtherMarker>(value));
    OtherMarker* otherFound = nullptr;
    EXPECT_TRUE(TryGetComponent(value, otherFound));
    EXPECT_EQ(otherFound, other);
    // At this point found still holds the root's marker, so the check also shows that a successful
    // search overwrites the old value.
    EXPECT_TRUE(TryGetComponentInParents(value, found));
    EXPECT_EQ(found, onLeaf) << "the object itself comes first";

    // The null entry is there to be removed: the search must clear the list before it fills it.
    // The expected order puts the object itself before its descendants.
    std::vector<Marker*> all{nullptr};
    GetComponentsInChildren(ObjectWrapper(root), all);
    EXPECT_EQ(all, (std::vector<Marker*>{onRoot, onLeaf}));

    const ObjectWrapper rootWrapper(root);
    EXPECT_EQ(rootWrapper.tag(), "Player");
    EXPECT_EQ(rootWrapper.name(), "Root");
    EXPECT_EQ(&rootWrapper.transform(), &root->transform());
}

// A destroyed object must raise an error and not answer null or false, which would read as a
// living object without the component. The Marker is added first so that its absence cannot
// explain the outcome.
TEST_F(ComponentWrapperTest, GoneSceneObjectRaisesANullReference) {
    SceneObject* object = SceneObject::Create("Doomed");
    object->AddComponent<Marker>();
    const ObjectWrapper wrapper(object);
    Engine::Object::DestroyImmediate(object);
    EXPECT_THROW(GetComponent<Marker>(wrapper), Engine::NullReferenceException);
    EXPECT_THROW((void)HasComponent<Marker>(wrapper), Engine::NullReferenceException);
    EXPECT_THROW((void)wrapper.name(), Engine::NullReferenceException);
}

} // namespace
} // namespace Verrin::Common
