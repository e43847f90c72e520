// The game booted on the headset and played with scripted devices: the player grabs a ball with the right
// controller and throws it, dashes around a wall with the arc-and-dash mode by the left hand's locomotion
// gesture, and is hurt until death and revived.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/glue/AttachedEntity.h"
#include "game/concepts/physics-effects/IsBeingUsedComponent.h"
#include "game/damage/explosions/EntityDamageExplosionExtensions.h"
#include "game/damage/explosions/EntityPhysicsExtensions.h"
#include "game/damage/health/EntityHealthBehavior.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "GameBoot.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/concepts/components/DisableUserInputComponent.h"
#include "game/damage/UserOnDeathEffect.h"
#include "game/damage/types/DamageResistanceComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/entities/HandEntity.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/gestures/UserHistoryExtensions.h"
#include "packages/gestures/UserFingerCurlsFrame.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/components/HashSetComponentExtensions.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/input/hand-tracking/HandJointType.h"
#include "packages/input/hand-tracking/IFingerCurlsInput.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"
#include "packages/input/hand-tracking/testing/HandTrackingTestSupport.h"
#include "packages/input/hand-tracking/testing/ScriptedFingerCurls.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/locomotion-telepath/Telepath.h"
#include "packages/scene/user/UserInfo.h"

namespace PlayTests {

using namespace GameTest;
using Verrin::Common::Hand;
using Verrin::Input::HandJointType;
using Verrin::Input::HandTrackingLevel;
using Verrin::Input::InputSource;

namespace {

// The tracked hands of the scene: shadows the headset's in the scene's container, so the rig, the
// locomotion manager and the locomotion gesture see these hands while the controllers' actions stay
// the headset's.
class ScriptedHandsInstaller final : public Engine::DI::Installer {
public:
    // Takes the hands as shared pointers and does not copy them, so what a test writes into them
    // after the scene is built is seen by everyone who got them from the container.
    ScriptedHandsInstaller(std::shared_ptr<Verrin::Input::Tests::ScriptedHandTracking> tracking,
                           std::shared_ptr<Verrin::Input::Tests::ScriptedFingerCurls> curls)
        : _tracking(std::move(tracking)), _curls(std::move(curls)) {}
    void InstallBindings() override {
        // Bound as finished instances: each reader gets this one object, and joints and curls
        // always come from the same scripted hand. Binding only one of the two would mix a
        // scripted hand with the headset's fingers.
        Container().Bind<Verrin::Input::IHandTrackingInput>().FromInstance(_tracking);
        Container().Bind<Verrin::Input::IFingerCurlsInput>().FromInstance(_curls);
    }

private:
    std::shared_ptr<Verrin::Input::Tests::ScriptedHandTracking> _tracking;
    std::shared_ptr<Verrin::Input::Tests::ScriptedFingerCurls> _curls;
};

// Boots the game once for each test with the scripted hands in place, and keeps the user, the play
// space and the user's entities at hand.
class PlayTest : public GameBoot {
protected:
    void SetUp() override {
        GameBoot::SetUp();
        // Has to come before the boot, as the scene's bindings are made while the scene is built.
        // A new installer is made on request, but it passes on the fixture's own hands, so these
        // stay the same objects.
        Engine::GameRuntime::AddSceneInstaller(WildWeave::MainSceneName, [this] {
            return std::make_shared<ScriptedHandsInstaller>(tracking, curls);
        });
        Boot(true);
        user = Scene().Resolve<Verrin::Scene::User::UserInfo>();
        // Everything after this line walks the loaded user. A failed assertion in SetUp keeps the
        // test's body from running on null pointers.
        ASSERT_TRUE(user->IsLoaded());
        // The user's object hangs below the play space. Its floor height is what `Foot` reads.
        playSpace = user->GameObject()->transform().parent();
        entities = Scene().Resolve<Verrin::Entities::UserEntities>();
    }

