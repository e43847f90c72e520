// The courtyard's articulated props on real articulations: the lever's drive under a scripted hand, the
// door's creak and slam, the bell's ring and hold-back, the chain's rattle and clamp, the posters' flaps,
// rip, pictures and static platforms, and the many-part prop's float under reach assist.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/courtyard/PosterTextureComponent.h"
#include "game/courtyard/articulated/AnimatedArticulationPoster.h"
#include "game/courtyard/articulated/ArticulationDoor.h"
#include "game/courtyard/articulated/ArticulationPoster.h"
#include "game/courtyard/articulated/ArticulationReachAssistHandler.h"
#include "game/courtyard/articulated/BellRinging.h"
#include "game/courtyard/articulated/ChainClamper.h"
#include "game/courtyard/articulated/ChainSounds.h"
#include "game/courtyard/articulated/FieldTables.h"
#include "game/courtyard/articulated/LeverGrabProcessor.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"
#include "packages/reach-assist/ReachAssistAttributes.h"
#include "packages/reach-assist/ReachAssistComponents.h"

namespace ArticulatedPropsTests {

using Engine::ArticulationBody;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;

// Base of the tests below. It makes one sound asset and counts the spawns whose source is
// soundSource. A test sets soundSource once its prop has an entity; until then nothing is counted.
class ArticulatedPropsTest : public PhysicsTest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        WildWeave::RegisterCourtyardArticulatedFieldTables();
        clip = Engine::AudioClip::Create("sound", 100, 1, 1000);
        sound = Verrin::Audio::AudioClipAsset::CreateInstance(clip);
        Verrin::Entities::Events::EntityEvents::SubscribeTo<Verrin::Entities::Spawning::EntitySpawnedEvent>(SpawnListener());
    }
    void TearDown() override {
        // Must come before the fixture goes away, because the listener holds its address and would
        // write to its counters.
        Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<Verrin::Entities::Spawning::EntitySpawnedEvent>(SpawnListener());
        Engine::Object::DestroyImmediate(sound);
        Engine::Object::DestroyImmediate(clip);
        PhysicsFixture::TearDown();
    }
    // Counts the sounds spawned by `soundSource`.
    Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity)> SpawnListener() {
        // Built anew for subscribing and for unsubscribing, so the removal relies on two delegates
        // from this same lambda and owner matching. Both calls therefore have to go through this
        // function.
        return Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity)>::FromLambda(
            this, [this](Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity source) {
                // Without the null test, a spawn that has no source would match a soundSource not
                // yet set and be counted.
                if (!soundSource.IsNull() && source == soundSource) ++sounds;
            });
    }
    // Adding a half rounds to the nearest whole step. With steps of 0.02 s, 0.9 s is 45 steps even
    // if the division comes out slightly under 45.
    static void Seconds(float seconds) { Steps(static_cast<int>(seconds / Engine::Time::fixedDeltaTime() + 0.5f)); }
    // The object must already have an EntityBehavior; the result is used without a test.
    static Entity EntityOf(SceneObject& object) { return object.GetComponent<Verrin::Entities::EntityBehavior>()->Entity(); }
    // An immovable root with one link hanging below it, joined as given.
    static ArticulationBody* Hinged(SceneObject*& link, Engine::ArticulationJointType type, Vector3 at = {0, 1, 0}) {
        // Root and link are placed at the same point, so a joint position of 0 leaves the link at
        // `at`, and a sliding joint's position reads directly as metres from there.
        SceneObject* root = Node("Root", at);
        root->AddComponent<ArticulationBody>()->SetImmovable(true);
        link = Node("Link", at, root);
        link->AddComponent<Engine::BoxCollider>()->SetSize({0.05f, 0.05f, 0.05f});
        auto* body = link->AddComponent<ArticulationBody>();
        body->SetJointType(type);
        return body;
    }

    Engine::AudioClip* clip = nullptr;
    Verrin::Audio::AudioClipAsset* sound = nullptr;
    Entity soundSource;
    int sounds = 0;
};

// ---- Lever --------------------------------------------------------------------------------------------

