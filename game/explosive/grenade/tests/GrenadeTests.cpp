// The fused grenade: its hooks in order and through their slots, the pin pulled by hand or by the
// interact input, the fuse's flashes, and the explosion by fuse or by death, safe to repeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/events/ExplosionEvent.h"
#include "game/damage/health/EntityHealthBehavior.h"
#include "game/damage/types/DamageResistanceComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/explosive/grenade/GrenadeEvents.h"
#include "game/explosive/grenade/tests/GrenadeTestScene.h"
#include "game/magic/TelekinesisHoverComponent.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/events/EntityTransformHierarchyChangedEvent.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"

namespace GrenadeTests {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::WildWeave::TESSERA::DungeonObjectDespawner;
using WildWeave::Grenade;

namespace {

// One log for all recording grenades, held outside them so that it can still be read after a
// grenade is destroyed. It outlives a test too, so SetUp has to clear it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Every hook, recorded and passed on to the default.
class RecordingGrenade final : public Grenade {
public:
    // Each override logs before it calls the default, so a hook that triggers another from inside
    // its default appears ahead of it in the log.
    void OnSpawned(bool firstSpawn) override {
        Calls().push_back("OnSpawned");
        Grenade::OnSpawned(firstSpawn);
    }
    void OnEntityEvent(WildWeave::EntityKilledEvent& killed, Entity target, Entity source) override {
        Calls().push_back("OnEntityEvent");
        Grenade::OnEntityEvent(killed, target, source);
    }
    void Run() override {
        Calls().push_back("Run");
        Grenade::Run();
    }
    void ExplosiveTickerOnTickRemaining(float timeRemaining, float ratio) override {
        Calls().push_back("TickRemaining");
        Grenade::ExplosiveTickerOnTickRemaining(timeRemaining, ratio);
    }
    void PinPulled() override {
        Calls().push_back("PinPulled");
        Grenade::PinPulled();
    }
    void ExplosiveTickerOnTick() override {
        Calls().push_back("Tick");
        Grenade::ExplosiveTickerOnTick();
    }
    void ExplosiveTickerOnTickEndAfterDelay() override {
        Calls().push_back("TickEndAfterDelay");
        Grenade::ExplosiveTickerOnTickEndAfterDelay();
    }
    void Explode() override {
        Calls().push_back("Explode");
        Grenade::Explode();
    }

protected:
    void Start() override {
        Calls().push_back("Start");
        Grenade::Start();
    }
    void OnEnable() override {
        Calls().push_back("OnEnable");
        Grenade::OnEnable();
    }
    // Logged when the grenade is torn down as well as when it is switched off, which is why it
    // closes the expected order in the hook test.
    void OnDisable() override {
        Calls().push_back("OnDisable");
        Grenade::OnDisable();
    }
};

class GrenadeTest : public GrenadeTesting::GrenadeScene {
protected:
    void SetUp() override {
        GrenadeScene::SetUp();
        Calls().clear();
    }
    // T is named by the caller or defaults to Grenade, while the type of the empty `configure` is
    // deduced from the lambda.
    template <class T = Grenade>
    T& Make() {
        return MakeGrenade<T>([](T&) {});
    }
    // The grenade's entity events, in the order they came.
    void Listen(Entity entity) {
        // All three listeners append to the same vector, so a test can compare the order of
        // different kinds of event. Whatever the grenade sends before Listen is called is not
        // recorded.
        EntityEventListenerDelegateExtensions::SubscribeTo<WildWeave::GrenadePinPulledEvent>(
            entity, Engine::Delegate<void(WildWeave::GrenadePinPulledEvent&)>::FromLambda(
                        this, [this](WildWeave::GrenadePinPulledEvent&) { events.push_back("pin pulled"); }));
        EntityEventListenerDelegateExtensions::SubscribeTo<Verrin::Entities::Events::EntityTransformHierarchyChangedEvent>(
            entity, Engine::Delegate<void(Verrin::Entities::Events::EntityTransformHierarchyChangedEvent&)>::FromLambda(
                        this, [this](auto&) { events.push_back("hierarchy"); }));
        EntityEventListenerDelegateExtensions::SubscribeTo<WildWeave::ExplosionEvent>(
            entity, Engine::Delegate<void(WildWeave::ExplosionEvent&)>::FromLambda(
                        this, [this](WildWeave::ExplosionEvent&) { events.push_back("blast"); }));
    }
    // Sends the death event straight to the entity, so the grenade needs no health component to
    // die. The handlers run inside Invoke: the tests check the result with no frame in between.
    static void Kill(Entity entity) { entity.Event(WildWeave::EntityKilledEvent{}).From(Entity::Null).Invoke(); }
    // The calls in the order each first came.
    static std::vector<std::string> FirstCalls() {
        // Remaining-time calls repeat while the fuse burns, so dropping repeats makes the order
        // comparable without fixing how many frames the fuse takes. The scan is quadratic at
        // worst, over a handful of distinct names.
        std::vector<std::string> first;
        for (const std::string& call : Calls())
            if (std::find(first.begin(), first.end(), call) == first.end()) first.push_back(call);
        return first;
    }