    // A grabbable 4 cm ball without gravity, with an entity.
    static Verrin::Interaction::Interactables::Grabbable* Ball(Vector3 position) {
        Engine::SceneObject* ball = Engine::SceneObject::Create("Ball");
        // Kept inactive until all components are there, so the grabbable and the entity start
        // together with the collider and the body.
        ball->SetActive(false);
        ball->transform().SetPosition(position);
        ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.04f);
        ball->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
        auto* grabbable = ball->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        ball->AddComponent<Verrin::Entities::EntityBehavior>();
        ball->SetActive(true);
        // The grabbable is returned, not the scene object, because the handler answers what it
        // holds as a grabbable and the two pointers can then be compared.
        return grabbable;
    }

    // Where the head's pivot stands on the play space's floor.
    Vector3 Foot() const {
        const Verrin::Common::ITransform& head = user->Head()->Transform();
        // The head's position lies in front of the point the head turns around, so a step back
        // along the view finds that pivot. Without it, looking around would seem to move the
        // player. The height is taken from the play space, so the result lies on the floor.
        const Vector3 pivot = head.position() - head.forward() * Verrin::Locomotion::Telepath::CONST_pivotDistance;
        return {pivot.x, playSpace->position().y, pivot.z};
    }

    // The left hand tracked as a hand, palm up and pointing ahead, in the locomotion shape (four
    // fingers closed; the thumb out when `thumbOut`), or opened.
    void ShapeLeftHand(bool closed) {
        // A reference into the scripted tracker: the lines below change the hand that the scene
        // reads, starting with the next frame.
        Verrin::Input::HandTrackingData& hand = tracking->data[InputSource::LeftHand];
        hand.RootPose().Position = Verrin::Common::Position(-0.2f, 1.2f, 0.3f);
        // Half a turn about the z axis leaves the hand pointing ahead and turns its up side down,
        // which brings the palm up. The side axis is turned round as well.
        hand.RootPose().Rotation = Quaternion::Euler(0.0f, 0.0f, 180.0f);
        hand.RootPose().Scale = 1.0f;
        // The joints are small offsets of a few centimetres, while the root lies at a height of
        // 1.2 m.
        hand.Joints()[HandJointType::IndexProximal].Pose.position = Vector3(0.0f, 0.0f, 0.05f);
        hand.Joints()[HandJointType::ThumbTip].Pose.position = Vector3(0.06f, 0.0f, 0.03f);
        // Joints and curls each have their own valid flag, and both are set here so that the hand
        // is complete whichever of them is read.
        tracking->valid[InputSource::LeftHand] = true;
        Verrin::Input::FingerCurls& c = curls->curls[InputSource::LeftHand];
        c.ThumbCurl() = 0.0f;
        // Four fingers get the same curl, 0.8 for closed and 0 for opened. The thumb stays
        // straight in both shapes, so closing and opening differ in these four alone.
        c.IndexCurl() = c.MiddleCurl() = c.RingCurl() = c.LittleCurl() = closed ? 0.8f : 0.0f;
        curls->valid[InputSource::LeftHand] = true;
    }
    // The left hand's aim (its node, which the teleport pose follows) 3 m above a point of the floor,
    // looking straight down.
    static void AimAt(Vector3 groundPoint) {
        // The rotation looks straight down, so its up vector can't be the world's up, which lies
        // on the same line and would leave the turn about the view undefined. Forward is at a
        // right angle to it.
        PlaceController(InputSource::LeftHand, groundPoint + Vector3(0, 3, 0),
                        Quaternion::LookRotation(Vector3::down(), Vector3::forward()));
    }
    // The aim moved along the floor in steps of 0.1 m, one frame each.
    static void Drag(Vector3 from, Vector3 to) {
        // Rounded up, so a step is never longer than 0.1 m: 0.25 m gives 3 steps of about 0.083 m.
        // The count starts at 1 and ends at the full number, which puts the last aim on `to`
        // itself. Equal points give no steps, and so no frame and no division by zero.
        const int steps = static_cast<int>(std::ceil(Vector3::Distance(from, to) / 0.1f));
        for (int i = 1; i <= steps; ++i) {
            AimAt(Vector3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
    }

    // Made together with the fixture, so both exist when SetUp hands them to the installer.
    std::shared_ptr<Verrin::Input::Tests::ScriptedHandTracking> tracking =
        std::make_shared<Verrin::Input::Tests::ScriptedHandTracking>();
    std::shared_ptr<Verrin::Input::Tests::ScriptedFingerCurls> curls =
        std::make_shared<Verrin::Input::Tests::ScriptedFingerCurls>();
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    std::shared_ptr<Verrin::Entities::UserEntities> entities;
    // Owned by the scene and only looked at here; null until SetUp has found the loaded user.
    Engine::Transform* playSpace = nullptr;
};

} // namespace

// One booted game goes through all sections, so their order counts. Each section leaves the
// devices ready for the next: the right controller is put back after the throw, and the left
// hand's tracking is switched off after the dash.
TEST_F(PlayTest, ThePlayerThrowsABallDashesAroundAWallAndDiesAndComesBack) {
    using Verrin::Interaction::Handlers::UserGrabHandler;
    // ---- Grab and throw with the right controller ----
    {
        SCOPED_TRACE("grab and throw");
        const auto grabHandler = Scene().Resolve<UserGrabHandler>(Hand::Right);
        const Vector3 palm = grabHandler->Transform().position();
        EXPECT_NEAR(palm.y, 1.2f, 0.1f) << "the right hand sits on its controller";
        auto* ball = Ball(palm);
        // The ball has just been made, so a few frames pass before the trigger is pulled, in which
        // physics and the handler can take notice of it.
        Frames(3);
        // The whole set of buttons is written, not one bit added: this trigger is down and the
        // others are up.
        Controller(InputSource::RightHand).buttons = Engine::HeadsetButton::PrimaryHandTrigger;
        Frames(3);
        ASSERT_TRUE(grabHandler->IsGrabbing());
        EXPECT_EQ(grabHandler->Grabbed(), ball);
        // The same grab seen from the entity's side. The handler and the hand's entity are
        // separate views, and game rules that ask the entity must get the same answer.
        EXPECT_TRUE(::WildWeave::HandEntity(entities->RightHand).IsGrabbing());

        // A swing forward at 5 m/s, let go at full speed.
        Vector3 hand(0.2f, 1.2f, 0.3f);
        for (int i = 0; i < 10; ++i) {
            // 5 m/s over a frame of 0.02 s is 0.1 m, so ten frames carry the hand 1 m, from z 0.3
            // to 1.3. The velocity passed to the controller says the same 5 m/s; position and
            // velocity are fed separately and have to agree for a believable swing.
            hand.z += 5.0f * FrameDelta;
            PlaceController(InputSource::RightHand, hand, Quaternion::identity(), {0, 0, 5.0f});
            Frame();
        }
        // The ball may trail the moving hand a little. At 0.1 m a frame the limit allows for a lag
        // of one frame and some more, but a ball left behind would soon be beyond it.
        EXPECT_LT(Vector3::Distance(ball->transform().position(), grabHandler->Transform().position()), 0.15f)
            << "the ball goes with the hand";
        // The controller's last velocity is left as it was, so the hand still counts as moving at
        // the moment the ball is let go.
        Controller(InputSource::RightHand).buttons = 0;
        Frames(2);
        EXPECT_FALSE(grabHandler->IsGrabbing());
        EXPECT_FALSE(ball->IsGrabbed());
        // Measured after the release, so the way the ball was carried does not count as flight.
        const Vector3 released = ball->transform().position();
        Frames(25);
        // 25 frames are 0.5 s, in which 5 m/s would cover 2.5 m. The limit of 1.5 m leaves room
        // for some loss on release, but not for a ball that was just dropped.
        EXPECT_GT(ball->transform().position().z - released.z, 1.5f) << "thrown ahead";
        PlaceController(InputSource::RightHand, {0.2f, 1.2f, 0.3f});
    }

    // ---- Dash around a wall by the left hand's locomotion gesture ----
    {
        SCOPED_TRACE("dash around a wall");
        Engine::SceneObject* level = Engine::SceneObject::Find("Level");
        ASSERT_NE(level, nullptr);
        Engine::SceneObject* wall = Engine::SceneObject::Create("Wall", &level->transform());
        // With the size below, the wall covers x from 4.5 to 5.5 and z from -6 to 6, from the
        // floor up to 2 m. The straight way from the start to the goal at x 10 leads through it,
        // and there is free floor beyond its end at z 6.
        wall->transform().SetPosition({5, 1, 0});
        wall->AddComponent<Engine::BoxCollider>()->SetSize({1, 2, 12});
        // The walkable area does not know of the wall until it is built anew. As the wall hangs
        // below the level, it has to be in place before this call.
        level->GetComponent<WildWeave::RunnerNavMesh>()->Rebuild();

        const Vector3 start = Foot();
        // The aim is at the player's feet before the hand takes the shape, so the arc starts where
        // the player stands and the dragged path begins there.
        AimAt(start);
        ShapeLeftHand(true);
        // Raising the level is what makes this a tracked hand for the scene. Aim and shape are set
        // before it, so the first tracked frame already finds the whole gesture.
        tracking->SetLevel(InputSource::LeftHand, HandTrackingLevel::High);
        Frames(2);
        // Inactive objects are searched too, so a mode that was not switched on is still found,
        // and the check of its activity below can name the real reason.
        const auto modes = Engine::SceneManager::FindObjectsOfType<Verrin::Locomotion::Telepath>(true);
        ASSERT_EQ(modes.size(), 1u);
        auto* telepath = modes.front();
        ASSERT_TRUE(telepath->sceneObject().activeInHierarchy()) << "the tracked hand's mode is the arc-and-dash";
        ASSERT_TRUE(telepath->IsDrawingPath()) << "the gesture started the arc";
        // The aim goes up to z 8, across to x 10 and back to z 0, passing the wall's end at z 6
        // with 2 m to spare. It is dragged in small steps because the path is drawn frame by frame
        // while the gesture lasts.
        Drag(start, {0, 0, 8});
        Drag({0, 0, 8}, {10, 0, 8});
        Drag({10, 0, 8}, {10, 0, 0});
        ShapeLeftHand(false); // opened with the palm still up: the path is taken
        Frame();
        ASSERT_TRUE(telepath->IsUserTransitioning());
        bool crossedWall = false;
        // The dash ends by itself; the limit of 5000 frames only keeps a dash that never ends from
        // hanging the test. The position checks after the loop would then show where the player
        // was left.
        for (int i = 0; i < 5000 && telepath->IsUserTransitioning(); ++i) {
            Frame();
            const Vector3 foot = Foot();
            // Tests the player's foot against the wall's outline, half a metre to either side of x
            // 5 and 6 m along z. It is done in each frame, because the end position alone would
            // not tell a way around from a way through.
            if (std::fabs(foot.x - 5.0f) < 0.5f && std::fabs(foot.z) < 6.0f) crossedWall = true;
        }
        EXPECT_FALSE(telepath->IsUserMoving());
        EXPECT_FALSE(crossedWall);
        EXPECT_NEAR(Foot().x, 10.0f, 0.1f);
        EXPECT_NEAR(Foot().z, 0.0f, 0.1f);
        // Ends the tracked hand, so that no gesture runs into the sections after this one.
        tracking->SetLevel(InputSource::LeftHand, HandTrackingLevel::None);
    }

    // ---- Hurt until death, then revived ----
    {
        SCOPED_TRACE("death and revival");
        const Verrin::Entities::Entity player = entities->User;
        EXPECT_TRUE(player.IsPartOfUser())
            << "the player's entity is marked as the user's";
        // Found in the scene, where it is already placed; the test only watches its state.
        auto* death = Engine::SceneManager::FindObjectsOfType<Verrin::WildWeave::Damage::UserOnDeathEffect>().front();
        // Damage through the player's health behaviour: divided by the default resistance of 100.
        for (float expected : {0.6f, 0.2f}) {
            ::WildWeave::EntityDamageExtensions::DirectDamage(Verrin::Entities::Entity::Null, player, 40.0f,
                                                             ::WildWeave::DamageType::Kinetic);
            // Health is read after some frames, so nothing running in between may restore or lower
            // it. 40 divided by 100 takes 0.4 each time: from 1 to 0.6 and then to 0.2, both still
            // alive.
            Frames(5);
            EXPECT_NEAR(player.Get<::WildWeave::HealthComponent>().Current(), expected, 1e-5f);
            EXPECT_FALSE(death->WasKilled());
        }
        ::WildWeave::EntityDamageExtensions::DirectDamage(Verrin::Entities::Entity::Null, player, 50.0f,
                                                         ::WildWeave::DamageType::Fire);
        // 50 divided by 100 takes 0.5 from the 0.2 that is left, which is death. No frame runs
        // before the check: the damage call itself must reach the death effect and block the
        // input.
        EXPECT_TRUE(death->WasKilled());
        EXPECT_TRUE(player.Has<::WildWeave::DisableUserInputComponent>()) << "a dead player has no input";
        // 150 frames of 0.02 s are 3 s, a little more than the fade. The fade can't be counted in
        // game time, which it slows down itself.
        Frames(150); // the 2.5 s fade, in real time
        EXPECT_LT(Engine::Time::timeScale(), 0.01f) << "time almost stops";

        ::WildWeave::EntityRevivedEventExtensions::Revive(player);
        // The revival takes effect within the call for the killed state, the input and the health,
        // which is back at its full 1. The time scale is looked at only after the next frame.
        EXPECT_FALSE(death->WasKilled());
        EXPECT_FALSE(player.Has<::WildWeave::DisableUserInputComponent>());
        EXPECT_EQ(player.Get<::WildWeave::HealthComponent>().Current(), 1.0f);
        Frames(1);
        EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    }

    // ---- The player's size, clamped by the scene's clamping ----
    {
        SCOPED_TRACE("concepts");
        const Verrin::Entities::Entity player = entities->User;
        ::WildWeave::AbstractEntityConcept::ModifyMultiplierOfConcept<::WildWeave::SizeConcept>(player, 50.0f);
        // The 50 asked for is stored as 10, the upper end of the clamping.
        EXPECT_FLOAT_EQ(::WildWeave::AbstractEntityConcept::GetMultiplierOfConcept<::WildWeave::SizeConcept>(player), 10.0f);
        ::WildWeave::AbstractEntityConcept::RevertMultiplierOfConcept<::WildWeave::SizeConcept>(player);
        // A revert goes back to 1 and does not divide the change out again: 10 divided by 50 would
        // leave the player at 0.2 of the size.
        EXPECT_FLOAT_EQ(::WildWeave::AbstractEntityConcept::GetMultiplierOfConcept<::WildWeave::SizeConcept>(player), 1.0f);
    }
}

// The scene's physical effects on bodies of the booted game: an explosion hurts and throws a crate,
// glued crates move together, and a held crate is marked used and interpolated.
TEST_F(PlayTest, TheScenesPhysicalEffectsActOnItsBodies) {
    // Builds a crate that has a body, an entity and health, and returns the object together with
    // its entity, as the checks need both: positions from the one, components from the other.
    const auto crate = [](const char* name, Engine::Vector3 position) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        o->SetActive(false);
        o->SetLayer(6); // one of the layers the entity queries look at
        o->transform().SetPosition(position);
        o->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        o->AddComponent<Engine::MeshRenderer>();
        o->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
        o->AddComponent<Verrin::Entities::EntityBehavior>();
        o->AddComponent<::WildWeave::EntityHealthBehavior>(); // after the proxy: it takes the entity when made
        o->SetActive(true);
        Verrin::Entities::Entity entity;
        // Asked for after the object is switched on. The entity is filled in through the second
        // argument, and health and resistance are then set on it with known values: a health of 1
        // and a resistance of 100.
        Verrin::Entities::TryGetEntity(*o, entity);
        entity.Set(::WildWeave::HealthComponent{1.0f});
        entity.Set(::WildWeave::DamageResistanceComponent{100.0f});
        return std::make_pair(o, entity);
    };
    const auto [barrel, barrelEntity] = crate("Barrel", {20, 5, 20});
    // No frame has run since the crate was placed. Without this the physics world may not have the
    // crate at its new position when the explosion looks for bodies around it.
    Engine::Physics::SyncTransforms();
    ::WildWeave::EntityDamageExplosionExtensions::ExplosionDamageAndForce(Verrin::Entities::Entity::Null, {19, 5, 20}, 3.0f,
                                                                          30.0f, 5.0f, ::WildWeave::DamageType::Kinetic);
    Frames(5);
    EXPECT_LT(barrelEntity.Get<::WildWeave::HealthComponent>().Current(), 1.0f);
    // The blast is 1 m away on the side of the smaller x, so it has to push towards the larger x.
    // Without gravity or a touch, the crate would have stayed at 20.
    EXPECT_GT(barrel->transform().position().x, 20.05f) << "thrown by the blast";