class LeverTest : public ArticulatedPropsTest {
protected:
    // Builds a lever with the default settings and waits until it rests. The x offset lets one
    // test build a second lever without touching the first.
    void MakeLever(float x = 0.0f) {
        origin = Vector3(x, 1, 0);
        SceneObject* root = Node("Hinge", origin);
        root->AddComponent<ArticulationBody>()->SetImmovable(true);
        arm = Node("Arm", origin, root);
        // Kept inactive while it is put together, so that the lever's Awake finds the body with
        // its joint type and limits already set when the arm is switched on.
        arm->SetActive(false);
        arm->AddComponent<Engine::BoxCollider>()->SetSize({0.04f, 0.4f, 0.04f});
        body = arm->AddComponent<ArticulationBody>();
        body->SetJointType(Engine::ArticulationJointType::Revolute);
        body->SetTwistLock(Engine::ArticulationDofLock::LimitedMotion);
        // Without gravity the drive alone decides where the arm rests.
        body->SetUseGravity(false);
        arm->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        lever = arm->AddComponent<WildWeave::LeverGrabProcessor>();
        arm->SetActive(true);
        hand = Node("Hand", origin + Vector3(0, 0.3f, 0))->AddComponent<InteractionTests::TestGrabHandler>();
        // Time for the drive to swing the arm from the pose it was built in, 0 degrees, to its
        // starting end at -40.
        Seconds(2.0f);
    }
    Vector3 OnArc(float degrees, float radius = 0.3f) const {
        // Zero is straight up and positive angles lean toward +z, the same sense as the lever's
        // own angle about x: 90 degrees gives the origin plus (0, 0, radius).
        const float r = degrees * 3.14159265f / 180.0f;
        return origin + Vector3(0, radius * std::cos(r), radius * std::sin(r));
    }
    // The hand takes the lever where it rests (down), then goes to `degrees`.
    void Hold(float degrees) {
        // Taking the arm along its own direction makes the grab's stored offset about zero, so
        // afterwards the hand's angle on the arc is the angle the lever aims for.
        hand->transform().SetPosition(OnArc(-40.0f));
        ASSERT_TRUE(hand->Grab(*arm->GetComponent<Verrin::Interaction::Interactables::Grabbable>()));
        hand->transform().SetPosition(OnArc(degrees));
    }

    Vector3 origin;

    SceneObject* arm = nullptr;
    ArticulationBody* body = nullptr;
    WildWeave::LeverGrabProcessor* lever = nullptr;
    InteractionTests::TestGrabHandler* hand = nullptr;
};

TEST_F(LeverTest, ItRestsAtTheEndItStartsAtAndTurnsTheHingeThatWay) {
    MakeLever();
    EXPECT_NEAR(lever->PointingAngle(), -40.0f, 1.0f);
    // The joint reports radians, and 57.29578 turns them into degrees. Agreement here shows that
    // the lever's axis and sign match the hinge's, on which the angles in the other lever tests
    // rest.
    EXPECT_NEAR(body->jointPosition()[0] * 57.29578f, -40.0f, 1.0f) << "the angle about the hinge is the joint's own";
    EXPECT_FALSE(lever->IsInUpPosition());
}

TEST_F(LeverTest, LetGoItSpringsToTheEndOnItsSide) {
    struct Case { float heldAt; float endsAt; float x; };
    // The two angles lie on either side of zero, and -1 is close to it, to show that a slight lean
    // is enough to choose the end. The first lever stays in the scene, so the second stands 3 m
    // away.
    for (const Case c : {Case{10.0f, 40.0f, 0.0f}, Case{-1.0f, -40.0f, 3.0f}}) {
        MakeLever(c.x);
        Hold(c.heldAt);
        // Long enough for the smoothed target and then the drive to catch up with the hand, so the
        // release starts from the angle named in the case.
        Seconds(2.0f);
        EXPECT_NEAR(lever->PointingAngle(), c.heldAt, 1.5f) << "held at " << c.heldAt;
        hand->Release();
        Seconds(2.0f);
        EXPECT_NEAR(lever->PointingAngle(), c.endsAt, 1.5f) << "let go at " << c.heldAt;
    }
}

TEST_F(LeverTest, EachEndRaisesItsEventOncePerCrossingAndTheHandNeverDrivesItPastTheLimit) {
    MakeLever();
    int up = 0, down = 0;
    lever->LeverPulledUpEvent().Add(Engine::Action::FromLambda(this, [&] { ++up; }));
    lever->LeverPulledDownEvent().Add(Engine::Action::FromLambda(this, [&] { ++down; }));
    Hold(-40.0f);
    // 36.5 passes the upper threshold of 35 and raises the event. 0 lies between the thresholds
    // and leaves the state up, so reaching 38 is no new crossing: one up, no down.
    for (const float at : {36.5f, 0.0f, 38.0f}) {
        hand->transform().SetPosition(OnArc(at));
        Seconds(1.5f);
    }
    EXPECT_EQ(up, 1);
    EXPECT_EQ(down, 0);
    // Far beyond the limit but still only 0.3 m from the hinge, so the hand keeps its hold and the
    // clamp is what stops the lever.
    hand->transform().SetPosition(OnArc(90.0f));
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(lever->CurrentAngle(), 40.0f) << "clamped however far the hand goes";
    EXPECT_LT(lever->PointingAngle(), 41.5f);
    // Just past the lower threshold of -35. The state flips to down here for the first time, and
    // the up count must stay as it was.
    hand->transform().SetPosition(OnArc(-36.5f));
    Seconds(1.5f);
    EXPECT_EQ(down, 1);
    EXPECT_EQ(up, 1);
}

