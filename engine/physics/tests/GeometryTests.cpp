/*
 * Checks collider geometry and physics materials against values worked out by hand, then checks
 * that components survive copying. The geometry tests place shapes with known sizes, query them
 * directly without running a step, and compare the result with a small tolerance where rounding
 * matters. The material tests cover how two frictions combine, and how a collider moves from a
 * shared material to an instance of its own and back to the default. Log captures are opened just
 * before the call whose message is counted, so earlier messages do not enter the count.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/testing/PhysicsFixture.h"

#include <array>

namespace GeometryTests {

using namespace Engine;
using namespace PhysicsTest;

namespace {

class Geometry : public PhysicsFixture {};

TEST_F(Geometry, PenetrationOfTwoOverlappingSpheres) {
    auto* a = Sphere("a", {0, 0, 0}, 1.0f)->GetComponent<SphereCollider>();
    // Far from the first sphere in the scene, so an overlap can come only from the poses passed
    // in.
    auto* b = Sphere("b", {50, 0, 0}, 1.0f)->GetComponent<SphereCollider>();
    Vector3 direction;
    // Starts at a value no penetration depth can have, so the check below fails if the call does
    // not write it.
    float distance = -1.0f;
    // The poses given count, not the transforms.
    ASSERT_TRUE(Physics::ComputePenetration(a, {0, 0, 0}, Quaternion::identity(), b, {1.5f, 0, 0},
                                            Quaternion::identity(), direction, distance));
    // The direction is the way to move the first collider out of the second. The radii add up to 2
    // and the centres are 1.5 apart, so 0.5 along -x separates them. Swapping the colliders turns
    // the sign.
    EXPECT_NEAR(direction.x, -1.0f, 1e-4f);
    EXPECT_NEAR(distance, 0.5f, 1e-4f);
    ASSERT_TRUE(Physics::ComputePenetration(b, {1.5f, 0, 0}, Quaternion::identity(), a, {0, 0, 0},
                                            Quaternion::identity(), direction, distance));
    EXPECT_NEAR(direction.x, 1.0f, 1e-4f);
    EXPECT_FALSE(Physics::ComputePenetration(a, {0, 0, 0}, Quaternion::identity(), b, {2.5f, 0, 0},
                                             Quaternion::identity(), direction, distance));
    // A miss clears both outputs, so the 0.5 and the direction left by the previous call do not
    // linger.
    EXPECT_EQ(distance, 0.0f);
    EXPECT_EQ(direction, Vector3::zero());
    EXPECT_THROW(Physics::ComputePenetration(nullptr, {}, Quaternion::identity(), b, {}, Quaternion::identity(),
                                             direction, distance),
                 ArgumentNullException);
}

TEST_F(Geometry, PenetrationOfABoxAndASphereUsesCentresAndScale) {
    SceneObject* boxObject = Box("box", {0, 0, 0}, {1, 1, 1});
    boxObject->transform().SetLocalScale({2, 2, 2});
    auto* box = boxObject->GetComponent<BoxCollider>();
    auto* ball = Sphere("ball", {0, 0, 0}, 0.5f)->GetComponent<SphereCollider>();
    Vector3 direction;
    float distance = 0.0f;
    // Box spans y -1..1 (scaled); the ball's bottom at 1.8 - 0.5 = 1.3: apart. At 1.3, 0.2 deep.
    EXPECT_FALSE(Physics::ComputePenetration(ball, {0, 1.8f, 0}, Quaternion::identity(), box, {0, 0, 0},
                                             Quaternion::identity(), direction, distance));
    ASSERT_TRUE(Physics::ComputePenetration(ball, {0, 1.3f, 0}, Quaternion::identity(), box, {0, 0, 0},
                                            Quaternion::identity(), direction, distance));
    // The ball is the first collider, so it is pushed up out of the box. Its bottom is at 1.3 -
    // 0.5 = 0.8 and the box's top at 1, which gives 0.2.
    EXPECT_NEAR(direction.y, 1.0f, 1e-3f);
    EXPECT_NEAR(distance, 0.2f, 1e-3f);
}

TEST_F(Geometry, ClosestPointOnEachShape) {
    SceneObject* b = Box("box", {10, 0, 0}, {2, 2, 2});
    SceneObject* s = Sphere("sphere", {0, 10, 0}, 1.0f);
    SceneObject* c = SceneObject::Create("capsule");
    auto* capsule = c->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(3.0f);
    // Direction 0 lays the capsule along x. The height of 3 includes the round ends, so it reaches
    // x = 1.5 and not 1.5 plus the radius.
    capsule->SetDirection(0);
    // Turned, offset and scaled shapes.
    SceneObject* post = Box("post", {20, 0, 0}, {4, 1, 1});
    post->transform().SetRotation(Quaternion::Euler(0, 0, 90)); // now runs along y, -2..2
    SceneObject* ball = Sphere("scaled sphere", {0, 20, 0}, 1.0f);
    ball->GetComponent<SphereCollider>()->SetCenter({0, 1, 0});
    ball->transform().SetLocalScale({2, 2, 2}); // centre (0, 22, 0), radius 2
    SceneObject* pill = SceneObject::Create("scaled capsule");
    pill->transform().SetPosition({0, 0, 20});
    // The y scale stretches the capsule's length and leaves its radius alone.
    pill->transform().SetLocalScale({1, 2, 1});
    auto* tall = pill->AddComponent<CapsuleCollider>(); // y from -2 to 2, radius 0.5
    struct Case {
        Collider* collider;
        Vector3 point;
        Vector3 expected;
    };
    // Outside points land on the surface and inside points come back unchanged. The box at x
    // 9..11, y -1..1 clamps axis by axis: (12, 3, 0) gives (11, 1, 0). The turned post has its
    // long side on y, so (20, 5, 0) stops at y = 2, while (23, 0, 0) stops at its half thickness,
    // x = 20.5.
    const Case cases[] = {
        {post->GetComponent<Collider>(), {20, 5, 0}, {20, 2, 0}},
        {post->GetComponent<Collider>(), {23, 0, 0}, {20.5f, 0, 0}},
        {ball->GetComponent<Collider>(), {0, 30, 0}, {0, 24, 0}},
        {ball->GetComponent<Collider>(), {5, 22, 0}, {2, 22, 0}},
        {tall, {0, 10, 20}, {0, 2, 20}},
        {tall, {3, 1, 20}, {0.5f, 1, 20}},
        {b->GetComponent<Collider>(), {0, 0, 0}, {9, 0, 0}},
        {b->GetComponent<Collider>(), {10.5f, 0.2f, 0}, {10.5f, 0.2f, 0}}, // inside
        {b->GetComponent<Collider>(), {12, 3, 0}, {11, 1, 0}},
        {s->GetComponent<Collider>(), {0, 0, 0}, {0, 9, 0}},
        {s->GetComponent<Collider>(), {0, 10.5f, 0}, {0, 10.5f, 0}},
        {capsule, {0, 5, 0}, {0, 0.5f, 0}},
        {capsule, {5, 0, 0}, {1.5f, 0, 0}},
    };
    for (const Case& k : cases) {
        const Vector3 p = k.collider->ClosestPoint(k.point);
        EXPECT_NEAR((p - k.expected).magnitude(), 0.0f, 1e-4f)
            << k.collider->sceneObject().name() << " " << k.point.ToString() << " -> " << p.ToString();
    }
    // The bounds query clamps to the world box around the collider: x 0 goes up to 9 and y 5 goes
    // down to 1.
    EXPECT_EQ(b->GetComponent<Collider>()->ClosestPointOnBounds({0, 5, 0}), Vector3(9, 1, 0));
}

TEST_F(Geometry, ClosestPointOnAConvexMeshAndTheNonConvexFallback) {
    SceneObject* o = SceneObject::Create("mesh");
    auto* mesh = o->AddComponent<MeshCollider>();
    const Vector3 cube[] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                            {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    // The two triangles cover just the face at z = -1. The convex answer at x = 1 therefore has to
    // come from the hull of all eight vertices, not from the triangles.
    const int32_t tris[] = {0, 1, 2, 0, 2, 3};
    mesh->SetMesh(cube, tris);
    mesh->SetConvex(true);
    EXPECT_NEAR((mesh->ClosestPoint({5, 0, 0}) - Vector3(1, 0, 0)).magnitude(), 0.0f, 0.01f);
    EXPECT_EQ(mesh->ClosestPoint({0.5f, 0, 0}), Vector3(0.5f, 0, 0));
    mesh->SetConvex(false);
    LogCapture log;
    // A non-convex mesh gives the query point back as it is and logs one warning, so a caller
    // cannot tell this result from a point inside.
    EXPECT_EQ(mesh->ClosestPoint({5, 0, 0}), Vector3(5, 0, 0));
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
}

TEST_F(Geometry, BoundsFollowTheTransformAndAreEmptyWhenDisabled) {
    SceneObject* o = Box("box", {1, 2, 3}, {2, 4, 6});
    auto* box = o->GetComponent<BoxCollider>();
    // The offset is in local space and moves the bounds' centre from x = 1 to x = 2.
    box->SetCenter({1, 0, 0});
    Bounds b = box->bounds();
    EXPECT_NEAR((b.center() - Vector3(2, 2, 3)).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((b.size() - Vector3(2, 4, 6)).magnitude(), 0.0f, 1e-4f);
    o->transform().SetRotation(Quaternion::Euler(0, 0, 90));
    b = box->bounds();
    // A quarter turn about z swaps the x and y sizes, so 2 by 4 by 6 becomes 4 by 2 by 6. No step
    // is needed for the bounds to follow.
    EXPECT_NEAR((b.size() - Vector3(4, 2, 6)).magnitude(), 0.0f, 1e-3f);
    auto* sphere = Sphere("s", {0, 0, 0}, 1.0f)->GetComponent<SphereCollider>();
    sphere->transform().SetLocalScale({1, 3, 1});
    // A sphere stays a sphere under uneven scale and takes the largest factor: 1 * 3 = 3 on x as
    // well. With radius 2 it becomes 6.
    EXPECT_NEAR(sphere->bounds().extents().x, 3.0f, 1e-4f);
    sphere->SetRadius(2.0f);
    EXPECT_NEAR(sphere->bounds().extents().y, 6.0f, 1e-4f);
    box->SetEnabled(false);
    EXPECT_EQ(box->bounds().size(), Vector3::zero());
}

TEST_F(Geometry, RaycastAgainstOneCollider) {
    auto* s = Sphere("s", {0, 0, 5}, 1.0f)->GetComponent<SphereCollider>();
    // The query takes no layer mask, and the collider's layer does not stop the ray.
    s->sceneObject().SetLayer(8);
    RaycastHit hit;
    ASSERT_TRUE(s->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100.0f));
    // The ray meets the near side at 5 - 1 = 4. The next cast is cut off at 3 and falls short, and
    // the last one passes 3 above a sphere of radius 1.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_EQ(hit.collider(), s);
    EXPECT_FALSE(s->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 3.0f));
    EXPECT_FALSE(s->Raycast(Ray({0, 3, 0}, {0, 0, 1}), hit, 100.0f));
}

TEST_F(Geometry, MaterialCombineModesByPriority) {
    using M = PhysicMaterialCombine;
    struct Case {
        float a;
        M ma;
        float b;
        M mb;
        float expected;
    };
    // When the modes differ, the stronger one decides. The cases order them as Average, Minimum,
    // Multiply, Maximum, weakest first: Minimum against Multiply gives 0.2 * 0.6 = 0.12, and
    // Maximum against Multiply gives 0.6.
    const Case cases[] = {
        {0.2f, M::Average, 0.6f, M::Average, 0.4f},  {0.2f, M::Minimum, 0.6f, M::Average, 0.2f},
        {0.2f, M::Minimum, 0.6f, M::Multiply, 0.12f}, {0.2f, M::Maximum, 0.6f, M::Multiply, 0.6f},
        {0.2f, M::Average, 0.6f, M::Maximum, 0.6f},  {0.2f, M::Multiply, 0.6f, M::Average, 0.12f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PhysicMaterial::Combine(c.a, c.ma, c.b, c.mb), c.expected, 1e-6f);
        // The result must not depend on which collider comes first in the pair.
        EXPECT_NEAR(PhysicMaterial::Combine(c.b, c.mb, c.a, c.ma), c.expected, 1e-6f);
    }
}

TEST_F(Geometry, MaterialsCloneInstanceAndFallBackWhenDestroyed) {
    PhysicMaterial* ice = PhysicMaterial::Create("Ice");
    ice->SetDynamicFriction(0.05f);
    ice->SetFrictionCombine(PhysicMaterialCombine::Minimum);
    PhysicMaterial* copy = PhysicMaterial::Instantiate(*ice);
    EXPECT_EQ(copy->name(), "Ice(Clone)");
    EXPECT_FLOAT_EQ(copy->dynamicFriction(), 0.05f);
    EXPECT_EQ(copy->frictionCombine(), PhysicMaterialCombine::Minimum);

    auto* box = Box("box", {0, 0, 0}, {1, 1, 1})->GetComponent<BoxCollider>();
    box->SetSharedMaterial(ice);
    // Reading material() gives the collider an instance of its own and stores it as the shared
    // material, so changes to it leave ice alone. A second read returns the same instance.
    PhysicMaterial* own = box->material();
    EXPECT_NE(own, ice);
    EXPECT_EQ(own->name(), "Ice (Instance)");
    EXPECT_EQ(box->sharedMaterial(), own);
    EXPECT_EQ(box->material(), own);

    LogCapture log;
    ice->SetDynamicFriction(-1.0f);
    // A negative friction is refused with an error and the old value stays.
    EXPECT_FLOAT_EQ(ice->dynamicFriction(), 0.05f);
    EXPECT_EQ(log.Count(LogType::Error), 1u);

    box->SetSharedMaterial(copy);
    Object::DestroyImmediate(copy);
    EXPECT_EQ(box->sharedMaterial(), nullptr);
    // With its material destroyed, the collider reads null for the shared one, and material()
    // builds an instance from the defaults.
    EXPECT_EQ(box->material()->name(), "Default (Instance)");
    EXPECT_FLOAT_EQ(box->material()->dynamicFriction(), PhysicMaterial::DefaultDynamicFriction);
    Object::DestroyImmediate(ice);
}

TEST_F(Geometry, ComponentsCopyForInstantiation) {
    SceneObject* o = Box("box", {0, 0, 0}, {1, 2, 3});
    o->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* body = o->AddComponent<RigidBody>();
    body->SetMass(4.0f);
    body->SetIsKinematic(true);
    SceneObject* copy = Instantiate(*o, Vector3(10, 0, 0), Quaternion::identity());
    auto* box = copy->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), Vector3(1, 2, 3));
    EXPECT_TRUE(box->isTrigger());
    auto* copiedBody = copy->GetComponent<RigidBody>();
    ASSERT_NE(copiedBody, nullptr);
    EXPECT_FLOAT_EQ(copiedBody->mass(), 4.0f);
    EXPECT_TRUE(copiedBody->isKinematic());
    // The copied collider must attach to the copied body, not to the original it was copied from.
    EXPECT_EQ(box->attachedRigidbody(), copiedBody);
    std::array<Collider*, 4> found{};
    // The original box ends at x = 0.5, so one hit at x = 10 can only be the copy. It is found
    // without a step in between.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({10, 0, 0}, 0.1f, found), 1);
    EXPECT_EQ(found[0], box);
    EXPECT_TRUE(ComponentTypes::IsRegistered<BoxCollider>());
    EXPECT_TRUE(ComponentTypes::IsRegistered<SphereCollider>());
    EXPECT_TRUE(ComponentTypes::IsRegistered<CapsuleCollider>());
    EXPECT_TRUE(ComponentTypes::IsRegistered<MeshCollider>());
    EXPECT_TRUE(ComponentTypes::IsRegistered<RigidBody>());
}

} // namespace

} // namespace GeometryTests
