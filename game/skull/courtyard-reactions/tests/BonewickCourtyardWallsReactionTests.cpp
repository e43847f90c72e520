// The skull and the courtyard's walls on a small scene of one wall: the shout over the top outward only
// and once per cooldown, the stuck routine outside (pinned to the wall's plane, its lines in order, the
// throw back by default or as a lob onto the nearest area, the catch and the silent end), a refused
// reservation that leaves it lying, a disable that lets it go, the lob's cases and the comments on
// objects thrown over by identifier.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/features/FeatureReservations.h"
#include "game/skull/courtyard-reactions/BonewickCourtyardWallsReaction.h"
#include "game/skull/courtyard-reactions/CourtyardWallMarkers.h"
#include "game/skull/reactions/testing/ReactionTestSkull.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/physics-state/KinematicHandler.h"
#include "packages/voice/IdentifierComponent.h"

namespace BonewickCourtyardWallsReactionTests {

namespace {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::IsGrabbedComponent;
using WildWeave::BonewickCourtyardWallsReaction;

using Said = std::vector<std::string>;

// The wall runs along x at z = -12; its top is crossed between 2 and 4 m and the skull lands outside
// (z below -12.4) up to 1.8 m high.
constexpr float WallPlaneZ = -12.4f;

// The fixture puts a skull with a ball collider and a rigid body next to one wall made of two
// trigger volumes: one above the wall for the shout, one outside for the stuck routine. The
// helpers move the body by teleport, so a test decides which of the two volumes it touches. Spoken
// lines are short and carry telling names, so a test can compare the exact order in which they
// came.
class WallsTest : public ReactionTest::SkullFixture {
protected:
    // The reaction's lines, delays and requests are filled in and both volumes are built before
    // the skull's object is activated in the last step, so the component finds its full setup when
    // it starts to run.
    void SetUp() override {
        SkullFixture::SetUp();
        Verrin::Entities::Components::KinematicHandler::OnInitialize();
        object->AddComponent<Engine::SphereCollider>()->SetRadius(0.12f);
        body = object->AddComponent<Engine::RigidBody>();
        walls = object->AddComponent<BonewickCourtyardWallsReaction>();
        walls->_reactionOverWall = Line("over", 0.5f);
        walls->_landingReaction = Line("landed", 0.3f);
        walls->_landingThud = Line("thud", 0.1f);
        walls->_throwBackAudio = Line("back", 0.3f);
        walls->_reactions = {{Line("stuck", 0.3f), Line("caught", 0.3f), false, false, {}}};
        // Both ends of the range are 1 s, which takes the spread out of the wait before the throw.
        walls->_delayBeforeThrowBack = {1.0f, 1.0f};
        // Both requests name the same speech feature, so one foreign reservation of speech is
        // enough to refuse the routine.
        walls->_reservationRequest.ReservedFeatures = std::vector<Engine::Handle<WildWeave::FeatureType>>{speech};
        walls->_afterThrowBackReservationRequest.ReservedFeatures = std::vector<Engine::Handle<WildWeave::FeatureType>>{speech};
        // The first entry lists two identifiers for one line, so "red-ball" and "ball" both lead
        // to "a ball flew".
        walls->_objectOverWallReactions = {{Line("a ball flew", 0.3f), {"ball", "red-ball"}}, {Line("my lantern", 0.3f), {"lantern"}}};

        // Centred at 3 m with a height of 2 m, the box spans y from 2 to 4 and z from -12.3 to
        // -11.7. The half turn below points its forward axis at -z, so a velocity of (0, 0, -5)
        // counts as outward.
        Engine::SceneObject* over = Box("Over Wall", Vector3(0.0f, 3.0f, -12.0f), Vector3(40.0f, 2.0f, 0.6f));
        over->transform().SetRotation(Engine::Quaternion::Euler(0.0f, 180.0f, 0.0f)); // forward: out of the yard
        over->GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
        EntityOf(over).Add(WildWeave::OverCourtyardWallTriggerComponent{});

        // The node's own origin lies on the plane the skull is pinned to, while the collider is
        // shifted outward: a centre of -2 and a depth of 4 cover z from -16.4 to -12.4, and y from
        // 0 to 1.8.
        outside = Node("Outside", Vector3(0.0f, 0.0f, WallPlaneZ)); // forward: back over the wall
        auto* volume = outside->AddComponent<Engine::BoxCollider>();
        volume->SetCenter(Vector3(0.0f, 0.9f, -2.0f));
        volume->SetSize(Vector3(40.0f, 1.8f, 4.0f));
        volume->SetIsTrigger(true);
        EntityOf(outside).Add(WildWeave::OutsideCourtyardTriggerComponent{});

        // The starting point is 6.7 m inside the yard from the near face of the upper trigger, so
        // activating the skull touches neither volume.
        body->SetPosition(Vector3(0.0f, 3.0f, -5.0f));
        object->SetActive(true);
    }

