// The course: what drops into a cup (small balls on the ball layer) and when it gets its layer back,
// what a cup rewards, how a force field bends passing balls, and the flag's ripple.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/ArticulationBody.h"
#include "game/courtyard/golf/ForceField.h"
#include "game/courtyard/golf/GolfHoleAnimation.h"
#include "game/courtyard/golf/tests/GolfFixture.h"

namespace GolfTests {
namespace {

using WildWeave::GolfLayers::Ball;
using WildWeave::GolfLayers::Cup;

// Follows a ball through both triggers: GolfHole moves a small enough one to the cup's layer, on
// which the cover no longer holds it, and it then falls into the reward trigger. One that is too
// large keeps its layer and stays on top.
TEST_F(GolfTest, ASmallBallDropsIntoTheCupAndIsRewardedWhileAnEnlargedOneStaysOnTheCover) {
    struct Case {
        const char* what;
        float scale;
        bool dropsIn;
    };
    // A ball of scale 1 is 0.042 m across, so 0.4 / 0.042, about 9.52, makes it exactly 0.4 m. The
    // limit itself still drops in; 0.41 does not.
    for (const Case c : {Case{"a ball", 1.0f, true}, Case{"at scale 0.4 exactly", 0.4f / (2.0f * BallRadius), true},
                         Case{"enlarged past 0.4", 0.41f / (2.0f * BallRadius), false}}) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole test, so each case has to clear the log of the one before.
        UsedLog().clear();
        const Vector3 at(0, 0, 0);
        // Wide enough for a ball of 0.4.
        const MadeCup cup = MakeCup(at, 0.5f, 0.6f);
        Engine::RigidBody* ball = MakeBall(at + Vector3(0, CoverTop + BallRadius * c.scale + 0.001f, 0), c.scale);
        const Entity entity = EntityOf(ball->sceneObject());
        For(1.0f);
        // The height of the ball's centre while it rests on the cover, which is what both outcomes
        // are measured against.
        const float onCover = CoverTop + BallRadius * c.scale;
        if (c.dropsIn) {
            // Falling from the cover to the floor lowers the centre by 0.12, more than the 0.1
            // asked for: the small ball goes from 0.141 to 0.021.
            EXPECT_LT(ball->position().y, onCover - 0.1f) << "down in the cup";
            EXPECT_EQ(ball->sceneObject().layer(), Cup) << "resting in the cup it stays on the cup's layer";
            // Exactly one event, although the ball goes on lying in the reward trigger for the
            // rest of the second. Asserted, because the lines below index the log.
            ASSERT_EQ(UsedLog().size(), 1u);
            EXPECT_EQ(UsedLog()[0].target, cup.rewards->Entity());
            EXPECT_EQ(UsedLog()[0].source, entity);
        } else {
            EXPECT_GT(ball->position().y, onCover - 0.01f) << "on the cover";
            EXPECT_EQ(ball->sceneObject().layer(), Ball);
            EXPECT_TRUE(UsedLog().empty());
        }
        Engine::Object::DestroyImmediate(&cup.hole->sceneObject());
        Engine::Object::DestroyImmediate(&cup.rewards->sceneObject());
        Engine::Object::DestroyImmediate(&ball->sceneObject());
        // MadeCup does not hold the cover, so it is found by name. Left behind, it would lie in
        // the place of the next case's cover.
        Engine::Object::DestroyImmediate(SceneObject::Find("Cover"));
        Steps(1);
    }
}

TEST_F(GolfTest, OnlyBallLayerObjectsStartBeingTrackedAndTrackedOnesGetTheirLayerBackAfterTheDelay) {
    const MadeCup cup = MakeCup({0, 0, 0}, 0.5f);
    // Something on another layer rests on the cover untouched.
    Engine::RigidBody* other = MakeBall({0, CoverTop + BallRadius + 0.001f, 0}, 1.0f, 0);
    For(0.5f);
    EXPECT_GT(other->position().y, CoverTop);
    EXPECT_TRUE(cup.hole->TriggerEntities().empty());
    // Frees the place on the cover for the ball that is made at the same spot.
    Engine::Object::DestroyImmediate(&other->sceneObject());

    Engine::RigidBody* ball = MakeBall({0, CoverTop + BallRadius + 0.001f, 0});
    // Four times the delay of 0.5 s: the delay must not count down while the ball is still in the
    // cup.
    For(2.0f);
    ASSERT_EQ(cup.hole->TriggerEntities().size(), 1u);
    EXPECT_EQ(cup.hole->TriggerEntities()[0].second, Ball) << "the layer it had";
    EXPECT_EQ(ball->sceneObject().layer(), Cup) << "still tracked on the cup's layer";

    // Taken out: the layer comes back once the delay has passed, not before.
    ball->SetIsKinematic(true);
    // Body and transform are moved together, well outside the cup's trigger; as a kinematic body
    // the ball then stays there instead of falling.
    ball->SetPosition({1, 0.5f, 0});
    ball->transform().SetPosition({1, 0.5f, 0});
    // After 0.3 s the delay of 0.5 s is still running, and after 0.7 s it is over.
    For(0.3f);
    EXPECT_EQ(ball->sceneObject().layer(), Cup);
    For(0.4f);
    EXPECT_EQ(ball->sceneObject().layer(), Ball);
    EXPECT_FALSE(cup.hole->IsTriggered());
    EXPECT_TRUE(cup.hole->TriggerEntities().empty());
}

// Without a GolfHole nothing changes the ball's layer on the way down, so the reward trigger meets
// it on the very layer it was made with.
TEST_F(GolfTest, TheRewardAnswersOnlyABallOnTheCupsLayer) {
    for (const int layer : {Ball, 0, Cup}) {
        SCOPED_TRACE(layer);
        UsedLog().clear();
        WildWeave::GolfRewards* rewards = MakeRewards({0, 0, 0});
        Engine::RigidBody* ball = MakeBall({0, 0.2f, 0}, 1.0f, layer);
        For(0.5f);
        EXPECT_EQ(UsedLog().size(), layer == Cup ? 1u : 0u);
        Engine::Object::DestroyImmediate(&rewards->sceneObject());
        Engine::Object::DestroyImmediate(&ball->sceneObject());
        Steps(1);
    }
}

class ForceFieldTest : public GolfTest {
protected:
    // The trigger's radius of 1 m is the field's reach, so distances in these tests can be read
    // directly as shares of it.
    WildWeave::ForceField* MakeField(Vector3 at, Verrin::Common::Range influence) {
        SceneObject* object = SceneObject::Create("Force Field");
        object->transform().SetPosition(at);
        auto* sphere = object->AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(1.0f);
        sphere->SetIsTrigger(true);
        auto* field = object->AddComponent<WildWeave::ForceField>();
        field->_influenceRangeDegrees = influence;
        return field;
    }
};

// Calls ForceOn with a position and velocity of its own, so no ball or step is needed and the
// force can be checked against a hand calculation.
TEST_F(ForceFieldTest, ABallHeadingPastTheHoleIsPushedSidewaysTowardIt) {
    WildWeave::ForceField* field = MakeField({0, 0, 0}, {0, 60});
    // Half a metre before the hole, heading 30 degrees past it: half the angle range, half the distance.
    const Vector3 from(0, 0, -0.5f);
    const Vector3 heading(std::sin(0.5235988f), 0, std::cos(0.5235988f));
    const Vector3 force = field->ForceOn(from, heading, Vector3::zero());
    // The angle of 30 degrees is half of the range 0 to 60 and 0.5 m is half of the reach, so 0.2
    // * 0.5 * 0.5 = 0.05. The 0.2 is the strength of a field for which the test sets none.
    EXPECT_NEAR(force.magnitude(), 0.2f * 0.5f * 0.5f, 1e-4f);
    // At right angles to the motion, the push turns the ball without speeding it up or slowing it
    // down. Here its direction is about (-0.87, 0, 0.5).
    EXPECT_NEAR(Vector3::Dot(force, heading), 0.0f, 1e-5f) << "sideways";
    EXPECT_GT(Vector3::Dot(force, -from), 0.0f) << "toward the hole's side";
    EXPECT_EQ(force.y, 0.0f);
    // Mirrored course, mirrored push.
    const Vector3 mirrored = field->ForceOn(from, {-heading.x, 0, heading.z}, Vector3::zero());
    EXPECT_NEAR(mirrored.x, -force.x, 1e-5f);
}

TEST_F(ForceFieldTest, NoForceForEqualRangeEndsSlowBallsTheDeadZoneStraightShotsOrWideMisses) {
    struct Case {
        const char* what;
        Verrin::Common::Range influence;
        Vector3 from, velocity;
    };
    // A heading 30 degrees off +z at about 1 m/s: inside a range of 0 to 60, but past the maximum
    // of 0 to 20. The straight shot has an angle of 0, below its minimum of 10, and 1.2 m lies
    // outside the 1 m reach.
    const Vector3 past(0.5f, 0, 0.866f);
    for (const Case& c : {Case{"equal ends", {30, 30}, {0, 0, -0.5f}, past}, Case{"slower than 0.2 m/s", {0, 60}, {0, 0, -0.5f}, past * 0.19f},
                          Case{"within 0.07 m of the centre", {0, 60}, {0, 0, -0.06f}, past},
                          Case{"straight at the hole", {10, 60}, {0, 0, -0.5f}, {0, 0, 1}},
                          Case{"past the range's maximum", {0, 20}, {0, 0, -0.5f}, past},
                          Case{"beyond the field's reach", {0, 60}, {0, 0, -1.2f}, past}}) {
        SCOPED_TRACE(c.what);
        WildWeave::ForceField* field = MakeField({0, 0, 0}, c.influence);
        EXPECT_EQ(field->ForceOn(c.from, c.velocity, Vector3::zero()), Vector3::zero());
        Engine::Object::DestroyImmediate(&field->sceneObject());
    }
}

TEST_F(ForceFieldTest, OnlyMarkedBallsInsideAreBentAndADestroyedOneIsDropped) {
    WildWeave::ForceField* field = MakeField({0, 0.3f, 0}, {0, 90});
    field->_forceFieldStrength = 0.05f;
    // Without gravity the balls fly level at the height of the field's centre and touch no floor,
    // so friction cannot be what changes their velocity.
    auto launch = [](Engine::RigidBody* body) {
        body->SetUseGravity(false);
        body->SetVelocity({0.4f, 0, 1.0f});
    };
    Engine::RigidBody* ball = MakeBall({-0.3f, 0.3f, -0.8f});
    Engine::RigidBody* plain = MakeBall({-0.3f, 0.3f, -0.8f + 3.0f}, 1.0f, Ball, false);
    launch(ball);
    launch(plain);
    Steps(10);
    ASSERT_EQ(field->TriggerEntities().size(), 1u);
    EXPECT_EQ(field->TriggerEntities()[0], EntityOf(ball->sceneObject()));
    // The ball heads 21.8 degrees off +z while the centre lies at 20.6, so it would pass just on
    // the +x side and the push toward the hole lowers x.
    EXPECT_LT(ball->velocity().x, 0.4f) << "bent back toward the hole";
    EXPECT_FLOAT_EQ(plain->velocity().x, 0.4f);

    Engine::Object::DestroyImmediate(&ball->sceneObject());
    Steps(2);
    EXPECT_TRUE(field->TriggerEntities().empty());
}

// BoneTargetVelocity is static and gets all it needs as arguments, so this test runs without the
// fixture's level.
TEST(GolfHoleAnimationTest, EachBonesTargetVelocityFollowsASineBetweenMinusAndPlusTheMaximum) {
    struct Case {
        int bone;
        float radians, velocity;
    };
    // The peaks at 0.5 and 2.5 with the trough at 1.5 show a period of 2, so the argument counts
    // half turns. Bone 1 runs ahead by AnimationDelay: taking that off 0.5 gives bone 0's peak,
    // and adding 2 only moves it on by one whole period.
    for (const Case c : {Case{0, 0.0f, 0.0f}, Case{0, 0.5f, 30.0f}, Case{0, 1.5f, -30.0f}, Case{0, 2.5f, 30.0f},
                         Case{1, 0.5f - WildWeave::GolfHoleAnimation::AnimationDelay + 2.0f, 30.0f}}) {
        SCOPED_TRACE(c.bone * 100 + c.radians);
        EXPECT_NEAR(WildWeave::GolfHoleAnimation::BoneTargetVelocity(c.bone, c.radians, 30.0f), c.velocity, 1e-3f);
    }
}

TEST_F(GolfTest, TheFlagSetsOnlyItsBonesTargetVelocities) {
    SceneObject* pole = SceneObject::Create("Pole");
    pole->AddComponent<Engine::ArticulationBody>()->SetImmovable(true);
    SceneObject* cloth = SceneObject::Create("Cloth", &pole->transform());
    auto* bone = cloth->AddComponent<Engine::ArticulationBody>();
    bone->SetJointType(Engine::ArticulationJointType::Revolute);
    // These values are given so that the end of the test can show them unchanged: the animation
    // must write the target velocity into the existing drive, not replace the drive.
    Engine::ArticulationDrive drive;
    drive.stiffness = 5.0f;
    drive.damping = 2.0f;
    drive.target = 10.0f;
    bone->SetXDrive(drive);
    SceneObject* flag = SceneObject::Create("Flag");
    flag->SetActive(false);
    auto* animation = flag->AddComponent<WildWeave::GolfHoleAnimation>();
    animation->_articulationBone = {Engine::Handle<Engine::ArticulationBody>(bone)};
    // Ranges with equal ends leave chance only one value, and an interval of 100 s keeps the next
    // random change far beyond the ten steps run here.
    animation->_animationSpeed = {2, 2};
    animation->_randomChangeInterval = {100, 100};
    animation->_maxForceOnFlag = 20.0f;
    flag->SetActive(true);
    Steps(10);
    const float radians = animation->Radians();
    // Speed times elapsed time: ten steps at a speed of 2, which would be 0.4 at a time step of
    // 0.02 s.
    EXPECT_NEAR(radians, 2.0f * 10 * Engine::Time::fixedDeltaTime(), 1e-4f);
    EXPECT_NEAR(bone->xDrive().targetVelocity, WildWeave::GolfHoleAnimation::BoneTargetVelocity(0, radians, 20.0f), 1e-3f);
    EXPECT_FLOAT_EQ(bone->xDrive().stiffness, 5.0f);
    EXPECT_FLOAT_EQ(bone->xDrive().damping, 2.0f);
    EXPECT_FLOAT_EQ(bone->xDrive().target, 10.0f);
}

} // namespace
} // namespace GolfTests
