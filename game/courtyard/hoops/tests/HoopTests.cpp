// Hoops: what scores (down through the ring, not up, not held, not a hand), the quick run of different
// hoops that unlocks the sticker, the ballistic correction of the aim assist and which hoop it aims at.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/PhysicsFixture.h"
#include "game/concepts/events/ObjectUsedEvent.h"
#include "game/courtyard/hoops/AimAssist.h"
#include "game/courtyard/hoops/Hoop.h"
#include "game/courtyard/forces/NoiseController.h"
#include "game/courtyard/hoops/HoopEvents.h"
#include "game/courtyard/hoops/HoopGrabHandler.h"
#include "game/courtyard/hoops/ScoredInHoopComponent.h"
#include "game/entities/HandEntity.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"
#include "packages/scene/user/testing/UserRig.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Entities::Components::Interaction::IsGrabbedComponent;
using WildWeave::AimAssist;
using WildWeave::Hoop;
using WildWeave::ScoredInHoopComponent;

// What the listeners below have heard since the last reset. used and usedBy grow together, so
// equal indices belong to the same event.
struct Heard {
    std::vector<Entity> scored, used, usedBy;
    int unlocks = 0;
};
// The listeners are free functions without a receiver, so they reach their record through this one
// static object.
Heard& Log() {
    static Heard heard;
    return heard;
}
void OnScored(WildWeave::HoopScoreEvent&, Entity target) { Log().scored.push_back(target); }
// The target is the hoop and the source is the object that went through it, as Hoop::Score raises
// the event.
void OnUsed(WildWeave::ObjectUsedEvent&, Entity target, Entity source) {
    Log().used.push_back(target);
    Log().usedBy.push_back(source);
}
// Takes no entity, because the unlock event is raised without a target.
void OnUnlock(WildWeave::UnlockHoopStickerEvent&) { ++Log().unlocks; }

class HoopTest : public PhysicsTest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // The record is static and survives from test to test, so it has to be emptied here.
        Log() = Heard{};
        EntityEvents::SubscribeTo<WildWeave::HoopScoreEvent>(Engine::Delegate<void(WildWeave::HoopScoreEvent&, Entity)>::From(&OnScored));
        EntityEvents::SubscribeTo<WildWeave::ObjectUsedEvent>(
            Engine::Delegate<void(WildWeave::ObjectUsedEvent&, Entity, Entity)>::From(&OnUsed));
        EntityEvents::SubscribeTo<WildWeave::UnlockHoopStickerEvent>(
            Engine::Delegate<void(WildWeave::UnlockHoopStickerEvent&)>::From(&OnUnlock));
    }
    // The subscriptions are global and would outlive the fixture. Each is removed with a delegate
    // built from the same function as in SetUp.
    void TearDown() override {
        EntityEvents::UnsubscribeFrom<WildWeave::HoopScoreEvent>(Engine::Delegate<void(WildWeave::HoopScoreEvent&, Entity)>::From(&OnScored));
        EntityEvents::UnsubscribeFrom<WildWeave::ObjectUsedEvent>(
            Engine::Delegate<void(WildWeave::ObjectUsedEvent&, Entity, Entity)>::From(&OnUsed));
        EntityEvents::UnsubscribeFrom<WildWeave::UnlockHoopStickerEvent>(
            Engine::Delegate<void(WildWeave::UnlockHoopStickerEvent&)>::From(&OnUnlock));
        PhysicsFixture::TearDown();
    }
    // Returns a default entity when the object has none, since the lookup's result is not checked.
    static Entity EntityOf(const SceneObject& object) {
        Entity entity;
        Verrin::Entities::TryGetEntity(object, entity);
        return entity;
    }
    // A ring whose forward points up, its trigger 0.4 wide and 0.1 thick, its aim target 0.1 above.
    static Hoop* MakeHoop(const char* name, Vector3 at) {
        SceneObject* ring = Node(name, at);
        // Turning by -90 degrees about x takes forward from +z to +y. The trigger's 0.1 local
        // depth then becomes its height, reaching 0.05 above and below the ring.
        ring->transform().SetRotation(Engine::Quaternion::Euler({-90, 0, 0}));
        auto* trigger = ring->AddComponent<Engine::BoxCollider>();
        trigger->SetSize({0.4f, 0.4f, 0.1f});
        trigger->SetIsTrigger(true);
        // Added before the Hoop, whose _entity is wired from this object.
        ring->AddComponent<Verrin::Entities::EntityBehavior>();
        return ring->AddComponent<Hoop>();
    }
    static Engine::RigidBody* MakeBall(Vector3 at, Vector3 velocity) {
        Engine::RigidBody* body = Ball("Ball", at, 0.05f, 0.3f);
        // Without an entity the ball would be turned away at the first check in
        // Hoop::OnTriggerExit.
        body->sceneObject().AddComponent<Verrin::Entities::EntityBehavior>();
        body->SetVelocity(velocity);
        return body;
    }
};

