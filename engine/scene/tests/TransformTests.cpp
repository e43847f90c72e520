/*
 * Checks Transform arithmetic and hierarchy changes against values worked out by hand. Most of the
 * spatial tests put a child under a parent that is moved, turned and unevenly scaled, because
 * mistakes in the order of scale, rotation and translation cancel out under simpler parents. The
 * last test reads the recorded callbacks instead, to see what reparenting does to activation and
 * scene membership.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace TransformTests {

using namespace Engine;
using namespace SceneTest;
using ::testing::ElementsAre;

namespace {

constexpr float kTol = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.y, expected.y, tol) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.z, expected.z, tol) << actual.ToString() << " vs " << expected.ToString();
}
// A quaternion and its negation describe the same rotation, with a dot product of -1 between them,
// so the absolute value is compared with 1.
void ExpectSameRotation(Quaternion a, Quaternion b) {
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, 1e-5f) << a.ToString() << " vs " << b.ToString();
}

class Hierarchy : public EngineFixture {
protected:
    // parent: at (1, 2, 3), turned 90 degrees about y, non-uniform scale (2, 1, 0.5).
    Transform& MakeParent() {
        Transform& t = SceneObject::Create("parent")->transform();
        t.SetLocalPosition({1, 2, 3});
        t.SetLocalRotation(Quaternion::Euler(0, 90, 0));
        t.SetLocalScale({2, 1, 0.5f});
        return t;
    }
};

TEST_F(Hierarchy, WorldPoseComposesThroughParents) {
    Transform& parent = MakeParent();
    Transform& child = SceneObject::Create("child", &parent)->transform();
    // Worked through: scaling gives (2, 0, 0), the quarter turn gives (0, 0, -2), and adding the
    // parent's (1, 2, 3) gives (1, 2, 1).
    child.SetLocalPosition({1, 0, 0});
    // Local +x is scaled by 2, then turned onto world -z.
    ExpectNear(child.position(), {1, 2, 1});
    ExpectSameRotation(child.rotation(), Quaternion::Euler(0, 90, 0));
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.right(), {0, 0, -1});
    ExpectNear(child.localToWorldMatrix().MultiplyPoint3x4({0, 1, 0}), child.TransformPoint({0, 1, 0}));
}

TEST_F(Hierarchy, PointVectorAndDirectionRoundTripUnderNonUniformScale) {
    Transform& parent = MakeParent();
    Transform& child = SceneObject::Create("child", &parent)->transform();
    child.SetLocalPosition({0.5f, -1, 2});
    child.SetLocalRotation(Quaternion::Euler(30, -20, 45));
    child.SetLocalScale({1, 3, 0.25f});
    const Vector3 samples[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5f, 7}};
    for (Vector3 p : samples) {
        ExpectNear(child.InverseTransformPoint(child.TransformPoint(p)), p);
        ExpectNear(child.TransformPoint(child.InverseTransformPoint(p)), p);
        ExpectNear(child.InverseTransformVector(child.TransformVector(p)), p);
        ExpectNear(child.InverseTransformDirection(child.TransformDirection(p)), p);
        // Two matrix products in a row gather more rounding error, hence the wider tolerance.
        ExpectNear(child.worldToLocalMatrix().MultiplyPoint3x4(child.localToWorldMatrix().MultiplyPoint3x4(p)), p, 1e-3f);
        ExpectNear(child.localToWorldMatrix().MultiplyPoint3x4(p), child.TransformPoint(p), 1e-3f);
    }
    // Directions ignore scale, vectors do not.
    EXPECT_NEAR(child.TransformDirection({0, 0, 1}).magnitude(), 1.0f, kTol);
    // The child's y scale makes the vector 3 long, and the parent's smallest factor is 0.5, so 1.5
    // is the least it could shrink to, and only if it lay exactly along the parent's z.
    EXPECT_GT(child.TransformVector({0, 1, 0}).magnitude(), 1.5f);
}

TEST_F(Hierarchy, SettingWorldValuesUnderAScaledTurnedParent) {
    Transform& parent = MakeParent();
    Transform& child = SceneObject::Create("child", &parent)->transform();
    child.SetPosition({4, 5, 6});
    ExpectNear(child.position(), {4, 5, 6});
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    child.SetRotation(q);
    ExpectSameRotation(child.rotation(), q);
    // Each axis setter is checked for its own axis only; the roll around that axis is left open.
    // This first one points straight up, the same direction as Vector3::up().
    child.SetForward({0, 1, 0});
    ExpectNear(child.forward(), {0, 1, 0});
    child.SetUp({1, 0, 0});
    ExpectNear(child.up(), {1, 0, 0});
    child.SetRight({0, 0, 1});
    ExpectNear(child.right(), {0, 0, 1});
}

TEST_F(Hierarchy, LossyScaleMultipliesAlongTheChildsOwnAxes) {
    Transform& parent = SceneObject::Create("parent")->transform();
    parent.SetLocalScale({2, 3, 4});
    Transform& child = SceneObject::Create("child", &parent)->transform();
    child.SetLocalScale({0.5f, 1, 2});
    // With no rotation the factors multiply per axis: 2 x 0.5, 3 x 1 and 4 x 2.
    ExpectNear(child.lossyScale(), {1, 3, 8});
    // Turned a quarter about z, the child's x runs along the parent's y (scale 3) and y along x (2).
    child.SetLocalRotation(Quaternion::Euler(0, 0, 90));
    child.SetLocalScale({1, 1, 1});
    ExpectNear(child.lossyScale(), {3, 2, 4});
}

TEST_F(Hierarchy, SetParentKeepingWorldPoseOrLocalValues) {
    Transform& parent = MakeParent();
    Transform& a = SceneObject::Create("a")->transform();
    a.SetLocalPosition({5, 0, -1});
    // Turned a quarter against the parent, so that its scale stays expressible (no skew) under it.
    a.SetLocalRotation(Quaternion::Euler(0, 180, 0));
    a.SetLocalScale({1, 2, 3});
    const Vector3 worldPosition = a.position();
    const Quaternion worldRotation = a.rotation();

    a.SetParent(&parent, true);
    EXPECT_EQ(a.parent(), &parent);
    ExpectNear(a.position(), worldPosition);
    ExpectSameRotation(a.rotation(), worldRotation);
    // The offset from the parent is (4, -2, -4). Undoing the quarter turn gives (4, -2, 4), and
    // dividing by (2, 1, 0.5) gives a local position of (2, -2, 8).
    ExpectNear(a.localPosition(), parent.InverseTransformPoint(worldPosition));
    ExpectNear(a.lossyScale(), {1, 2, 3}, 1e-3f);
    // Each world scale is divided by the parent factor along that axis: 1 / 0.5, 2 / 1 and 3 / 2.
    ExpectNear(a.localScale(), {2, 2, 1.5f}, 1e-3f); // along the parent's z (0.5) and x (2)

    // Leaving the parent must bring back the original scale, so the round trip loses nothing
    // beyond rounding.
    a.SetParent(nullptr, true);
    ExpectNear(a.position(), worldPosition);
    ExpectNear(a.localScale(), {1, 2, 3}, 1e-3f);

    Transform& b = SceneObject::Create("b")->transform();
    b.SetLocalPosition({1, 0, 0});
    // With false the local values stay and the world pose changes: local (1, 0, 0) lands at (1, 2,
    // 1).
    b.SetParent(&parent, false);
    ExpectNear(b.localPosition(), {1, 0, 0});
    ExpectNear(b.position(), {1, 2, 1});
}

TEST_F(Hierarchy, SiblingsFindAndDetach) {
    Transform& root = SceneObject::Create("root")->transform();
    Transform& x = SceneObject::Create("x", &root)->transform();
    Transform& y = SceneObject::Create("y", &root)->transform();
    Transform& z = SceneObject::Create("z", &y)->transform();
    EXPECT_EQ(y.GetSiblingIndex(), 1u);
    y.SetAsFirstSibling();
    EXPECT_EQ(&root.GetChild(0), &y);
    EXPECT_EQ(x.GetSiblingIndex(), 1u);
    // With two children the highest index is 1, so 99 ends there.
    x.SetSiblingIndex(99); // clamped
    EXPECT_EQ(x.GetSiblingIndex(), 1u);
    EXPECT_EQ(root.Find("y/z"), &z);
    EXPECT_EQ(root.Find("z"), nullptr); // only children, or a path
    EXPECT_TRUE(z.IsChildOf(root));
    EXPECT_EQ(&z.root(), &root);
    // Both calls would make a cycle, first through a grandchild and then directly, so they are
    // refused by an exception.
    EXPECT_THROW(root.SetParent(&z), InvalidOperationException);
    EXPECT_THROW(root.SetParent(&root), InvalidOperationException);

    z.SetPosition({3, 3, 3});
    // Only direct children are released: x and y become roots, while z stays under y and keeps its
    // world position.
    root.DetachChildren();
    EXPECT_EQ(root.childCount(), 0u);
    EXPECT_EQ(y.parent(), nullptr);
    EXPECT_EQ(z.parent(), &y);
    ExpectNear(z.position(), {3, 3, 3});
}

TEST_F(Hierarchy, RotateAroundAndLookAt) {
    Transform& t = SceneObject::Create("t")->transform();
    t.SetPosition({2, 0, 0});
    t.RotateAround({1, 0, 0}, Vector3::up(), 90);
    // The offset from the pivot is (1, 0, 0); a quarter turn about y makes it (0, 0, -1), giving
    // (1, 0, -1). The object's own rotation turns by the same angle.
    ExpectNear(t.position(), {1, 0, -1});
    ExpectSameRotation(t.rotation(), Quaternion::Euler(0, 90, 0));

    t.SetRotation(Quaternion::identity());
    // Seen from (1, 0, -1) the target lies at an offset of (0, 0, 6), which is straight along +z.
    t.LookAt(Vector3{1, 0, 5});
    ExpectNear(t.forward(), {0, 0, 1});
    const Quaternion before = t.rotation();
    t.LookAt(t.position()); // no direction: nothing changes
    ExpectSameRotation(t.rotation(), before);

    t.SetRotation(Quaternion::identity());
    t.Rotate({0, 90, 0});
    // Without a Space argument the move follows the object's own axes: after the yaw its +z is
    // world +x, so x goes from 1 to 2. The Space::World call below moves along world z instead.
    t.Translate({0, 0, 1});
    ExpectNear(t.position(), {2, 0, -1});
    t.Translate({0, 0, 1}, Space::World);
    ExpectNear(t.position(), {2, 0, 0});
}

TEST_F(Hierarchy, ReparentingUnderAnInactiveParentOrAnotherScene) {
    struct Watch : Recorder {
        Watch() : Recorder("w") {}
        void OnTransformParentChanged() override { Note("ParentChanged"); }
    };
    SceneObject* sleeping = SceneObject::Create("sleeping");
    sleeping->SetActive(false);
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<Watch>();
    Take();
    o->transform().SetParent(&sleeping->transform());
    EXPECT_FALSE(o->activeInHierarchy());
    o->transform().SetParent(nullptr);
    EXPECT_TRUE(o->activeInHierarchy());
    // Going under the inactive parent records only OnDisable. On the way back OnEnable precedes
    // ParentChanged, so activation is already settled when the component hears of the move.
    EXPECT_THAT(Take(), ElementsAre("w.OnDisable", "w.OnEnable", "w.ParentChanged"));

    Scene& other = SceneManager::CreateScene("Other");
    SceneObject* anchor = other.CreateSceneObject("anchor");
    // Taking a parent in another scene carries the object there. It stops being a root of the
    // active scene, which leaves sleeping as the only one.
    o->transform().SetParent(&anchor->transform());
    EXPECT_EQ(o->scene(), &other);
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 1u);
}

} // namespace

} // namespace TransformTests