    std::vector<std::string> events;
};

TEST_F(GrenadeTest, TheHooksRunInSlotOrderAndTheTickerReachesTheOverrides) {
    RecordingGrenade& grenade = Make<RecordingGrenade>();
    const Entity entity = grenade.ThisEntity();
    // With its health on, the fuse's self-destruction kills it as well: Explode comes twice.
    entity.Set(WildWeave::HealthComponent(1.0f));
    entity.Set(WildWeave::DamageResistanceComponent{1.0f});
    made.object->AddComponent<WildWeave::EntityHealthBehavior>();
    // One frame lets Start run before the pin is pulled, which is what puts "Start" ahead of
    // "PinPulled" in the expected list.
    Frames(1);
    grenade.PinPulled();
    // Covers the one-second fuse with half a second to spare for its queued start and for the
    // grenade's removal at the end.
    Seconds(1.5f);

    // "OnSpawned" is absent because the grenade is built directly and not taken from a pool. "Run"
    // comes ahead of "OnEnable", so code in Run cannot count on anything that OnEnable sets up.
    EXPECT_EQ(FirstCalls(), (std::vector<std::string>{"Run", "OnEnable", "Start", "PinPulled", "Tick", "TickRemaining",
                                                      "OnEntityEvent", "Explode", "TickEndAfterDelay", "OnDisable"}));
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Explode"), 2);
    const auto killed = std::find(Calls().begin(), Calls().end(), "OnEntityEvent");
    ASSERT_NE(killed, Calls().end());
    // Four entries from the death onwards: the kill and its explosion come first, then the fuse's
    // own end and a second Explode. The second call finds the grenade already exploded, so Explode
    // must tolerate being repeated.
    EXPECT_EQ(std::vector<std::string>(killed, killed + 4),
              (std::vector<std::string>{"OnEntityEvent", "Explode", "TickEndAfterDelay", "Explode"}));
    // The loose object is still readable although the grenade is gone, because it was detached
    // first. As a child it would have been destroyed along with its parent.
    EXPECT_TRUE(DungeonObjectDespawner::IsObjectMarked(made.loose));
}

TEST_F(GrenadeTest, TakenFromAPoolItMovesAtItsSpawnVelocity) {
    Grenade& grenade = Make();
    grenade.ThisEntity().Set(Verrin::Entities::Spawning::SpawnVelocityComponent{{0.0f, 0.0f, 3.0f}});
    // Called by hand in place of a pool, after the velocity component is set. No frame runs before
    // the check, so no physics step can alter the speed and an exact comparison holds.
    grenade.OnSpawned(true);
    EXPECT_EQ(made.object->GetComponent<Engine::RigidBody>()->velocity(), Vector3(0.0f, 0.0f, 3.0f));
}

TEST_F(GrenadeTest, PullingThePinStartsTheFuseAndTellsTheEntity) {
    Grenade& grenade = Make();
    Listen(grenade.ThisEntity());
    Frames(1);
    EXPECT_FALSE(made.ticker->HasQueuedTicking());
    grenade.PinPulled();
    EXPECT_TRUE(made.ticker->HasQueuedTicking());
    // The plain grenade changes its hierarchy before it announces the pull. The sticky grenade
    // does this the other way round, so listeners shared by both kinds cannot rely on one order.
    EXPECT_EQ(events, (std::vector<std::string>{"hierarchy", "pin pulled"}));
    // A pull only queues the ticking, and the ticker takes it up in a later frame, hence the
    // separate checks for queued and ticking.
    Frames(2);
    EXPECT_TRUE(made.ticker->IsTicking());
}

TEST_F(GrenadeTest, AGrenadeThatStartsTickingOnStartNeedsNoPin) {
    MakeGrenade<Grenade>([](Grenade& g) { g._startTickOnStart = true; });
    // Activation alone must not queue the fuse: Start does it, and Start waits for the first
    // frame.
    EXPECT_FALSE(made.ticker->HasQueuedTicking());
    Frames(1);
    EXPECT_TRUE(made.ticker->HasQueuedTicking()) << "in its first frame";
}

// A tick flashes the light: up to 9 over 0.1 s, then down to 0 over 0.1 s.
TEST_F(GrenadeTest, EachTickFlashesTheLight) {
    Grenade& grenade = Make();
    Frames(1);
    // Calls the tick hook directly with no fuse burning, so this single flash is the only thing
    // that changes the light. At 0.02 s a frame, five frames reach the peak at 0.1 s and five more
    // bring it back to dark at 0.2 s.
    grenade.ExplosiveTickerOnTick();
    Frames(5);
    EXPECT_NEAR(made.light->intensity(), Grenade::FlashIntensity, 1e-3f);
    Frames(5);
    EXPECT_NEAR(made.light->intensity(), 0.0f, 1e-3f);
}

// Its death explodes it: the shell breaks, the element goes off, the listed object is detached and
// handed over, and the grenade goes at the end of the frame. A second death in that frame adds nothing.
TEST_F(GrenadeTest, KilledItExplodesOnceAndItsStepsAreSafeToRepeat) {
    Grenade& grenade = Make();
    const Entity entity = grenade.ThisEntity();
    Listen(entity);
    // `made.object` dangles after the frame that removes the grenade, whereas a handle then reads
    // null.
    const Engine::Handle<Engine::SceneObject> object(made.object);
    Frames(1);
    Kill(entity);
    Kill(entity);
    EXPECT_TRUE(grenade.HasExploded());
    // The checks from here to the next Frames call run in the same frame as the deaths, while the
    // grenade and its children still exist.
    EXPECT_FALSE(made.whole->activeSelf());
    EXPECT_TRUE(made.piece->activeSelf());
    EXPECT_TRUE(DungeonObjectDespawner::IsObjectMarked(made.piece)) << "a loose piece with a body";
    EXPECT_EQ(made.loose->transform().parent(), nullptr);
    EXPECT_TRUE(DungeonObjectDespawner::IsObjectMarked(made.loose));
    EXPECT_EQ(std::count(events.begin(), events.end(), "blast"), 1);
    // Two entries stand for the piece from the shell and the loose object from the grenade. A
    // repeated hand-over by the second death would raise the count.
    EXPECT_EQ(despawner.DespawnObjects().size(), 2u) << "each handed over once";
    Frames(1);
    EXPECT_EQ(object.Get(), nullptr);
}

TEST_F(GrenadeTest, OnlyATelekinesisLiftOfTheGrenadeAfterThePullSwitchesOnItsHealth) {
    Grenade& grenade = Make();
    auto* health = made.object->AddComponent<WildWeave::EntityHealthBehavior>();
    health->SetEnabled(false);
    Frames(1);
    const Entity self = grenade.ThisEntity();
    self.Add(WildWeave::TelekinesisHoverComponent{});
    EXPECT_FALSE(health->enabled()) << "not before the pin is out";
    // Taken off again so that the later Add on the same entity counts as a new lift, this time
    // with the pin out.
    self.Remove<WildWeave::TelekinesisHoverComponent>();
    grenade.PinPulled();
    const Entity other = Entity::CreateEmpty();
    other.Add(WildWeave::TelekinesisHoverComponent{});
    EXPECT_FALSE(health->enabled()) << "another entity's lift leaves the grenade alone";
    self.Add(WildWeave::TelekinesisHoverComponent{});
    EXPECT_TRUE(health->enabled());
}

// The interact input while held: the grenade asks its pin to pull itself, and the pin flies off; the
// interaction's end switches the input off, so a second press does nothing.
TEST_F(GrenadeTest, InteractPullsThePinAndFlingsItOnce) {
    Grenade& grenade = Make();
    Listen(grenade.ThisEntity());
    Frames(1);
    ASSERT_TRUE(made.interact->TryStartInteract());
    EXPECT_TRUE(made.pinComponent->HasBeenPulled());
    EXPECT_EQ(made.pin->transform().parent(), nullptr) << "detached";
    auto* pinBody = made.pin->GetComponent<Engine::RigidBody>();
    EXPECT_FALSE(pinBody->isKinematic());
    EXPECT_TRUE(made.ticker->HasQueuedTicking());
    made.interact->StopInteract();
    EXPECT_FALSE(made.interact->IsEnabled());
    EXPECT_FALSE(made.interact->TryStartInteract());
    // Asks for the pull through the entity event, which bypasses the disabled input. The count
    // stays at one, so the guard against a second pull does not depend on the input being off.
    grenade.ThisEntity().Event(WildWeave::SimulateGrenadePinPullEvent{}).Invoke();
    EXPECT_EQ(std::count(events.begin(), events.end(), "pin pulled"), 1);
    Frames(1);
    EXPECT_GT(pinBody->velocity().magnitude(), 1.0f) << "it flies off";
}

// The hand slides the pin along the grenade's up axis (the other way when reversed); let go halfway,
// it goes back to rest, kinematic, at 0; pulled its whole distance, it comes out.
TEST_F(GrenadeTest, TheHandSlidesThePinOutOrLetsItGoBack) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "normal");
        // The direction in which the pin leaves. A normal pin rests below the centre and moves
        // down, a reversed one rests above and moves up.
        const float away = reversed ? 1.0f : -1.0f;
        MakeGrenade<Grenade>([](Grenade&) {}, {0.0f, 1.0f, 0.0f}, reversed);
        WildWeave::GrenadePin& pin = *made.pinComponent;
        // With the grenade at height 1, this is 0.86 normally and 1.14 when reversed. It is a copy
        // of the position, so it stays a fixed reference while the pin moves.
        const Vector3 rest = made.pin->transform().position();
        auto* hand = Engine::SceneObject::Create("Hand")->AddComponent<InteractionTests::TestGrabHandler>();
        // The hand starts exactly on the pin, so its later displacement from `rest` is the
        // distance pulled, with no grab offset to subtract.
        hand->transform().SetPosition(rest);
        Frames(1);
        ASSERT_TRUE(hand->Grab(*made.pin->GetComponent<Verrin::Interaction::Interactables::Grabbable>()));