TEST_F(HoopTest, OnlyAFreeObjectGoingDownThroughTheRingScores) {
    enum class Kind { Free, Held, Hand };
    struct Case {
        const char* what;
        Vector3 from, velocity;
        Kind kind;
        bool scores;
    };
    // The ring lies at y = 2, so the dropped balls leave the trigger downward and the thrown one
    // leaves it upward, with a dot near +1. Under 9.81 the thrown ball would fall back to the ring
    // after about 1.1 s, so the steps of a case have to end before that.
    const std::vector<Case> cases = {
        {"dropped through", {0, 2.4f, 0}, {0, -1, 0}, Kind::Free, true},
        {"thrown up through", {0, 1.6f, 0}, {0, 6, 0}, Kind::Free, false},
        {"held in the hand", {0, 2.4f, 0}, {0, -1, 0}, Kind::Held, false},
        {"a hand", {0, 2.4f, 0}, {0, -1, 0}, Kind::Hand, false},
    };
    for (const Case& c : cases) {
        // Each case counts its own events, so the record starts empty every time.
        Log() = Heard{};
        Hoop* hoop = MakeHoop("Ring", {0, 2, 0});
        Engine::RigidBody* ball = MakeBall(c.from, c.velocity);
        const Entity entity = EntityOf(ball->sceneObject());
        // The mark is added and not removed, so the ball still counts as held when it leaves the
        // trigger.
        if (c.kind == Kind::Held) entity.Add(IsGrabbedComponent{});
        if (c.kind == Kind::Hand) entity.Add(WildWeave::HandComponent{});
        Steps(40);
        EXPECT_EQ(Log().scored.size(), c.scores ? 1u : 0u) << c.what;
        if (c.scores) {
            EXPECT_EQ(Log().scored.front(), entity);
            ASSERT_EQ(Log().used.size(), 1u);
            EXPECT_EQ(Log().used.front(), hoop->Entity()) << "the hoop was used";
            EXPECT_EQ(Log().usedBy.front(), entity) << "by the object";
            // The component is added by the score itself, so its presence with a count of 1 shows
            // that Score ran to its end.
            EXPECT_EQ(entity.Get<ScoredInHoopComponent>().HitCount, 1);
        } else {
            // A missing component shows that the object was rejected before Score, not merely that
            // no event was heard.
            EXPECT_FALSE(entity.Has<ScoredInHoopComponent>()) << c.what;
        }
        // Destroyed at once, because the next case puts its ring in the same place and a leftover
        // ring or ball would disturb it.
        Engine::Object::DestroyImmediate(&ball->sceneObject());
        Engine::Object::DestroyImmediate(&hoop->sceneObject());
    }
}