TEST_F(LeverTest, EachHeldFrameClosesATenthOfTheGapAtAHundredFramesASecond) {
    MakeLever();
    Hold(-40.0f);
    // Lets the target settle, so that the single frame measured below starts from a still lever.
    Seconds(1.0f);
    const float before = lever->CurrentAngle();
    hand->transform().SetPosition(OnArc(20.0f));
    // One frame of 0.01 s at a speed of 10 closes a tenth of the gap: from -40 to 20 the gap is
    // 60, and the target moves by about 6.
    Engine::FrameLoop::Step(0.01f);
    EXPECT_NEAR(lever->CurrentAngle() - before, 0.1f * (20.0f - before), 0.5f);
    // The target has to reach both the lever's kept copy and the body's x drive, which is the one
    // chosen by the default axis.
    EXPECT_FLOAT_EQ(lever->Drive().target, lever->CurrentAngle());
    EXPECT_FLOAT_EQ(body->xDrive().target, lever->CurrentAngle());
}

TEST_F(LeverTest, AHandAMetreAwayIsLetGo) {
    MakeLever();
    Hold(-40.0f);
    // On the arc the radius is the hand's distance from the lever, so 0.9 stays inside the default
    // limit of 1 and 1.05 goes beyond it.
    hand->transform().SetPosition(OnArc(0.0f, 0.9f));
    Seconds(0.1f);
    EXPECT_EQ(hand->forceStops, 0);
    hand->transform().SetPosition(OnArc(0.0f, 1.05f));
    Seconds(0.1f);
    // Several frames run with the hand too far away, yet the count is one, because the first stop
    // ends the grab and with it the held updates.
    EXPECT_EQ(hand->forceStops, 1);
    EXPECT_FALSE(lever->IsGrabbing());
}

TEST_F(LeverTest, ADriveAxisOtherThanTheThreeUnitAxesSetsNoDrive) {
    MakeLever();
    const Engine::ArticulationDrive before = body->xDrive();
    // This axis differs from right and from up by a full unit and from forward by more, so none of
    // the three comparisons matches.
    lever->_driveAxisToUse = Vector3(1, 1, 0);
    // No step is run after this call: the lever is not held, so its Update would at once replace
    // the 12 with an end angle.
    lever->SetDrive(50.0f, 12.0f);
    EXPECT_FLOAT_EQ(lever->Drive().target, 12.0f) << "kept as the last drive";
    EXPECT_FLOAT_EQ(body->xDrive().target, before.target);
    // The y and z drives were left alone at creation too, so their targets still have the value
    // they began with.
    EXPECT_FLOAT_EQ(body->yDrive().target, 0.0f);
    EXPECT_FLOAT_EQ(body->zDrive().target, 0.0f);
    EXPECT_FLOAT_EQ(before.damping, 1.5f) << "the drive set at creation";
    EXPECT_FLOAT_EQ(before.lowerLimit, -40.0f);
    EXPECT_FLOAT_EQ(before.upperLimit, 40.0f);
    EXPECT_FLOAT_EQ(before.stiffness, 50.0f);
}

// ---- Door and bell ------------------------------------------------------------------------------------

