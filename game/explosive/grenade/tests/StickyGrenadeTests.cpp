// The sticky grenade: what it sticks to, its safety time and blinks, the proximity trigger and its round
// robin, and what sets it off at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GrenadeTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/concepts/components/EnemyComponent.h"
#include "game/coop/CoopComponents.h"
#include "game/damage/health/EntityHealthBehavior.h"
#include "game/explosive/grenade/GrenadeEvents.h"
#include "game/explosive/grenade/StickyGrenade.h"
#include "packages/common/timing/CustomPhysicsUpdate.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/events/EntityTransformHierarchyChangedEvent.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/reach-assist/DisableReachAssistAttribute.h"

namespace StickyGrenadeTests {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using WildWeave::StickyGrenade;

namespace {

// Becomes the mask 1 << 8 in Make. Boxes default to layer 0, which is outside that mask, so they
// do not block the line of sight unless a test asks for it.
constexpr int BlockingLayer = 8;

class StickyGrenadeTest : public GrenadeTesting::GrenadeScene {
protected:
    void SetUp() override {
        GrenadeScene::SetUp();
        // The sticky grenade registers a hook with this update while it is enabled, so it is set
        // up before any grenade is made.
        Verrin::Common::CustomPhysicsUpdate::OnInitialize();
    }

