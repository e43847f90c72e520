// A hand whose palm box follows a kinematic anchor through the hand's fake physics, punching real
// dynamic boxes in a stepped frame loop.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/courtyard/KickBackEvent.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/entities/AudioClipComponents.h"
#include "game/punches/HandPunchDamage.h"
#include "game/punches/tests/PunchTestSupport.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities/Entities.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/interaction/hand/HandColliders.h"
#include "packages/interaction/hand/HandFakePhysics.h"
#include "packages/interaction/handlers/TouchHandler.h"
#include "packages/scene/user/UserInfo.h"

namespace Verrin::WildWeave::User {
namespace {

using Engine::Vector3;
using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEvents;
using Tests::ScriptedFingerCurls;

// Flat copies of what the listeners receive, kept so that a test can inspect the events after the
// frame steps are over.
struct Damaged {
    Entity target, source;
    float amount;
    ::WildWeave::DamageType type;
};
struct Pushed {
    Entity target, source;
    ::WildWeave::EntityPushedEvent event;
};

// Builds a complete punching hand and records the events it causes. SetUp installs the listeners
// before the hand exists, then each test reports a pose velocity and places a target on the palm.
// The reported velocity, not the movement of any object, decides how hard a punch is; the
// placement only provokes the collision.
class PunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::Log::SetEchoToStderr(false);
        // A manual clock keeps game time, and with it the cooldown, tied to the steps a test makes
        // rather than to real time.
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        EntityEvents::SubscribeTo<::WildWeave::EntityDamagedEvent>(
            Engine::Delegate<void(::WildWeave::EntityDamagedEvent&, Entity, Entity)>::FromLambda(
                this, [this](::WildWeave::EntityDamagedEvent& e, Entity target, Entity source) {
                    damaged.push_back({target, source, e.InflictedDamage.Amount(), e.InflictedDamage.Type});
                }));
        EntityEvents::SubscribeTo<::WildWeave::EntityPushedEvent>(
            Engine::Delegate<void(::WildWeave::EntityPushedEvent&, Entity, Entity)>::FromLambda(
                this, [this](::WildWeave::EntityPushedEvent& e, Entity target, Entity source) {
                    pushed.push_back({target, source, e});
                }));
        // This delegate takes the event alone, without target and source, because the punch raises
        // the kick-back on the null entity.
        EntityEvents::SubscribeTo<::WildWeave::KickBackEvent>(
            Engine::Delegate<void(::WildWeave::KickBackEvent&)>::FromLambda(
                this, [this](::WildWeave::KickBackEvent& e) { kickBacks.push_back(e); }));
        EntityEvents::SubscribeTo<::Verrin::Entities::Spawning::EntitySpawnedEvent>(
            Engine::Delegate<void(::Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity)>::FromLambda(
                this, [this](::Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity target, Entity source) {
                    // Keeps only what the hand spawned, so other entities created during a test do
                    // not upset the counts.
                    if (source == handEntity) spawned.push_back(target);
                }));
        MakeHand();
    }
    // The listeners capture this fixture, so they are cleared before it is destroyed; left in
    // place, they would call into a dead object during the next test.
    void TearDown() override {
        EntityEvents::ClearListeners<::WildWeave::EntityDamagedEvent>();
        EntityEvents::ClearListeners<::WildWeave::EntityPushedEvent>();
        EntityEvents::ClearListeners<::WildWeave::KickBackEvent>();
        EntityEvents::ClearListeners<::Verrin::Entities::Spawning::EntitySpawnedEvent>();
        Engine::Application::Reset();
        Engine::Physics::Reset();
    }

