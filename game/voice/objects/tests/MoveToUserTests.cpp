// "Bring it here" on real bodies and a loaded user rig: the flight to the nearest part of the user, the
// weightless hover and its end, repeats, grabs, and the handler going away mid-move.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/XRManager.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/components/IsBeingMovedByVoiceComponent.h"
#include "game/concepts/physics-effects/testing/PhysicsEffectsWorld.h"
#include "game/tower-spells/types/TowerMagicEffectEvents.h"
#include "game/voice/ObjectCommandVoiceEvents.h"
#include "game/voice/objects/MakeMoveHandler.h"
#include "packages/entities/Entities.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace MoveToUserTests {

namespace {

using namespace PhysicsEffectsTest;
using namespace Verrin::WildWeave::Voice;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::IsGrabbedComponent;
using Verrin::Entities::Events::EntityComponentAddedEvent;
using Verrin::Entities::Events::EntityComponentRemovedEvent;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Interaction::Interactables::Grabbable;
using WildWeave::IsBeingMovedByVoiceComponent;
using WildWeave::WeightlessEffectComponent;
using List = MakeMoveHandler::MakeMoveListComponent;

// The tower's weightless effect is not in these tests' scenes: this stands in for it, taking gravity
// off a body while the component is on its entity.
struct WeightlessStandIn {
    WeightlessStandIn() {
        EntityEvents::SubscribeTo<EntityComponentAddedEvent<WeightlessEffectComponent>>(Added());
        EntityEvents::SubscribeTo<EntityComponentRemovedEvent<WeightlessEffectComponent>>(Removed());
    }
    ~WeightlessStandIn() {
        // Added() and Removed() build a new delegate at each call; going through the same methods
        // with the same object is what lets these calls name the earlier subscriptions.
        EntityEvents::UnsubscribeFrom<EntityComponentAddedEvent<WeightlessEffectComponent>>(Added());
        EntityEvents::UnsubscribeFrom<EntityComponentRemovedEvent<WeightlessEffectComponent>>(Removed());
    }
    static void Gravity(Entity entity, bool on) {
        Verrin::Common::PhysicsBody body;
        // An entity without a physics body is passed over.
        if (Verrin::Entities::Components::TryGetPhysicsBody(entity, body)) body.SetUseGravity(on);
    }
    Engine::Delegate<void(EntityComponentAddedEvent<WeightlessEffectComponent>&, Entity)> Added() {
        return decltype(Added())::FromLambda(this, [](auto&, Entity e) { Gravity(e, false); });
    }
    Engine::Delegate<void(EntityComponentRemovedEvent<WeightlessEffectComponent>&, Entity)> Removed() {
        return decltype(Removed())::FromLambda(this, [](auto&, Entity e) { Gravity(e, true); });
    }
};

class MoveToUserTest : public PhysicsEffectsWorld {
protected:
    void SetUp() override {
        PhysicsEffectsWorld::SetUp();
        // The loader state is global, so it is reset before and after each test; one test shuts
        // the loader down on purpose.
        Engine::XRManager::Reset();
        Engine::XRManager::AddLoader("Oculus Loader");
        // With a running loader the user counts as being in virtual reality, which the handler
        // needs before it considers the hands.
        ASSERT_TRUE(Engine::XRManager::InitializeLoader());
        user = std::make_shared<Verrin::Scene::User::UserInfo>();
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        // The hands mirror each other, 0.6 m apart, so a point on the middle plane is equally far
        // from both.
        rig.left->transform().SetLocalPosition({-0.3f, 1.1f, 0.3f});
        rig.right->transform().SetLocalPosition({0.3f, 1.1f, 0.3f});
        rig.Load(*user);
        standIn = std::make_unique<WeightlessStandIn>();
        move = Implementation<MakeMoveHandler>("Voice Handlers");
        move->SetServices(user);
    }
    void TearDown() override {
        standIn.reset();
        PhysicsEffectsWorld::TearDown();
        Engine::XRManager::Reset();
    }
    // A grabbable box with gravity, as the things of a room are.
    Thing Crate(const std::string& name, Engine::Vector3 position, Engine::SceneObject* parent = nullptr) {
        const Thing thing = MakeThing(name, position, BodyKind::Rigid, parent);
        // Gravity has to be on from the start, or losing and regaining weight would not show in
        // the motion.
        thing.Object->GetComponent<Engine::RigidBody>()->SetUseGravity(true);
        // PlayEffect marks only parts that have a Grabbable, and the grab filter listens only for
        // marked entities.
        thing.Object->AddComponent<Grabbable>();
        if (parent != nullptr) {
            Entity parentEntity;
            Verrin::Entities::TryGetEntity(*parent, parentEntity);
            // The entities are linked as well as the scene objects, because the handler finds the
            // root through the entity's parents.
            thing.Entity.MakeChildOf(parentEntity);
        }
        return thing;
    }
    // The tests read the result as "a handler took the command": false for a refused target or a
    // handler that is switched off.
    static bool Say(Entity target) { return EntityEvents::Invoke(MakeMoveVoiceEvent{}, target, Entity::Null); }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(0.02f);
    }
    // The added half rounds to the nearest frame count: 0.5 s gives 25.5, cut to 25 frames. Plain
    // truncation could lose a frame to float error.
    static void For(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }
    static bool Moving(Entity entity) {
        // Any one trace counts as moving, so a false result shows that weightless request, marker
        // and list are all gone.
        return entity.Has<WeightlessEffectComponent>() || entity.Has<IsBeingMovedByVoiceComponent>() || entity.Has<List>(true);
    }

    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    Verrin::Scene::User::Testing::UserRig rig;
    std::unique_ptr<WeightlessStandIn> standIn;
    MakeMoveHandler* move = nullptr;
};