        hand->transform().SetPosition(rest + Vector3(0.0f, away * 0.035f, 0.0f));
        Frames(1);
        // PinPosition is negative on the way out for both directions: a normal pin has moved from
        // 0.86 to 0.825, a reversed one from 1.14 to 1.175, and both read -0.035.
        EXPECT_NEAR(pin.PinPosition(), -0.035f, 1e-4f);
        EXPECT_NEAR(made.pin->transform().position().y, rest.y + away * 0.035f, 1e-4f);
        // Pushes the hand 0.05 to the wrong side of rest, towards the grenade's centre. The pin
        // has to stop at 0 and not follow.
        hand->transform().SetPosition(rest - Vector3(0.0f, away * 0.05f, 0.0f));
        Frames(1);
        EXPECT_NEAR(pin.PinPosition(), 0.0f, 1e-4f) << "not past its rest";
        // Halfway out again before letting go, so that the return to rest is the work of the
        // release and not of the limit checked above.
        hand->transform().SetPosition(rest + Vector3(0.0f, away * 0.035f, 0.0f));
        Frames(1);
        hand->Release();
        EXPECT_NEAR(pin.PinPosition(), 0.0f, 1e-6f);
        EXPECT_TRUE(made.pin->GetComponent<Engine::RigidBody>()->isKinematic());
        EXPECT_NEAR((made.pin->transform().position() - rest).magnitude(), 0.0f, 1e-4f);
        EXPECT_FALSE(pin.HasBeenPulled());

        // Back to rest before the second grab, so the offset starts from zero again and 0.08 is a
        // true pull of 0.08, past the full distance of 0.07.
        hand->transform().SetPosition(rest);
        ASSERT_TRUE(hand->Grab(*made.pin->GetComponent<Verrin::Interaction::Interactables::Grabbable>()));
        hand->transform().SetPosition(rest + Vector3(0.0f, away * 0.08f, 0.0f));
        Frames(1);
        EXPECT_TRUE(pin.HasBeenPulled());
        EXPECT_EQ(made.pin->transform().parent(), nullptr);
        EXPECT_TRUE(made.ticker->HasQueuedTicking());
        hand->Release();
        Engine::Object::DestroyImmediate(made.object);
        // A pulled pin has no parent, so destroying the grenade does not take it along. Pin and
        // hand go separately, or they would remain in the scene for the reversed pass.
        Engine::Object::DestroyImmediate(made.pin);
        Engine::Object::DestroyImmediate(&hand->sceneObject());
    }
}

} // namespace

} // namespace GrenadeTests
