// Articulated props: drives refused on locked axes, a sprung button, and rebuilds after a rescale.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/testing/PhysicsFixture.h"

namespace ArticulatedPropTests {

using namespace Engine;

namespace {

// Joint positions of turning joints read in radians, while their drive targets and limits are
// given in degrees; this converts between the two in the expectations.
constexpr float kPi = 3.14159265358979f;

class ArticulatedProps : public PhysicsTest::PhysicsFixture {
protected:
    // An immovable housing at `at` with a 0.1 m cap on a prismatic joint along world Z, free to travel
    // 4 cm back (-Z) from where it starts, its spring pulling it to 0.
    struct Button {
        ArticulationBody* housing;
        ArticulationBody* cap;
    };
    // The cap hangs under the housing in the scene, which makes it a link of the housing's
    // articulation. Centre to centre they are 0.1 m apart; the half thicknesses of 0.025 and 0.01
    // leave a gap of 0.065 m, so the cap can travel its whole 0.04 m without touching the housing.
    static Button MakeButton(Vector3 at) {
        SceneObject* housing = Box("Housing", at, Vector3(0.3f, 0.3f, 0.05f));
        auto* root = housing->AddComponent<ArticulationBody>();
        root->SetImmovable(true);
        SceneObject* capObject = Box("Cap", at + Vector3(0.0f, 0.0f, 0.1f), Vector3(0.1f, 0.1f, 0.02f));
        capObject->transform().SetParent(&housing->transform());
        auto* cap = capObject->AddComponent<ArticulationBody>();
        cap->SetJointType(ArticulationJointType::Prismatic);
        // A prismatic joint slides along its anchor's X. Turning that X onto Z is what makes the X
        // lock and X drive below act along Z.
        cap->SetAnchorRotation(Quaternion::FromToRotation(Vector3::right(), Vector3::forward()));
        // LimitedMotion makes the joint keep to the range held in the drive's lowerLimit and
        // upperLimit.
        cap->SetLinearLockX(ArticulationDofLock::LimitedMotion);
        cap->SetMass(0.1f);
        cap->SetUseGravity(false);
        ArticulationDrive spring;
        spring.lowerLimit = -0.04f;
        spring.upperLimit = 0.0f;
        // At full travel the spring pushes back with 200 * 0.04 = 8 N, well under the 20 N a test
        // presses with.
        spring.stiffness = 200.0f;
        // Critical damping for 0.1 kg would be 2 * sqrt(200 * 0.1), about 8.9, so at 5 the spring
        // alone would swing past 0; the upper limit is the stop there.
        spring.damping = 5.0f;
        cap->SetXDrive(spring);
        return {root, cap};
    }

    // Damping follows the stiffness, so a stiffness of 100 gets 5 and 10000 gets 500. Limits,
    // force limit and drive type stay at their defaults.
    static ArticulationDrive Spring(float stiffness, float target = 0.0f) {
        ArticulationDrive d;
        d.stiffness = stiffness;
        d.damping = stiffness / 20.0f;
        d.target = target;
        return d;
    }