    // Builds anchor, hand and palm as a chain of parents, then injects the colliders and the punch
    // component from two containers. The hand stays inactive until both are injected, because the
    // punch component's Awake switches it off when it finds no colliders.
    void MakeHand() {
        Engine::SceneObject* root = Engine::SceneObject::Create("User Root");
        // The rig is turned a quarter round: rig-space velocities reach the world turned.
        root->transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
        user->SetRootTransform(&root->transform());

        anchor = Engine::SceneObject::Create("Anchor");
        Engine::SceneObject* hand = Engine::SceneObject::Create("Hand", &anchor->transform());
        Engine::SceneObject* palm = Engine::SceneObject::Create("Palm", &hand->transform());
        auto* palmBox = palm->AddComponent<Engine::BoxCollider>();
        palmBox->SetSize({0.1f, 0.1f, 0.1f});
        hand->SetActive(false);
        colliders = hand->AddComponent<Interaction::Hand::HandColliders>();
        colliders->SetPalmColliders({palmBox});
        {
            // The hand's own container gives the colliders their source and touch handler.
            auto handContainer = Engine::DI::DiContainer::Create();
            handContainer->Bind<Input::InputSource>().FromInstance(Input::InputSource::RightHand);
            handContainer->Bind<Interaction::Handlers::TouchHandler>().FromInstance(
                Engine::SceneObject::Create("Touch")->AddComponent<Interaction::Handlers::TouchHandler>());
            handContainer->Inject(*colliders);
        }
        hand->AddComponent<Interaction::Hand::HandFakePhysics>();
        punch = hand->AddComponent<HandPunchDamage>();
        // These ranges differ from the component's defaults and give round midpoints: at speed 3
        // the damage is 0.6 and the force multiplier 2.
        punch->SetVelocityRange({1.0f, 5.0f});
        punch->SetDamageRange(Common::CurvedRange(0.2f, 1.0f));
        punch->SetForceMultiplier(Common::CurvedRange(1.0f, 3.0f));
        effect = Engine::ObjectTemplate::Create("Punch Effect");
        punch->SetPunchEffect(Common::Prefab(effect));
        punch->SetPunchAudio(new Audio::AudioClipAsset("Punch"));

        handEntity = Entity::CreateEmpty();
        container = Engine::DI::DiContainer::Create();
        container->Bind<Entity>().FromInstance(handEntity);
        // The same collider component that was injected above; the punch component subscribes to
        // its collision event once enabled.
        container->Bind<Interaction::Hand::HandColliders>().FromInstance(colliders);
        container->Bind<Input::InputSource>().FromInstance(Input::InputSource::RightHand);
        container->Bind<Input::IInputAction_Pose>().WithId(Input::InputActionIds::RawPose).FromInstance(
            std::static_pointer_cast<Input::IInputAction_Pose>(pose));
        container->Bind<Input::IInputAction_Vector1>().WithId(Input::InputActionIds::HandClose).FromInstance(
            std::static_pointer_cast<Input::IInputAction_Vector1>(handClose));
        container->Bind<Input::IFingerCurlsInput>().FromInstance(std::static_pointer_cast<Input::IFingerCurlsInput>(curls));
        container->Bind<Scene::User::IUserInfo>().FromInstance(std::static_pointer_cast<Scene::User::IUserInfo>(user));
        container->Inject(*punch);
        hand->SetActive(true);
        // The hand gets two frames to start up before the fingers close.
        Steps(2);
        // Thumb open, the other four fingers fully curled: the least that tracked hands need for a
        // fist, since the thumb is ignored.
        curls->SetAll(0.0f, 1.0f);
    }