TEST_F(ArticulatedPropsTest, TheDoorCreaksAsLoudAsItMovesAndSlamsOnlyFastAtItsSlamPoint) {
    SceneObject* leafObject = nullptr;
    // A sliding joint along x lets the test set the leaf's place and speed directly, in metres and
    // metres per second.
    ArticulationBody* leaf = Hinged(leafObject, Engine::ArticulationJointType::Prismatic);
    leaf->SetUseGravity(false);
    leaf->SetLinearLockX(Engine::ArticulationDofLock::FreeMotion);
    auto* creak = leafObject->AddComponent<Engine::AudioSource>();
    creak->SetClip(clip);
    creak->SetLoop(true);
    leafObject->AddComponent<Verrin::Entities::EntityBehavior>();
    auto* door = leafObject->AddComponent<WildWeave::ArticulationDoor>();
    door->_slamSound = sound;
    // The leaf slides along x from 0, so a joint position of 0.29 puts it one centimetre short of
    // this point.
    SceneObject* slamPoint = Node("Slam Point", {0.3f, 1, 0});
    door->_slamPoint = &slamPoint->transform();
    soundSource = EntityOf(*leafObject);
    Steps(2);

    struct Case { float speed; bool creaks; float volume; };
    // Below the creak's threshold, then a volume equal to the speed, then a speed of 2 capped at a
    // volume of 1. The silent case comes first, while nothing has yet started the source.
    for (const Case c : {Case{0.05f, false, 0.0f}, Case{0.4f, true, 0.4f}, Case{2.0f, true, 1.0f}}) {
        // Puts the leaf 1.3 m from the slam point, so even the pass at 2 m/s must not slam.
        leaf->SetJointPosition(Engine::ArticulationReducedSpace(-1.0f));
        leaf->SetJointVelocity(Engine::ArticulationReducedSpace(c.speed));
        Steps(1);
        EXPECT_EQ(creak->isPlaying(), c.creaks) << c.speed << " m/s";
        if (c.creaks) EXPECT_NEAR(creak->volume(), c.volume, 0.02f) << c.speed << " m/s";
    }
    EXPECT_EQ(sounds, 0) << "far from the slam point";

    // Through the slam point: slowly nothing, fast a slam.
    for (const float speed : {0.4f, 0.6f}) {
        // Cleared for each pass, so the slow one and the fast one are judged apart. Their speeds
        // lie on either side of 0.5 m/s.
        sounds = 0;
        leaf->SetJointPosition(Engine::ArticulationReducedSpace(0.29f));
        leaf->SetJointVelocity(Engine::ArticulationReducedSpace(speed));
        Steps(1);
        EXPECT_EQ(sounds, speed >= 0.5f ? 1 : 0) << speed << " m/s";
    }
}

TEST_F(ArticulatedPropsTest, TheDoorPassesThroughItsHouseObjects) {
    SceneObject* leafObject = nullptr;
    Hinged(leafObject, Engine::ArticulationJointType::Revolute);
    SceneObject* house = Box("Wall", {2, 0, 0}, {1, 1, 1});
    // A second collider on the same object shows that the door ignores all of an object's
    // colliders and not just the first.
    house->AddComponent<Engine::BoxCollider>();
    auto* door = leafObject->AddComponent<WildWeave::ArticulationDoor>();
    door->_doorCollider = leafObject->GetComponent<Engine::Collider>();
    door->_houseObjects = {house};
    // The door sets up the ignored pairs once it runs, after its fields have been filled in above.
    Steps(1);
    std::vector<Engine::Collider*> walls;
    house->GetComponents(walls);
    ASSERT_EQ(walls.size(), 2u);
    for (Engine::Collider* wall : walls) EXPECT_TRUE(Engine::Physics::GetIgnoreCollision(door->_doorCollider.Get(), wall));
}

TEST_F(ArticulatedPropsTest, TheBellRingsOnlyPushedFarEnoughAndAtMostEveryDelay) {
    SceneObject* bellObject = nullptr;
    ArticulationBody* bell = Hinged(bellObject, Engine::ArticulationJointType::Prismatic);
    bell->SetUseGravity(false);
    bell->SetLinearLockX(Engine::ArticulationDofLock::FreeMotion);
    // The entity goes on the root and not on the bell, so the sounds counted below also prove that
    // the bell finds its entity through its parents.
    bellObject->transform().parent()->sceneObject().AddComponent<Verrin::Entities::EntityBehavior>();
    auto* ringing = bellObject->AddComponent<WildWeave::BellRinging>();
    ringing->_bellDongSound = sound;
    ringing->_body = bell;
    ringing->_positionCheckBody = bell;
    // The bell's Start has to store the rest position before the test moves the link, or the
    // distance would be measured from the wrong place.
    Steps(2);
    soundSource = EntityOf(bellObject->transform().parent()->sceneObject());

    // 0.08 m out, swinging: no ring.
    bell->SetJointPosition(Engine::ArticulationReducedSpace(0.08f));
    // 0.2 m/s is well above the speed needed, so the distance, 0.08 of the needed 0.1 m, is the
    // only thing that holds the bell back.
    bell->SetJointVelocity(Engine::ArticulationReducedSpace(0.2f));
    Steps(1);
    EXPECT_EQ(sounds, 0);
    // Held 0.15 m out and moving for half a second: a ring at once and one every 0.2 s after.
    for (int i = 0; i < 25; ++i) {
        // Place and speed are set again before each step, since the simulation would otherwise
        // carry the link on and change both.
        bell->SetJointPosition(Engine::ArticulationReducedSpace(0.15f));
        bell->SetJointVelocity(Engine::ArticulationReducedSpace(0.3f));
        Steps(1);
        if (i == 0) EXPECT_EQ(sounds, 1);
    }
    // 25 steps of 0.02 s make half a second, with rings due at about 0, 0.2 and 0.4 s. Two are
    // accepted too, since a ring waits for the first frame at or after its time.
    EXPECT_GE(sounds, 2);
    EXPECT_LE(sounds, 3) << "at most every 0.2 s";
}