TEST_F(HoopTest, ThreeDifferentHoopsInQuickSuccessionUnlockTheSticker) {
    // Empty entities are enough here: the component just compares them and never looks at a scene
    // object.
    const Entity a = Entity::CreateEmpty(), b = Entity::CreateEmpty(), c = Entity::CreateEmpty();
    struct Score {
        Entity hoop;
        float at;
        bool met;
    };
    struct Case {
        const char* what;
        std::vector<Score> scores;
        int hits;
    };
    // The window is 2.5 s. In the third case the step from 2 to 4.6 is 2.6 s, so C starts a new
    // run with a count of 1, and A and B bring it to 3. In the fourth, the second score through A
    // finds the count full: it stays at 3 and the requirement is reported as met again.
    const std::vector<Case> cases = {
        {"A, B, C within the window", {{a, 1, false}, {b, 3, false}, {c, 5, true}}, 3},
        {"A, A, B", {{a, 1, false}, {a, 2, false}, {b, 3, false}}, 2},
        {"a pause restarts the run", {{a, 1, false}, {b, 2, false}, {c, 4.6f, false}, {a, 5, false}, {b, 6, true}}, 3},
        {"met again within the window", {{a, 1, false}, {b, 2, false}, {c, 3, true}, {a, 4, true}}, 3},
    };
    for (const Case& k : cases) {
        // A fresh component for each case, so no count or time carries over.
        ScoredInHoopComponent scored;
        for (const Score& s : k.scores) EXPECT_EQ(scored.IncrementHoopScore(s.hoop, s.at), s.met) << k.what << " at " << s.at;
        EXPECT_EQ(scored.HitCount, k.hits) << k.what;
    }

    // Through three real hoops one after another: the sticker unlocks once the third counts.
    const std::vector<Hoop*> hoops = {MakeHoop("A", {-2, 2, 0}), MakeHoop("B", {0, 2, 0}), MakeHoop("C", {2, 2, 0})};
    // One ball serves all three hoops, because the count lives on the ball's entity. Three
    // separate balls would each reach just 1.
    Engine::RigidBody* ball = MakeBall({-2, 2.3f, 0}, {0, -1, 0});
    for (std::size_t i = 0; i < hoops.size(); ++i) {
        Steps(30);
        // The first two hoops must leave the unlock count at 0; the third raises the event once.
        EXPECT_EQ(Log().unlocks, i == 2 ? 1 : 0) << i;
        if (i + 1 == hoops.size()) break;
        // Placed 0.3 above the next ring, clear of its trigger, so the ball has to enter and leave
        // it by falling. The time between two scores must stay within the component's 2.5 s
        // window.
        ball->SetPosition(hoops[i + 1]->transform().position() + Vector3(0, 0.3f, 0));
        // Gravity has sped the ball up during the last fall, so each drop gets the same starting
        // velocity again.
        ball->SetVelocity({0, -1, 0});
        Steps(1);
    }
    EXPECT_EQ(Log().scored.size(), 3u);
}