    // A light dynamic box with an entity; it starts 1 m off and is moved onto the palm by Hit.
    Engine::SceneObject* MakeTarget(const char* name = "Target") {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        // One metre up is clear of the palm at the origin, and without gravity the box stays there
        // until a test moves it.
        o->transform().SetPosition({0, 1, 0});
        // Gives the box the entity that the punch looks up from the collision; without one the hit
        // would be ignored.
        o->AddComponent<::Verrin::Entities::EntityBehavior>();
        o->AddComponent<Engine::BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
        auto* body = o->AddComponent<Engine::RigidBody>();
        body->SetUseGravity(false);
        Steps(1);
        return o;
    }
    // The lookup's result is not checked, so an object without an entity yields a
    // default-constructed one.
    static Entity EntityOf(Engine::SceneObject* o) {
        Entity e;
        ::Verrin::Entities::TryGetEntity(*o, e);
        return e;
    }
    // Both boxes have half extents of 0.05, so centres 0.09 apart overlap by 0.01 and the next
    // steps report a contact. The velocity is zeroed so that motion left from an earlier contact
    // cannot carry the box off first.
    void Hit(Engine::SceneObject* target) {
        target->transform().SetPosition({0, 0.09f, 0});
        target->GetComponent<Engine::RigidBody>()->SetVelocity(Vector3::zero());
        Steps(2);
    }
    // Ends the contact. The punch listens to collision enter events, so a second Hit needs the
    // boxes apart in between.
    void Away(Engine::SceneObject* target) {
        target->transform().SetPosition({0, 1, 0});
        target->GetComponent<Engine::RigidBody>()->SetVelocity(Vector3::zero());
        Steps(2);
    }
    // Each frame lasts exactly one fixed time step, so frames and physics steps advance together.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Engine::FrameLoop::Step(Engine::Time::fixedDeltaTime());
    }

    Engine::SceneObject* anchor = nullptr;
    Interaction::Hand::HandColliders* colliders = nullptr;
    HandPunchDamage* punch = nullptr;
    Engine::ObjectTemplate* effect = nullptr;
    Entity handEntity;
    std::shared_ptr<Engine::DI::DiContainer> container;
    std::shared_ptr<InputTest::TestPose> pose = std::make_shared<InputTest::TestPose>();
    std::shared_ptr<InputTest::TestVector1> handClose = std::make_shared<InputTest::TestVector1>();
    std::shared_ptr<ScriptedFingerCurls> curls = std::make_shared<ScriptedFingerCurls>();
    std::shared_ptr<Scene::User::UserInfo> user = std::make_shared<Scene::User::UserInfo>();
    std::vector<Damaged> damaged;
    std::vector<Pushed> pushed;
    std::vector<::WildWeave::KickBackEvent> kickBacks;
    std::vector<Entity> spawned;
};

// Follows one punch through its whole result. Speed 3 in a range of 1 to 5 gives a fraction of
// 0.5, from which the expected damage and force below are derived.
TEST_F(PunchTest, AFastFistDamagesPushesKicksBackAndSpawnsItsEffectAtTheContact) {
    Engine::SceneObject* target = MakeTarget();
    // 3 m/s along the rig's forward: the world's +x for the turned rig; t = 0.5.
    pose->Report(Input::InputSource::RightHand, {0, 0, 3});
    Hit(target);
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged[0].target, EntityOf(target));
    EXPECT_EQ(damaged[0].source, handEntity);
    // 0.2 + 0.5 x (1.0 - 0.2) = 0.6.
    EXPECT_NEAR(damaged[0].amount, 0.6f, 1e-5f);
    EXPECT_EQ(damaged[0].type, ::WildWeave::DamageType::Kinetic);

    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].target, EntityOf(target));
    EXPECT_EQ(pushed[0].source, handEntity);
    EXPECT_EQ(pushed[0].event.ForceMode, Engine::ForceMode::Impulse);
    // The velocity itself is scaled, here by 1 + 0.5 x (3 - 1) = 2, so the force points along the
    // punch. All of it lies on x, because the rig's rotation has turned the reported z.
    EXPECT_NEAR(pushed[0].event.Force.x, 3.0f * 2.0f, 1e-4f);
    EXPECT_NEAR(pushed[0].event.Force.z, 0.0f, 1e-4f);
    // Asserted rather than expected, since the optional is dereferenced on the next line.
    ASSERT_TRUE(pushed[0].event.SourcePosition.has_value());
    const Vector3 contact = *pushed[0].event.SourcePosition;
    // The palm's top face is at 0.05 and the target's underside at 0.04; the tolerance leaves the
    // physics free to choose a point around them.
    EXPECT_NEAR(contact.y, 0.05f, 0.03f);

    ASSERT_EQ(kickBacks.size(), 1u);
    EXPECT_EQ(kickBacks[0].InputSource, Input::InputSource::RightHand);
    EXPECT_FALSE(kickBacks[0].VelocityBased);

    // The punch sound and the effect, both at the contact and spawned by the hand; the effect under the hand.
    ASSERT_EQ(spawned.size(), 2u);
    int sounds = 0, effects = 0;
    for (Entity made : spawned) {
        SCOPED_TRACE(made.Has<::WildWeave::AudioClipComponent>() ? "sound" : "effect");
        // Compared exactly: both spawns and the push are given the same contact value.
        EXPECT_EQ(made.Get<::Verrin::Entities::Spawning::SpawnPositionComponent>().Position, contact);
        if (made.Has<::WildWeave::AudioClipComponent>()) {
            ++sounds;
        } else if (made.Has<::Verrin::Entities::Spawning::PrefabComponent>()) {
            ++effects;
            EXPECT_EQ(made.Get<::Verrin::Entities::Spawning::TransformParentComponent>().Parent.Get(), &punch->transform());
        }
    }
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(effects, 1);
}

