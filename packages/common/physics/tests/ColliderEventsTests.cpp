/*
 * Runs trigger, collision and particle reports through a stepped physics scene and checks who
 * hears them, in what order, and when a change of listeners takes effect. Recorder turns each call
 * into a line of text in the fixture's log, Steps advances the simulation, and Take hands the log
 * over and leaves it empty, so a check sees just the reports since the previous Take. The
 * callback-list components are tested through the same log with subscribed lambdas.
 * CombinedCollisions is tested on reports captured from simulated hits.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collision.h"
#include "engine/testing/PhysicsFixture.h"
#include "packages/common/physics/ColliderEvents.h"
#include "packages/common/physics/CollisionEnterListener.h"
#include "packages/common/physics/CollisionExitListener.h"
#include "packages/common/physics/CollisionStayListener.h"
#include "packages/common/physics/CombinedCollisions.h"
#include "packages/common/physics/FullColliderEvents.h"
#include "packages/common/physics/ParticleColliderEvents.h"
#include "packages/common/physics/TriggerCollider.h"
#include "packages/common/physics/TriggerEnterListener.h"
#include "packages/common/physics/TriggerExitListener.h"
#include "packages/common/physics/TriggerStayListener.h"

namespace ColliderEventsTests {

using namespace Engine;
using namespace PhysicsTest;
using namespace Verrin::Common::ColliderEvents;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Verrin::Common::CombinedCollisions;
using Verrin::Common::TriggerCollider;

namespace {

// Hears every kind; notes "<id> <Kind> <this object> <other object>".
struct Recorder : ITriggerEnterListener,
                  ITriggerStayListener,
                  ITriggerExitListener,
                  ICollisionEnterListener,
                  ICollisionStayListener,
                  ICollisionExitListener {
    // The log is held by reference, so it must outlive the recorder. Recorders that share one log
    // leave their lines in call order, which is how a test can check the order between listeners.
    Recorder(std::string id_, std::vector<std::string>& log_) : id(std::move(id_)), log(log_) {}

    void OnOtherTriggerEnter(SceneObject& self, Collider& other) override { Note("TriggerEnter", self, other); }
    void OnOtherTriggerStay(SceneObject& self, Collider& other) override { Note("TriggerStay", self, other); }
    void OnOtherTriggerExit(SceneObject& self, Collider& other) override { Note("TriggerExit", self, other); }
    // A collision report is noted under its collider's object, so it must have a collider to be
    // noted at all.
    void OnOtherCollisionEnter(SceneObject& self, const Collision& c) override {
        Note("CollisionEnter", self, *c.collider());
    }
    void OnOtherCollisionStay(SceneObject& self, const Collision& c) override {
        Note("CollisionStay", self, *c.collider());
    }
    void OnOtherCollisionExit(SceneObject& self, const Collision& c) override {
        Note("CollisionExit", self, *c.collider());
    }

    std::string id;
    std::vector<std::string>& log;
    // Runs after the note, once per call.
    std::function<void()> then;

private:
    // The line goes in before the hook runs, so a listener whose hook throws or removes it has
    // still left its mark for that report.
    void Note(const char* kind, SceneObject& self, Collider& other) {
        log.push_back(id + " " + kind + " " + self.name() + " " + other.sceneObject().name());
        if (then) then();
    }
};

// A Recorder's bare address goes to the generic add or remove, which covers enter and exit
// together. These conversions pick a single interface, so that a test can register for one kind
// alone.
ITriggerEnterListener* AsEnter(Recorder& r) { return &r; }
ITriggerStayListener* AsStay(Recorder& r) { return &r; }
ICollisionStayListener* AsCollisionStay(Recorder& r) { return &r; }

// The ball starts in the middle of the trigger box and has no gravity, so it overlaps the gate
// from the first step until a test moves it away. The first step therefore reports an enter, and
// later ones a stay, without any setup in the tests.
class ColliderEventsTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        gate = Box("Gate", Vector3::zero(), Vector3(2.0f, 2.0f, 2.0f));
        gate->GetComponent<Collider>()->SetIsTrigger(true);
        ball = Ball("Ball", Vector3::zero(), 0.25f);
        ball->SetUseGravity(false);
    }

    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    SceneObject* gate = nullptr;
    RigidBody* ball = nullptr;
    std::vector<std::string> log;
    // Listeners below capture the fixture; their tokens take them off when it goes.
    std::vector<Subscription> subscriptions;
};

TEST_F(ColliderEventsTest, ListenersOfOneKindShareOneComponentThatGoesWithTheLast) {
    Recorder first("first", log);
    Recorder second("second", log);
    ColliderEvents::AddTriggerListener(*gate, AsEnter(first));
    ColliderEvents::AddTriggerListener(*gate, AsEnter(second));
    std::vector<TriggerEnterListener*> components;
    gate->GetComponents(components);
    ASSERT_EQ(components.size(), 1u);
    TriggerEnterListener* shared = components[0];
    EXPECT_EQ(shared->ListenerCount(), 2);
    EXPECT_EQ(gate->GetComponent<TriggerStayListener>(), nullptr);

    ColliderEvents::RemoveTriggerListener(*gate, AsEnter(first));
    EXPECT_EQ(shared->ListenerCount(), 1);
    // The two have overlapped since SetUp, but no step has run yet, so the enter is reported only
    // now, when first is already off the list.
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("second TriggerEnter Gate Ball"));

    // The handle can still be asked after the component is destroyed, whereas the raw pointer must
    // not be used past the removal below.
    const Handle<TriggerEnterListener> handle(shared);
    ColliderEvents::RemoveTriggerListener(*gate, AsEnter(second));
    Steps(1);
    EXPECT_TRUE(handle.IsNull());
    EXPECT_EQ(gate->GetComponent<TriggerEnterListener>(), nullptr);

    // The entry went with it: the next add makes a fresh component.
    ColliderEvents::AddTriggerListener(*gate, AsEnter(first));
    ASSERT_NE(gate->GetComponent<TriggerEnterListener>(), nullptr);
    EXPECT_EQ(gate->GetComponent<TriggerEnterListener>()->ListenerCount(), 1);
}

TEST_F(ColliderEventsTest, TriggerReportsReachListenersOverSeveralSteps) {
    Recorder recorder("r", log);
    ColliderEvents::AddTriggerListener(*gate, AsEnter(recorder));
    ColliderEvents::AddTriggerListener(*gate, AsStay(recorder));
    ColliderEvents::AddTriggerListener(*gate, static_cast<ITriggerExitListener*>(&recorder));

    // The step that reports the enter reports no stay, so three steps give one enter and two
    // stays.
    Steps(3);
    EXPECT_THAT(Take(), ElementsAre("r TriggerEnter Gate Ball", "r TriggerStay Gate Ball", "r TriggerStay Gate Ball"));
    // The gate ends at x = 1, so x = 10 is well outside. The second step shows that the exit comes
    // once and that no stay follows it.
    ball->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    Steps(2);
    EXPECT_THAT(Take(), ElementsAre("r TriggerExit Gate Ball"));
}

TEST_F(ColliderEventsTest, CollisionReportsReachListenersOverSeveralSteps) {
    SceneObject* ground = Box("Ground", Vector3(20.0f, 0.0f, 0.0f), Vector3(10.0f, 1.0f, 10.0f));
    // The ground's top is at y = 0.5 and the rock's lowest point at 0.74 - 0.25 = 0.49, so they
    // overlap by 0.01 and touch in the first step.
    RigidBody* rock = Ball("Rock", Vector3(20.0f, 0.74f, 0.0f), 0.25f);
    Recorder recorder("r", log);
    // The generic add brings enter and exit; stay needs the separate add below.
    ColliderEvents::AddCollisionListener(*ground, &recorder);
    ColliderEvents::AddCollisionListener(*ground, AsCollisionStay(recorder));

    Steps(3);
    EXPECT_THAT(Take(), ElementsAre("r CollisionEnter Ground Rock", "r CollisionStay Ground Rock",
                                    "r CollisionStay Ground Rock"));
    rock->SetPosition(Vector3(20.0f, 5.0f, 0.0f));
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("r CollisionExit Ground Rock"));

    // Gone from both kinds with one generic remove; stay stays until its own remove.
    ColliderEvents::RemoveCollisionListener(*ground, &recorder);
    Steps(1);
    EXPECT_EQ(ground->GetComponent<CollisionEnterListener>(), nullptr);
    EXPECT_EQ(ground->GetComponent<CollisionExitListener>(), nullptr);
    EXPECT_NE(ground->GetComponent<CollisionStayListener>(), nullptr);
}

TEST_F(ColliderEventsTest, GenericAddCoversEnterAndExitButNotStay) {
    Recorder recorder("r", log);
    ColliderEvents::AddTriggerListener(*gate, &recorder);
    EXPECT_NE(gate->GetComponent<TriggerEnterListener>(), nullptr);
    EXPECT_NE(gate->GetComponent<TriggerExitListener>(), nullptr);
    EXPECT_EQ(gate->GetComponent<TriggerStayListener>(), nullptr);

    // The second step is one in which a stay listener would be called, so its absence from the log
    // shows that the generic add left stay out.
    Steps(2);
    ball->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("r TriggerEnter Gate Ball", "r TriggerExit Gate Ball"));
}

TEST_F(ColliderEventsTest, RemovalDuringADispatchTakesEffectWhenItEnds) {
    Recorder a("a", log);
    Recorder b("b", log);
    Recorder c("c", log);
    for (Recorder* r : {&a, &b, &c}) ColliderEvents::AddTriggerListener(*gate, AsStay(*r));
    TriggerStayListener* component = gate->GetComponent<TriggerStayListener>();
    // The hook runs in the middle of the dispatch. The removal of c is only noted at that point,
    // so the count is still 3 and c gets this report; the count drops to 2 once the dispatch is
    // over.
    a.then = [&] {
        ColliderEvents::RemoveTriggerListener(*gate, AsStay(c));
        EXPECT_EQ(component->ListenerCount(), 3);
    };

    Steps(2); // enter, then the first stay
    EXPECT_THAT(Take(), ElementsAre("a TriggerStay Gate Ball", "b TriggerStay Gate Ball", "c TriggerStay Gate Ball"));
    EXPECT_EQ(component->ListenerCount(), 2);
    // The hook has to go before the next step, since it expects a count of 3 and only two
    // listeners are left.
    a.then = nullptr;
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("a TriggerStay Gate Ball", "b TriggerStay Gate Ball"));
}

TEST_F(ColliderEventsTest, LastListenerRemovedDuringADispatchLeavesTheComponentInPlace) {
    Recorder a("a", log);
    ColliderEvents::AddTriggerListener(*gate, AsStay(a));
    // The only listener takes itself off during the first stay. The third step then adds no line,
    // yet the component remains with a count of 0, unlike after a removal made outside a dispatch.
    a.then = [&] { ColliderEvents::RemoveTriggerListener(*gate, AsStay(a)); };
    Steps(3);
    EXPECT_THAT(Take(), ElementsAre("a TriggerStay Gate Ball"));
    TriggerStayListener* component = gate->GetComponent<TriggerStayListener>();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->ListenerCount(), 0);
}

TEST_F(ColliderEventsTest, AFailingListenerEndsTheDispatchAndItsRemovalsStillTakeEffect) {
    Recorder a("a", log);
    Recorder b("b", log);
    Recorder c("c", log);
    for (Recorder* r : {&a, &b, &c}) ColliderEvents::AddTriggerListener(*gate, AsStay(*r));
    // Listeners are called in the order they were added, so c's removal is already pending when b
    // throws, and c's turn never comes.
    a.then = [&] { ColliderEvents::RemoveTriggerListener(*gate, AsStay(c)); };
    b.then = [] { throw std::runtime_error("listener broke"); };
    // Must exist before the steps run, or the logged exception would be missed.
    LogCapture capture;

    Steps(2);
    // c missed the report, and the failure reached the log.
    EXPECT_THAT(Take(), ElementsAre("a TriggerStay Gate Ball", "b TriggerStay Gate Ball"));
    EXPECT_TRUE(capture.Contains(LogType::Exception, "listener broke"));
    TriggerStayListener* component = gate->GetComponent<TriggerStayListener>();
    // Only a and b are left: the pending removal of c was carried out although the dispatch ended
    // in an exception.
    EXPECT_EQ(component->ListenerCount(), 2);

    // Removals outside a dispatch are immediate again.
    a.then = nullptr;
    b.then = nullptr;
    ColliderEvents::RemoveTriggerListener(*gate, AsStay(b));
    EXPECT_EQ(component->ListenerCount(), 1);
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("a TriggerStay Gate Ball"));
}

TEST_F(ColliderEventsTest, AddingDuringADispatchStopsItWithAnError) {
    Recorder a("a", log);
    Recorder b("b", log);
    Recorder late("late", log);
    ColliderEvents::AddTriggerListener(*gate, AsStay(a));
    ColliderEvents::AddTriggerListener(*gate, AsStay(b));
    bool added = false;
    a.then = [&] {
        // The hook runs again in the last step. Without this guard it would add late a second time
        // and cut that dispatch short as well.
        if (added) return;
        added = true;
        ColliderEvents::AddTriggerListener(*gate, AsStay(late));
    };
    LogCapture capture;
    Steps(2);
    // The add changes the list while it is being walked, so the dispatch stops before b. The add
    // itself holds, and the next step reaches all three in the order they were added.
    EXPECT_THAT(Take(), ElementsAre("a TriggerStay Gate Ball"));
    EXPECT_TRUE(capture.Contains(LogType::Exception, "Collection was modified"));
    Steps(1);
    EXPECT_THAT(Take(),
                ElementsAre("a TriggerStay Gate Ball", "b TriggerStay Gate Ball", "late TriggerStay Gate Ball"));
}

TEST_F(ColliderEventsTest, RemovingWhatWasNeverAddedDoesNothing) {
    Recorder a("a", log);
    Recorder stranger("stranger", log);
    ColliderEvents::RemoveTriggerListener(*gate, AsEnter(a));
    // Nothing is registered on the gate yet, and a remove must not create a component as a side
    // effect.
    ColliderEvents::RemoveCollisionListener(*gate, &a);
    EXPECT_EQ(gate->GetComponent<TriggerEnterListener>(), nullptr);

    ColliderEvents::AddTriggerListener(*gate, AsEnter(a));
    // Here the component does exist, so this checks that an unknown listener leaves the registered
    // one alone.
    ColliderEvents::RemoveTriggerListener(*gate, AsEnter(stranger));
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("a TriggerEnter Gate Ball"));
}

// Callback-list components -----------------------------------------------------------------------------------

TEST_F(ColliderEventsTest, FullColliderEventsRaisesEveryReport) {
    // A null collider is an accepted input: the result is null and no component is made.
    EXPECT_EQ(FullColliderEvents::Create(nullptr), nullptr);
    EXPECT_EQ(gate->GetComponent<FullColliderEvents>(), nullptr);

    FullColliderEvents* events = FullColliderEvents::Create(gate->GetComponent<Collider>());
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(&events->sceneObject(), gate);
    // Only its address is used, as the first argument of FromLambda; the lambdas never read the
    // value.
    int owner = 0;
    subscriptions.push_back(events->TriggerEnterEvent.Subscribe(Delegate<void(Collider&)>::FromLambda(
        &owner, [this](Collider& other) { log.push_back("enter " + other.sceneObject().name()); })));
    subscriptions.push_back(events->TriggerExitEvent.Subscribe(Delegate<void(Collider&)>::FromLambda(
        &owner, [this](Collider& other) { log.push_back("exit " + other.sceneObject().name()); })));

    SceneObject* ground = Box("Ground", Vector3(20.0f, 0.0f, 0.0f), Vector3(10.0f, 1.0f, 10.0f));
    Ball("Rock", Vector3(20.0f, 0.74f, 0.0f), 0.25f);
    FullColliderEvents* groundEvents = FullColliderEvents::Create(ground->GetComponent<Collider>());
    subscriptions.push_back(groundEvents->CollisionStayEvent.Subscribe(Delegate<void(const Collision&)>::FromLambda(
        &owner, [this](const Collision& c) { log.push_back("stay " + c.collider()->sceneObject().name()); })));

    // The first step enters both pairs, but the rock's enter has no subscriber. The second gives
    // the rock's stay, and the step after the move gives its stay again, then the ball's exit.
    Steps(2);
    ball->SetPosition(Vector3(-10.0f, 0.0f, 0.0f));
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("enter Ball", "stay Rock", "stay Rock", "exit Ball"));
}

TEST_F(ColliderEventsTest, ParticleColliderEventsTellBothSidesOfAParticleHit) {
    // The top of this box is at y = -0.5 + 0.5 = 0, which puts the emitter at y = 0.3 exactly 0.3
    // above it.
    SceneObject* ground = Box("Ground", Vector3(20.0f, -0.5f, 0.0f), Vector3(10.0f, 1.0f, 10.0f));
    SceneObject* fx = Node("Sparks", Vector3(20.0f, 0.3f, 0.0f));
    auto* system = fx->AddComponent<ParticleSystem>();
    // Stopped and cleared first, so that the one particle emitted by hand below is the only one in
    // the scene.
    system->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    system->main().simulationSpace = ParticleSystemSimulationSpace::World;
    system->main().startSpeed = 10.0f;
    // With no size and no emission shape the particle is a point that starts at the emitter, so
    // the distance it has to fall is exact.
    system->main().startSize = 0.0f;
    system->shape().enabled = false;
    fx->transform().SetRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f)); // emitting straight down
    system->collision().enabled = true;
    system->collision().sendCollisionMessages = true;

    // A component without subscribers stays quiet.
    fx->AddComponent<ParticleColliderEvents>();
    auto* groundEvents = ground->AddComponent<ParticleColliderEvents>();
    int owner = 0;
    groundEvents->ParticleCollisionEnterEvent += Delegate<void(SceneObject&)>::FromLambda(
        &owner, [this](SceneObject& other) { log.push_back("ground hit by " + other.name()); });
    fx->GetComponent<ParticleColliderEvents>()->ParticleCollisionEnterEvent += Delegate<void(SceneObject&)>::FromLambda(
        &owner, [this](SceneObject& other) { log.push_back("sparks hit " + other.name()); });

    system->Emit(1);
    Steps(1);
    // After one move of 0.2 the particle is still 0.1 above the ground.
    EXPECT_THAT(Take(), IsEmpty());
    Steps(1); // 0.3 m above the ground at 10 m/s: the second 0.2 m move reaches it
    // One hit is told to both objects, the particle system's side before the collider's.
    EXPECT_THAT(Take(), ElementsAre("sparks hit Ground", "ground hit by Sparks"));
}

TEST_F(ColliderEventsTest, TriggerColliderPassesItselfAsTheSender) {
    auto* trigger = gate->AddComponent<TriggerCollider>();
    int owner = 0;
    subscriptions.push_back(trigger->EnterEvent.Subscribe(Verrin::Common::TriggerColliderEventHandler::FromLambda(
        &owner, [this, trigger](TriggerCollider& sender, Collider& other) {
            // Addresses are compared, so the sender must be this very component.
            EXPECT_EQ(&sender, trigger);
            log.push_back("enter " + other.sceneObject().name());
        })));
    subscriptions.push_back(trigger->StayEvent.Subscribe(Verrin::Common::TriggerColliderEventHandler::FromLambda(
        &owner, [this](TriggerCollider&, Collider&) { log.push_back("stay"); })));
    Steps(2);
    EXPECT_THAT(Take(), ElementsAre("enter Ball", "stay"));
}

// Combined collision reports ---------------------------------------------------------------------------------

class CombinedCollisionsTest : public PhysicsFixture {
protected:
    // A ball moving at `velocity`, just short of a wall in its way: the report of the hit.
    Collision HitAt(const std::string& name, Vector3 at, Vector3 velocity) {
        const Vector3 direction = velocity.normalized();
        // Half the wall (0.5) plus the ball's radius (0.25) is 0.75, so 0.755 leaves a gap of
        // 0.005 for the ball to cross. The wall is not turned, so the sum holds for a velocity
        // along one axis.
        SceneObject* wall = Box(name + "Wall", at + direction * 0.755f, Vector3(1.0f, 1.0f, 1.0f));
        (void)wall;
        RigidBody* body = Ball(name, at, 0.25f);
        body->SetUseGravity(false);
        body->SetVelocity(velocity);
        auto* events = body->sceneObject().AddComponent<FullColliderEvents>();
        const Subscription subscription = events->CollisionEnterEvent.Subscribe(
            Delegate<void(const Collision&)>::FromLambda(this, [this](const Collision& c) { reports.push_back(c); }));
        for (int i = 0; i < 5 && reports.empty(); ++i) Steps(1);
        // An ASSERT cannot be used in a function that returns a value, so a missing hit is
        // recorded here and the next line falls back to an empty report.
        EXPECT_EQ(reports.size(), 1u);
        Collision report = reports.empty() ? Collision() : reports.back();
        // Emptied for the next call, whose loop stops as soon as a report is there and which
        // expects exactly one.
        reports.clear();
        Object::DestroyImmediate(&body->sceneObject());
        return report;
    }

    std::vector<Collision> reports;
};

TEST_F(CombinedCollisionsTest, RelativeVelocityIsTheMeanOfTheReports) {
    const Collision a = HitAt("A", Vector3::zero(), Vector3(2.0f, 0.0f, 0.0f));
    // Walls stay in the scene after HitAt returns, so the second hit is staged 20 units away from
    // the first.
    const Collision b = HitAt("B", Vector3(0.0f, 0.0f, 20.0f), Vector3(0.0f, 4.0f, 0.0f));
    // The mean below is worked out from these two values, so the test stops here if a hit gave
    // another velocity.
    ASSERT_TRUE(a.relativeVelocity() == Vector3(2.0f, 0.0f, 0.0f)) << a.relativeVelocity().ToString();
    ASSERT_TRUE(b.relativeVelocity() == Vector3(0.0f, 4.0f, 0.0f)) << b.relativeVelocity().ToString();

    const std::vector<Collision> both{a, b};
    CombinedCollisions combined(both);
    // The mean of (2, 0, 0) and (0, 4, 0) is (1, 2, 0).
    EXPECT_TRUE(combined.RelativeVelocity() == Vector3(1.0f, 2.0f, 0.0f)) << combined.RelativeVelocity().ToString();

    // Without reports the mean is NaN in each component, not zero, so a caller has to check for an
    // empty list first.
    const Vector3 none = CombinedCollisions().RelativeVelocity();
    EXPECT_TRUE(std::isnan(none.x) && std::isnan(none.y) && std::isnan(none.z));
}

TEST_F(CombinedCollisionsTest, ListOperationsWorkOnTheReports) {
    const Collision a = HitAt("A", Vector3::zero(), Vector3(2.0f, 0.0f, 0.0f));
    const Collision b = HitAt("B", Vector3(0.0f, 0.0f, 20.0f), Vector3(0.0f, 4.0f, 0.0f));
    // The number is a capacity: the list still starts empty.
    CombinedCollisions list(2);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.IsReadOnly());
    list.Add(b);
    // Inserting a in front moves b from index 0 to 1, which the lookups below rely on.
    list.Insert(0, a);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.IndexOf(b), 1);
    EXPECT_TRUE(list.Contains(a));
    EXPECT_TRUE(list[0].relativeVelocity() == a.relativeVelocity());

    std::vector<Collision> copy(3);
    // Two reports copied from index 1 fill slots 1 and 2 of the three. Starting at 2 leaves room
    // for one only, so that copy throws.
    list.CopyTo(copy, 1);
    EXPECT_TRUE(copy[2].relativeVelocity() == b.relativeVelocity());
    EXPECT_THROW(list.CopyTo(copy, 2), ArgumentException);
    EXPECT_THROW(list[2], ArgumentOutOfRangeException);
    EXPECT_THROW(list.Insert(3, a), ArgumentOutOfRangeException);

    EXPECT_TRUE(list.Remove(a));
    // The first call took out the single a, so a second one finds nothing and returns false
    // instead of throwing.
    EXPECT_FALSE(list.Remove(a));
    EXPECT_EQ(list.IndexOf(a), -1);
    list.RemoveAt(0);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_THROW(list.RemoveAt(0), ArgumentOutOfRangeException);
    EXPECT_THROW(CombinedCollisions(-1), ArgumentOutOfRangeException);
}

} // namespace

} // namespace ColliderEventsTests
