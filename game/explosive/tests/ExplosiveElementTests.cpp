// The dungeon's set pieces on their entity's death: the explosive element's once-only blast, its modes
// and delay, the piece that falls loose and the effect that removes itself.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/concepts/events/ExplosionCameraShakeEvent.h"
#include "game/concepts/events/ExplosionEvent.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/explosive/DestroyEffect.h"
#include "game/explosive/EnvironmentMechanism.h"
#include "game/explosive/ExplosiveElement.h"
#include "game/user/testing/UserTestScene.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace ExplosiveElementTests {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using namespace Verrin::WildWeave::Explosive;
using ::WildWeave::EntityDamagedEvent;
using ::WildWeave::EntityKilledEvent;
using ::WildWeave::ExplosionCameraShakeEvent;
using ::WildWeave::ExplosionEvent;

namespace {

// Length of one simulated frame, in seconds. A delay can only end on a frame boundary, so the
// timing check allows one and a half frames, 0.03 s.
constexpr float Delta = 0.02f;

// The event handlers made by the helpers capture this fixture and write into its lists. Those
// lists last for the whole test, so a test that makes several elements must either clear them
// between passes or count the earlier blasts too.
class ExplosiveElementTest : public Verrin::WildWeave::Tests::UserScene {
protected:
    void SetUp() override {
        UserScene::SetUp();
        // Game time comes from the manual clock and moves as the tests step frames, so delays can
        // be checked without waiting for them.
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Verrin::Common::CoroutineStarter::Initialize();
        // Set explicitly because the falling piece's expected height is worked out from this
        // value.
        Engine::Physics::SetGravity({0.0f, -9.81f, 0.0f});
    }

