/*
 * Checks the cone searches, the ray fan and the collision velocity helpers of VerrinPhysics on
 * small scenes whose results can be worked out by hand. Cone tests place spheres around an axis
 * and compare the names or the single winner that come back. Fan tests complete the job and then
 * run the main thread queue, through which the callback arrives. Velocity tests step the
 * simulation until a contact is reported and query that collision. One base fixture wraps the cone
 * calls, and two derived ones record confirmation requests and ray hits.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Jobs.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/testing/PhysicsFixture.h"
#include "packages/common/physics/FullColliderEvents.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/common/physics/VerrinPhysics.h"
#include "packages/common/timing/MainThreadDispatcher.h"

namespace VerrinPhysicsTests {

using namespace Engine;
using namespace PhysicsTest;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAreArray;
using Verrin::Common::MainThreadDispatcher;
using Verrin::Common::PhysicsBody;
using Verrin::Common::RayData;
using Verrin::Common::VerrinPhysics;

namespace {

using BodyHit = VerrinPhysics::ConeHit<PhysicsBody>;
using BodyValidator = VerrinPhysics::IsValidAndGetComponent<PhysicsBody>;

// Wraps the cone calls so that a test states just the positions and the arguments it varies.
// Target makes a collider alone, which is enough for the plain overlap, while BodyTarget adds the
// body that the best-candidate search ranks.
class VerrinPhysicsTest : public PhysicsFixture {
protected:
    static SceneObject* Target(const std::string& name, Vector3 position, float radius = 0.2f) {
        SceneObject* o = Node(name, position);
        o->AddComponent<SphereCollider>()->SetRadius(radius);
        return o;
    }
    // A target with a kinematic body, a candidate of GetBestInCone.
    static RigidBody* BodyTarget(const std::string& name, Vector3 position) {
        SceneObject* o = Target(name, position);
        auto* body = o->AddComponent<RigidBody>();
        // A kinematic body is not moved by gravity or contacts, so a target keeps the position
        // from which its expected distance is computed.
        body->SetIsKinematic(true);
        return body;
    }

    static std::vector<std::string> Cone(Vector3 origin, Vector3 direction, float distance, float angle,
                                         std::size_t outputLength = 16) {
        // The vector's size is the capacity offered to OverlapCone, and the returned count says
        // how many leading entries hold results. Entries past that count may still be null, so the
        // loop stops at n.
        std::vector<Collider*> out(outputLength, nullptr);
        const int32_t n = VerrinPhysics::OverlapCone(origin, direction, distance, angle, out, Physics::AllLayers);
        std::vector<std::string> names;
        for (int32_t i = 0; i < n; ++i) names.push_back(out[static_cast<std::size_t>(i)]->sceneObject().name());
        return names;
    }

    // The body itself stands for each candidate.
    static BodyValidator AnyBody() {
        // Accepts every hit it is given, so the ranking and the margin alone decide the winner.
        return BodyValidator::FromLambda(nullptr, [](BodyHit hit, PhysicsBody& out) {
            out = hit.Object;
            return true;
        });
    }

    // Searches from the origin along +z, 10 long and 45 degrees to each side. There the cone's
    // radius equals the depth, so a target at height zero has the normalised distance |x| / z. An
    // empty PhysicsBody as current means that no target is held, and margin is the lead a rival
    // needs over a held one.
    static VerrinPhysics::ConeHit<PhysicsBody> Best(const PhysicsBody& current, float margin,
                                                    const std::optional<RayData>& gaze = std::nullopt,
                                                    const BodyValidator& validator = AnyBody()) {
        return VerrinPhysics::GetBestInCone<PhysicsBody>(Vector3::zero(), Vector3::forward(), 10.0f, 45.0f,
                                                         Physics::AllLayers, current, validator, gaze, margin);
    }
};

// Cone overlap ---------------------------------------------------------------------------------------------------

TEST_F(VerrinPhysicsTest, WideConeTestsASphereAroundTheAxisEnd) {
    // 45 degrees, distance 10: a capsule of radius 10 collapsed onto the point 10 ahead.
    Target("NearSide", Vector3(9.5f, 0.0f, 10.0f));  // 43.5 degrees off the axis
    // It is 19 from the origin but only 9 from the sphere's centre. The distance argument places
    // the end point and is no cut-off for candidates.
    Target("BeyondEnd", Vector3(0.0f, 0.0f, 19.0f)); // past `distance`, inside the sphere
    // The centre is 10.5 from the end point, and the target's own radius of 0.2 brings its surface
    // to 10.3, still outside the sphere of 10.
    Target("PastSphere", Vector3(0.0f, 0.0f, 20.5f));
    // At 11 from the end point it misses the sphere too, so the shape alone already excludes it.
    Target("Behind", Vector3(0.0f, 0.0f, -1.0f));
    EXPECT_THAT(Cone(Vector3::zero(), Vector3::forward(), 10.0f, 45.0f),
                UnorderedElementsAreArray({"NearSide", "BeyondEnd"}));
}

// Below 45 degrees the radius is smaller than the distance, so a real capsule remains, and its
// rounded start reaches back to the origin. Overlapping the capsule is necessary but not enough,
// since the angle to the target is tested as well.
TEST_F(VerrinPhysicsTest, NarrowConeTestsACapsuleFromItsRadiusToItsEnd) {
    // 30 degrees, distance 10: radius 5.77 from 5.77 to 10 along the axis.
    Target("NearOrigin", Vector3(0.0f, 0.0f, 3.0f));      // in the capsule's rounded start
    Target("PastEnd", Vector3(0.0f, 5.0f, 12.0f));        // 22.6 degrees, 5.4 from the end point
    // It is 5.5 from the axis, within the radius of 5.77, so only the angle test can reject it.
    Target("OutsideAngle", Vector3(5.5f, 0.0f, 8.0f));    // in the capsule but 34.5 degrees off
    // Its angle is zero, but its surface is still 6.3 past the end point, more than the radius of
    // 5.77.
    Target("OutsideCapsule", Vector3(0.0f, 0.0f, 16.5f)); // on the axis, 6.5 past the end
    EXPECT_THAT(Cone(Vector3::zero(), Vector3::forward(), 10.0f, 30.0f),
                UnorderedElementsAreArray({"NearOrigin", "PastEnd"}));
}

TEST_F(VerrinPhysicsTest, ConeSideIsInclusive) {
    // The target is about 31 degrees off the axis. For that angle the radius is 6 and the capsule
    // starts at z = 6, about 3.2 from the target, so the shape contains it and the angle
    // comparison alone decides.
    SceneObject* target = Target("OnSide", Vector3(3.0f, 0.0f, 5.0f));
    // The limit is computed from the target's actual position, because a rounded constant such as
    // 30.96 could fall on either side of the exact angle.
    const float sideAngle = Vector3::Angle(Vector3::forward(), target->transform().position().normalized());
    EXPECT_THAT(Cone(Vector3::zero(), Vector3::forward(), 10.0f, sideAngle), UnorderedElementsAreArray({"OnSide"}));
    // The next float towards zero is the smallest possible tightening, so the two checks together
    // pin the comparison to "less than or equal".
    const float inside = std::nextafter(sideAngle, 0.0f);
    EXPECT_THAT(Cone(Vector3::zero(), Vector3::forward(), 10.0f, inside), ::testing::IsEmpty());
}

TEST_F(VerrinPhysicsTest, ZeroDirectionAcceptsEveryCandidateAroundTheOrigin) {
    // The capsule collapses to a sphere of radius tan(30) * 10 = 5.77 around the origin.
    Target("Ahead", Vector3(0.0f, 0.0f, 4.0f));
    // No axis means no angle to reject by, so a target at -4 counts just like the one at +4.
    Target("Behind", Vector3(0.0f, 0.0f, -4.0f));
    Target("Above", Vector3(0.0f, 5.0f, 0.0f));
    // Its surface is 7.8 from the origin, outside the radius of 5.77, although it is nearer than
    // the distance argument of 10.
    Target("Far", Vector3(0.0f, 0.0f, 8.0f));
    EXPECT_THAT(Cone(Vector3::zero(), Vector3::zero(), 10.0f, 30.0f),
                UnorderedElementsAreArray({"Ahead", "Behind", "Above"}));
}

TEST_F(VerrinPhysicsTest, AcceptedCollidersBeyondTheOutputAreDropped) {
    // The targets stand on the axis at z = 2 to 6, all inside the capsule. With room for two, the
    // returned count must be two and not five, because callers index the output by it. Which two
    // are kept is left open.
    for (int i = 0; i < 5; ++i) Target("T" + std::to_string(i), Vector3(0.0f, 0.0f, 2.0f + i));
    EXPECT_EQ(Cone(Vector3::zero(), Vector3::forward(), 10.0f, 30.0f, 2).size(), 2u);
    EXPECT_EQ(Cone(Vector3::zero(), Vector3::forward(), 10.0f, 30.0f).size(), 5u);
}

TEST_F(VerrinPhysicsTest, NormalizedConeDistance) {
    // An origin away from zero shows that the points are measured relative to it.
    const Vector3 origin(1.0f, 2.0f, 3.0f);
    // 45 degrees: the radius at depth z is z.
    EXPECT_FLOAT_EQ(VerrinPhysics::GetNormalizedConeDistance(origin, Vector3::forward(), 45.0f, 10.0f,
                                                             origin + Vector3(0.0f, 0.0f, 6.0f)),
                    0.0f);
    // The result is the distance from the axis divided by the cone's radius at that depth, here 10
    // / 10, so 1 marks the side of the cone.
    EXPECT_NEAR(VerrinPhysics::GetNormalizedConeDistance(origin, Vector3::forward(), 45.0f, 10.0f,
                                                         origin + Vector3(10.0f, 0.0f, 10.0f)),
                1.0f, 1e-5f);
    // At depth 5 the radius is 5, and 1.5 / 5 = 0.3.
    EXPECT_NEAR(VerrinPhysics::GetNormalizedConeDistance(origin, Vector3::forward(), 45.0f, 10.0f,
                                                         origin + Vector3(1.5f, 0.0f, 5.0f)),
                0.3f, 1e-5f);
    // A point at depth -2 has no cone radius to be measured against. Positive infinity makes it
    // lose to any finite distance, where a negative quotient would win.
    const float behind = VerrinPhysics::GetNormalizedConeDistance(origin, Vector3::forward(), 45.0f, 10.0f,
                                                                  origin + Vector3(0.0f, 1.0f, -2.0f));
    EXPECT_TRUE(std::isinf(behind) && behind > 0.0f);
}

// Best in cone --------------------------------------------------------------------------------------------------

TEST_F(VerrinPhysicsTest, CurrentTargetStaysUntilARivalIsBetterByTheMargin) {
    // Normalised distances in this cone: |x| / z.
    RigidBody* current = BodyTarget("Current", Vector3(1.5f, 0.0f, 5.0f)); // 0.30
    RigidBody* rival = BodyTarget("Rival", Vector3(1.25f, 0.0f, 5.0f));    // 0.25
    const PhysicsBody chosen(current);

    // The rival leads by 0.30 - 0.25 = 0.05, less than the margin of 0.1, so the held target stays
    // although it is farther from the axis.
    BodyHit hit = Best(chosen, 0.1f);
    EXPECT_TRUE(hit.Object == current);
    EXPECT_TRUE(hit.Point == Vector3(1.5f, 0.0f, 5.0f));

    // The lead grows to 0.30 - 0.15 = 0.15 and exceeds the margin. No physics step runs between
    // the move and the search, so the query itself has to see the new position.
    rival->transform().SetPosition(Vector3(0.75f, 0.0f, 5.0f)); // 0.15
    hit = Best(chosen, 0.1f);
    EXPECT_TRUE(hit.Object == rival);
    EXPECT_TRUE(hit.Point == Vector3(0.75f, 0.0f, 5.0f));

    // Without a current target the best one wins.
    EXPECT_TRUE(Best(PhysicsBody(), 0.1f).Object == rival);
}

TEST_F(VerrinPhysicsTest, NoAcceptedCandidateGivesTheDefaultEvenWithACurrentTarget) {
    RigidBody* current = BodyTarget("Current", Vector3(1.0f, 0.0f, 5.0f));
    // This collider is on the axis, at the best possible distance, but it has no body. In the
    // second search it is all that is left in the cone, and it still must not win.
    Target("NoBody", Vector3(0.0f, 0.0f, 5.0f));
    const auto refuseAll = BodyValidator::FromLambda(nullptr, [](BodyHit, PhysicsBody&) { return false; });

    // A margin of 0.5 would favour the held target if it took part. Being held gives it no
    // standing once the validator has refused it.
    BodyHit hit = Best(PhysicsBody(current), 0.5f, std::nullopt, refuseAll);
    EXPECT_TRUE(hit.Object.IsNull());
    EXPECT_TRUE(hit.Point.ExactlyEquals(Vector3::zero()));

    current->transform().SetPosition(Vector3(0.0f, 0.0f, -5.0f)); // out of the cone
    hit = Best(PhysicsBody(current), 0.5f);
    EXPECT_TRUE(hit.Object.IsNull());
    EXPECT_TRUE(hit.Point.ExactlyEquals(Vector3::zero()));
}

TEST_F(VerrinPhysicsTest, GazeRayRanksCandidatesInsideTheSearchCone) {
    RigidBody* onAxis = BodyTarget("OnAxis", Vector3(0.0f, 0.0f, 5.0f));
    RigidBody* aside = BodyTarget("Aside", Vector3(2.0f, 0.0f, 5.0f));
    EXPECT_TRUE(Best(PhysicsBody(), 0.0f).Object == onAxis);
    // At depth 5 the ray is at x = 0.4 * 5 = 2, exactly where Aside stands, so Aside ranks first
    // when measured from the gaze. The search cone still points along +z, and Aside, 21.8 degrees
    // off, is inside its 45.
    const RayData gaze(Verrin::Common::Position(0.0f, 0.0f, 0.0f), Verrin::Common::Direction(0.4f, 0.0f, 1.0f));
    EXPECT_TRUE(Best(PhysicsBody(), 0.0f, gaze).Object == aside);
}

TEST_F(VerrinPhysicsTest, WithoutAValidatorTheCandidateIsAComponentOfTheBody) {
    RigidBody* near = BodyTarget("Near", Vector3(0.2f, 0.0f, 5.0f));
    BodyTarget("Far", Vector3(1.0f, 0.0f, 5.0f));
    // With an empty validator the search itself looks up the requested component type for each
    // candidate. Near is at 0.2 / 5 = 0.04 and Far at 1 / 5 = 0.2, so the collider of Near is
    // expected.
    const auto hit = VerrinPhysics::GetBestInCone<SphereCollider*>(Vector3::zero(), Vector3::forward(), 10.0f, 45.0f,
                                                                   Physics::AllLayers, nullptr, {}, std::nullopt, 0.0f);
    EXPECT_EQ(hit.Object, near->GetComponent<SphereCollider>());
}

// The two-part test: a cheap one naming every candidate, a costly one asked only where it decides.
class ConfirmedBestTest : public VerrinPhysicsTest {
protected:
    using NameHit = VerrinPhysics::ConeHit<std::string>;

    // Normalised distances |x| / z; "A1" and "A2" are two candidates of the one object "A".
    void SetUp() override {
        // The override replaces the base SetUp, so it has to call it, and before the targets are
        // made, because they need the world it prepares.
        VerrinPhysicsTest::SetUp();
        BodyTarget("A1", Vector3(0.5f, 0.0f, 5.0f)); // 0.1
        BodyTarget("B", Vector3(1.0f, 0.0f, 5.0f));  // 0.2
        BodyTarget("C", Vector3(1.5f, 0.0f, 5.0f));  // 0.3
        BodyTarget("A2", Vector3(2.0f, 0.0f, 5.0f)); // 0.4
    }

    // Drops the last character of a two-character name: "A1" and "A2" both become "A", while "B"
    // stays as it is. A new target whose name has two characters is shortened in the same way.
    static std::string NameOf(BodyHit hit) {
        std::string name = hit.Object.gameObject()->name();
        if (name.size() == 2) name.pop_back();
        return name;
    }
    static VerrinPhysics::IsValidAndGetComponent<std::string> Naming() {
        return VerrinPhysics::IsValidAndGetComponent<std::string>::FromLambda(
            nullptr, [](BodyHit hit, std::string& name) {
                name = NameOf(hit);
                return true;
            });
    }
    // Refuses the candidates in `blocked` and records every candidate it was asked about.
    VerrinPhysics::ConfirmCandidate<std::string> Confirming() {
        // The lambda holds the fixture pointer, so it sees the blocked list as it stands when
        // asked, and its records outlast the search. It compares full names such as "A1", which
        // allows one of A's two candidates to be refused alone.
        return VerrinPhysics::ConfirmCandidate<std::string>::FromLambda(
            this, [this](BodyHit hit, const std::string&) {
                const std::string& name = hit.Object.gameObject()->name();
                asked.push_back(name);
                return std::find(blocked.begin(), blocked.end(), name) == blocked.end();
            });
    }

    NameHit TwoPart(const std::string& current, float margin) {
        return VerrinPhysics::GetBestInCone<std::string>(Vector3::zero(), Vector3::forward(), 10.0f, 45.0f,
                                                         Physics::AllLayers, current, Naming(), Confirming(),
                                                         std::nullopt, margin);
    }
    // Both parts in one, as the single-test search takes them.
    NameHit OnePart(const std::string& current, float margin) {
        // This lambda does not write to asked, so the reference search leaves no trace in the
        // record of the two-part search.
        const auto both = VerrinPhysics::IsValidAndGetComponent<std::string>::FromLambda(
            this, [this](BodyHit hit, std::string& name) {
                name = NameOf(hit);
                return std::find(blocked.begin(), blocked.end(), hit.Object.gameObject()->name()) == blocked.end();
            });
        return VerrinPhysics::GetBestInCone<std::string>(Vector3::zero(), Vector3::forward(), 10.0f, 45.0f,
                                                         Physics::AllLayers, current, both, std::nullopt, margin);
    }

    std::vector<std::string> blocked;
    // Filled by the delegate from Confirming in the order of the questions, and cleared by the
    // test before each search it inspects.
    std::vector<std::string> asked;
};

TEST_F(ConfirmedBestTest, ChoosesAsTheOnePartTestAndAsksOnlyTheDecidingCandidates) {
    struct Case {
        std::string current;
        float margin;
        std::vector<std::string> blocked;
        // Null: the choice depends on the overlap's order, and only agreement with the one-part test is checked.
        const char* chosen;
        Vector3 point;
        // The candidates asked, sorted; empty where that depends on the overlap's order.
        std::vector<std::string> asked;
    };
    const Vector3 a1(0.5f, 0.0f, 5.0f), b(1.0f, 0.0f, 5.0f), c(1.5f, 0.0f, 5.0f), a2(2.0f, 0.0f, 5.0f);
    // For example, with "C" held, margin 0.25 and A1 blocked, the best passing candidate is B at
    // 0.2. C at 0.3 trails by 0.1, within the margin, and stays. With "A" held and margin 0.35, A
    // is measured at 0.1 or at 0.4, depending on which of its candidates comes last. Both are
    // within the margin of the best, so the point returned can be either one and the row names no
    // winner.
    const std::vector<Case> cases = {
        {"", 0.15f, {}, "A", a1, {"A1"}},
        {"", 0.15f, {"A1"}, "B", b, {"A1", "B"}},
        {"", 0.15f, {"A1", "B", "C"}, "A", a2, {"A1", "A2", "B", "C"}},
        // A current object within the margin of the best stays; one beyond it or refused does not.
        {"B", 0.15f, {}, "B", b, {"A1", "B"}},
        {"C", 0.15f, {}, "A", a1, {"A1", "C"}},
        {"C", 0.25f, {"A1"}, "C", c, {"A1", "B", "C"}},
        {"B", 0.15f, {"B"}, "A", a1, {"A1", "B"}},
        // An object with two candidates is measured at the last of them that passes.
        {"A", 0.15f, {"A1"}, "B", b, {"A1", "A2", "B"}},
        {"A", 0.25f, {"A1"}, "A", a2, {"A1", "A2", "B"}},
        {"A", 0.15f, {"A2"}, "A", a1, {}},
        {"A", 0.15f, {}, "A", a1, {}},
        {"A", 0.35f, {}, nullptr, {}, {}},
        // Nothing passes: the default, every candidate asked once.
        {"B", 0.15f, {"A1", "A2", "B", "C"}, "", Vector3::zero(), {"A1", "A2", "B", "C"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("current '" + k.current + "', margin " + std::to_string(k.margin) + ", " +
                     std::to_string(k.blocked.size()) + " blocked");
        // Both searches read this list, so it must be set before the first of them runs.
        blocked = k.blocked;
        const NameHit expected = OnePart(k.current, k.margin);
        // Removes the names left by the previous case, so that the checks below see the questions
        // of this search alone.
        asked.clear();
        const NameHit hit = TwoPart(k.current, k.margin);
        EXPECT_EQ(hit.Object, expected.Object);
        // Both searches return the position of the same candidate, so the points can be compared
        // exactly, without a tolerance.
        EXPECT_TRUE(hit.Point.ExactlyEquals(expected.Point));
        if (k.chosen != nullptr) {
            EXPECT_EQ(hit.Object, k.chosen);
            EXPECT_TRUE(hit.Point.ExactlyEquals(k.point));
        }
        std::sort(asked.begin(), asked.end());
        // After the sort equal names are neighbours, so adjacent_find detects a repeated question.
        // The confirmation is the costly part, hence the limit of one per candidate.
        EXPECT_TRUE(std::adjacent_find(asked.begin(), asked.end()) == asked.end()) << "a candidate asked twice";
        if (!k.asked.empty()) EXPECT_EQ(asked, k.asked);
    }
}

TEST_F(ConfirmedBestTest, BothPartsAreRequired) {
    // A default-constructed delegate stands for a missing part. Each of the two calls leaves out
    // one part and supplies the other, so the exception can be traced to the one left out.
    const auto none = VerrinPhysics::ConfirmCandidate<std::string>();
    EXPECT_THROW(VerrinPhysics::GetBestInCone<std::string>(Vector3::zero(), Vector3::forward(), 10.0f, 45.0f,
                                                           Physics::AllLayers, "", Naming(), none, std::nullopt, 0.0f),
                 ArgumentNullException);
    EXPECT_THROW(VerrinPhysics::GetBestInCone<std::string>(Vector3::zero(), Vector3::forward(), 10.0f, 45.0f,
                                                           Physics::AllLayers, "", {}, Confirming(), std::nullopt,
                                                           0.0f),
                 ArgumentNullException);
}

// Rays in all directions ----------------------------------------------------------------------------------------

class RaycastFanTest : public VerrinPhysicsTest {
protected:
    // The i-th of n directions of the spiral: from bottom to top, turning by the golden angle.
    static Vector3 SpiralDirection(int i, int n) {
        // The heights are the middles of n equal bands between -1 and 1. For n = 8 the step is
        // 0.25 and y runs from -0.875 to 0.875; for n = 1 it is 0. No direction lies on a pole,
        // and r gives each vector unit length. n must be at least 1, as it is a divisor.
        const float step = 2.0f / static_cast<float>(n);
        const float y = step * static_cast<float>(i) - 1.0f + step / 2.0f;
        const float r = std::sqrt(1.0f - y * y);
        const float phi = static_cast<float>(i) * 2.3999631f;
        return {std::cos(phi) * r, y, std::sin(phi) * r};
    }

    // Casts one fan and returns its hits, checking on the way that they are delivered exactly
    // once. The counters are reset first, so a test can call it repeatedly.
    std::vector<RaycastHit> Run(Vector3 origin, int n, int maxHits) {
        calls = 0;
        received.clear();
        JobHandle handle = VerrinPhysics::RaycastOutInAllDirections(
            origin, n,
            VerrinPhysics::RaycastHitsCallback::FromLambda(this,
                                                           [this](std::span<const RaycastHit> hits) {
                                                               ++calls;
                                                               // The hits are copied because the span only views
                                                               // storage that need not outlast the callback, while
                                                               // the tests read them later.
                                                               received.assign(hits.begin(), hits.end());
                                                           }),
            100.0f, Physics::AllLayers, maxHits);
        // Completing the job finishes the casts but must not deliver them. The callback waits in
        // the dispatcher's queue, so calls is 0 until the queue is run and 1 afterwards.
        handle.Complete();
        EXPECT_EQ(calls, 0) << "the hits come back on the main thread";
        MainThreadDispatcher::InvokeQueuedMethods();
        EXPECT_EQ(calls, 1);
        return received;
    }

    int calls = 0;
    std::vector<RaycastHit> received;
};

TEST_F(RaycastFanTest, EveryOneOfTheNDirectionsIsCast) {
    const Vector3 origin(0.0f, 20.0f, 0.0f);
    constexpr int n = 8;
    // One sphere is placed 5 out along each direction that the test computes itself. Hit i then
    // belongs to target i only if the fan follows the same spiral in the same order.
    std::vector<SceneObject*> targets;
    for (int i = 0; i < n; ++i)
        targets.push_back(Target("Dir" + std::to_string(i), origin + SpiralDirection(i, n) * 5.0f, 0.3f));

    const std::vector<RaycastHit> hits = Run(origin, n, 1);
    ASSERT_EQ(hits.size(), static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // A null collider marks a ray that hit nothing. The assertion has to come first because
        // the next line dereferences the collider.
        ASSERT_NE(hits[i].collider(), nullptr) << "direction " << i;
        EXPECT_EQ(&hits[i].collider()->sceneObject(), targets[i]) << "direction " << i;
        // The ray stops at the sphere's surface, 5 - 0.3 = 4.7 from the origin.
        EXPECT_NEAR(hits[i].distance, 4.7f, 1e-3f);
    }
}

TEST_F(RaycastFanTest, EachRayKeepsUpToMaxHits) {
    // One ray: the spiral's only direction is +x.
    const Vector3 origin(0.0f, 20.0f, 0.0f);
    Target("First", origin + Vector3(3.0f, 0.0f, 0.0f), 0.3f);
    Target("Second", origin + Vector3(6.0f, 0.0f, 0.0f), 0.3f);
    Target("Third", origin + Vector3(9.0f, 0.0f, 0.0f), 0.3f);

    // The near surfaces are at 2.7, 5.7 and 8.7, all within the ray's 100, so it is the limit of
    // two that leaves out Third. One ray with two hits gives two entries, the nearer first.
    const std::vector<RaycastHit> hits = Run(origin, 1, 2);
    ASSERT_EQ(hits.size(), 2u);
    ASSERT_NE(hits[0].collider(), nullptr);
    ASSERT_NE(hits[1].collider(), nullptr);
    EXPECT_EQ(hits[0].collider()->sceneObject().name(), "First");
    EXPECT_EQ(hits[1].collider()->sceneObject().name(), "Second");
}

TEST_F(RaycastFanTest, FewerThanOneRayIsRefusedBeforeAnythingIsScheduled) {
    int called = 0;
    for (int n : {0, -3}) {
        // The exception is caught by hand because its parameter name and message are checked too.
        // FAIL covers a call that returns normally.
        try {
            VerrinPhysics::RaycastOutInAllDirections(Vector3::zero(), n,
                                                     VerrinPhysics::RaycastHitsCallback::FromLambda(
                                                         &called, [&called](std::span<const RaycastHit>) { ++called; }),
                                                     10.0f, Physics::AllLayers, 1);
            FAIL() << "no error for " << n;
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "numRaycasts");
            EXPECT_THAT(e.what(), HasSubstr("Must be more than zero."));
        }
    }
    // Drains the jobs and then the queue, so a callback scheduled in spite of the error would run
    // before the count is read.
    JobSystem::CompleteAll();
    MainThreadDispatcher::InvokeQueuedMethods();
    EXPECT_EQ(called, 0);
}

// Collision velocities ------------------------------------------------------------------------------------------

TEST_F(VerrinPhysicsTest, CollisionVelocitiesComeFromTheBodiesInvolved) {
    Box("Ground", Vector3::zero(), Vector3(10.0f, 1.0f, 10.0f));
    // The ground's top is at 0.5 and the rock's underside at 0.74 - 0.25 = 0.49. They overlap by
    // 0.01 from the start, so a single step is enough for the contact.
    RigidBody* rock = Ball("Rock", Vector3(0.0f, 0.74f, 0.0f), 0.25f);
    RigidBody* mover = Ball("Mover", Vector3(30.0f, 0.0f, 0.0f), 0.25f);
    // Without gravity and 30 away from the contact, this body keeps the velocity that is compared
    // below.
    mover->SetUseGravity(false);
    mover->SetVelocity(Vector3(0.0f, 0.0f, 3.0f));
    std::vector<Collision> reports;
    auto* events = rock->sceneObject().AddComponent<Verrin::Common::ColliderEvents::FullColliderEvents>();
    events->CollisionEnterEvent += Delegate<void(const Collision&)>::FromLambda(
        &reports, [&reports](const Collision& c) { reports.push_back(c); });
    Steps(1);
    ASSERT_EQ(reports.size(), 1u);
    const Collision& hitGround = reports[0];

    // The ground has no body.
    EXPECT_TRUE(VerrinPhysics::GetVelocity(hitGround).ExactlyEquals(Vector3::zero()));
    // The result is the given body's velocity minus that of the body hit. The ground counts as
    // zero, which leaves (0, 0, 3).
    EXPECT_TRUE(VerrinPhysics::GetRelativeVelocity(hitGround, PhysicsBody(mover)) == Vector3(0.0f, 0.0f, 3.0f));
    EXPECT_TRUE(VerrinPhysics::GetRelativeVelocity(hitGround, PhysicsBody()).ExactlyEquals(Vector3::zero()));
    // A default Collision describes no contact. The relative query throws on it, while the plain
    // velocity query below answers zero.
    EXPECT_THROW(VerrinPhysics::GetRelativeVelocity(Collision(), PhysicsBody(mover)), NullReferenceException);
    EXPECT_TRUE(VerrinPhysics::GetVelocity(Collision()).ExactlyEquals(Vector3::zero()));
}

TEST_F(VerrinPhysicsTest, CollisionVelocityOfAMovingBody) {
    // The wall's near face is at 0.755 - 0.5 = 0.255 and the ball's surface starts at 0.25, so the
    // ball has to cross a gap of 0.005 and arrives while moving.
    Box("Wall", Vector3(0.755f, 0.0f, 0.0f), Vector3::one());
    RigidBody* ball = Ball("Ball", Vector3::zero(), 0.25f);
    ball->SetUseGravity(false);
    ball->SetVelocity(Vector3(2.0f, 0.0f, 0.0f));
    RigidBody* other = Ball("Other", Vector3(30.0f, 0.0f, 0.0f), 0.25f);
    other->SetUseGravity(false);
    other->SetVelocity(Vector3(0.0f, 1.0f, 0.0f));
    std::vector<Collision> reports;
    // The events are on the wall this time, so the body that the collision refers to is the moving
    // ball.
    auto* wallEvents = SceneObject::Find("Wall")->AddComponent<Verrin::Common::ColliderEvents::FullColliderEvents>();
    std::vector<Vector3> velocities;
    std::vector<Vector3> relative;
    wallEvents->CollisionEnterEvent +=
        Delegate<void(const Collision&)>::FromLambda(&reports, [&, other](const Collision& c) {
            // Read right after the step that made the contact.
            velocities.push_back(VerrinPhysics::GetVelocity(c));
            relative.push_back(VerrinPhysics::GetRelativeVelocity(c, PhysicsBody(other)));
            reports.push_back(c);
        });
    // Stopping at the first report keeps the ball's velocity, read below, the one from the step in
    // which the handler ran. The limit of five steps ends the loop if no contact occurs.
    for (int i = 0; i < 5 && reports.empty(); ++i) Steps(1);
    ASSERT_EQ(reports.size(), 1u);
    const Vector3 ballVelocity = ball->velocity();
    EXPECT_TRUE(velocities[0] == ballVelocity) << velocities[0].ToString() << " vs " << ballVelocity.ToString();
    // The order of the subtraction matters here, as both bodies move: other's velocity less the
    // ball's, not the reverse.
    EXPECT_TRUE(relative[0] == other->velocity() - ballVelocity);
}

} // namespace

} // namespace VerrinPhysicsTests