TEST_F(HoopTest, TheCorrectedThrowLandsOnTheTargetOrKeepsWhatHasNoSolution) {
    const float g = 9.81f;
    // Thrown up and roughly toward the target: the new velocity reaches it on the thrown elevation.
    {
        // The target is offset in both x and z and lies 1.1 higher, and the throw does not point
        // straight at it, so heading and speed must both change.
        const Vector3 from(0.3f, 1.2f, -5.7f), target(1, 2.3f, -2.6f), thrown(0.5f, 5, 3);
        const Vector3 v = WildWeave::AimAssist::CorrectedVelocity(from, target, thrown, g);
        const Vector3 planar(v.x, 0, v.z);
        // The time of flight follows from horizontal distance over horizontal speed, as gravity
        // does not act on that part.
        const float t = Vector3(target.x - from.x, 0, target.z - from.z).magnitude() / planar.magnitude();
        // Replays the flight from the returned velocity, which checks the result without repeating
        // the formula under test.
        const Vector3 landed = from + v * t + Vector3(0, -0.5f * g * t * t, 0);
        EXPECT_LT(Vector3::Distance(landed, target), 1e-3f);
        // Heading and speed may change, but the angle above the ground has to stay that of the
        // original throw.
        EXPECT_NEAR(Vector3::Angle(planar, v), Vector3::Angle(Vector3(thrown.x, 0, thrown.z), thrown), 1e-3f);
    }
    struct Case {
        const char* what;
        Vector3 from, target, thrown, expected;
    };
    // In the last two rows the distance is 5, the height 1 and the elevation 0, so the denominator
    // is -2 and no speed fits. Both throws have speed 5, since (4, 0, 3) has that length, and keep
    // it while turning to the target: +z in the third row, -x in the fourth.
    const std::vector<Case> cases = {
        // A zero denominator: the solution is not finite, so the throw is left as it was.
        {"flat at the target's height", {0, 1, 0}, {0, 1, 5}, {0.5f, 0, 4}, {0.5f, 0, 4}},
        {"flat at the target's height, straight at it", {0, 1, 0}, {0, 1, 5}, {0, 0, 5}, {0, 0, 5}},
        // No speed lands a flat throw higher up: the thrown speed in the target's direction.
        {"flat, below the target", {0, 1, 0}, {0, 2, 5}, {4, 0, 3}, {0, 0, 5}},
        {"flat, below a target to the left", {0, 1, 0}, {-5, 2, 0}, {0, 0, 5}, {-5, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 v = WildWeave::AimAssist::CorrectedVelocity(c.from, c.target, c.thrown, g);
        EXPECT_LT(Vector3::Distance(v, c.expected), 1e-4f) << c.what << ": " << v.x << ", " << v.y << ", " << v.z;
    }
}

TEST_F(HoopTest, AHeldHoopStopsWobblingAndMovesFreelyAndGetsBothBackWhenLetGo) {
    SceneObject* root = Node("Hoop", {0, 2, 0});
    // Kept inactive while it is built, so the handler's OnEnable later finds the grabbable, the
    // body and the damping already in place.
    root->SetActive(false);
    // The handler treats its collider as a plain Engine::Collider, so a box serves as well as a
    // mesh.
    auto* backboard = root->AddComponent<Engine::BoxCollider>();
    auto* body = root->AddComponent<Engine::RigidBody>();
    body->SetIsKinematic(true);
    // The two damping values differ from each other and from 0, so swapping them or failing to
    // restore them would show.
    body->SetDrag(1.0f);
    body->SetAngularDrag(2.0f);
    auto* grabbable = root->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
    SceneObject* ring = Node("Ring", {0, 2, 0}, root);
    auto* wobble = root->AddComponent<WildWeave::NoiseController>();
    // One segment with recognisable values, to tell the kept segments from those of a newly made
    // controller.
    WildWeave::NoiseSegment segment;
    segment._Segment = &ring->transform();
    segment._Speed = 2.0f;
    segment._Scale = {5, 5, 0};
    wobble->_Segments = {segment};
    auto* handler = root->AddComponent<WildWeave::HoopGrabHandler>();
    handler->_nonConvexCollider = backboard;
    // Activation runs OnEnable, which records the damping of 1 and 2 and subscribes to the
    // grabbable.
    root->SetActive(true);
    Steps(2);

    auto* hand = Node("Hand", {0, 2, 0})->AddComponent<InteractionTests::TestGrabHandler>();
    ASSERT_TRUE(hand->Grab(*grabbable));
    // Gives the destroyed controller time to leave the object before it is looked up.
    Steps(1);
    EXPECT_EQ(root->GetComponent<WildWeave::NoiseController>(), nullptr) << "no wobble while held";
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(body->drag(), 0.0f);
    EXPECT_EQ(body->angularDrag(), 0.0f);
    EXPECT_FALSE(backboard->enabled());

    hand->Release();
    Steps(1);
    // Fetched anew, because wobble pointed to the controller that was destroyed at grab start.
    const auto* back = root->GetComponent<WildWeave::NoiseController>();
    ASSERT_NE(back, nullptr) << "the wobble is back";
    ASSERT_EQ(back->_Segments.size(), 1u);
    // The kept segment still refers to the same ring, so the new controller moves what the old one
    // did.
    EXPECT_EQ(back->_Segments[0]._Segment.Get(), &ring->transform());
    EXPECT_EQ(back->_Segments[0]._Speed, 2.0f);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->drag(), 1.0f);
    EXPECT_EQ(body->angularDrag(), 2.0f);
    EXPECT_TRUE(backboard->enabled());
}

// Adds a user with a head to the hoop tests. Without one, AimAssist does not subscribe and no
// throw is corrected.
class AimAssistTest : public HoopTest {
protected:
    void SetUp() override {
        HoopTest::SetUp();
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        rig.Load(*user);
        // Bound under the interface, which is the type that AimAssist asks the injector for.
        container->Bind<Verrin::Scene::User::IUserInfo>().FromInstance(std::static_pointer_cast<Verrin::Scene::User::IUserInfo>(user));
    }
    // A hoop with its aim assist and its aim target 0.1 above the ring.
    Hoop* MakeAssistedHoop(const char* name, Vector3 at) {
        Hoop* hoop = MakeHoop(name, at);
        SceneObject& object = hoop->sceneObject();
        SceneObject* aim = Node("Aim Target", at + Vector3(0, 0.1f, 0), &object);
        // OnEnable has to come after the injection: with a null _userInfo it returns without
        // subscribing, and the hoop would take no part in any release.
        object.SetActive(false);
        auto* assist = object.AddComponent<AimAssist>();
        assist->_aimTarget = &aim->transform();
        container->Inject(*assist);
        object.SetActive(true);
        return hoop;
    }
    // Imitates letting go. The mark is added so that its removal raises the event AimAssist
    // listens to, and the velocity is set in between so the ball is already in flight when that
    // event arrives.
    static void Release(Engine::RigidBody& ball, Vector3 velocity) {
        const Entity entity = EntityOf(ball.sceneObject());
        entity.Add(IsGrabbedComponent{});
        ball.SetVelocity(velocity);
        entity.Remove<IsGrabbedComponent>();
    }
    // The velocity that lands a throw from `from` on `target` with the elevation of `thrown`.
    static Vector3 Landing(Vector3 from, Vector3 target, Vector3 thrown) {
        // CorrectedVelocity wants a positive magnitude, while the physics gravity has a negative
        // y.
        return AimAssist::CorrectedVelocity(from, target, thrown, -Engine::Physics::gravity().y);
    }

    std::shared_ptr<Verrin::Scene::User::UserInfo> user = std::make_shared<Verrin::Scene::User::UserInfo>();
    Verrin::Scene::User::Testing::UserRig rig;
    std::shared_ptr<Engine::DI::DiContainer> container = Engine::DI::DiContainer::Create();
};

TEST_F(AimAssistTest, AThrowWhosePathTouchesTheHoopInViewIsLandedOnItsAimTarget) {
    // The head at 1.6 m looks along +z; the hoop lies 4 m ahead and 0.7 m up (about 10 degrees).
    Hoop* hoop = MakeAssistedHoop("Ring", {0, 2.3f, 4});
    const Vector3 from(0, 1.2f, 0.3f);
    Engine::RigidBody* ball = MakeBall(from, Vector3::zero());
    // Aimed 0.15 m to the side of the ring: the path crosses the ring's trigger, not its middle.
    const Vector3 off = Landing(from, hoop->transform().position() + Vector3(0.15f, 0, 0), {0, 5, 3});
    Steps(1);
    Release(*ball, off);
    Steps(2);
    // This check must fall before CorrectionDelay has passed and the next one after it, so both
    // depend on the fixed time step. The tolerance of 0.5 leaves room for gravity's pull over two
    // steps.
    EXPECT_LT(Vector3::Distance(ball->velocity(), off), 0.5f) << "untouched for 0.05 s";
    Steps(2);
    // The ball starts at x = 0 and so does the aim target, so a corrected throw needs hardly any
    // sideways speed.
    EXPECT_LT(std::abs(ball->velocity().x), std::abs(off.x) * 0.5f) << "turned toward the aim target";
    // Guards the check above, which would mean little if the throw had no sideways speed to lose.
    // Here it is about 0.15.
    EXPECT_GT(std::abs(off.x), 0.05f);
    Steps(80);
    ASSERT_EQ(Log().scored.size(), 1u) << "down through the ring";

    // Looking away, the same throw is left alone.
    rig.head->transform().SetLocalRotation(Engine::Quaternion::Euler({0, 90, 0}));
    ball->SetPosition(from);
    Steps(1);
    Release(*ball, off);
    Steps(5);
    // An uncorrected ball changes by gravity alone, so this is the thrown velocity plus the pull
    // of the five steps.
    const Vector3 gravityAfter = off + Engine::Physics::gravity() * (5 * Engine::Time::fixedDeltaTime());
    EXPECT_LT(Vector3::Distance(ball->velocity(), gravityAfter), 0.3f);
}

TEST_F(AimAssistTest, OfTwoHoopsInViewOnlyTheOneNearerTheCentreIsConsidered) {
    // Both within 18 degrees; the right one nearer the middle of the view.
    Hoop* left = MakeAssistedHoop("Left", {-0.9f, 2.2f, 4});
    Hoop* right = MakeAssistedHoop("Right", {0.3f, 2.2f, 4});
    const Vector3 from(0, 1.2f, 0.3f);
    Engine::RigidBody* ball = MakeBall(from, Vector3::zero());
    // A path through the left hoop's trigger.
    const Vector3 throwAtLeft = Landing(from, left->transform().position() + Vector3(0.1f, 0, 0), {0, 5, 3});
    Steps(1);
    Release(*ball, throwAtLeft);
    // Long enough for the delayed correction to have run, so an unchanged flight shows that it
    // found no hit on the right hoop.
    Steps(6);
    // The right hoop was the candidate, and this path misses it: nothing changed but gravity's pull.
    const Vector3 untouched = throwAtLeft + Engine::Physics::gravity() * (6 * Engine::Time::fixedDeltaTime());
    EXPECT_LT(Vector3::Distance(ball->velocity(), untouched), 0.3f);
    (void)right;
}

} // namespace