    const auto [cup, cupEntity] = crate("Cup", {30, 5, 30});
    // The centres are 0.3 m apart and the crates 0.2 m wide, so a gap of 0.1 m lies between them.
    // The saucer is on the side of the larger x while the cup is sent the other way: it can't be
    // pushed along, only pulled by the glue.
    const auto [saucer, saucerEntity] = crate("Saucer", {30.3f, 5, 30});
    // Only the cup's set names the saucer; nothing is written on the saucer. The frame after it
    // gives the glue time to take hold before the cup is moved.
    cupEntity.GetOrCreateHashSet<::WildWeave::AttachedEntity>().Add(::WildWeave::AttachedEntity{saucerEntity});
    Frames(1);
    ::WildWeave::EntityPhysicsExtensions::DirectForce(Verrin::Entities::Entity::Null, cupEntity, {-3, 0, 0},
                                                      Engine::ForceMode::VelocityChange);
    Frames(30);
    // The saucer starts at 30.3 and has to pass 30. The cup alone would go 1.8 m in these 30
    // frames, 0.6 s at 3 m/s, so there is enough way even when the glued pair is slower.
    EXPECT_LT(saucer->transform().position().x, 30.0f) << "dragged along by the glue";
    // The first check alone would be met by a saucer flying off on its own. The distance of 0.3 m,
    // give or take 0.12 m, shows that the two stayed together.
    EXPECT_NEAR((saucer->transform().position() - cup->transform().position()).magnitude(), 0.3f, 0.12f);