// ---- Chain --------------------------------------------------------------------------------------------

TEST_F(ArticulatedPropsTest, AChainLinkRattlesAsLoudAsItMovesAndStopsASecondAfterComingToRest) {
    SceneObject* link = Node("Link", {0, 1, 0});
    auto* body = link->AddComponent<ArticulationBody>();
    // A falling link would gather speed by itself and keep the rattle going after the test has
    // stopped it.
    body->SetUseGravity(false);
    auto* rattle = link->AddComponent<Engine::AudioSource>();
    rattle->SetClip(clip);
    rattle->SetLoop(true);
    auto* chainSounds = link->AddComponent<WildWeave::ChainSounds>();
    Steps(1);
    // The first speed is above the cap and gives 1, the second gives its own value. Going from
    // loud to soft also shows that the volume follows while the source is already playing.
    for (const auto [speed, volume] : {std::pair{2.0f, 1.0f}, std::pair{0.5f, 0.5f}}) {
        body->SetVelocity({speed, 0, 0});
        Steps(1);
        EXPECT_TRUE(rattle->isPlaying());
        EXPECT_NEAR(rattle->volume(), volume, 0.01f) << speed << " m/s";
    }
    body->SetVelocity(Vector3::zero());
    // 0.9 s and then 0.2 s more put the two checks on either side of the one-second wait.
    Seconds(0.9f);
    EXPECT_TRUE(rattle->isPlaying()) << "still within the second";
    Seconds(0.2f);
    EXPECT_FALSE(rattle->isPlaying());
    // The timer goes on counting after the source has stopped.
    EXPECT_GT(chainSounds->Timer(), 1.0f);
}

TEST_F(ArticulatedPropsTest, TheClamperHoldsEveryJointOfTheChainWithinItsSpeed) {
    SceneObject* root = Node("Mount", {0, 2, 0});
    auto* mount = root->AddComponent<ArticulationBody>();
    mount->SetImmovable(true);
    // The clamper sits on the mount, which is also the articulation's root; the links it must
    // reach are its child and grandchild.
    auto* clamper = root->AddComponent<WildWeave::ChainClamper>();
    clamper->_clampForce = 2.0f;
    std::vector<ArticulationBody*> links;
    SceneObject* parent = root;
    for (int i = 0; i < 2; ++i) {
        SceneObject* link = Node("Link", parent->transform().position() - Vector3(0, 0.2f, 0), parent);
        link->AddComponent<Engine::BoxCollider>()->SetSize({0.05f, 0.1f, 0.05f});
        auto* body = link->AddComponent<ArticulationBody>();
        body->SetJointType(Engine::ArticulationJointType::Revolute);
        // Puts the joint at the link's upper end, 0.1 m above its centre and so halfway to the
        // parent 0.2 m above.
        body->SetAnchorPosition({0, 0.1f, 0});
        body->SetUseGravity(false);
        links.push_back(body);
        parent = link;
    }
    Steps(1);
    // One link is started far above the limit of 2 and the other within it, so the same step has a
    // joint to slow and one it may leave alone.
    links[0]->SetJointVelocity(Engine::ArticulationReducedSpace(10.0f));
    links[1]->SetJointVelocity(Engine::ArticulationReducedSpace(-1.0f));
    Steps(1);
    EXPECT_LE(std::fabs(links[0]->jointVelocity()[0]), 2.0f + 1e-3f);
    // The lower bound shows that the speed was cut to the limit and not simply set to zero.
    EXPECT_GT(std::fabs(links[0]->jointVelocity()[0]), 1.5f);
    EXPECT_LE(std::fabs(links[1]->jointVelocity()[0]), 2.0f + 1e-3f);
}

// ---- Reach assist -------------------------------------------------------------------------------------