    // Compares with exact == because the values are stored and read back, not computed. A NaN in
    // any field makes the result false, so one that slipped into a stored drive would show.
    static bool SameDrive(const ArticulationDrive& a, const ArticulationDrive& b) {
        return a.lowerLimit == b.lowerLimit && a.upperLimit == b.upperLimit && a.stiffness == b.stiffness &&
               a.damping == b.damping && a.forceLimit == b.forceLimit && a.target == b.target &&
               a.targetVelocity == b.targetVelocity && a.driveType == b.driveType;
    }
};

TEST_F(ArticulatedProps, APushedButtonsDriveReturnsItToRest) {
    Button button = MakeButton(Vector3(0.0f, 1.0f, 0.0f));
    Steps(5);
    // Asserted, not expected: the reads of jointPosition()[0] below need a joint with one
    // coordinate.
    ASSERT_EQ(button.cap->dofCount(), 1);
    EXPECT_NEAR(button.cap->jointPosition()[0], 0.0f, 1e-4f);

    // A finger holds it pressed: 20 N into the housing for half a second, against the spring.
    for (int i = 0; i < 25; ++i) {
        // The force lasts for one step, so it is added again before each of the 25 steps (0.02 s
        // each).
        button.cap->AddForce(Vector3(0.0f, 0.0f, -20.0f));
        Steps(1);
    }
    EXPECT_NEAR(button.cap->jointPosition()[0], -0.04f, 0.003f) << "held at the end of its travel";
    // Rest at z = 0.1 less the full travel of 0.04 gives 0.06.
    EXPECT_NEAR(button.cap->transform().position().z, 0.06f, 0.003f);

    // Let go: the spring brings it back out, and the upper limit keeps it from overshooting.
    Steps(50);
    EXPECT_NEAR(button.cap->jointPosition()[0], 0.0f, 0.002f);
    // Position alone could be caught while passing through 0; the speed shows that the cap has
    // stopped.
    EXPECT_NEAR(button.cap->jointVelocity()[0], 0.0f, 0.01f);
    EXPECT_NEAR(button.cap->transform().position().z, 0.1f, 0.002f);
    // The housing is the immovable root, so neither the push nor the spring's reaction may shift
    // it.
    EXPECT_LT((button.housing->transform().position() - Vector3(0.0f, 1.0f, 0.0f)).magnitude(), 1e-5f);

    // A push of its joint coordinate from a script is undone the same way.
    button.cap->SetJointPosition(ArticulationReducedSpace(-0.03f));
    // Read before any step: writing the joint position moves the transform at once, to 0.1 - 0.03
    // = 0.07.
    EXPECT_NEAR(button.cap->transform().position().z, 0.07f, 1e-3f);
    Steps(50);
    EXPECT_NEAR(button.cap->jointPosition()[0], 0.0f, 0.002f);
}

// Each row sets up one joint and states which axes count as locked. Each pushing drive is then
// tried on each of the three axes: a locked axis must log one error and keep its drive, an
// unlocked one must store the new drive without an error.
TEST_F(ArticulatedProps, ADriveOnALockedAxisIsRefusedAndChangesNothing) {
    struct Case {
        const char* name;
        ArticulationJointType type;
        // A plain function pointer, so the lambdas in the table may not capture anything.
        void (*configure)(ArticulationBody&);
        // Indexed like the drives: 0 is X (the twist), 1 is swing Y, 2 is swing Z.
        bool locked[3]; // x, y, z
    };
    const auto none = [](ArticulationBody&) {};
    const Case cases[] = {
        {"fixed", ArticulationJointType::Fixed, none, {true, true, true}},
        {"revolute", ArticulationJointType::Revolute, none, {false, true, true}},
        {"revolute, twist locked", ArticulationJointType::Revolute,
         [](ArticulationBody& b) { b.SetTwistLock(ArticulationDofLock::LockedMotion); }, {true, true, true}},
        {"prismatic along X", ArticulationJointType::Prismatic, none, {false, true, true}},
        {"prismatic along Y", ArticulationJointType::Prismatic,
         [](ArticulationBody& b) {
             // With no setup a prismatic joint slides along X, as the row before shows. X is
             // locked here so that Y becomes the sliding axis.
             b.SetLinearLockX(ArticulationDofLock::LockedMotion);
             b.SetLinearLockY(ArticulationDofLock::LimitedMotion);
         },
         {true, false, true}},
        {"prismatic, X and Z free, slides along X", ArticulationJointType::Prismatic,
         [](ArticulationBody& b) { b.SetLinearLockZ(ArticulationDofLock::FreeMotion); }, {false, true, true}},
        {"prismatic, all locked", ArticulationJointType::Prismatic,
         [](ArticulationBody& b) { b.SetLinearLockX(ArticulationDofLock::LockedMotion); }, {true, true, true}},
        {"spherical", ArticulationJointType::Spherical, none, {false, false, false}},
        {"spherical, swing Y locked", ArticulationJointType::Spherical,
         [](ArticulationBody& b) { b.SetSwingYLock(ArticulationDofLock::LockedMotion); }, {false, true, false}},
        {"spherical, twist locked", ArticulationJointType::Spherical,
         [](ArticulationBody& b) { b.SetTwistLock(ArticulationDofLock::LockedMotion); }, {true, false, false}},
    };
    const auto set = [](ArticulationBody& b, int axis, const ArticulationDrive& d) {
        if (axis == 0) b.SetXDrive(d);
        if (axis == 1) b.SetYDrive(d);
        if (axis == 2) b.SetZDrive(d);
    };
    const auto get = [](const ArticulationBody& b, int axis) {
        return axis == 0 ? b.xDrive() : axis == 1 ? b.yDrive() : b.zDrive();
    };
    // A range with no stiffness, damping or drive type set, so it pushes nothing and must be
    // accepted even on a locked axis.
    ArticulationDrive limitsOnly;
    limitsOnly.lowerLimit = -10.0f;
    limitsOnly.upperLimit = 10.0f;
    // Only the type is set: choosing Target is enough to count as a drive.
    ArticulationDrive target;
    target.driveType = ArticulationDriveType::Target;
    ArticulationDrive velocity;
    velocity.driveType = ArticulationDriveType::Velocity;
    velocity.targetVelocity = 5.0f;
    // Damping alone resists motion, so it counts as a drive too.
    ArticulationDrive damper;
    damper.damping = 3.0f;
    const ArticulationDrive pushing[] = {Spring(100.0f, 20.0f), target, velocity, damper};

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row builds its Base and Link at the same places, so scene and physics are reset
        // first to keep the pairs from overlapping.
        Application::Reset();
        Physics::Reset();
        SceneObject* base = Box("Base", Vector3::zero(), Vector3(0.2f, 0.2f, 0.2f));
        base->AddComponent<ArticulationBody>()->SetImmovable(true);
        SceneObject* linkObject = Box("Link", Vector3(0.5f, 0.0f, 0.0f), Vector3(0.2f, 0.2f, 0.2f));
        linkObject->transform().SetParent(&base->transform());
        auto* link = linkObject->AddComponent<ArticulationBody>();
        link->SetJointType(c.type);
        c.configure(*link);
        Steps(2);
        const Vector3 before = link->transform().position();
        for (int axis = 0; axis < 3; ++axis) {
            SCOPED_TRACE("axis " + std::to_string(axis));
            // The drive held before the attempts. It is what a refusal must leave in place, and it
            // is put back after each attempt so that all start alike.
            const ArticulationDrive kept = get(*link, axis);
            for (const ArticulationDrive& drive : pushing) {
                // A new capture for each attempt, so the counts below cover this one call.
                LogCapture log;
                set(*link, axis, drive);
                const ArticulationDrive now = get(*link, axis);
                if (c.locked[axis]) {
                    EXPECT_EQ(log.Count(LogType::Error), 1u);
                    EXPECT_TRUE(log.Contains(LogType::Error, "locked"));
                    EXPECT_TRUE(SameDrive(now, kept));
                } else {
                    EXPECT_EQ(log.Count(LogType::Error), 0u);
                    // An accepted drive reads back exactly as given, with no field clamped or
                    // altered.
                    EXPECT_TRUE(SameDrive(now, drive));
                }
                set(*link, axis, kept);
            }
            // Limits alone are no drive: taken on any axis.
            LogCapture log;
            set(*link, axis, limitsOnly);
            EXPECT_EQ(log.Count(LogType::Error), 0u);
        }
        // The refused drives moved nothing.
        Steps(10);
        // Only the fixed link can be held to its old place; the other types may move on a free
        // axis or, where all are locked, are not checked here.
        if (c.type == ArticulationJointType::Fixed) {
            EXPECT_LT((link->transform().position() - before).magnitude(), 1e-3f);
        }
    }
}

// Puts one bad value at a time into an otherwise good drive and expects the whole drive to be
// refused, leaving the stored one untouched.
TEST_F(ArticulatedProps, BadDriveValuesAreRefusedWithAnError) {
    SceneObject* base = Box("Base", Vector3::zero(), Vector3(0.2f, 0.2f, 0.2f));
    base->AddComponent<ArticulationBody>()->SetImmovable(true);
    SceneObject* linkObject = Box("Link", Vector3(0.5f, 0.0f, 0.0f), Vector3(0.2f, 0.2f, 0.2f));
    linkObject->transform().SetParent(&base->transform());
    auto* link = linkObject->AddComponent<ArticulationBody>();
    // All three axes of a spherical joint are free, so a refusal on Y comes from the value and not
    // from a lock.
    link->SetJointType(ArticulationJointType::Spherical);
    const ArticulationDrive good = Spring(50.0f, 10.0f);
    link->SetYDrive(good);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Pointers to members let one loop reach each field by name. Seven fields with three bad
    // values, less the one skipped below, make 20 refusals.
    float ArticulationDrive::*const fields[] = {&ArticulationDrive::lowerLimit, &ArticulationDrive::upperLimit,
                                                &ArticulationDrive::stiffness,  &ArticulationDrive::damping,
                                                &ArticulationDrive::forceLimit, &ArticulationDrive::target,
                                                &ArticulationDrive::targetVelocity};
    for (float ArticulationDrive::*field : fields) {
        for (float bad : {nan, inf, -inf}) {
            ArticulationDrive drive = good;
            drive.*field = bad;
            // An infinite force limit is a legal value. NaN and minus infinity are still refused
            // for this field.
            if (field == &ArticulationDrive::forceLimit && bad == inf) continue; // no cap
            LogCapture log;
            link->SetYDrive(drive);
            EXPECT_EQ(log.Count(LogType::Error), 1u) << bad;
            EXPECT_TRUE(SameDrive(link->yDrive(), good));
        }
    }
    // Only these three may not be negative; limits and targets below zero are ordinary values, as
    // in the button's lower limit.
    for (float ArticulationDrive::*field :
         {&ArticulationDrive::stiffness, &ArticulationDrive::damping, &ArticulationDrive::forceLimit}) {
        ArticulationDrive drive = good;
        drive.*field = -1.0f;
        LogCapture log;
        link->SetYDrive(drive);
        EXPECT_EQ(log.Count(LogType::Error), 1u);
        EXPECT_TRUE(SameDrive(link->yDrive(), good));
    }
    // After all the refusals the good drive still works: the Y coordinate, index 1, settles at 10
    // degrees, about 0.1745 rad.
    Steps(50);
    EXPECT_NEAR(link->jointPosition()[1], 10.0f * kPi / 180.0f, 0.01f);
}

// A lever: an immovable base with a 1 m bar hinged at its left end about world Z, driven to 30 degrees.
class RescaledProps : public ArticulatedProps {
protected:
    struct Lever {
        SceneObject* base;
        ArticulationBody* root;
        ArticulationBody* bar;
    };
    static Lever MakeLever() {
        SceneObject* base = Box("Base", Vector3(0.0f, 2.0f, 0.0f), Vector3(0.2f, 0.2f, 0.2f));
        auto* root = base->AddComponent<ArticulationBody>();
        root->SetImmovable(true);
        // The bar's length is in its collider's size and its own scale stays 1, so a test that
        // sets the scale changes the length by exactly that factor.
        SceneObject* barObject = SceneObject::Create("Bar", &base->transform());
        barObject->transform().SetLocalPosition(Vector3(0.5f, 0.0f, 0.0f));
        barObject->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f, 0.1f, 0.1f));
        auto* bar = barObject->AddComponent<ArticulationBody>();
        bar->SetJointType(ArticulationJointType::Revolute);
        // The bar's centre is 0.5 m from the base, so its local x = -0.5 falls on the base's
        // centre. That is the hinge.
        bar->SetAnchorPosition(Vector3(-0.5f, 0.0f, 0.0f));
        bar->SetAnchorRotation(Quaternion::FromToRotation(Vector3::right(), Vector3::forward()));
        bar->SetXDrive(Spring(10000.0f, 30.0f));
        return {base, root, bar};
    }
    // The world point of the bar's local point `p`.
    static Vector3 On(const ArticulationBody& body, Vector3 p) { return body.transform().TransformPoint(p); }
};