    // The mark is added by hand, without a real grab, so that only the answer to the component is
    // tested. The used mark and the body's interpolation must follow at once, as no frame runs
    // before the checks.
    cupEntity.Add(Verrin::Entities::Components::Interaction::IsGrabbedComponent(entities->User));
    EXPECT_TRUE(cupEntity.Has<::WildWeave::IsBeingUsedComponent>());
    EXPECT_EQ(cup->GetComponent<Engine::RigidBody>()->interpolation(), Engine::RigidbodyInterpolation::Interpolate);
}

// The concepts placed in the main scene carry multipliers into mass, gravity, time and resistance.
TEST_F(PlayTest, TheScenesConceptsChangeMassGravityTimeAndResistance) {
    using Concepts = ::WildWeave::AbstractEntityConcept;
    Engine::SceneObject* o = Engine::SceneObject::Create("Anvil");
    o->SetActive(false);
    o->transform().SetPosition({40, 5, 40});
    o->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    o->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
    o->AddComponent<Verrin::Entities::EntityBehavior>();
    o->SetActive(true);
    Verrin::Entities::Entity anvil;
    Verrin::Entities::TryGetEntity(*o, anvil);
    // The mass is set on the entity, not on the body. The check below reads it from the body, so
    // it also proves that the entity's mass is carried over: 2 times 3 is 6.
    anvil.Set(Verrin::Entities::Components::MassComponent{2.0f});
    anvil.Set(::WildWeave::DamageResistanceComponent{100.0f});

    Concepts::ModifyMultiplierOfConcept<::WildWeave::MassConcept>(anvil, 3.0f);
    EXPECT_NEAR(o->GetComponent<Engine::RigidBody>()->mass(), 6.0f, 1e-4f);
    Concepts::ModifyMultiplierOfConcept<::WildWeave::DamageResistanceConcept>(anvil, 2.0f);
    // The multiplier is worked into the component's own value, 100 times 2, so whoever reads the
    // resistance gets the changed number without knowing of the concept.
    EXPECT_FLOAT_EQ(anvil.Get<::WildWeave::DamageResistanceComponent>().Resistance, 200.0f);

    // Gravity belongs to the world's entity and not to a single object. Half of 9.81 is 4.905, and
    // the value is there without a frame in between.
    Concepts::SetMultiplierOfConcept<::WildWeave::GravityConcept>(Verrin::Entities::Entity::World, 0.5f);
    EXPECT_NEAR(Engine::Physics::gravity().y, -4.905f, 1e-4f);
    Concepts::RevertMultiplierOfConcept<::WildWeave::GravityConcept>(Verrin::Entities::Entity::World);
    EXPECT_NEAR(Engine::Physics::gravity().y, -9.81f, 1e-4f);

    // Unlike gravity, the time scale is checked after a frame has run, both when it is set and
    // when it is taken back.
    Concepts::SetMultiplierOfConcept<::WildWeave::TimeConcept>(Verrin::Entities::Entity::World, 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.5f);
    // Taken back not only to test the revert: the time scale is shared by the whole engine.
    Concepts::RevertMultiplierOfConcept<::WildWeave::TimeConcept>(Verrin::Entities::Entity::World);
    Frames(1);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
}

// The finger-curl recorder of the rig writes each engine frame's curls onto the frame the history
// appended in that same engine frame, so a reader finds the hands' poses and curls of one moment.
TEST_F(PlayTest, EachFramesFingerCurlsLandOnTheFrameAppendedInThatFrame) {
    const auto history = Scene().Resolve<Verrin::Gestures::IUserHistory>();
    // Neighbouring values differ, and they go up and then down. A record that came a frame late
    // would show the curl of the round before and fail.
    for (const float curl : {0.25f, 0.75f, 0.5f}) {
        curls->SetGrip(InputSource::LeftHand, curl);
        Frame();
        // Zero seconds back is the newest frame. It has to be fetched anew after each frame that
        // was run, as the history has grown by then.
        const Verrin::Gestures::UserFrame& newest = history->GetFrame(0.0f);
        bool isValid = false;
        const auto& record =
            Verrin::Gestures::AdditionalFrameDataExtensions::TryGetAdditionalData<Verrin::Gestures::UserFingerCurlsFrame>(
                newest, isValid);
        // Stops before the record is read: the call returns a reference in any case, and only the
        // flag tells whether the frame had curls attached.
        ASSERT_TRUE(isValid) << curl;
        EXPECT_FLOAT_EQ(record.LeftFingerCurls.MiddleCurl(), curl);
        // The frame's own time must be that of the engine frame just run. Together with the curl
        // above it shows that pose and curls were written in the same frame, and not that new
        // curls landed on an older one.
        EXPECT_FLOAT_EQ(newest.Timestamp, Engine::Time::unscaledTime());
    }
}

} // namespace PlayTests