TEST_F(ArticulatedPropsTest, AManyPartPropFloatsWhileAnyOfItsPartsIsPulledAndSharesOneMultiplier) {
    SceneObject* prop = Node("Prop", {0, 1, 0});
    prop->AddComponent<ArticulationBody>()->SetImmovable(true);
    prop->AddComponent<Verrin::Entities::EntityBehavior>();
    auto* handler = prop->AddComponent<WildWeave::ArticulationReachAssistHandler>();
    std::vector<SceneObject*> parts;
    for (int i = 0; i < 2; ++i) {
        // The second part hangs under the first, so the handler must look through all descendants
        // and not only direct children.
        SceneObject* part = Node("Part", {0, 0.8f - 0.2f * static_cast<float>(i), 0}, i == 0 ? prop : parts.back());
        part->AddComponent<Engine::BoxCollider>()->SetSize({0.05f, 0.05f, 0.05f});
        part->AddComponent<ArticulationBody>()->SetJointType(Engine::ArticulationJointType::Spherical);
        part->AddComponent<Verrin::Entities::EntityBehavior>();
        part->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        parts.push_back(part);
    }
    SceneObject* stranger = Node("Stranger");
    stranger->AddComponent<Verrin::Entities::EntityBehavior>();
    // The handler collects the bodies and shares the multiplier before its first frame, so both
    // can be checked only after this step.
    Steps(1);
    const Entity whole = EntityOf(*prop);
    // A pull counts for the prop when the pulled entity's root is the prop's entity, so without
    // this the parts would be ignored just as the stranger is.
    for (SceneObject* part : parts) EntityOf(*part).MakeChildOf(whole);
    // The prop's own body and those of the two parts.
    ASSERT_EQ(handler->PhysicsBodies().size(), 3u);
    for (SceneObject* part : parts) {
        auto* grabbable = part->GetComponent<Verrin::Interaction::Interactables::Grabbable>();
        // Compares addresses, so two multipliers with equal values would not pass: the parts must
        // hold the very same one.
        EXPECT_EQ(grabbable->AttributesHandler().GetAttribute<Verrin::ReachAssist::IReachAssistForceMultiplierAttribute>(),
                  handler->ForceMultiplier());
    }

    using Verrin::Entities::Components::ZeroGravityComponent;
    using Verrin::ReachAssist::IsBeingReachAssisted;
    EntityOf(*stranger).Add(IsBeingReachAssisted{});
    EXPECT_FALSE(whole.Has<ZeroGravityComponent>()) << "another entity's pull changes nothing";
    EntityOf(*parts[0]).Add(IsBeingReachAssisted{});
    EntityOf(*parts[1]).Add(IsBeingReachAssisted{});
    EXPECT_TRUE(whole.Has<ZeroGravityComponent>());
    // Two parts are pulled and one is let go, so a handler that ended the float on the first
    // release would fail at the next check.
    EntityOf(*parts[0]).Remove<IsBeingReachAssisted>();
    EXPECT_TRUE(whole.Has<ZeroGravityComponent>()) << "one part is still pulled";
    // The stranger was not counted when its pull began, so its release must not use up the count
    // of the part still held.
    EntityOf(*stranger).Remove<IsBeingReachAssisted>();
    EXPECT_TRUE(whole.Has<ZeroGravityComponent>());
    EntityOf(*parts[1]).Remove<IsBeingReachAssisted>();
    EXPECT_FALSE(whole.Has<ZeroGravityComponent>());

    // Switched off while pulled, it takes its request back.
    EntityOf(*parts[0]).Add(IsBeingReachAssisted{});
    EXPECT_TRUE(whole.Has<ZeroGravityComponent>());
    // The part keeps its IsBeingReachAssisted, so the float can end here only because the handler
    // was switched off.
    handler->SetEnabled(false);
    EXPECT_FALSE(whole.Has<ZeroGravityComponent>());
}

// ---- Posters ------------------------------------------------------------------------------------------