    // A grenade at `at` with a one-second safety time and a blink every half second; its pin pulled.
    StickyGrenade& Make(Vector3 at = Vector3::zero()) {
        // The pin is still in when this returns. Throw pulls it, or the test does so itself, which
        // lets a test watch the pull or leave the pin alone.
        StickyGrenade& grenade = MakeGrenade<StickyGrenade>(
            [](StickyGrenade& g) {
                g._safetyTimer = 1.0f;
                g._blinkTimeBetween = 0.5f;
                g._layersThatBlockRaycast.value = 1 << BlockingLayer;
            },
            at);
        // Health starts disabled so that the pull can be seen to switch it on. The frame that
        // follows runs the grenade's Start.
        made.object->AddComponent<WildWeave::EntityHealthBehavior>()->SetEnabled(false);
        Frames(1);
        return grenade;
    }
    // A box of `size` at `at`, with an entity, on `layer`.
    static SceneObject* Box(const char* name, Vector3 at, Vector3 size, int layer = 0, bool body = false) {
        SceneObject* o = EntityObject(name);
        o->transform().SetPosition(at);
        o->SetLayer(layer);
        o->AddComponent<Engine::BoxCollider>()->SetSize(size);
        // Without gravity a box with a body stays where it was placed until something hits it.
        if (body) o->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
        o->SetActive(true);
        return o;
    }
    // A wall whose face lies 0.1 beyond the grenade along +x.
    static SceneObject* WallAhead(Vector3 grenadeAt, bool body = false) {
        // The centre at 0.25 less half the thickness, 0.1, puts the face at 0.15. The grenade's
        // own radius is 0.05, which leaves the gap of 0.1.
        return Box("Wall", grenadeAt + Vector3(0.25f, 0, 0), {0.2f, 2, 2}, 0, body);
    }
    static Entity EntityOf(const SceneObject* o) {
        Entity e;
        Verrin::Entities::TryGetEntity(*o, e);
        return e;
    }
    // An enemy (or, with `user`, the player) of radius 0.3 at `at`.
    static SceneObject* Target(Vector3 at, bool enemy = true, bool user = false) {
        SceneObject* o = EntityObject(enemy ? "Enemy" : "Player");
        o->transform().SetPosition(at);
        o->AddComponent<Engine::SphereCollider>()->SetRadius(0.3f);
        o->SetActive(true);
        // The two markers are independent: with both flags false the result is a plain collider
        // with an entity, used for the case that must not trigger. The object is active by the
        // time its entity is looked up.
        if (enemy) EntityOf(o).Add(WildWeave::EnemyComponent{});
        if (user) EntityOf(o).Add(Verrin::Entities::Components::UserComponent{});
        return o;
    }
    // Throws the grenade along +x and lets it stick.
    void Throw(StickyGrenade& grenade) {
        // The pull has to come first, because with the pin in the grenade does not stick. At speed
        // 3 it covers 0.06 a frame, so the 0.1 gap closes in about two frames. The limit of 20
        // ends the loop when nothing is there to stick to.
        grenade.PinPulled();
        // Acts on `made.object`, not on the parameter, so Throw is only right for the grenade made
        // last.
        made.object->GetComponent<Engine::RigidBody>()->SetVelocity({3, 0, 0});
        for (int i = 0; i < 20 && !grenade.IsAttached(); ++i) Frames(1);
    }
    // The brightest the light got over `seconds`.
    float BrightestOver(float seconds) {
        // Samples after every frame, because a flash rises and fades within 0.2 s and a single
        // reading at the end could miss it. The call also uses up `seconds` of the scene's time,
        // so successive calls cover successive windows.
        float brightest = 0.0f;
        for (int i = 0; i < static_cast<int>(seconds / Delta + 0.5f); ++i) {
            Frames(1);
            brightest = std::max(brightest, made.light->intensity());
        }
        return brightest;
    }
};

TEST_F(StickyGrenadeTest, PullingThePinLetsItStickAndSwitchesOnItsHealthButLightsNoFuse) {
    StickyGrenade& grenade = Make();
    std::vector<std::string> events;
    using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
    EntityEventListenerDelegateExtensions::SubscribeTo<WildWeave::GrenadePinPulledEvent>(
        grenade.ThisEntity(), Engine::Delegate<void(WildWeave::GrenadePinPulledEvent&)>::FromLambda(
                                  this, [&](WildWeave::GrenadePinPulledEvent&) { events.push_back("pin pulled"); }));
    EntityEventListenerDelegateExtensions::SubscribeTo<Verrin::Entities::Events::EntityTransformHierarchyChangedEvent>(
        grenade.ThisEntity(), Engine::Delegate<void(Verrin::Entities::Events::EntityTransformHierarchyChangedEvent&)>::FromLambda(
                                  this, [&](auto&) { events.push_back("hierarchy"); }));
    grenade.PinPulled();
    // The reverse of the plain grenade's order: the pull is announced first and the hierarchy
    // change follows.
    EXPECT_EQ(events, (std::vector<std::string>{"pin pulled", "hierarchy"}));
    EXPECT_TRUE(made.object->GetComponent<WildWeave::EntityHealthBehavior>()->enabled());
    // Twice the length of the fuse, so one wrongly started by the pull would have shown itself by
    // now.
    Seconds(2.0f);
    EXPECT_FALSE(made.ticker->IsTicking());
    EXPECT_FALSE(made.ticker->HasQueuedTicking());
}

TEST_F(StickyGrenadeTest, ItSticksToTheFirstThingItHitsThatIsNotPartOfThePlayer) {
    struct Case {
        const char* name;
        bool pinPulled;
        bool player;
        bool body;
        bool sticks;
    };
    for (const Case& c : {Case{"Wall", true, false, false, true}, Case{"Body", true, false, true, true},
                          Case{"PinIn", false, false, false, false}, Case{"Player", true, true, false, false}}) {
        SCOPED_TRACE(c.name);
        StickyGrenade& grenade = Make();
        SceneObject* wall = WallAhead(Vector3::zero(), c.body);
        // The marker on the wall's entity makes the wall count as part of the player, so the
        // grenade hits it but must not stick.
        if (c.player) EntityOf(wall).Add(Verrin::Entities::Components::UserComponent{});
        if (c.pinPulled) {
            Throw(grenade);
        } else {
            made.object->GetComponent<Engine::RigidBody>()->SetVelocity({3, 0, 0});
            // The same 20 frames that Throw allows, so the grenade has reached the wall and only
            // the pin explains why it did not stick.
            Frames(20);
        }
        EXPECT_EQ(grenade.IsAttached(), c.sticks);
        EXPECT_EQ(grenade.Joint() != nullptr, c.sticks);
        // While stuck it can no longer be grabbed, nor picked by reach assist or a partner's aim.
        // All of these follow from sticking, so each is compared with the same flag.
        EXPECT_EQ(made.object->GetComponent<Verrin::Interaction::Interactables::Grabbable>()->enabled(), !c.sticks);
        EXPECT_EQ(made.object->GetComponent<Verrin::ReachAssist::DisableReachAssistAttribute>() != nullptr, c.sticks);
        EXPECT_EQ(grenade.ThisEntity().Has<Verrin::WildWeave::Coop::NotCoopAimSelectableComponent>(), c.sticks);
        if (c.sticks) {
            EXPECT_EQ(grenade.ObjectAttachedTo(), wall);
            // A wall without a body leaves the joint's connected body null, which fixes the
            // grenade to the world. A wall with one has the joint tied to that body.
            EXPECT_EQ(grenade.Joint()->connectedBody(), c.body ? wall->GetComponent<Engine::RigidBody>() : nullptr);
            EXPECT_TRUE(grenade.SafetyTimerOn());
            EXPECT_NEAR(made.object->transform().position().x, 0.15f, 0.06f) << "moved to the contact";
        }
        // Both are removed at once, so the next case starts with a clear path along +x.
        Engine::Object::DestroyImmediate(made.object);
        Engine::Object::DestroyImmediate(wall);
    }
}

TEST_F(StickyGrenadeTest, StuckItBlinksDimlyThroughItsSafetyTimeThenBrightlyWhileArmed) {
    StickyGrenade& grenade = Make();
    WallAhead(Vector3::zero());
    Throw(grenade);
    ASSERT_TRUE(grenade.IsAttached());
    // The windows run on from the moment of sticking: dark until 0.4 s, then dim blinks from 0.4 s
    // to 1.3 s.
    EXPECT_FLOAT_EQ(BrightestOver(0.4f), 0.0f) << "nothing for half a second";
    const float safety = BrightestOver(0.9f);
    EXPECT_GT(safety, 0.5f);
    EXPECT_LE(safety, StickyGrenade::SafetyFlashIntensity + 1e-3f);
    // At about 1.3 s it is still not armed, although the safety time is one second, and by 1.6 s
    // it is. The other tests therefore wait 1.6 s before they count on an armed grenade.
    EXPECT_FALSE(grenade.CanExplode());
    EXPECT_EQ(StickyGrenade::ArmedCount(), 0u);
    Seconds(0.3f);
    EXPECT_TRUE(grenade.CanExplode());
    EXPECT_FALSE(grenade.SafetyTimerOn());
    EXPECT_EQ(StickyGrenade::ArmedCount(), 1u);
    // A window of 0.6 s is longer than the half second between blinks, so at least one armed blink
    // falls inside it.
    EXPECT_GT(BrightestOver(0.6f), StickyGrenade::SafetyFlashIntensity + 1.0f) << "the armed blink is the fuse's flash";
    EXPECT_FALSE(made.ticker->IsTicking()) << "nobody near";
}

TEST_F(StickyGrenadeTest, AnArmedGrenadeStartsItsFuseWhenAnEnemyOrThePlayerIsNearInLineOfSight) {
    struct Case {
        const char* name;
        // Measured from the stuck grenade to the target's centre. The target's radius is 0.3, so
        // at 4.2 its near side is still 3.9 away.
        float distance;
        bool enemy;
        bool user;
        int wallLayer; // -1: nothing between
        bool triggers;
    };
    const std::vector<Case> cases = {
        {"EnemyInSight", 2.0f, true, false, -1, true},
        {"PlayerInSight", 2.0f, false, true, -1, true},
        {"EnemyTooFar", 4.2f, true, false, -1, false},
        {"NeitherEnemyNorPlayer", 2.0f, false, false, -1, false},
        {"EnemyBehindABlockingWall", 2.0f, true, false, BlockingLayer, false},
        {"EnemyBehindANonBlockingCollider", 2.0f, true, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StickyGrenade& grenade = Make();
        SceneObject* wall = WallAhead(Vector3::zero());
        Throw(grenade);
        Seconds(1.6f);
        ASSERT_TRUE(grenade.CanExplode());
        // Read after the throw, because sticking has moved the grenade from its starting point.
        const Vector3 from = made.object->transform().position();
        // Placed along -x, on the far side from the wall it is stuck to, so that wall cannot come
        // between them.
        SceneObject* target = Target(from - Vector3(c.distance, 0, 0), c.enemy, c.user);
        // One unit out, between the grenade and the target's near side at 1.7. The position is the
        // same in both wall cases, so only the layer decides whether the view is blocked.
        SceneObject* between = c.wallLayer >= 0 ? Box("Between", from - Vector3(1.0f, 0, 0), {0.1f, 2, 2}, c.wallLayer) : nullptr;
        Frames(3);
        EXPECT_EQ(grenade.HasBeenTriggered(), c.triggers);
        // Three frames after the target appears the fuse may be queued or already burning, so
        // either state counts as started.
        EXPECT_EQ(made.ticker->IsTicking() || made.ticker->HasQueuedTicking(), c.triggers);
        // The one-second fuse has not run out after three frames, so `made.object` is still valid
        // here. Removing it also keeps an armed grenade from reacting in the next case.
        for (SceneObject* o : {made.object, wall, target, between})
            if (o != nullptr) Engine::Object::DestroyImmediate(o);
        Frames(1);
    }
}

TEST_F(StickyGrenadeTest, ArmedGrenadesAreCheckedOnePerFrameInTurn) {
    std::vector<StickyGrenade*> grenades;
    for (float z : {0.0f, 0.3f, 0.6f}) {
        const Vector3 at(0, 0, z);
        StickyGrenade& grenade = Make(at);
        WallAhead(at);
        // Has to follow its own Make directly, before the next grenade replaces `made`. The
        // pointers kept in `grenades` are what remain for checking all three.
        Throw(grenade);
        ASSERT_TRUE(grenade.IsAttached());
        grenades.push_back(&grenade);
    }
    // Counted from the last throw. The first two arm earlier and simply wait, as nobody is near
    // yet.
    Seconds(1.6f);
    ASSERT_EQ(StickyGrenade::ArmedCount(), 3u);
    // An enemy steps into view of all three at once: each sees it on its own turn.
    Target({-1.5f, 0, 0.3f});
    std::vector<int> triggered;
    for (int frame = 0; frame < 4; ++frame) {
        Frames(1);
        triggered.push_back(static_cast<int>(
            std::count_if(grenades.begin(), grenades.end(), [](StickyGrenade* g) { return g->HasBeenTriggered(); })));
    }
    // Running totals per frame: one more grenade notices the enemy in each of the first three
    // frames, and the fourth adds none. Which of them comes first does not matter to the test.
    EXPECT_EQ(triggered, (std::vector<int>{1, 2, 3, 3}));
}

TEST_F(StickyGrenadeTest, TheObjectItIsStuckToGoingInactiveSetsItOffButItsDestructionDoesNot) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        StickyGrenade& grenade = Make();
        SceneObject* wall = WallAhead(Vector3::zero(), true);
        Throw(grenade);
        ASSERT_TRUE(grenade.IsAttached());
        // The grenade may be gone after the next two frames, so its reference cannot be used to
        // ask about it.
        const Engine::Handle<StickyGrenade> live(&grenade);
        if (destroy)
            Engine::Object::DestroyImmediate(wall);
        else
            wall->SetActive(false);
        // Far shorter than the one-second safety time, so an explosion here shows that
        // deactivation does not wait for arming or for the fuse.
        Frames(2);
        EXPECT_EQ(live.Get() == nullptr, !destroy);
        // What is left to clean up differs: after destruction the grenade survives and the wall is
        // gone, after deactivation the inactive wall is still there and the grenade is gone.
        if (StickyGrenade* left = live.Get()) {
            EXPECT_FALSE(left->HasExploded());
            Engine::Object::DestroyImmediate(made.object);
        } else {
            Engine::Object::DestroyImmediate(wall);
        }
    }
}

TEST_F(StickyGrenadeTest, AtTheFuseEndItStaysLitUntilItExplodes) {
    StickyGrenade& grenade = Make();
    // The fuse burns for 0.4 s and the explosion waits another 0.5 s, so it is due about 0.9 s
    // after the enemy is seen. The checks at 0.6 s, 0.8 s and 1.3 s fall on either side of that.
    made.ticker->_tickingDuration = 0.4f;
    made.ticker->_tickingFinishDelay = 0.5f;
    WallAhead(Vector3::zero());
    Throw(grenade);
    Seconds(1.6f);
    const Engine::Handle<StickyGrenade> live(&grenade);
    Target({-1.5f, 0, 0});
    Seconds(0.6f);
    ASSERT_NE(live.Get(), nullptr);
    EXPECT_TRUE(made.ticker->HasFinishedTicking() || !made.ticker->IsTicking());
    Seconds(0.2f);
    ASSERT_NE(live.Get(), nullptr) << "the finish delay runs";
    // About 0.4 s after the fuse ended an ordinary flash, 0.2 s long, would be dark again. Full
    // intensity here means the light is being held on.
    EXPECT_NEAR(made.light->intensity(), WildWeave::Grenade::FlashIntensity, 1e-3f);
    Seconds(0.5f);
    EXPECT_EQ(live.Get(), nullptr) << "exploded";
}

TEST_F(StickyGrenadeTest, DisabledItLetsGoAndLeavesTheArmedList) {
    StickyGrenade& grenade = Make();
    WallAhead(Vector3::zero());
    Throw(grenade);
    Seconds(1.6f);
    ASSERT_EQ(StickyGrenade::ArmedCount(), 1u);
    // The joint is a separate object, so a handle can show that it was destroyed and not merely
    // dropped by the grenade.
    const Engine::Handle<Engine::FixedJoint> joint(grenade.Joint());
    // Taken as a baseline, so the check further down does not depend on how many other hooks are
    // registered, only that this grenade removes exactly one.
    const std::size_t hooks = Verrin::Common::CustomPhysicsUpdate::Update().Count();
    // Disables the component and not the object, so letting go must come from the grenade's own
    // disable code. The frame after it gives the joint's destruction time to take effect.
    grenade.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(StickyGrenade::ArmedCount(), 0u);
    EXPECT_EQ(joint.Get(), nullptr);
    EXPECT_EQ(Verrin::Common::CustomPhysicsUpdate::Update().Count(), hooks - 1);
}

} // namespace

} // namespace StickyGrenadeTests