    // Teleports the skull and lets it fly for a while.
    void Fly(Vector3 from, Vector3 velocity, float seconds) {
        body->SetPosition(from);
        body->SetVelocity(velocity);
        Seconds(seconds);
    }
    // Floats outward through the top of the wall, from inside.
    void OverTheTopOutward() {
        // Without gravity the skull keeps its height of 3 m, inside the upper trigger's range and
        // above the 1.8 m top of the outside volume.
        body->SetUseGravity(false);
        // Parking at z = -5 first takes the skull out of the trigger, so the crossing that follows
        // is a new entry.
        Fly(Vector3(0.0f, 3.0f, -5.0f), Vector3::zero(), 0.05f);
        // At 5 m/s for 0.3 s it covers 1.5 m, from z = -11 to -12.5, right through the 0.6 m thick
        // trigger.
        Fly(Vector3(0.0f, 3.0f, -11.0f), Vector3(0.0f, 0.0f, -5.0f), 0.3f);
        Fly(Vector3(0.0f, 3.0f, -5.0f), Vector3::zero(), 0.05f);
    }
    // The mirror of the outward flight: from z = -13 it moves 1.5 m to -11.5 through the same
    // trigger. Position and height match the other case, so the direction of travel is what
    // separates them.
    void OverTheTopInward() {
        body->SetUseGravity(false);
        Fly(Vector3(0.0f, 3.0f, -5.0f), Vector3::zero(), 0.05f);
        Fly(Vector3(0.0f, 3.0f, -13.0f), Vector3(0.0f, 0.0f, 5.0f), 0.3f);
        Fly(Vector3(0.0f, 3.0f, -5.0f), Vector3::zero(), 0.05f);
    }
    // Lands outside, against the wall.
    void LandOutside() {
        // Gravity stays off while the skull is parked and comes back for the drop. It is then set
        // down at z = -13.5 and 1.5 m high, inside the outside volume, and skips the trigger above
        // the wall, so no shout mixes with the landing lines.
        body->SetUseGravity(false);
        Fly(Vector3(0.0f, 3.0f, -5.0f), Vector3::zero(), 0.05f);
        body->SetUseGravity(true);
        Fly(Vector3(0.0f, 1.5f, -13.5f), Vector3::zero(), 0.05f);
    }
    // Plays until the skull is dynamic again (thrown), at most `limit` seconds.
    void UntilThrown(float limit = 10.0f) {
        // The routine holds the body kinematic until the throw, so the end of that state marks the
        // moment of release. The loop also ends at the limit without failing, which is why callers
        // check isKinematic afterwards.
        for (float t = 0.0f; t < limit && body->isKinematic(); t += 0.01f) Engine::FrameLoop::Step(0.01f);
    }
    // The box is a trigger, so it marks a target for the lob without stopping the skull that falls
    // onto it.
    Engine::SceneObject* Area(Vector3 position, Vector3 size) {
        Engine::SceneObject* area = Box("Throw Back Area", position, size);
        area->GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
        EntityOf(area).Add(WildWeave::CourtyardWallThrowBackAreaComponent{});
        return area;
    }