TEST_F(MoveToUserTest, AFarObjectFliesToTheNearestPartOfTheUserHoversAndIsGivenBackToPhysics) {
    move->SetTuning(4.0f, 5.0f, 1.5f);
    const Thing crate = Crate("Crate", {0.5f, 1.0f, 8.0f});
    ASSERT_TRUE(Say(crate.Entity));
    EXPECT_TRUE(crate.Entity.Has<WeightlessEffectComponent>());
    EXPECT_TRUE(crate.Entity.Has<IsBeingMovedByVoiceComponent>());
    EXPECT_TRUE(move->IsFlying(crate.Entity));
    // About 7.7 m from the right hand: the full speed, straight at it.
    const Engine::Vector3 start = crate.Position();
    const Engine::Vector3 toHand = (rig.right->transform().position() - start).normalized();
    For(0.5f);
    const Engine::Vector3 flown = crate.Position() - start;
    // Half a second at 4 m/s is 2 m. About 5.7 m then remain, still outside the 5 m slow-down
    // range, so the speed was constant so far.
    EXPECT_NEAR(flown.magnitude(), 2.0f, 0.15f);
    EXPECT_GT(Engine::Vector3::Dot(flown.normalized(), toHand), 0.99f);

    // The remaining flight is 0.7 m at full speed, about 0.2 s, then a slow-down from 5 m to 1.5 m
    // at 0.8 times the distance per second, about 1.5 s. It arrives roughly 2.2 s after the
    // command, well within these 3.5 s.
    For(3.0f);
    EXPECT_FALSE(move->IsFlying(crate.Entity)) << "arrived";
    // After the arrival the crate keeps its last velocity of about 1.2 m/s (4 × 1.5 / 5) and
    // drifts on, so the distance is only bounded and not exact.
    EXPECT_LT(Engine::Vector3::Distance(crate.Position(), rig.right->transform().position()), 1.6f);
    EXPECT_GT(crate.Position().y, 0.8f) << "it hovers without weight";
    EXPECT_TRUE(crate.Entity.Has<WeightlessEffectComponent>());

    // This makes 5.6 s since the command, past the 5 s hover.
    For(2.1f);
    EXPECT_FALSE(Moving(crate.Entity)) << "the hover time is over";
    EXPECT_FALSE(move->IsMoving(crate.Entity));
    const float heightThen = crate.Position().y;
    For(0.3f);
    EXPECT_LT(crate.Body().velocity().y, -1.0f) << "falling again";
    EXPECT_LT(crate.Position().y, heightThen);
}