    // An element on an entity object with a collider at `at`; its blasts and shakes heard with the game
    // time. `configure` edits it before it wakes.
    template <class F>
    ExplosiveElement& MakeElement(F configure, Vector3 at = Vector3::zero()) {
        Engine::SceneObject* object = EntityObject("Explosive");
        object->transform().SetPosition(at);
        object->AddComponent<Engine::SphereCollider>()->SetRadius(0.2f);
        auto* element = object->AddComponent<ExplosiveElement>();
        // Edits come before activation, so the element wakes with its final fields. Its entity is
        // read only after activation, and the subscriptions need that entity.
        configure(*element);
        object->SetActive(true);
        const Entity entity = element->ThisEntity();
        EntityEventListenerDelegateExtensions::SubscribeTo<ExplosionEvent>(
            entity, Engine::Delegate<void(ExplosionEvent&)>::FromLambda(this, [this](ExplosionEvent& e) {
                blasts.push_back(Engine::Time::time());
                // Copied, so the event's values can still be checked once the handler has
                // returned.
                lastBlast = e;
            }));
        EntityEventListenerDelegateExtensions::SubscribeTo<ExplosionCameraShakeEvent>(
            entity, Engine::Delegate<void(ExplosionCameraShakeEvent&)>::FromLambda(
                        this, [this](ExplosionCameraShakeEvent&) { ++shakes; }));
        // Pushes the new positions to the physics scene, so that a blast's search for colliders
        // finds them where they were just placed.
        Engine::Physics::SyncTransforms();
        return *element;
    }
    // A neighbour with a collider whose damage is heard.
    Entity MakeNeighbour(Vector3 at) {
        Engine::SceneObject* object = EntityObject("Neighbour");
        object->transform().SetPosition(at);
        object->AddComponent<Engine::SphereCollider>()->SetRadius(0.2f);
        object->SetActive(true);
        Entity entity;
        Verrin::Entities::TryGetEntity(*object, entity);
        EntityEventListenerDelegateExtensions::SubscribeTo<EntityDamagedEvent>(
            entity, Engine::Delegate<void(EntityDamagedEvent&)>::FromLambda(
                        this, [this](EntityDamagedEvent& e) { damage.push_back(e.InflictedDamage.Amount()); }));
        Engine::Physics::SyncTransforms();
        return entity;
    }
    // Raises the death event directly, with no damage inflicted first, so whatever the damage list
    // holds came from a blast.
    static void Kill(Entity entity) { entity.Event(EntityKilledEvent{}).From(Entity::Null).Invoke(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(Delta);
    }
    // Adding 0.5 rounds to the nearest frame instead of truncating: 1.4 / 0.02 could come out just
    // under 70 in float, and would otherwise run 69 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / Delta + 0.5f)); }

    std::vector<float> blasts;
    ExplosionEvent lastBlast;
    int shakes = 0;
    std::vector<float> damage;
};

// Deaths come at 0 and 0.5 s, and the checks at 1.9 and 2.1 s bracket the 2 s delay. If the second
// death restarted the delay, the blast would come at 2.5 s and the check at 2.1 s would find none.
// The final wait runs to 4.6 s, well past the point where a second blast would land.
TEST_F(ExplosiveElementTest, ADelayedElementKilledTwiceExplodesOnceAfterTheFirstDeath) {
    ExplosiveElement& element = MakeElement([](ExplosiveElement& e) { e._delay = 2.0f; });
    // The blast destroys this object, which leaves the element reference dangling; the handle
    // reads as null instead.
    const Engine::Handle<Engine::SceneObject> object(&element.sceneObject());
    MakeNeighbour({1.0f, 0.0f, 0.0f});
    Frames(1);
    const float killedAt = Engine::Time::time();
    Kill(element.ThisEntity());
    EXPECT_TRUE(element.HasExploded()) << "set at once, though the blast waits";
    Seconds(0.5f);
    Kill(element.ThisEntity());
    Seconds(1.4f);
    EXPECT_TRUE(blasts.empty()) << "not before the delay";
    Seconds(0.2f);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_NEAR(blasts[0] - killedAt, 2.0f, Delta * 1.5f) << "timed from the first death";
    EXPECT_EQ(shakes, 1);
    // Only the delay was configured, so the radius, force and damage checked here are the
    // element's defaults.
    EXPECT_EQ(lastBlast.ExplosionRadius, 5.0f);
    EXPECT_EQ(lastBlast.ExplosionForce, 500.0f);
    EXPECT_EQ(damage, std::vector<float>{10000.0f}) << "the neighbour within the radius";
    Seconds(2.5f);
    EXPECT_EQ(blasts.size(), 1u);
    EXPECT_EQ(object.Get(), nullptr) << "its entity is destroyed by the blast";
}

// Which requests set it off, by mode: the entity's death, or TriggerExplode.
TEST_F(ExplosiveElementTest, TheModesChooseWhatSetsItOff) {
    // Each row runs twice, once killed and once triggered, so a mode is also checked against the
    // request it must ignore.
    const struct {
        const char* name;
        ExplodeModes modes;
        bool byDeath;
        bool byTrigger;
    } cases[] = {
        {"on death only", ExplodeModes::OnDeath, true, false},
        {"manual only", ExplodeModes::Manual, false, true},
        {"both", ExplodeModes::OnDeath | ExplodeModes::Manual, true, true},
    };
    for (const auto& c : cases) {
        for (bool trigger : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (trigger ? ", triggered" : ", killed"));
            blasts.clear();
            ExplosiveElement& element = MakeElement([&](ExplosiveElement& e) {
                e._explodeModes = c.modes;
                // Keeps the object alive after its blast, so that the cleanup at the end of the
                // pass can still use the element reference.
                e._destroySelfOnExplode = false;
            });
            Frames(1);
            if (trigger)
                element.TriggerExplode(Entity::Null);
            else
                Kill(element.ThisEntity());
            Frames(1);
            EXPECT_EQ(blasts.size(), (trigger ? c.byTrigger : c.byDeath) ? 1u : 0u);
            // Leaves no element from this pass at the origin, where the next one is made.
            Engine::Object::DestroyImmediate(&element.sceneObject());
        }
    }
}

TEST_F(ExplosiveElementTest, WithoutDestroySelfTheEntitySurvivesItsBlast) {
    // The blast list is not cleared between the passes, so the order matters: the surviving
    // element comes second, when one blast is already recorded.
    for (bool destroySelf : {true, false}) {
        SCOPED_TRACE(destroySelf ? "destroys itself" : "survives");
        ExplosiveElement& element = MakeElement([&](ExplosiveElement& e) {
            e._explodeModes = ExplodeModes::Manual;
            e._destroySelfOnExplode = destroySelf;
        });
        const Engine::Handle<Engine::SceneObject> object(&element.sceneObject());
        Frames(1);
        element.TriggerExplode(Entity::Null);
        Frames(2);
        EXPECT_EQ(object.Get() == nullptr, destroySelf);
        // Reached through the handle because in the first pass the element is already gone and its
        // reference must not be used.
        if (Engine::SceneObject* left = object.Get()) {
            // It survives, and a second request does nothing.
            element.TriggerExplode(Entity::Null);
            Frames(1);
            // One blast from each pass; a third would mean the second request had been accepted.
            EXPECT_EQ(blasts.size(), 2u);
            Engine::Object::DestroyImmediate(left);
        }
    }
}

// A disabled element does not hear its entity's death.
TEST_F(ExplosiveElementTest, ADisabledElementIgnoresItsEntitysDeath) {
    ExplosiveElement& element = MakeElement([](ExplosiveElement&) {});
    Frames(1);
    element.SetEnabled(false);
    Kill(element.ThisEntity());
    Frames(1);
    EXPECT_TRUE(blasts.empty());
    // Shows the death was not accepted at all, since an accepted one sets this at once, even while
    // its blast is still waiting.
    EXPECT_FALSE(element.HasExploded());
}

TEST_F(ExplosiveElementTest, AnEnvironmentMechanismFallsLooseWhenItsEntityDies) {
    Engine::SceneObject* wall = EntityObject("Wall");
    Engine::SceneObject* piece = Engine::SceneObject::Create("Piece", &wall->transform());
    piece->transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    piece->AddComponent<Engine::SphereCollider>()->SetRadius(0.2f);
    auto* body = piece->AddComponent<Engine::RigidBody>();
    // Kinematic, so gravity does not move the piece during the frames before the death.
    body->SetIsKinematic(true);
    auto* mechanism = wall->AddComponent<EnvironmentMechanism>();
    mechanism->_rigidbody = body;
    wall->SetActive(true);
    Entity wallEntity;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(*wall, wallEntity));
    Frames(5);
    EXPECT_NEAR(piece->transform().position().y, 3.0f, 1e-4f) << "held up while its entity lives";

    // No frame is stepped before the next checks, so the piece must be released and detached while
    // the event is being dispatched.
    Kill(wallEntity);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(piece->transform().parent(), nullptr);
    EXPECT_NEAR(piece->transform().position().y, 3.0f, 1e-4f) << "detached where it was";
    Seconds(0.5f);
    // Half a second of free fall covers about 0.5 * 9.81 * 0.25 = 1.23 m, which takes the piece
    // from 3 m to about 1.77 m.
    EXPECT_LT(piece->transform().position().y, 2.0f) << "it falls";
}

TEST_F(ExplosiveElementTest, ADestroyEffectRemovesItsEntityAfterItsDelayInRealTime) {
    Engine::SceneObject* object = EntityObject("Puff");
    // No death or trigger follows: the delay runs from activation, and the checks at 0.8 and 1.2 s
    // bracket its 1 s.
    object->AddComponent<DestroyEffect>()->_delay = 1.0f;
    const Engine::Handle<Engine::SceneObject> handle(object);
    object->SetActive(true);
    Seconds(0.8f);
    EXPECT_NE(handle.Get(), nullptr);
    Seconds(0.4f);
    EXPECT_EQ(handle.Get(), nullptr);
}

} // namespace

} // namespace ExplosiveElementTests
