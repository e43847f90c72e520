/*
 * Runs the physics queries (raycasts, linecasts, shape casts, overlaps, single-collider checks and
 * batched raycasts) against a small row of boxes and checks hits, counts and distances worked out
 * by hand. The fixture rebuilds that row before each test, so a test may move, rescale or destroy
 * its boxes without upsetting the next one. Most expected numbers follow from unit boxes reaching
 * 0.5 either side of their centres. One randomised test compares the overlap queries with
 * ComputePenetration instead of fixed answers. The batch tests at the end switch the job system's
 * static inline mode, schedule commands, and read results once the job has completed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <random>
#include <thread>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Jobs.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RaycastCommand.h"
#include "engine/testing/PhysicsFixture.h"

namespace QueryTests {

using namespace Engine;
using namespace PhysicsTest;

namespace {

// Three unit boxes on the x axis at 5, 10 and 15; the middle one on layer 8; a trigger box at 20.
class Queries : public PhysicsFixture {
protected:
    // The base SetUp has to run first, because the boxes are created in the world it prepares.
    // With half extents of 0.5 the boxes cover x from 4.5 to 5.5, 9.5 to 10.5, 14.5 to 15.5 and
    // 19.5 to 20.5; the gaps between them are where later tests start rays and place probes.
    void SetUp() override {
        PhysicsFixture::SetUp();
        near = Box("near", {5, 0, 0}, {1, 1, 1});
        middle = Box("middle", {10, 0, 0}, {1, 1, 1});
        middle->SetLayer(8);
        far = Box("far", {15, 0, 0}, {1, 1, 1});
        trigger = Box("trigger", {20, 0, 0}, {1, 1, 1});
        trigger->GetComponent<BoxCollider>()->SetIsTrigger(true);
    }
    static Collider* C(SceneObject* o) { return o->GetComponent<Collider>(); }
    SceneObject* near = nullptr;
    SceneObject* middle = nullptr;
    SceneObject* far = nullptr;
    SceneObject* trigger = nullptr;
};

// The box centred at 5 has its near face at 4.5, which gives both the distance and the hit point,
// and the normal points back along -x towards the ray's origin. With no rigid body involved, the
// hit's transform is that of the collider's own object.
TEST_F(Queries, RaycastReportsTheNearestHit) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider(), C(near));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_EQ(hit.transform(), &near->transform());
    EXPECT_EQ(hit.rigidbody(), nullptr);
    // Too short, the wrong way, or a zero direction: nothing.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
    // This ray starts at (4.5, 2, 0), above the box whose top is at 0.5, and runs parallel to the
    // x axis, so it passes over.
    EXPECT_FALSE(Physics::Raycast(hit.point + Vector3(0, 2, 0), {1, 0, 0}, 3.0f));
}

// Origins are picked so that one box is next in line: from 7 it is the middle one, from 17 the
// trigger. Clearing bit 8 with ~(1 << 8) makes the ray pass through the middle box and reach the
// far one. The trigger rows show that UseGlobal follows the global switch, while Ignore and
// Collide override it in either direction.
TEST_F(Queries, LayerMaskAndTriggerSettingsChooseWhatIsSeen) {
    struct Case {
        Vector3 origin;
        int32_t mask;
        QueryTriggerInteraction triggers;
        bool globalHitsTriggers;
        const char* expected; // null: no hit
    };
    const Case cases[] = {
        {{7, 0, 0}, Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, true, "middle"},
        {{7, 0, 0}, ~(1 << 8), QueryTriggerInteraction::UseGlobal, true, "far"},
        {{7, 0, 0}, 1 << 8, QueryTriggerInteraction::UseGlobal, true, "middle"},
        {{17, 0, 0}, Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true, "trigger"},
        {{17, 0, 0}, Physics::AllLayers, QueryTriggerInteraction::UseGlobal, false, nullptr},
        {{17, 0, 0}, Physics::AllLayers, QueryTriggerInteraction::Ignore, true, nullptr},
        {{17, 0, 0}, Physics::AllLayers, QueryTriggerInteraction::Collide, false, "trigger"},
    };
    for (const Case& c : cases) {
        // The switch is global state, so it is set for each row; otherwise a row would inherit the
        // value left by the one before.
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, {1, 0, 0}, hit, Mathf::Infinity, c.mask, c.triggers);
        if (c.expected == nullptr) {
            EXPECT_FALSE(found) << c.origin.x << " " << c.mask << " " << static_cast<int>(c.triggers);
        } else {
            // An ASSERT rather than an EXPECT, because the next line goes through the hit's
            // collider, which needs a hit to exist.
            ASSERT_TRUE(found) << c.expected;
            EXPECT_EQ(hit.collider()->sceneObject().name(), c.expected);
        }
    }
}

// The four hits lie at 4.5, 9.5, 14.5 and 19.5, and the buffer must list them in that order. The
// fourth is the trigger box, so this count relies on queries seeing triggers by default.
TEST_F(Queries, NonAllocCastsFillTheBufferNearestFirst) {
    std::array<RaycastHit, 8> hits{};
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, hits, Mathf::Infinity, Physics::AllLayers), 4);
    EXPECT_EQ(hits[0].collider(), C(near));
    EXPECT_EQ(hits[1].collider(), C(middle));
    EXPECT_EQ(hits[2].collider(), C(far));
    EXPECT_EQ(hits[3].collider(), C(trigger));
    // With more hits than slots, the nearest ones must be kept: two slots hold near and middle,
    // not an arbitrary pair out of four.
    std::array<RaycastHit, 2> small{};
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, small, Mathf::Infinity, Physics::AllLayers), 2);
    EXPECT_EQ(small[1].collider(), C(middle));
    // A length of 12 reaches the faces at 4.5 and 9.5 but not the one at 14.5, hence two.
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, hits, 12.0f, Physics::AllLayers,
                                       QueryTriggerInteraction::Ignore),
              2);
    // Masking out layer 8 drops middle and Ignore drops the trigger, which leaves near and far.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100.0f, ~(1 << 8), QueryTriggerInteraction::Ignore).size(), 2u);
    std::array<RaycastHit, 0> none{};
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, none), 0);
}

// Each query with an empty span is placed where it would find something if it had room, so the
// zero comes from the buffer size and not from a miss.
TEST_F(Queries, ZeroSizedBuffersGetNothingAndFullBuffersStopAtTheirSize) {
    std::span<RaycastHit> noHits;
    std::span<Collider*> noColliders;
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, noHits), 0);
    EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.2f, {1, 0, 0}, noHits), 0);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({5, 0, 0}, 30.0f, noColliders), 0);
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({12.5f, 0, 0}, {20, 1, 1}, noColliders), 0);
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({0, 0, 0}, {20, 0, 0}, 1.0f, noColliders), 0);
    // Slots past the count are left as they were.
    std::array<RaycastHit, 3> hits{};
    // A real hit distance is not negative, so -7 shows whether the slot beyond the two handed over
    // was written.
    hits[2].distance = -7.0f;
    EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.2f, {1, 0, 0}, std::span(hits).first(2), 100.0f,
                                          Physics::AllLayers),
              2);
    EXPECT_EQ(hits[0].collider(), C(near));
    EXPECT_EQ(hits[1].collider(), C(middle));
    EXPECT_EQ(hits[2].distance, -7.0f);
    std::array<Collider*, 3> found{nullptr, nullptr, nullptr};
    // This box touches four colliders but gets two slots. Which two are returned is not checked,
    // since overlaps have no nearest-first order here; they only have to be non-null and
    // different.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({12.5f, 0, 0}, {8.5f, 0.1f, 0.1f}, std::span(found).first(2)), 2);
    EXPECT_NE(found[0], nullptr);
    EXPECT_NE(found[1], found[0]);
    EXPECT_EQ(found[2], nullptr);
}

// Each row feeds one bad float into one argument of one query and leaves the other arguments
// valid, so a refusal can be pinned to that argument. The loop runs each row with NaN, +infinity
// and -infinity and expects a result of 0 and exactly one logged error.
TEST_F(Queries, NonFiniteInputIsRefusedWithAnErrorAndSeesNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::array<RaycastHit, 4> hits{};
    std::array<Collider*, 4> found{};
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; buffers and bad
        // value come in as arguments. Queries that return bool or a container are turned into a
        // count, so 0 means "saw nothing" for all rows.
        int32_t (*run)(std::span<RaycastHit>, std::span<Collider*>, float bad);
    };
    const Case cases[] = {
        {"Raycast origin",
         [](std::span<RaycastHit>, std::span<Collider*>, float v) {
             return static_cast<int32_t>(Physics::Raycast({v, 0, 0}, {1, 0, 0}));
         }},
        {"Raycast direction",
         [](std::span<RaycastHit>, std::span<Collider*>, float v) {
             RaycastHit hit;
             return static_cast<int32_t>(Physics::Raycast({0, 0, 0}, {1, v, 0}, hit));
         }},
        {"RaycastAll", [](std::span<RaycastHit>, std::span<Collider*>, float v) {
             return static_cast<int32_t>(Physics::RaycastAll({0, v, 0}, {1, 0, 0}).size());
         }},
        {"RaycastNonAlloc", [](std::span<RaycastHit> h, std::span<Collider*>, float v) {
             return Physics::RaycastNonAlloc({0, 0, v}, {1, 0, 0}, h);
         }},
        {"Linecast", [](std::span<RaycastHit>, std::span<Collider*>, float v) {
             return static_cast<int32_t>(Physics::Linecast({0, 0, 0}, {v, 0, 0}));
         }},
        {"SphereCast radius",
         [](std::span<RaycastHit>, std::span<Collider*>, float v) {
             RaycastHit hit;
             return static_cast<int32_t>(Physics::SphereCast({0, 0, 0}, v, {1, 0, 0}, hit));
         }},
        {"SphereCastAll", [](std::span<RaycastHit>, std::span<Collider*>, float v) {
             return static_cast<int32_t>(Physics::SphereCastAll({0, 0, 0}, 0.2f, {v, 0, 0}).size());
         }},
        {"SphereCastNonAlloc", [](std::span<RaycastHit> h, std::span<Collider*>, float v) {
             return Physics::SphereCastNonAlloc({v, 0, 0}, 0.2f, {1, 0, 0}, h);
         }},
        {"OverlapSphereNonAlloc", [](std::span<RaycastHit>, std::span<Collider*> f, float v) {
             return Physics::OverlapSphereNonAlloc({5, v, 0}, 1.0f, f);
         }},
        {"OverlapSphereNonAlloc radius", [](std::span<RaycastHit>, std::span<Collider*> f, float v) {
             return Physics::OverlapSphereNonAlloc({5, 0, 0}, v, f);
         }},
        {"OverlapBoxNonAlloc", [](std::span<RaycastHit>, std::span<Collider*> f, float v) {
             return Physics::OverlapBoxNonAlloc({5, 0, 0}, {1, v, 1}, f);
         }},
        {"OverlapBoxNonAlloc orientation", [](std::span<RaycastHit>, std::span<Collider*> f, float v) {
             return Physics::OverlapBoxNonAlloc({5, 0, 0}, {1, 1, 1}, f, Quaternion(v, 0, 0, 1));
         }},
        {"OverlapCapsuleNonAlloc", [](std::span<RaycastHit>, std::span<Collider*> f, float v) {
             return Physics::OverlapCapsuleNonAlloc({5, 0, 0}, {v, 0, 0}, 0.5f, f);
         }},
    };
    for (const Case& c : cases) {
        for (float bad : {nan, inf, -inf}) {
            // A capture for each call keeps the count to that call's errors; one shared by the
            // loop would add them up.
            LogCapture log;
            EXPECT_EQ(c.run(hits, found, bad), 0) << c.name << " " << bad;
            EXPECT_EQ(log.Count(LogType::Error), 1u) << c.name << " " << bad;
        }
    }
    // A NaN distance is refused too; an infinite one is the default, and a negative radius is an error.
    LogCapture log;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, nan));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, inf));
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({5, 0, 0}, -1.0f, found), 0);
    // Two errors for three calls: the NaN distance and the negative radius log one each, the
    // infinite distance none.
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    // Single colliders: the point comes back unchanged, no penetration.
    Collider* box = C(near);
    // NaN compares unequal even to itself, so the returned point is checked with isnan rather than
    // by equality.
    EXPECT_TRUE(std::isnan(Physics::ClosestPoint({nan, 0, 0}, box, {5, 0, 0}, Quaternion::identity()).x));
    Vector3 direction;
    float distance = 0.0f;
    // Both boxes are posed at (5, 0, 0) and would overlap completely with a finite rotation, so
    // false can only come from the NaN. The capture is still the one opened above, so the count
    // checked next is 2 + 2 = 4.
    EXPECT_FALSE(Physics::ComputePenetration(box, {5, 0, 0}, Quaternion(nan, 0, 0, 1), C(middle), {5, 0, 0},
                                             Quaternion::identity(), direction, distance));
    EXPECT_EQ(log.Count(LogType::Error), 4u);
}

// The box's near face is at 4.5: a line ending at 4 stops short of it, one ending at 6 goes
// through.
TEST_F(Queries, LinecastStopsAtItsEnd) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {4, 0, 0}));
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {6, 0, 0}, hit));
    EXPECT_EQ(hit.collider(), C(near));
}

TEST_F(Queries, SphereCastTravelsUntilTheSphereTouches) {
    RaycastHit hit;
    // The centre passes 0.4 above the box's edge at (4.5, 0.5). A sphere of radius 0.5 touches
    // that edge when its centre is sqrt(0.25 - 0.16) = 0.3 before it, at about x = 4.2, which lies
    // within the two bounds below.
    ASSERT_TRUE(Physics::SphereCast({0, 0.9f, 0}, 0.5f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider(), C(near));
    // The sphere's centre runs 0.9 above the axis, so it meets the box's top edge region: it must travel
    // at least to the near face minus the radius.
    EXPECT_GT(hit.distance, 4.0f - 1e-3f);
    EXPECT_LT(hit.distance, 4.5f);
    // At height 1.1 the gap to the top is 0.6, more than the radius of 0.5, so the sphere clears
    // the box.
    EXPECT_FALSE(Physics::SphereCast({0, 1.1f, 0}, 0.5f, {1, 0, 0}, hit));
    std::array<RaycastHit, 8> hits{};
    EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.2f, {1, 0, 0}, hits, 100.0f, Physics::AllLayers,
                                          QueryTriggerInteraction::Ignore),
              3);
    // The cast distance is how far the centre travels, not where contact happens: 4.5 - 0.2 = 4.3.
    EXPECT_NEAR(hits[0].distance, 4.3f, 1e-2f);
    EXPECT_EQ(Physics::SphereCastAll({0, 0, 0}, 0.2f, {1, 0, 0}, 100.0f).size(), 4u);
}

// Overlaps test solid volumes, so a sphere wholly inside a box counts even though it reaches no
// face.
TEST_F(Queries, OverlapsFillCallerBuffersWithCounts) {
    std::array<Collider*, 8> found{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({5, 0, 0}, 1.0f, found), 1);
    EXPECT_EQ(found[0], C(near));
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({5, 0, 0}, 0.4f, found), 1); // inside counts
    // The sphere covers 5.4 to 9.6, which is 0.1 into the end of near (5.5) and 0.1 into the start
    // of middle (9.5). Masking out layer 8 then leaves near alone.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({7.5f, 0, 0}, 2.1f, found), 2);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({7.5f, 0, 0}, 2.1f, found, ~(1 << 8)), 1);
    std::array<Collider*, 1> one{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({7.5f, 0, 0}, 2.1f, one), 1);
    // A box from 4 to 21 along x sees all four; ignoring triggers, three.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({12.5f, 0, 0}, {8.5f, 0.1f, 0.1f}, found), 4);
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({12.5f, 0, 0}, {8.5f, 0.1f, 0.1f}, found, Quaternion::identity(),
                                          Physics::AllLayers, QueryTriggerInteraction::Ignore),
              3);
    // The same box turned to run along z sees only what is at its centre: nothing.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({12.5f, 0, 0}, {8.5f, 0.1f, 0.1f}, found, Quaternion::Euler(0, 90, 0)), 0);
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({5, 0, 0}, {10, 0, 0}, 0.1f, found), 2);
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({5, 3, 0}, {10, 3, 0}, 0.1f, found), 0);
    // The capsule's axis is at height 3 and the box tops at 0.5, a gap of 2.5, so radius 2.6
    // reaches both boxes where 0.1 reached none.
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({5, 3, 0}, {10, 3, 0}, 2.6f, found), 2);
}

// The child carries the collider and the root carries the body. The hit must name the child's
// collider but the body's transform, unlike a hit on a box without a body. Parenting keeps the box
// at its world position, so its near face stays at z = 6 - 0.5 = 5.5.
TEST_F(Queries, HitsOnABodysChildReportTheBody) {
    SceneObject* root = SceneObject::Create("root");
    root->transform().SetPosition({0, 0, 5});
    RigidBody* body = root->AddComponent<RigidBody>();
    body->SetIsKinematic(true);
    SceneObject* part = Box("part", {0, 0, 6}, {1, 1, 1});
    part->transform().SetParent(&root->transform());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider(), C(part));
    EXPECT_EQ(hit.rigidbody(), body);
    EXPECT_EQ(hit.transform(), &root->transform());
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}

// No simulation step is run between a change and the query that follows, so the queries themselves
// must pick up a moved, added or deactivated collider.
TEST_F(Queries, QueriesSeeMovedAndNewCollidersAtOnce) {
    near->transform().SetPosition({5, 10, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider(), C(middle));
    SceneObject* added = Sphere("added", {2, 0, 0}, 0.5f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider(), C(added));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    added->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider(), C(middle));
}

// Queries skip colliders that did not change since the last one: every kind of change must still show.
TEST_F(Queries, QueriesSeeChangesBetweenQueriesThroughParentsLayersAndScale) {
    std::array<Collider*, 8> found{};
    SceneObject* parent = SceneObject::Create("parent");
    // The child's own local position is not touched after this; the next change happens only on
    // the parent, so noticing it depends on following the hierarchy.
    near->transform().SetParent(&parent->transform());
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({5, 0, 0}, 0.1f, found), 1);
    parent->transform().SetPosition({0, 10, 0}); // moves the child with it
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({5, 0, 0}, 0.1f, found), 0);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({5, 10, 0}, 0.1f, found), 1);
    // Only the layer changes here, not the pose, so a check for movement alone would miss it.
    near->SetLayer(8);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({5, 10, 0}, 0.1f, found, ~(1 << 8)), 0);
    far->transform().SetLocalScale({4, 4, 4}); // 15 +- 2
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({12.9f, 0, 0}, 0.1f, found), 0);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({13.1f, 0, 0}, 0.1f, found), 1);
    far->transform().SetLocalScale({1, 1, 1});
    // Shrinking has to register as well as growing: at scale 4 the box began at 13, but back at
    // scale 1 it begins at 14.5, so the same probe must now miss.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({13.1f, 0, 0}, 0.1f, found), 0);
}

// A body's colliders share one compound; overlaps test and report them one by one, meshes included.
TEST_F(Queries, OverlapsReportEachColliderOfABodyOnce) {
    SceneObject* root = SceneObject::Create("root");
    root->transform().SetPosition({0, 5, 0});
    root->AddComponent<RigidBody>()->SetIsKinematic(true);
    SceneObject* left = Box("left", {-1, 5, 0}, {1, 1, 1});
    SceneObject* right = Sphere("right", {1, 5, 0}, 0.5f);
    left->transform().SetParent(&root->transform());
    right->transform().SetParent(&root->transform());
    std::array<Collider*, 8> found{};
    ASSERT_EQ(Physics::OverlapSphereNonAlloc({-1.6f, 5, 0}, 0.2f, found), 1);
    EXPECT_EQ(found[0], C(left));
    // The box begins at 1.75 - 0.2 = 1.55, and the sphere ends at 1.5.
    ASSERT_EQ(Physics::OverlapBoxNonAlloc({1.75f, 5, 0}, {0.2f, 0.2f, 0.2f}, found), 0); // just past the sphere
    ASSERT_EQ(Physics::OverlapCapsuleNonAlloc({1.4f, 5, 0}, {1.4f, 6, 0}, 0.1f, found), 1); // capsule on the sphere
    EXPECT_EQ(found[0], C(right));
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 5, 0}, 3.0f, found), 2);
    // A capsule against a box of a body's compound.
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({-1, 5.4f, -2}, {-1, 5.4f, 2}, 0.2f, found), 1);
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({-1, 5.8f, -2}, {-1, 5.8f, 2}, 0.2f, found), 0);
}

// Capsules against a box along its faces, edges and corners, through it and wholly inside it.
TEST_F(Queries, CapsuleAgainstABox) {
    Box("box", {0, 0, 0}, {2, 2, 2});
    struct Case {
        const char* what;
        Vector3 a, b;
        float radius;
        int32_t hits;
    };
    // The box has half extents of 1, and the paired radii sit just either side of the true gap.
    // Along an edge, 0.1 off in two axes gives sqrt(0.02) = 0.141, between 0.13 and 0.15; off a
    // corner, sqrt(0.03) = 0.173, between 0.16 and 0.18. In the last pair the nearest point is the
    // middle of the segment, (1.6, 1.6), at 0.6 * sqrt(2) = 0.849 from the edge. Its ends are
    // about 1.02 away, so testing the ends alone would miss that hit.
    const Case cases[] = {
        {"inside", {-0.5f, 0, 0}, {0.5f, 0.2f, 0}, 0.1f, 1},
        {"through", {-3, 0.3f, 0.2f}, {3, -0.4f, 0.1f}, 0.01f, 1},
        {"along the top, reaching it", {-3, 1.05f, 0}, {3, 1.05f, 0}, 0.06f, 1},
        {"along the top, short of it", {-3, 1.05f, 0}, {3, 1.05f, 0}, 0.04f, 0},
        {"along an edge, reaching it", {-3, 1.1f, 1.1f}, {3, 1.1f, 1.1f}, 0.15f, 1},
        {"along an edge, short of it", {-3, 1.1f, 1.1f}, {3, 1.1f, 1.1f}, 0.13f, 0},
        {"from a corner, reaching it", {1.1f, 1.1f, 1.1f}, {3, 3, 3}, 0.18f, 1},
        {"from a corner, short of it", {1.1f, 1.1f, 1.1f}, {3, 3, 3}, 0.16f, 0},
        {"across a corner, short of it", {2.0f, 1.2f, 0}, {1.2f, 2.0f, 0}, 0.83f, 0},
        {"across a corner, reaching it", {2.0f, 1.2f, 0}, {1.2f, 2.0f, 0}, 0.86f, 1},
    };
    std::array<Collider*, 4> found{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Physics::OverlapCapsuleNonAlloc(c.a, c.b, c.radius, found), c.hits);
        // Swapping the two end points describes the same capsule, so the answer must not depend on
        // their order.
        EXPECT_EQ(Physics::OverlapCapsuleNonAlloc(c.b, c.a, c.radius, found), c.hits);
    }
}

// The overlap queries answer sphere, box and capsule pairs with their own exact tests; they must agree
// with Bullet's narrow phase (ComputePenetration) wherever the answer is not within a hair of touching.
TEST_F(Queries, PrimitiveOverlapsAgreeWithTheNarrowPhase) {
    // With the fixture's boxes off, the active target is the only thing to find, so the hit count
    // is 0 or 1 and can be compared with a yes or no.
    for (SceneObject* o : {near, middle, far, trigger}) o->SetActive(false);
    // The fixed seed makes a failing round repeatable with the same toolchain. Another standard
    // library may draw other values, because the distribution's algorithm is not fixed by the
    // standard.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto randomRotation = [&] {
        return Quaternion::Euler(unit(random) * 360.0f, unit(random) * 360.0f, unit(random) * 360.0f);
    };
    // Targets: one collider of each kind, re-posed every round.
    SceneObject* targets[3] = {Sphere("ts", {}, 1), Box("tb", {}, {1, 1, 1}), SceneObject::Create("tc")};
    targets[2]->AddComponent<CapsuleCollider>();
    // Query stand-ins for ComputePenetration: exact size and a little larger, not in the world.
    auto standIn = [](const char* name) {
        SceneObject* o = SceneObject::Create(name);
        o->AddComponent<SphereCollider>();
        o->AddComponent<BoxCollider>();
        o->AddComponent<CapsuleCollider>();
        o->SetActive(false);
        return o;
    };
    SceneObject* exact = standIn("exact");
    SceneObject* grown = standIn("grown");
    constexpr float Hair = 0.01f;
    int compared[3][3] = {};
    std::array<Collider*, 4> found{};
    for (int round = 0; round < 400; ++round) {
        // The target changes each round, the capsule direction every 3 rounds and the query every
        // 9, so 27 rounds go through all combinations. Round 14, for example, has target 14 % 3 =
        // 2, direction 4 % 3 = 1 and query 1 % 3 = 1: a box query against a capsule.
        const int t = round % 3;
        for (int k = 0; k < 3; ++k) targets[k]->SetActive(k == t);
        SceneObject* target = targets[t];
        target->transform().SetPositionAndRotation({unit(random) * 2 - 1, unit(random) * 2 - 1, unit(random) * 2 - 1},
                                                   randomRotation());
        // Each target has one of the three collider kinds, so only the matching one of these
        // lookups finds something.
        if (auto* c = target->GetComponent<SphereCollider>()) c->SetRadius(0.2f + unit(random));
        if (auto* c = target->GetComponent<BoxCollider>()) c->SetSize({0.2f + unit(random) * 2, 0.2f + unit(random) * 2, 0.2f + unit(random) * 2});
        if (auto* c = target->GetComponent<CapsuleCollider>()) {
            c->SetRadius(0.1f + unit(random) * 0.5f);
            // The height is at least 1.5 and the diameter at most 1.2, so a straight section
            // remains between the caps.
            c->SetHeight(1.5f + unit(random) * 2);
            c->SetDirection(static_cast<int32_t>(round / 3 % 3));
        }
        const Collider* targetCollider = target->GetComponent<Collider>();
        const Vector3 center{unit(random) * 4 - 2, unit(random) * 4 - 2, unit(random) * 4 - 2};
        const int q = round / 9 % 3;
        int32_t hits = 0;
        const Collider* exactShape = nullptr;
        const Collider* grownShape = nullptr;
        Quaternion rotation = Quaternion::identity();
        if (q == 0) {
            const float r = 0.2f + unit(random);
            hits = Physics::OverlapSphereNonAlloc(center, r, found);
            exact->GetComponent<SphereCollider>()->SetRadius(r);
            grown->GetComponent<SphereCollider>()->SetRadius(r + Hair);
            exactShape = exact->GetComponent<SphereCollider>();
            grownShape = grown->GetComponent<SphereCollider>();
        } else if (q == 1) {
            const Vector3 half{0.1f + unit(random), 0.1f + unit(random), 0.1f + unit(random)};
            rotation = randomRotation();
            hits = Physics::OverlapBoxNonAlloc(center, half, found, rotation);
            exact->GetComponent<BoxCollider>()->SetSize(half * 2);
            // Size is the full width, so adding 2 * Hair moves each face out by Hair, matching the
            // growth in radius of the other shapes.
            grown->GetComponent<BoxCollider>()->SetSize(half * 2 + Vector3::one() * (2 * Hair));
            exactShape = exact->GetComponent<BoxCollider>();
            grownShape = grown->GetComponent<BoxCollider>();
        } else {
            const float r = 0.1f + unit(random) * 0.5f;
            const Vector3 axis = (randomRotation() * Vector3::up()) * (0.2f + unit(random) * 2);
            hits = Physics::OverlapCapsuleNonAlloc(center - axis * 0.5f, center + axis * 0.5f, r, found);
            rotation = Quaternion::FromToRotation(Vector3::up(), axis);
            for (auto [o, extra] : {std::pair{exact, 0.0f}, std::pair{grown, Hair}}) {
                auto* c = o->GetComponent<CapsuleCollider>();
                c->SetRadius(r + extra);
                c->SetHeight(axis.magnitude() + 2 * (r + extra));
            }
            exactShape = exact->GetComponent<CapsuleCollider>();
            grownShape = grown->GetComponent<CapsuleCollider>();
        }
        Vector3 direction;
        float depth = 0;
        // A clear overlap needs the exact shape to penetrate by more than Hair. The depth is read
        // here, before the next call reuses the same variable.
        const bool overlapping =
            Physics::ComputePenetration(exactShape, center, rotation, targetCollider, target->transform().position(),
                                        target->transform().rotation(), direction, depth) &&
            depth > Hair;
        // Clearly apart means that even the shape enlarged by Hair does not touch.
        const bool apart = !Physics::ComputePenetration(grownShape, center, rotation, targetCollider,
                                                        target->transform().position(), target->transform().rotation(),
                                                        direction, depth);
        // What is left lies within about Hair of touching, where two correct methods may differ by
        // rounding, so the round is dropped.
        if (!overlapping && !apart) continue;
        ++compared[q][t];
        EXPECT_EQ(hits, overlapping ? 1 : 0) << "query " << q << " target " << t << " round " << round;
    }
    // Since rounds can be skipped, a pairing could otherwise pass without one comparison. Each
    // gets about 400 / 9 = 44 rounds, and more than 5 must have counted.
    for (int q = 0; q < 3; ++q)
        for (int t = 0; t < 3; ++t) EXPECT_GT(compared[q][t], 5) << "query " << q << " target " << t;
}

TEST_F(Queries, RaycastAgainstATriangleMesh) {
    SceneObject* o = SceneObject::Create("mesh");
    o->transform().SetPosition({0, -1, 0});
    auto* mesh = o->AddComponent<MeshCollider>();
    const Vector3 vertices[] = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Both triangles are wound so that the cross product of their first two edges points to +y,
    // the side the ray comes from and the normal the test expects.
    const int32_t indices[] = {0, 2, 1, 0, 3, 2};
    mesh->SetMesh(vertices, indices);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider(), mesh);
    // The mesh lies at y = 0 in its own space and its object at -1, so the ray from 3 falls 4
    // units.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // Index 9 is past the last of the four vertices; the two-index list after it does not make a
    // whole triangle. Both must be refused.
    const int32_t bad[] = {0, 1, 9};
    EXPECT_THROW(mesh->SetMesh(vertices, bad), ArgumentException);
    const int32_t partial[] = {0, 1};
    EXPECT_THROW(mesh->SetMesh(vertices, partial), ArgumentException);
}

TEST_F(Queries, BatchedRaycastsFillResultsPerCommand) {
    JobSystem::SetInlineForTests(true);
    const RaycastCommand commands[] = {
        RaycastCommand({0, 0, 0}, {1, 0, 0}),
        RaycastCommand({0, 0, 0}, {0, 1, 0}),
        RaycastCommand({7, 0, 0}, {1, 0, 0}, 100.0f, Physics::AllLayers),
    };
    std::array<RaycastHit, 6> results{};
    // Results are laid out in blocks of two per command, so command i owns slots 2i and 2i + 1,
    // nearest hit first. The upward ray hits nothing and leaves slots 2 and 3 without a collider.
    // The third ray could hit three boxes from x = 7 but keeps the first two.
    JobHandle handle = RaycastCommand::ScheduleBatch(commands, results, 1, 2);
    handle.Complete();
    EXPECT_EQ(results[0].collider(), C(near));
    EXPECT_EQ(results[1].collider(), C(middle));
    EXPECT_EQ(results[2].collider(), nullptr);
    EXPECT_EQ(results[3].collider(), nullptr);
    EXPECT_EQ(results[4].collider(), C(middle));
    EXPECT_EQ(results[5].collider(), C(far));
    // Three commands with two hits each need 6 slots, so 5 are refused outright rather than filled
    // in part.
    std::array<RaycastHit, 5> tooSmall{};
    EXPECT_THROW(RaycastCommand::ScheduleBatch(commands, tooSmall, 1, 2), ArgumentException);
    EXPECT_THROW(RaycastCommand::ScheduleBatch(commands, results, 0, 2), ArgumentOutOfRangeException);
    // The synchronous form gives the same.
    std::array<RaycastHit, 3> single{};
    // One slot per command here, so the index is the command's own and only its nearest hit is
    // kept.
    RaycastCommand::RunBatch(commands, single);
    EXPECT_EQ(single[0].collider(), C(near));
    EXPECT_EQ(single[2].collider(), C(middle));
    // The mode is static and outlives the fixture, so it is put back for the tests that follow.
    JobSystem::SetInlineForTests(false);
}

// The handle is not completed by the test itself; destroying the collider has to do that.
TEST_F(Queries, PendingBatchCompletesBeforeTheWorldChanges) {
    JobSystem::SetInlineForTests(true);
    const RaycastCommand commands[] = {RaycastCommand({0, 0, 0}, {1, 0, 0})};
    std::array<RaycastHit, 1> results{};
    JobHandle handle = RaycastCommand::ScheduleBatch(commands, results, 1);
    // Destroying a collider must not race the job: the job completes first, against the old world.
    Object::DestroyImmediate(near);
    EXPECT_TRUE(handle.IsCompleted());
    EXPECT_EQ(results[0].collider(), nullptr); // the hit collider is gone by now
    // A ray cast after the removal would have hit middle at 9.5, so 4.5 proves that the job ran
    // while near was still there. The distance is stored in the hit, which is why it survives the
    // collider.
    EXPECT_NEAR(results[0].distance, 4.5f, 1e-3f);
    JobSystem::SetInlineForTests(false);
}

// Batches on real workers (ThreadSanitizer build): several hits per ray while the main thread makes
// objects, which grows the object table the handles read.
class QueriesThreaded : public Queries {};

TEST_F(QueriesThreaded, BatchWithSeveralHitsPerRayWhileTheMainThreadMakesObjects) {
    JobSystem::SetInlineForTests(false);
    std::vector<RaycastCommand> commands(64, RaycastCommand({0, 0, 0}, {1, 0, 0}, 100.0f, Physics::AllLayers));
    // Sized for four hits per command, 64 * 4 = 256 slots. Commands and results are declared
    // outside the loop, so they outlive each batch that uses them.
    std::vector<RaycastHit> results(commands.size() * 4);
    std::vector<Handle<SceneObject>> made;
    for (int round = 0; round < 4; ++round) {
        JobHandle handle = RaycastCommand::ScheduleBatch(commands, results, 1, 4);
        // These objects have no colliders, so they add load without changing what the rays hit.
        for (int i = 0; i < 2000; ++i) made.emplace_back(SceneObject::Create("filler"));
        // The results may be read only after this; until then workers can still be writing to
        // them.
        handle.Complete();
        for (std::size_t c = 0; c < commands.size(); ++c) {
            ASSERT_EQ(results[c * 4].collider(), C(near));
            ASSERT_EQ(results[c * 4 + 1].collider(), C(middle));
            ASSERT_EQ(results[c * 4 + 2].collider(), C(far));
            ASSERT_EQ(results[c * 4 + 3].collider(), C(trigger));
        }
    }
    // Scheduling belongs to the main thread.
    bool refused = false;
    // The exception is caught inside the thread because one that escapes a std::thread's function
    // ends the whole program. It is reported through the flag instead.
    std::thread other([&] {
        try {
            RaycastCommand::ScheduleBatch(commands, results, 1, 4);
        } catch (const InvalidOperationException&) {
            refused = true;
        }
    });
    // Joining comes before the flag is read, which makes a plain bool enough: the other thread's
    // write is finished and visible by then.
    other.join();
    EXPECT_TRUE(refused);
}

} // namespace

} // namespace QueryTests