TEST_F(MoveToUserTest, TheNearestUserPartIsTheHeadOnAFlatScreenAndTiesGoToTheHeadThenTheLeftHand) {
    const Thing probe = MakeThing("Probe", {0, 0, 0});
    const Engine::Vector3 head = rig.head->transform().position();
    const Engine::Vector3 left = rig.left->transform().position();
    const Engine::Vector3 right = rig.right->transform().position();
    struct Case {
        const char* name;
        Engine::Vector3 at;
        Engine::Vector3 expected;
    };
    // The point lies 2 m in front of the middle between the hands, about 2.02 m from each. The
    // left hand is tested first and wins.
    const Engine::Vector3 between = (left + right) * 0.5f + Engine::Vector3{0, 0, 2};
    for (const Case c : {Case{"above the head", head + Engine::Vector3{0, 1, 0}, head},
                         Case{"by the left hand", left + Engine::Vector3{-0.5f, 0, 0}, left},
                         Case{"by the right hand", right + Engine::Vector3{0.5f, 0, 0}, right},
                         Case{"as far from both hands", between, left}}) {
        SCOPED_TRACE(c.name);
        probe.Body().SetPosition(c.at);
        Engine::Vector3 target;
        ASSERT_TRUE(move->TryGetNearestUserPart(probe.Body(), target));
        EXPECT_LT(Engine::Vector3::Distance(target, c.expected), 0.001f);
    }
    // Head and left hand equally far: the head.
    rig.left->transform().SetPosition(head + Engine::Vector3{0, -2, 0});
    // The right hand is put far off so that only head and left hand compete: the probe sits 1 m
    // below the head and 1 m above the left hand.
    rig.right->transform().SetPosition(head + Engine::Vector3{0, 0, 5});
    probe.Body().SetPosition(head + Engine::Vector3{0, -1, 0});
    Engine::Vector3 target;
    ASSERT_TRUE(move->TryGetNearestUserPart(probe.Body(), target));
    EXPECT_LT(Engine::Vector3::Distance(target, head), 0.001f);

    Engine::XRManager::DeinitializeLoader();
    // The probe is 0.1 m from the right hand, so only the flat-screen rule can make the head the
    // target.
    probe.Body().SetPosition(rig.right->transform().position() + Engine::Vector3{0.1f, 0, 0});
    ASSERT_TRUE(move->TryGetNearestUserPart(probe.Body(), target));
    EXPECT_LT(Engine::Vector3::Distance(target, head), 0.001f) << "on a flat screen, the head";
}

TEST_F(MoveToUserTest, ANearObjectStopsFlyingAtOnceButFloatsTheWholeHoverTime) {
    // The cup starts about 0.7 m from the right hand, inside the default arrival distance of 1.5
    // m.
    const Thing cup = Crate("Cup", {0.3f, 1.2f, 1.0f});
    ASSERT_TRUE(Say(cup.Entity));
    // No frame has run since the command, so the first step of the flight must happen while the
    // command is handled.
    EXPECT_FALSE(move->IsFlying(cup.Entity)) << "within 1.5 m after the first step";
    // 4.9 s and then 5.1 s bracket the default hover time of 5 s.
    For(4.9f);
    EXPECT_TRUE(cup.Entity.Has<WeightlessEffectComponent>());
    For(0.2f);
    EXPECT_FALSE(Moving(cup.Entity));
}

TEST_F(MoveToUserTest, AHeldKinematicOrAttachedObjectIsNotMoved) {
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Thing thing = Crate("Thing " + std::to_string(i), {static_cast<float>(i), 1, 6});
        // Each pass sets one blocking component before the command, so every reason for refusal is
        // tried alone.
        if (i == 0) thing.Entity.Set(IsGrabbedComponent{});
        if (i == 1) thing.Entity.Set(Verrin::Entities::Components::KinematicComponent{});
        if (i == 2) thing.Entity.Set(Verrin::Entities::Components::IsAttachedComponent{});
        EXPECT_FALSE(Say(thing.Entity));
        EXPECT_FALSE(Moving(thing.Entity));
    }
}