class PosterTest : public ArticulatedPropsTest {
protected:
    // A nail (a kinematic body's fixed joint) holding the top of a two-link paper.
    void MakePoster(bool staticHere = false, bool withTexture = false, float x = 0.0f, bool nailed = true) {
        root = Node("Poster", {x, 1.5f, 0});
        // Kept inactive until the bodies, joint, renderers, mask and picture are in place, so that
        // the poster wakes with all of them set.
        root->SetActive(false);
        root->AddComponent<Verrin::Entities::EntityBehavior>();
        poster = root->AddComponent<WildWeave::ArticulationPoster>();
        SceneObject* nail = Node("Nail", {x, 1.5f, 0}, root);
        // A kinematic body does not fall, so it holds the paper for as long as the joint exists.
        nail->AddComponent<Engine::RigidBody>()->SetIsKinematic(true);
        joint = nail->AddComponent<Engine::FixedJoint>();
        SceneObject* top = Node("Top", {x, 1.45f, 0}, root);
        top->AddComponent<Engine::BoxCollider>()->SetSize({0.4f, 0.1f, 0.005f});
        topBody = top->AddComponent<ArticulationBody>();
        topBody->SetMass(0.05f);
        // The free end slides sideways, so that a test can set its speed.
        SceneObject* bottom = Node("Bottom", {x, 1.3f, 0}, top);
        bottom->AddComponent<Engine::BoxCollider>()->SetSize({0.4f, 0.15f, 0.005f});
        bottomBody = bottom->AddComponent<ArticulationBody>();
        bottomBody->SetJointType(Engine::ArticulationJointType::Prismatic);
        bottomBody->SetLinearLockX(Engine::ArticulationDofLock::FreeMotion);
        bottomBody->SetMass(0.05f);
        bottom->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        joint->SetConnectedArticulationBody(topBody);
        intact = top->AddComponent<Engine::MeshRenderer>();
        torn = bottom->AddComponent<Engine::MeshRenderer>();
        poster->_bottomABody = bottomBody;
        poster->_topABody = topBody;
        // When `nailed` is false the joint still holds the paper in the scene, but the poster is
        // not told of it.
        if (nailed) poster->_nailJoint = joint;
        poster->_unRippedRenderer = intact;
        poster->_rippedRenderer = torn;
        poster->_ripSound = sound;
        poster->_flopSounds = sound;
        // The tests run on the unknown platform 0, which lies in every group.
        poster->_platformsToMakeStaticOn = staticHere ? Verrin::WildWeave::PlatformMask{Verrin::WildWeave::PlatformMask::IncludeExclude::Include,
                                                                                       static_cast<Verrin::WildWeave::Platform>(0)}
                                                      : Verrin::WildWeave::PlatformMask{Verrin::WildWeave::PlatformMask::IncludeExclude::Exclude,
                                                                                       static_cast<Verrin::WildWeave::Platform>(-1)};
        // Made once and shared by the posters that one test builds; TearDown destroys it.
        if (picture == nullptr) picture = new Engine::Texture2D(2, 2);
        if (withTexture) EntityOf(*root).Add(WildWeave::PosterTextureComponent(Engine::Handle<Engine::Texture2D>(picture)));
        root->SetActive(true);
        soundSource = EntityOf(*root);
        Steps(1);
        // The settling step may already make a sound, so each poster's count starts here.
        sounds = 0;
    }
    void TearDown() override {
        // Destroyed before the base fixture takes down the rest, and skipped when a test built no
        // poster.
        if (picture != nullptr) Engine::Object::DestroyImmediate(picture);
        ArticulatedPropsTest::TearDown();
    }
    static Engine::Texture2D* Shown(Engine::Renderer* renderer) {
        // The picture is read from the renderer's property block, so these checks see what is set
        // on one renderer and not what its material holds.
        Engine::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        return block.GetTexture(Engine::ShaderPropertyId("_MainTex"));
    }

    SceneObject* root = nullptr;
    WildWeave::ArticulationPoster* poster = nullptr;
    Engine::FixedJoint* joint = nullptr;
    ArticulationBody* topBody = nullptr;
    ArticulationBody* bottomBody = nullptr;
    Engine::MeshRenderer* intact = nullptr;
    Engine::MeshRenderer* torn = nullptr;
    Engine::Texture2D* picture = nullptr;
};

TEST_F(PosterTest, ShakenFastForASecondItFlapsAboutFourTimesAndSlowlyNotAtAll) {
    struct Case { float speed; int least; int most; float x; };
    for (const Case c : {Case{1.0f, 3, 5, 0.0f}, Case{0.3f, 0, 0, 2.0f}}) {
        // The second poster hangs 2 m away because the first stays in the scene. soundSource now
        // names the new one, so sounds from the first are no longer counted.
        MakePoster(false, false, c.x);
        for (int i = 0; i < 50; ++i) { // one second
            // Set again before each step, since the nail and the joint would otherwise slow the
            // paper within the second.
            bottomBody->SetVelocity({c.speed, 0, 0});
            Steps(1);
        }
        // About four flaps are expected in the second; one either way is allowed because the exact
        // step of each flap may shift. The slow case allows none.
        EXPECT_GE(sounds, c.least) << c.speed << " m/s";
        EXPECT_LE(sounds, c.most) << c.speed << " m/s";
        EXPECT_FALSE(poster->HasRipped());
    }
}