    Engine::RigidBody* body = nullptr;
    BonewickCourtyardWallsReaction* walls = nullptr;
    Engine::SceneObject* outside = nullptr;
};

// Each flight takes 0.4 s. The pause of 4.5 s puts the held crossing about 5.3 s after the first
// shout, past the 5 s cooldown, so being held is the one thing left that can keep it quiet.
TEST_F(WallsTest, ShoutsFlyingOutOverTheTopOncePerCooldownAndNeverFlyingBackInOrHeld) {
    OverTheTopInward();
    EXPECT_EQ(ReactionTest::Spoken(), Said{}) << "moving back in";
    OverTheTopOutward();
    EXPECT_EQ(ReactionTest::Spoken(), Said{"over"});
    Silence();
    OverTheTopOutward();
    EXPECT_EQ(ReactionTest::Spoken(), Said{"over"}) << "within 5 s";
    Seconds(4.5f);
    skullEntity.Add(IsGrabbedComponent{});
    OverTheTopOutward();
    EXPECT_EQ(ReactionTest::Spoken(), Said{"over"}) << "held";
    skullEntity.Remove<IsGrabbedComponent>();
    // This crossing follows the held one by 0.4 s and still speaks, so a crossing that was turned
    // down must not start the cooldown.
    OverTheTopOutward();
    EXPECT_EQ(ReactionTest::Spoken(), (Said{"over", "over"}));
}

// Follows the routine through its whole default course: pin, landing line, complaint, throw line,
// throw, and then an end without a catch. The reservation is checked at each stage, because a
// routine that ended while still holding it would keep speech blocked for others.
TEST_F(WallsTest, StuckOutsideItIsPinnedComplainsAndWithoutAnAreaThrowsItselfAlongTheWallsForwardAxis) {
    LandOutside();
    ASSERT_TRUE(walls->isInRoutine());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_NEAR(body->position().z, WallPlaneZ, 1e-3f) << "pinned to the wall's plane";
    EXPECT_NEAR(body->position().x, 0.0f, 1e-3f);
    EXPECT_TRUE(walls->featureReservation().IsHeld());
    // The skull was dropped in mid-air with gravity on, so an unchanged height 0.3 s later shows
    // that the pin holds it and not the ground.
    const float pinnedY = body->position().y;
    Seconds(0.3f);
    EXPECT_EQ(ReactionTest::Spoken(), Said{"landed"});
    EXPECT_NEAR(body->position().y, pinnedY, 1e-3f) << "kinematic: it stays";

    UntilThrown();
    ASSERT_FALSE(body->isKinematic());
    EXPECT_EQ(ReactionTest::Spoken(), (Said{"landed", "stuck", "back"}));
    EXPECT_TRUE(walls->featureReservation().IsHeld()) << "the second reservation";
    // One step passes between the release and the reading of the velocity, so the throw has taken
    // effect on the body.
    Steps(1);
    const Vector3 v = body->velocity();
    const float speed = v.magnitude();
    // Speed and angle are checked as bands, 9.7 to 15.3 m/s and 28 to 72 degrees, not as one exact
    // throw.
    EXPECT_GT(speed, 9.7f);
    EXPECT_LT(speed, 15.3f);
    EXPECT_GT(v.z, 0.0f) << "back over the wall";
    // The elevation is the angle between the velocity and its horizontal part: (0, 7, 7) would
    // give 45 degrees.
    const float elevation = std::atan2(v.y, Vector3(v.x, 0.0f, v.z).magnitude()) * Engine::Mathf::Rad2Deg;
    EXPECT_GT(elevation, 28.0f);
    EXPECT_LT(elevation, 72.0f);

    // No grab follows the throw, so the wait for a catch has to run out within these 31 s, add no
    // line and give back the second reservation.
    Seconds(31.0f);
    EXPECT_FALSE(walls->isInRoutine()) << "nobody caught it: it ends silently";
    EXPECT_FALSE(walls->featureReservation().IsHeld());
    EXPECT_EQ(ReactionTest::Spoken(), (Said{"landed", "stuck", "back"}));
}

// Seen from the pin at z = -12.4, the first area is about 4.4 m away and the second over 37 m, so
// landing near the first shows that the nearest one is chosen.
TEST_F(WallsTest, WithAnAreaItLobsOntoItAndACatchGetsTheGrabbedLine) {
    Area(Vector3(0.0f, 0.5f, -8.0f), Vector3(6.0f, 0.01f, 2.0f));
    Area(Vector3(30.0f, 0.5f, 10.0f), Vector3(2.0f, 0.01f, 2.0f)); // farther
    LandOutside();
    UntilThrown();
    ASSERT_FALSE(body->isKinematic());
    bool rose = false;
    // The skull must first rise above 2 m, so the stop at 0.5 m, the height of the area, is taken
    // on the way down. The count of 400 steps ends the loop if the lob never gets there.
    for (int i = 0; i < 400 && !(rose && body->position().y < 0.5f); ++i) {
        Steps(1);
        rose = rose || body->position().y > 2.0f;
    }
    const Vector3 landed = body->position();
    // The area reaches 3 m to either side in x and from -9 to -7 in z. The limits here and below
    // add 0.3 m to each edge.
    EXPECT_NEAR(landed.x, 0.0f, 3.3f);
    EXPECT_GT(landed.z, -9.3f);
    EXPECT_LT(landed.z, -6.7f);

    EXPECT_TRUE(walls->isInRoutine()) << "waiting for a catch";
    skullEntity.Add(IsGrabbedComponent{});
    Seconds(0.2f);
    EXPECT_EQ(ReactionTest::Spoken().back(), "caught");
    Seconds(2.5f);
    EXPECT_FALSE(walls->isInRoutine());
    EXPECT_FALSE(walls->featureReservation().IsHeld());
}

// The other holder takes speech before the landing, so the routine's own request fails at the
// start. Without the reservation the skull must be neither pinned nor made kinematic: it stays
// near z = -13.5 instead of moving to -12.4.
TEST_F(WallsTest, AnUncancellableReservationOfItsFeaturesLeavesTheSkullLyingWhereItFell) {
    std::shared_ptr<WildWeave::FeatureReservation> other;
    ASSERT_TRUE(WildWeave::FeatureReservations::TryReserve(
        skullEntity, WildWeave::FeatureReservationRequest{}.With(speech), other));
    LandOutside();
    EXPECT_FALSE(walls->isInRoutine());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_LT(body->position().z, -13.0f) << "not pinned";
    Seconds(1.0f);
    EXPECT_TRUE(ReactionTest::Spoken().empty());
    // The foreign reservation has to last through the checks above and is given back before the
    // fixture is torn down.
    other->Dispose();
}

// Disabling in the middle of the routine must undo what it did to the skull. A body left kinematic
// would hang on the wall, and a kept reservation would refuse the next landing, which the second
// half of the test tries out.
TEST_F(WallsTest, DisabledWhileStuckItLetsGoAndHoldsNothing) {
    LandOutside();
    ASSERT_TRUE(body->isKinematic());
    walls->SetEnabled(false);
    Steps(1);
    EXPECT_FALSE(walls->isInRoutine());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(walls->featureReservation().IsHeld());
    walls->SetEnabled(true);
    Silence();
    LandOutside();
    EXPECT_TRUE(walls->isInRoutine()) << "it reacts again once enabled";
}

// Checks the lob by flying it on paper: the angle must be the requested one, and the ballistic
// path must pass through the target. The result is used directly as a velocity, with no mass in
// the sum.
TEST(LobImpulse, ReachesItsTargetOrRefusesWhatNoLobAtTheAngleReaches) {
    const float g = std::abs(Engine::Physics::gravity().y);
    struct Case {
        const char* name;
        Vector3 from, to;
        float angle;
        bool lob;
    };
    // The last three have no solution. A target straight above or below gives no horizontal
    // direction, and at 45 degrees even a straight line is only 4 m up after 4 m, so a point 5 m
    // up is out of reach.
    const std::vector<Case> cases = {
        {"level, 45 degrees", Vector3(0, 0, 0), Vector3(0, 0, 10), 45.0f, true},
        {"down from the wall", Vector3(0, 1.5f, -12.4f), Vector3(2, 0.5f, -8), 50.0f, true},
        {"up onto a ledge", Vector3(0, 0, 0), Vector3(5, 2, 0), 60.0f, true},
        {"straight above", Vector3(0, 0, 0), Vector3(0, 5, 0), 45.0f, false},
        {"straight below", Vector3(1, 5, 1), Vector3(1, 0, 1), 45.0f, false},
        {"too high for the angle", Vector3(0, 0, 0), Vector3(4, 5, 0), 45.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 v;
        ASSERT_EQ(BonewickCourtyardWallsReaction::TryGetLobImpulse(c.from, c.to, c.angle, v), c.lob);
        if (!c.lob) {
            // A refusal must also leave the output at zero, so that using it by mistake throws
            // nothing.
            EXPECT_EQ(v, Vector3::zero());
            continue;
        }
        const Vector3 planar(v.x, 0.0f, v.z);
        EXPECT_NEAR(std::atan2(v.y, planar.magnitude()) * Engine::Mathf::Rad2Deg, c.angle, 1e-3f);
        const Vector3 toPlanar(c.to.x - c.from.x, 0.0f, c.to.z - c.from.z);
        // The flight time is the horizontal distance over the horizontal speed. For the level case
        // with g = 9.81 the speed is about 9.9 m/s, 7 of it horizontal, so t is about 1.43 s; the
        // climb of 10 m and the fall of 10 m cancel out at the target's height.
        const float t = toPlanar.magnitude() / planar.magnitude();
        const Vector3 at = c.from + v * t + Vector3(0.0f, -0.5f * g * t * t, 0.0f);
        EXPECT_LT(Vector3::Distance(at, c.to), 1e-3f);
    }
}

// The helper raises the event directly on a new entity, so the test needs no flight over the wall.
// The two objects without a match come first and must not start the cooldown, or the red ball
// right after them would stay without its comment.
TEST_F(WallsTest, AnObjectThrownOverTheWallIsCommentedOnByItsIdentifierOncePerCooldown) {
    auto thrown = [](const char* name, const char* identifier) {
        const Entity e = EntityOf(Node(name));
        if (identifier != nullptr) e.Add(Verrin::Voice::IdentifierComponent{identifier});
        WildWeave::EntityThrownOverCourtyardWallEvent event;
        Verrin::Entities::Events::EntityEvents::Invoke(event, e, Entity::Null);
    };
    thrown("Unnamed", nullptr);
    thrown("Crate", "crate");
    EXPECT_TRUE(ReactionTest::Spoken().empty()) << "no identifier, or none listed";
    thrown("Red Ball", "red-ball");
    EXPECT_EQ(ReactionTest::Spoken(), Said{"a ball flew"});
    Silence();
    thrown("Lantern", "lantern");
    EXPECT_EQ(ReactionTest::Spoken(), Said{"a ball flew"}) << "within 5 s";
    Seconds(5.0f);
    thrown("Lantern", "lantern");
    EXPECT_EQ(ReactionTest::Spoken(), (Said{"a ball flew", "my lantern"}));
}

} // namespace

} // namespace BonewickCourtyardWallsReactionTests