TEST_F(MoveToUserTest, ARepeatedCommandReplacesTheListStopsTheEarlierFlightAndRestartsTheHover) {
    // At 0.5 m/s the crate covers under 4 m of its roughly 20 m in this test. No flight ends by
    // arriving, so the routine counts below show what the repeat itself stopped.
    move->SetTuning(0.5f, 5.0f, 1.5f);
    const Thing crate = Crate("Crate", {0, 1, 20});
    ASSERT_TRUE(Say(crate.Entity));
    EXPECT_EQ(move->runningRoutineCount(), 2u) << "one flight, one restore";
    For(3.0f);
    ASSERT_TRUE(Say(crate.Entity));
    EXPECT_EQ(move->runningRoutineCount(), 2u) << "the earlier flight and restore both stopped";
    ASSERT_TRUE(crate.Entity.Has<List>());
    EXPECT_EQ(crate.Entity.Get<List>().PhysicsBodies->size(), 1u);
    // The list given back goes to the next object; no earlier flight drives it.
    const Thing barrel = Crate("Barrel", {5, 1, 20});
    ASSERT_TRUE(Say(barrel.Entity));
    // Two routines for each of the two objects; a leftover flight or restore of the crate would
    // make it five.
    EXPECT_EQ(move->runningRoutineCount(), 4u);

    For(4.0f);  // 7 s after the first command, 4 s after the repeat
    EXPECT_TRUE(crate.Entity.Has<WeightlessEffectComponent>()) << "the hover timer started again";
    // 5.1 s after the repeat. The barrel got its command at the same moment, so both hovers are
    // over.
    For(1.1f);
    EXPECT_FALSE(Moving(crate.Entity));
    EXPECT_FALSE(Moving(barrel.Entity));
    EXPECT_EQ(move->runningRoutineCount(), 0u);
}

TEST_F(MoveToUserTest, GrabbingTheObjectOrAnyPartOfItGivesItBackItsWeightAtOnce) {
    struct Case {
        const char* name;
        bool grabThePart;
    };
    for (const Case c : {Case{"one piece", false}, Case{"a part", true}}) {
        SCOPED_TRACE(c.name);
        const Thing lamp = Crate(std::string("Lamp ") + c.name, {0, 1, 6});
        // The shade has its own body, Grabbable and entity below the lamp, so it carries its own
        // marker and a grab of it gets through the filter.
        const Thing shade = Crate("Shade", {0, 1.3f, 6}, lamp.Object);
        ASSERT_TRUE(Say(lamp.Entity));
        EXPECT_TRUE(shade.Entity.Has<IsBeingMovedByVoiceComponent>());
        // A tenth of a second puts the flight well under way, with the lamp still far outside the
        // arrival distance.
        Frames(5);
        (c.grabThePart ? shade : lamp).Entity.Set(IsGrabbedComponent{});
        // No frame runs between the grab and these checks, so the whole reset has to happen inside
        // the grab event.
        EXPECT_FALSE(Moving(lamp.Entity)) << "the root's weight, markers and list";
        EXPECT_FALSE(shade.Entity.Has<IsBeingMovedByVoiceComponent>());
        EXPECT_FALSE(move->IsMoving(lamp.Entity));
        EXPECT_EQ(move->runningRoutineCount(), 0u) << "flight and restore stopped";
        const Engine::Vector3 held = lamp.Body().velocity();
        Frames(3);
        // A running flight would replace the velocity each frame; a growing downward speed shows
        // that gravity alone acts on the lamp.
        EXPECT_LT(lamp.Body().velocity().y, held.y) << "no flight steers it any more";
    }
}

TEST_F(MoveToUserTest, AHandlerSwitchedOffMidMoveGivesTheObjectBackItsWeight) {
    const Thing crate = Crate("Crate", {0, 1, 10});
    ASSERT_TRUE(Say(crate.Entity));
    Frames(10);
    // Switching off runs OnDisable, which has to finish the move itself because the restore
    // routine no longer runs.
    move->SetEnabled(false);
    EXPECT_FALSE(Moving(crate.Entity));
    EXPECT_FALSE(move->IsMoving(crate.Entity));
    // Off, it hears no command.
    EXPECT_FALSE(Say(crate.Entity));
}

TEST_F(MoveToUserTest, AnObjectDestroyedMidMoveEndsItsMoveQuietly) {
    const Thing crate = Crate("Crate", {0, 1, 10});
    ASSERT_TRUE(Say(crate.Entity));
    Frames(10);
    crate.Entity.Destroy();
    Frames(1);
    // The flight looks up the list component at its next step, does not find it on the destroyed
    // root and returns.
    EXPECT_FALSE(move->IsFlying(crate.Entity)) << "its list went with it";
    // The map entry stays until the restore has waited out its 5 s, so only then are IsMoving and
    // the routine count expected to be clear.
    For(5.1f);
    EXPECT_FALSE(move->IsMoving(crate.Entity));
    EXPECT_EQ(move->runningRoutineCount(), 0u);
}

} // namespace

} // namespace MoveToUserTests