TEST_F(PosterTest, TornOffItRipsOnceHoweverLongItFalls) {
    MakePoster();
    poster->_flopSounds = {}; // the falling paper flaps too: count the rip alone
    int ripped = 0;
    Engine::Object::Destroy(joint); // as a break destroys it
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        // Stores the sound count at the first step that sees the paper ripped. Together with the
        // final count it shows that the sound came with the rip and was not repeated during the
        // fall.
        if (poster->HasRipped() && ripped == 0) ripped = sounds;
    }
    EXPECT_TRUE(poster->HasRipped());
    EXPECT_EQ(ripped, 1);
    EXPECT_EQ(sounds, 1);
    // The top began at a height of 1.45 and was held only by the joint, so falling below 1.3
    // proves that it came loose.
    EXPECT_LT(topBody->transform().position().y, 1.3f) << "the paper falls";
}

// A poster given no nail joint has nothing to tear off: it must not take the missing joint for a broken one.
TEST_F(PosterTest, APosterWithoutANailJointNeverRips) {
    // The last argument leaves the poster's joint handle null from the start, which must not be
    // read as a joint that has since been destroyed.
    MakePoster(false, false, 0.0f, false);
    // With no flap sounds, any sound counted in the next second could only be a rip.
    poster->_flopSounds = {};
    Seconds(1.0f);
    EXPECT_FALSE(poster->HasRipped());
    EXPECT_EQ(sounds, 0);
}

TEST_F(PosterTest, OnAStaticPlatformItCannotBeGrabbedAndNeverMovesOrRips) {
    MakePoster(true);
    EXPECT_TRUE(poster->IsStatic());
    // The body, its collider and its grabbable are each switched off, so the paper is neither
    // simulated, nor hit, nor taken by a hand.
    EXPECT_FALSE(bottomBody->enabled());
    EXPECT_FALSE(bottomBody->sceneObject().GetComponent<Engine::Collider>()->enabled());
    EXPECT_FALSE(bottomBody->sceneObject().GetComponent<Verrin::Interaction::Interactables::Grabbable>()->IsEnabled());
    const Vector3 at = bottomBody->transform().position();
    // The same loss that rips an ordinary poster; a static one must ignore it.
    Engine::Object::Destroy(joint);
    Seconds(1.0f);
    // Compared without tolerance, because a body that is switched off should not move at all.
    EXPECT_EQ(bottomBody->transform().position(), at);
    EXPECT_FALSE(poster->HasRipped());
    EXPECT_EQ(sounds, 0);
}

TEST_F(PosterTest, ASpawnedPictureShowsOnBothRenderersUntilAFlipBookReplacesIt) {
    MakePoster(false, true);
    EXPECT_EQ(Shown(intact), picture);
    EXPECT_EQ(Shown(torn), picture);
    Engine::MaterialPropertyBlock block;
    intact->GetPropertyBlock(block);
    // A scale of 1 by 1 and no offset, so the whole picture is shown.
    EXPECT_EQ(block.GetVector(Engine::ShaderPropertyId("_MainTex_ST")), Engine::Vector4(1, 1, 0, 0));

    auto* first = new Engine::Texture2D(1, 1);
    auto* second = new Engine::Texture2D(1, 1);
    auto* book = root->AddComponent<WildWeave::AnimatedArticulationPoster>();
    book->_animatedTextures = {first, second};
    book->_secondsBetweenFrames = 0.5f;
    // The first picture replaces the spawned one on the first step, without waiting for a period
    // to pass.
    Steps(1);
    EXPECT_EQ(Shown(intact), first);
    // The checks fall at about 0.6, 1.1 and 1.6 s, each a tenth past a multiple of the 0.5 s
    // period: still the first picture, then the second, then the first again.
    Seconds(0.6f);
    EXPECT_EQ(Shown(torn), first) << "the first picture shows for two periods";
    Seconds(0.5f);
    EXPECT_EQ(Shown(intact), second);
    Seconds(0.5f);
    EXPECT_EQ(Shown(intact), first) << "round again";
    // Swapped while the book is running, so its place in the old list of two must not lead outside
    // the new list of one.
    book->_animatedTextures = {second};
    Seconds(1.0f);
    EXPECT_EQ(Shown(intact), second) << "a book of one keeps it";
    // With no pictures there is nothing to step to, and the last one shown must stay on the
    // renderers.
    book->_animatedTextures.clear();
    Seconds(1.0f);
    EXPECT_EQ(Shown(intact), second) << "an empty one does nothing";
    // These two were made by this test, and the fixture's TearDown destroys only `picture`.
    Engine::Object::DestroyImmediate(first);
    Engine::Object::DestroyImmediate(second);
}

} // namespace ArticulatedPropsTests