// Each case breaks one condition and leaves the others fulfilled. Rejected hits do not start the
// cooldown, so one case cannot hide a wrongly accepted hit in the next.
TEST_F(PunchTest, HitsThatDoNotQualifyDoNothing) {
    struct Case {
        const char* name;
        float speed;
        bool userOwned;
        bool holding;
    };
    const Case cases[] = {
        {"too slow", 0.9f, false, false},
        {"the user's own body", 3.0f, true, false},
        {"a hand that holds something", 3.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::SceneObject* target = MakeTarget(c.name);
        if (c.userOwned) EntityOf(target).Add<::Verrin::Entities::Components::UserComponent>();
        if (c.holding) handEntity.Add<::WildWeave::HandIsBeingUsedComponent>();
        pose->Report(Input::InputSource::RightHand, {0, 0, c.speed});
        Hit(target);
        // The lists are not cleared between cases, so a stray event would also fail the cases that
        // follow.
        EXPECT_TRUE(damaged.empty());
        EXPECT_TRUE(pushed.empty());
        EXPECT_TRUE(kickBacks.empty());
        // Removes the box from the palm, so the next case meets only its own target.
        Engine::Object::DestroyImmediate(target);
        // Runs in every case, also where the component was not added, so that holding does not
        // leak into a later case.
        handEntity.Remove<::WildWeave::HandIsBeingUsedComponent>();
        Steps(1);
    }
}

// Relies on the default cooldown of one second, which the fixture leaves unchanged.
TEST_F(PunchTest, OnePunchPerSecondOfGameTimeAndAboveTheRangeTheTopDamage) {
    Engine::SceneObject* target = MakeTarget();
    pose->Report(Input::InputSource::RightHand, {0, 0, 9});
    Hit(target);
    ASSERT_EQ(damaged.size(), 1u);
    // Speed 9 would give a fraction of 2; clamped to 1 it yields the top of the damage range
    // instead of 1.8.
    EXPECT_NEAR(damaged[0].amount, 1.0f, 1e-5f);
    // Separating the boxes first makes the next Hit a new collision, so only the cooldown can be
    // what rejects it.
    Away(target);
    Hit(target); // well within the second
    EXPECT_EQ(damaged.size(), 1u);
    Away(target);
    // Fifty fixed steps, together with those of Away and Hit, take game time past the cooldown.
    Steps(50);
    Hit(target);
    EXPECT_EQ(damaged.size(), 2u);
}

// Repeats the punch at speed 3 with a doubled strength, so its results are twice those of the
// unmodified punch.
TEST_F(PunchTest, AStrengthModifierScalesDamageAndPush) {
    struct Double final : ModifiableVars::IModifier<float> {
        void Modify(float& value) override { value *= 2.0f; }
        // The factor is constant, so there is no change to announce and the subscriptions can be
        // ignored.
        void SubscribeDirtiedEvent(const DirtiedEventHandler&) override {}
        void UnsubscribeDirtiedEvent(const DirtiedEventHandler&) override {}
    };
    punch->StrengthMultiplier().AddModifier(std::make_shared<Double>(), 0);
    Engine::SceneObject* target = MakeTarget();
    pose->Report(Input::InputSource::RightHand, {0, 0, 3});
    Hit(target);
    ASSERT_EQ(damaged.size(), 1u);
    // 0.6 x 2 for the damage; the force on x below goes from 6 to 12.
    EXPECT_NEAR(damaged[0].amount, 1.2f, 1e-5f);
    EXPECT_NEAR(pushed[0].event.Force.x, 3.0f * 2.0f * 2.0f, 1e-4f);
    punch->StrengthMultiplier().ClearModifiers();
}

// Calls the fist check directly, without a collision. Axis and curls disagree in several rows,
// which shows which of the two was consulted at each tracking level.
TEST_F(PunchTest, AFistIsTheHandCloseAxisOnControllersAndFourFingersWithTrackedHands) {
    struct Case {
        const char* name;
        Input::FingerCurlsTrackingLevel level;
        float handClose;
        float thumb, others;
        bool valid;
        bool fist;
    };
    using L = Input::FingerCurlsTrackingLevel;
    // The minimum is the default 0.85 and the comparison is strict, so a value equal to it is not
    // a fist. In the last row both axis and curls are closed, and only the invalid flag prevents a
    // fist.
    const Case cases[] = {
        {"controller at exactly the minimum", L::Estimated, 0.85f, 1, 1, true, false},
        {"controller just above", L::Estimated, 0.86f, 0, 0, true, true},
        {"tracked, thumb open, four curled", L::Full, 0.0f, 0, 0.9f, true, true},
        {"tracked, fingers at the minimum", L::Partial, 1.0f, 1, 0.85f, true, false},
        {"tracked, invalid data", L::Full, 1.0f, 1, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        curls->Level = c.level;
        curls->Valid = c.valid;
        curls->SetAll(c.thumb, c.others);
        handClose->Set(Input::InputSource::RightHand, c.handClose);
        EXPECT_EQ(punch->IsMakingFist(), c.fist);
    }
}

// The container binds everything the punch component injects except the hand colliders, so the
// optional lookup comes back empty.
TEST_F(PunchTest, WithoutHandCollidersTheComponentSwitchesItselfOff) {
    Engine::SceneObject* other = Engine::SceneObject::Create("Other Hand");
    other->SetActive(false);
    HandPunchDamage* lone = other->AddComponent<HandPunchDamage>();
    auto bare = Engine::DI::DiContainer::Create();
    bare->Bind<Entity>().FromInstance(Entity::CreateEmpty());
    bare->Bind<Input::InputSource>().FromInstance(Input::InputSource::LeftHand);
    bare->Bind<Input::IInputAction_Pose>().WithId(Input::InputActionIds::RawPose).FromInstance(
        std::static_pointer_cast<Input::IInputAction_Pose>(pose));
    bare->Bind<Input::IInputAction_Vector1>().WithId(Input::InputActionIds::HandClose).FromInstance(
        std::static_pointer_cast<Input::IInputAction_Vector1>(handClose));
    bare->Bind<Input::IFingerCurlsInput>().FromInstance(std::static_pointer_cast<Input::IFingerCurlsInput>(curls));
    bare->Bind<Scene::User::IUserInfo>().FromInstance(std::static_pointer_cast<Scene::User::IUserInfo>(user));
    bare->Inject(*lone);
    // Activation runs Awake, which finds the empty handle and disables the component.
    other->SetActive(true);
    EXPECT_FALSE(lone->enabled());
}

} // namespace
} // namespace Verrin::WildWeave::User