TEST_F(RescaledProps, ALinkScaledAtRunTimeRebuildsWithItsCollidersAnchorsAndMass) {
    Lever lever = MakeLever();
    Steps(100);
    const float angle = lever.bar->jointPosition()[0];
    ASSERT_NEAR(angle, 30.0f * kPi / 180.0f, 0.01f);
    const Vector3 hinge(0.0f, 2.0f, 0.0f);
    ASSERT_LT((On(*lever.bar, Vector3(-0.5f, 0.0f, 0.0f)) - hinge).magnitude(), 2e-3f);
    // Taken before the rescale, for the ratio checked at the end.
    const Vector3 inertiaBefore = lever.bar->inertiaTensor();

    // Twice as long along its length: the collider doubles, the anchor (a local point) moves out with it,
    // so the hinge stays at the bar's end and the bar turns about the same world point at the same angle.
    lever.bar->transform().SetLocalScale(Vector3(2.0f, 1.0f, 1.0f));
    // One step is too short for the drive to bring the bar back from 0, so the angle checked next
    // must have been carried through the rebuild.
    Steps(1);
    EXPECT_NEAR(lever.bar->jointPosition()[0], angle, 0.01f) << "the joint position is kept";
    Steps(50);
    EXPECT_NEAR(lever.bar->jointPosition()[0], 30.0f * kPi / 180.0f, 0.01f);
    EXPECT_LT((On(*lever.bar, Vector3(-0.5f, 0.0f, 0.0f)) - hinge).magnitude(), 5e-3f)
        << "the anchor follows the scale";
    // The free end now lies 2 m from the hinge at 30 degrees.
    const Vector3 tip = On(*lever.bar, Vector3(0.5f, 0.0f, 0.0f));
    // 2 * cos 30 is about 1.732; the height below is 2 + 2 * 0.5 = 3.
    EXPECT_NEAR(tip.x, 2.0f * std::cos(30.0f * kPi / 180.0f), 0.01f);
    EXPECT_NEAR(tip.y, 2.0f + 2.0f * std::sin(30.0f * kPi / 180.0f), 0.01f);
    // Mass stays as set; the inertia about the long axes grows with the square of the length.
    EXPECT_FLOAT_EQ(lever.bar->mass(), 1.0f);
    // Before: (1 + 0.01) / 12, about 0.084. After: (4 + 0.01) / 12, about 0.334. The ratio is near
    // 4, and 3.5 leaves some slack.
    EXPECT_GT(lever.bar->inertiaTensor().y, 3.5f * inertiaBefore.y);
    // A ray finds the doubled collider where its far half now is.
    RaycastHit hit;
    const Vector3 along = (tip - hinge).normalized();
    // At 1.8 m the ray passes well beyond the old 1 m bar, so only the doubled collider can be
    // hit.
    const Vector3 probe = hinge + along * 1.8f;
    EXPECT_TRUE(Physics::Raycast(probe + Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 0.0f, -1.0f), hit, 2.0f));
}

