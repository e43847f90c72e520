#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Jobs.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RaycastCommand.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

// Three unit boxes on the x axis at 5, 10 and 15; the middle one on layer 8; a trigger box at 20.
class Queries : public PhysicsFixture {
protected:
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
    EXPECT_FALSE(Physics::Raycast(hit.point + Vector3(0, 2, 0), {1, 0, 0}, 3.0f));
}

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
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, {1, 0, 0}, hit, Mathf::Infinity, c.mask, c.triggers);
        if (c.expected == nullptr) {
            EXPECT_FALSE(found) << c.origin.x << " " << c.mask << " " << static_cast<int>(c.triggers);
        } else {
            ASSERT_TRUE(found) << c.expected;
            EXPECT_EQ(hit.collider()->sceneObject().name(), c.expected);
        }
    }
}

TEST_F(Queries, NonAllocCastsFillTheBufferNearestFirst) {
    std::array<RaycastHit, 8> hits{};
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, hits, Mathf::Infinity, Physics::AllLayers), 4);
    EXPECT_EQ(hits[0].collider(), C(near));
    EXPECT_EQ(hits[1].collider(), C(middle));
    EXPECT_EQ(hits[2].collider(), C(far));
    EXPECT_EQ(hits[3].collider(), C(trigger));
    std::array<RaycastHit, 2> small{};
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, small, Mathf::Infinity, Physics::AllLayers), 2);
    EXPECT_EQ(small[1].collider(), C(middle));
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, hits, 12.0f, Physics::AllLayers,
                                       QueryTriggerInteraction::Ignore),
              2);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100.0f, ~(1 << 8), QueryTriggerInteraction::Ignore).size(), 2u);
    std::array<RaycastHit, 0> none{};
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, none), 0);
}

TEST_F(Queries, LinecastStopsAtItsEnd) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {4, 0, 0}));
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {6, 0, 0}, hit));
    EXPECT_EQ(hit.collider(), C(near));
}

TEST_F(Queries, SphereCastTravelsUntilTheSphereTouches) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0.9f, 0}, 0.5f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider(), C(near));
    // The sphere's centre runs 0.9 above the axis, so it meets the box's top edge region: it must travel
    // at least to the near face minus the radius.
    EXPECT_GT(hit.distance, 4.0f - 1e-3f);
    EXPECT_LT(hit.distance, 4.5f);
    EXPECT_FALSE(Physics::SphereCast({0, 1.1f, 0}, 0.5f, {1, 0, 0}, hit));
    std::array<RaycastHit, 8> hits{};
    EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.2f, {1, 0, 0}, hits, 100.0f, Physics::AllLayers,
                                          QueryTriggerInteraction::Ignore),
              3);
    EXPECT_NEAR(hits[0].distance, 4.3f, 1e-2f);
    EXPECT_EQ(Physics::SphereCastAll({0, 0, 0}, 0.2f, {1, 0, 0}, 100.0f).size(), 4u);
}

TEST_F(Queries, OverlapsFillCallerBuffersWithCounts) {
    std::array<Collider*, 8> found{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({5, 0, 0}, 1.0f, found), 1);
    EXPECT_EQ(found[0], C(near));
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({5, 0, 0}, 0.4f, found), 1); // inside counts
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
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({5, 3, 0}, {10, 3, 0}, 2.6f, found), 2);
}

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

TEST_F(Queries, RaycastAgainstATriangleMesh) {
    SceneObject* o = SceneObject::Create("mesh");
    o->transform().SetPosition({0, -1, 0});
    auto* mesh = o->AddComponent<MeshCollider>();
    const Vector3 vertices[] = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    const int32_t indices[] = {0, 2, 1, 0, 3, 2};
    mesh->SetMesh(vertices, indices);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider(), mesh);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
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
    JobHandle handle = RaycastCommand::ScheduleBatch(commands, results, 1, 2);
    handle.Complete();
    EXPECT_EQ(results[0].collider(), C(near));
    EXPECT_EQ(results[1].collider(), C(middle));
    EXPECT_EQ(results[2].collider(), nullptr);
    EXPECT_EQ(results[3].collider(), nullptr);
    EXPECT_EQ(results[4].collider(), C(middle));
    EXPECT_EQ(results[5].collider(), C(far));
    std::array<RaycastHit, 5> tooSmall{};
    EXPECT_THROW(RaycastCommand::ScheduleBatch(commands, tooSmall, 1, 2), ArgumentException);
    EXPECT_THROW(RaycastCommand::ScheduleBatch(commands, results, 0, 2), ArgumentOutOfRangeException);
    // The synchronous form gives the same.
    std::array<RaycastHit, 3> single{};
    RaycastCommand::RunBatch(commands, single);
    EXPECT_EQ(single[0].collider(), C(near));
    EXPECT_EQ(single[2].collider(), C(middle));
    JobSystem::SetInlineForTests(false);
}

TEST_F(Queries, PendingBatchCompletesBeforeTheWorldChanges) {
    JobSystem::SetInlineForTests(true);
    const RaycastCommand commands[] = {RaycastCommand({0, 0, 0}, {1, 0, 0})};
    std::array<RaycastHit, 1> results{};
    JobHandle handle = RaycastCommand::ScheduleBatch(commands, results, 1);
    // Destroying a collider must not race the job: the job completes first, against the old world.
    Object::DestroyImmediate(near);
    EXPECT_TRUE(handle.IsCompleted());
    EXPECT_EQ(results[0].collider(), nullptr); // the hit collider is gone by now
    EXPECT_NEAR(results[0].distance, 4.5f, 1e-3f);
    JobSystem::SetInlineForTests(false);
}

// Batches on real workers (ThreadSanitizer build): several hits per ray while the main thread makes
// objects, which grows the object table the handles read.
class QueriesThreaded : public Queries {};

TEST_F(QueriesThreaded, BatchWithSeveralHitsPerRayWhileTheMainThreadMakesObjects) {
    JobSystem::SetInlineForTests(false);
    std::vector<RaycastCommand> commands(64, RaycastCommand({0, 0, 0}, {1, 0, 0}, 100.0f, Physics::AllLayers));
    std::vector<RaycastHit> results(commands.size() * 4);
    std::vector<Handle<SceneObject>> made;
    for (int round = 0; round < 4; ++round) {
        JobHandle handle = RaycastCommand::ScheduleBatch(commands, results, 1, 4);
        for (int i = 0; i < 2000; ++i) made.emplace_back(SceneObject::Create("filler"));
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
    std::thread other([&] {
        try {
            RaycastCommand::ScheduleBatch(commands, results, 1, 4);
        } catch (const InvalidOperationException&) {
            refused = true;
        }
    });
    other.join();
    EXPECT_TRUE(refused);
}

} // namespace