TEST_F(RescaledProps, ARootScaledAtRunTimeCarriesItsLinksAndKeepsTheirJointPositions) {
    Lever lever = MakeLever();
    Steps(100);
    ASSERT_NEAR(lever.bar->jointPosition()[0], 30.0f * kPi / 180.0f, 0.01f);
    // The whole prop at half size: the bar's hinge, at the base's centre, stays put; the bar halves.
    lever.base->transform().SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
    // The bar is scaled through its parent, not directly. Its offset from the base shrinks from
    // 0.5 to 0.25 m along with its length, which keeps the hinge on the base's centre.
    Steps(1);
    EXPECT_NEAR(lever.bar->jointPosition()[0], 30.0f * kPi / 180.0f, 0.01f);
    Steps(50);
    EXPECT_NEAR(lever.bar->jointPosition()[0], 30.0f * kPi / 180.0f, 0.01f);
    const Vector3 hinge(0.0f, 2.0f, 0.0f);
    EXPECT_LT((On(*lever.bar, Vector3(-0.5f, 0.0f, 0.0f)) - hinge).magnitude(), 5e-3f);
    const Vector3 tip = On(*lever.bar, Vector3(0.5f, 0.0f, 0.0f));
    // The 1 m bar at half size reaches 0.5 m from the hinge.
    EXPECT_NEAR((tip - hinge).magnitude(), 0.5f, 0.01f);
    EXPECT_LT((lever.base->transform().position() - hinge).magnitude(), 1e-5f);
}

TEST_F(RescaledProps, AButtonScaledWhilePressedKeepsItsTravelInItsOwnUnits) {
    Button button = MakeButton(Vector3(0.0f, 1.0f, 0.0f));
    Steps(5);
    // Half pressed, so the rescale meets a joint that is away from rest and inside its range.
    button.cap->SetJointPosition(ArticulationReducedSpace(-0.02f));
    // Scaling the housing moves the cap with it (it is its child) and the joint's limits stay in metres.
    button.housing->transform().SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    Steps(1);
    ASSERT_EQ(button.cap->dofCount(), 1);
    // The range is still -0.04 to 0 although the cap now has twice the size; the extra 0.0001 is
    // tolerance.
    EXPECT_GE(button.cap->jointPosition()[0], -0.0401f);
    EXPECT_LE(button.cap->jointPosition()[0], 0.0001f);
    Steps(80);
    EXPECT_NEAR(button.cap->jointPosition()[0], 0.0f, 0.002f) << "the spring still returns it to rest";
}

} // namespace

} // namespace ArticulatedPropTests
