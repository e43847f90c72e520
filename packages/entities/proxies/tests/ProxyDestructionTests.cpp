/*
 * Checks that an entity and its scene object end together, whichever of them is destroyed first,
 * and that neither end sets the other off twice. Watch listens to the destroyed event at three
 * points of its handling and writes what it sees as short texts into trace, which the tests
 * compare. An object destroyed through Destroy goes at the end of the frame, so those tests call
 * Step before looking, while DestroyImmediate needs no frame. The pooled tests add a parent and
 * child entity pair on a reused object, where giving the object back destroys the child's entity
 * but keeps the root's.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneManager.h"
#include "packages/entities/Entities.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities/core/components/ChildEntityComponent.h"
#include "packages/entities/core/dispatch/EntityDestroyedEventExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/entities/proxies/testing/ProxyTestSupport.h"
#include "packages/scene/PoolManager.h"

namespace ProxyDestructionTests {

using namespace Verrin::Entities;
using namespace Verrin::Entities::Components;
using namespace Verrin::Entities::Events;
using Engine::Handle;
using Engine::SceneObject;
using ProxyTest::ProxyFixture;
using ::testing::ElementsAre;
using Verrin::Scene::PoolManager;

namespace {

using DestroyedFull = void(EntityDestroyedEvent&, Entity, Entity);

// Counts the OnDestroy callbacks of its object.
struct DestroyCounter : Engine::SceneComponent {
    // The count belongs to the caller and must outlive the component. Made without one, the
    // component counts nothing.
    explicit DestroyCounter(int* count = nullptr) : count(count) {}
    int* count;
    void OnDestroy() override {
        if (count != nullptr) ++*count;
    }
};

// Holds one set of listeners for the whole test. They read the watched entity and object from the
// fields, so these can be swapped without subscribing again.
class ProxyDestructionTest : public ProxyFixture {
protected:
    // Records every destruction of an entity of interest, with what the entity and its scene object
    // look like at each framework step.
    void Watch(Entity entity, SceneObject* object) {
        // Set ahead of the early return, so that a second call, as in the loop over cases, points
        // the existing listeners at a new pair. Subscribing again would write each step twice.
        _watched = entity;
        _object = object;
        if (_listening) return;
        _listening = true;
        // Builds one handler per step. They differ only in the label that begins the text.
        auto record = [this](const char* step) {
            return [this, step](EntityDestroyedEvent&, Entity target, Entity source) {
                if (target != _watched) return;
                std::string s = step;
                // The order of these parts is fixed and the tests compare whole strings, so moving
                // one means changing the expected texts too.
                s += target.Has<IsBeingDestroyedComponent>() ? " being" : "";
                s += target.Has<GameObjectBeingDestroyedComponent>() ? " object-going" : "";
                s += target.Has<NameComponent>() ? " named" : "";
                s += target.Has<IsDestroyedComponent>() ? " destroyed" : "";
                // One object state at most is written, and nothing when the object is untouched.
                // Tearing down is tested before pending, so it wins if both hold.
                if (_object.IsNull())
                    s += " object-gone";
                else if (_object->isBeingDestroyed())
                    s += " object-tearing-down";
                else if (_object->IsDestroyPending())
                    s += " object-pending";
                s += source == target ? " self" : "";
                trace.push_back(s);
            };
        };
        EntityEvents::SubscribeToBefore<EntityDestroyedEvent>(
            Engine::Delegate<DestroyedFull>::FromLambda(this, record("before")), 0);
        // The traces show where this step falls: a proxy has already asked for its object to be
        // destroyed, but the entity still has its name. By the last step the name is gone and the
        // entity counts as destroyed.
        EntityEvents::Implement<EntityDestroyedEvent>(
            Engine::Delegate<DestroyedFull>::FromLambda(&_watched, record("during")), 300);
        EntityEvents::SubscribeTo<EntityDestroyedEvent>(
            Engine::Delegate<DestroyedFull>::FromLambda(&_object, record("after")), 200000);
    }

    // Grows with each event and is not emptied by Watch, so a test that goes through several cases
    // has to clear it.
    std::vector<std::string> trace;

private:
    Entity _watched;
    // A handle rather than a pointer, so the listeners can tell that the object is gone without
    // touching it.
    Handle<SceneObject> _object;
    bool _listening = false;
};

} // namespace

TEST_F(ProxyDestructionTest, DestroyingTheEntityDestroysTheSceneObjectOnceAtTheEndOfTheFrame) {
    int destroyed = 0;
    SceneObject* door = SceneObject::Create("Door");
    door->AddComponent<DestroyCounter>(&destroyed);
    const Entity entity = door->AddComponent<EntityBehavior>()->Entity();
    Watch(entity, door);
    const Handle<SceneObject> handle(door);

    entity.Destroy();
    // The object is untouched at first, and is pending from the middle step on. All three say self
    // because the entity was destroyed directly, with itself as the source.
    EXPECT_THAT(trace, ElementsAre("before being named self", "during being named object-pending self",
                                   "after destroyed object-pending self"));
    // Pending is not gone: the object lasts until the frame runs.
    EXPECT_FALSE(handle.IsNull());
    entity.Destroy(); // a second destruction asks nothing more of the object
    Step();
    EXPECT_TRUE(handle.IsNull());
    EXPECT_EQ(destroyed, 1);
    // The object's own destruction did not raise the entity's again.
    EXPECT_EQ(trace.size(), 6u);
    EXPECT_TRUE(entity.IsDestroyed());
    // Switching an object off disables a live entity, but tearing this one down must not put that
    // component on an entity already destroyed.
    EXPECT_FALSE(entity.Has<DisabledComponent<>>(true));
    EXPECT_EQ(EntityProxy::RegisteredProxyCount(), 0u);
}

TEST_F(ProxyDestructionTest, DestroyingTheSceneObjectDestroysTheEntityOnce) {
    struct Case {
        const char* name;
        bool immediate;
    };
    for (const Case c : {Case{"deferred", false}, Case{"immediate", true}}) {
        // The fixture is shared by both cases, so the first one's three lines have to go before
        // the second is compared.
        trace.clear();
        SceneObject* chest = SceneObject::Create("Chest");
        const Entity entity = chest->AddComponent<EntityBehavior>()->Entity();
        // On the second pass this only changes the entity and object being watched.
        Watch(entity, chest);

        if (c.immediate) {
            Engine::Object::DestroyImmediate(chest);
        } else {
            Engine::Object::Destroy(chest);
            Step();
        }
        // Here the object goes first, so its mark is on the entity from the first step and the
        // object is already tearing down. Both ways of destroying it give the same three lines.
        EXPECT_THAT(trace, ElementsAre("before being object-going named object-tearing-down self",
                                       "during being object-going named object-tearing-down self",
                                       "after destroyed object-tearing-down self"))
            << c.name;
        EXPECT_TRUE(entity.IsDestroyed()) << c.name;
        // The mark is only there during the destruction and must not stay behind on the destroyed
        // entity.
        EXPECT_FALSE(entity.Has<GameObjectBeingDestroyedComponent>()) << c.name;
        EXPECT_EQ(EntityProxy::RegisteredProxyCount(), 0u) << c.name;
    }
}

TEST_F(ProxyDestructionTest, AnObjectDestroyedInsideADispatchDestroysItsEntityWhenTheDispatchEnds) {
    SceneObject* cart = SceneObject::Create("Cart");
    const Entity entity = cart->AddComponent<EntityBehavior>()->Entity();
    const Entity trigger = Entity::CreateEmpty();
    // Starts as true so that the test also fails if the handler never runs; only the handler can
    // set it to false.
    bool destroyedDuringDispatch = true;
    EntityEvents::SubscribeTo<EntityTransformHierarchyChangedEvent>(
        Engine::Delegate<void(EntityTransformHierarchyChangedEvent&, Entity, Entity)>::FromLambda(
            this, [&](EntityTransformHierarchyChangedEvent&, Entity target, Entity) {
                if (target != trigger) return;
                // The object goes at once, but its entity is still alive on the next line, because
                // the destruction waits until the running dispatch has ended.
                Engine::Object::DestroyImmediate(cart);
                destroyedDuringDispatch = entity.IsDestroyed();
            }));
    EntityEvents::Invoke(EntityTransformHierarchyChangedEvent{}, trigger, Entity::Null);
    EXPECT_FALSE(destroyedDuringDispatch);
    // No frame is run: the entity is destroyed by the time Invoke returns.
    EXPECT_TRUE(entity.IsDestroyed());
}

TEST_F(ProxyDestructionTest, AProxyThatNeverWokeStillDestroysTheEntityItMade) {
    Engine::LogCapture log;
    SceneObject* shelf = Inactive("Shelf");
    // Reading Entity() makes the entity although the object was never active. The second proxy
    // below is never read and so has none.
    const Entity entity = shelf->AddComponent<EntityBehavior>()->Entity();
    SceneObject* unused = Inactive("Unused");
    unused->AddComponent<EntityBehavior>();
    // Both count, with or without an entity, so both must also leave the map when their objects
    // are destroyed.
    EXPECT_EQ(EntityProxy::RegisteredProxyCount(), 2u);

    Engine::Object::Destroy(shelf);
    Engine::Object::Destroy(unused);
    Step();
    EXPECT_TRUE(entity.IsDestroyed());
    EXPECT_EQ(EntityProxy::RegisteredProxyCount(), 0u);
    // The proxy that never made an entity had nothing to destroy.
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
}

TEST_F(ProxyDestructionTest, UnloadingASceneDestroysItsEntitiesAndEmptiesTheMap) {
    EntityProxy::OnInitialize();
    std::vector<Entity> entities;
    // The callback fills the outer list by reference when the scene is loaded below, so the list
    // has to outlive that call.
    Engine::SceneManager::RegisterScene("Hall", [&](Engine::Scene&) {
        SceneObject* pillar = SceneObject::Create("Pillar");
        pillar->AddComponent<EntityBehavior>();
        SceneObject* stored = SceneObject::Create("Stored", &pillar->transform());
        stored->SetActive(false);
        // An inactive object gets no entity from waking, so it is read here. Pillar's is made by
        // the engine and collected after the frame.
        entities.push_back(stored->AddComponent<EntityBehavior>()->Entity());
    });
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Hall"));
    Step();
    EntityProxy* pillar = nullptr;
    ASSERT_TRUE(EntityProxy::TryGetEntity(SceneObject::Find("Pillar")->transform(), pillar));
    entities.push_back(pillar->GetEntityWithoutCreating());
    EXPECT_EQ(EntityProxy::RegisteredProxyCount(), 2u);

    ASSERT_TRUE(Engine::SceneManager::LoadScene("Level"));
    // Loading the next scene is enough; no further frame is needed before these entities are
    // destroyed.
    for (Entity e : entities) EXPECT_TRUE(e.IsDestroyed()) << e.ID;
    EXPECT_EQ(EntityProxy::RegisteredProxyCount(), 0u);
}

TEST_F(ProxyDestructionTest, AnAssignedEntityTakesOverTheListeners) {
    SceneObject* crate = SceneObject::Create("Crate");
    auto* proxy = crate->AddComponent<EntityBehavior>();
    const Entity first = proxy->Entity();
    const Entity second = Entity::CreateEmpty();
    // The first entity stays alive but loses its tie to the crate, and from now on the second one
    // decides the crate's end.
    proxy->SetEntity(second);
    const Handle<SceneObject> handle(crate);

    first.Destroy();
    Step();
    // Destroying the entity that was replaced must leave the object alone, even after a full
    // frame.
    ASSERT_FALSE(handle.IsNull());

    second.Destroy();
    Step();
    EXPECT_TRUE(handle.IsNull());
}

TEST_F(ProxyDestructionTest, OverridesOfAReleasedBehaviourLeaveTheComponentsAlone) {
    SceneObject* lamp = SceneObject::Create("Lamp");
    auto* proxy = lamp->AddComponent<EntityBehavior>();
    const Entity old = proxy->Entity();
    // The proxy lets go of the old entity before the lamp is destroyed, which is why that entity
    // outlives it and can still be read below.
    proxy->SetEntity(Entity::CreateEmpty());
    Engine::Object::DestroyImmediate(lamp);

    // The old entity still carries this behaviour's overrides.
    EXPECT_EQ(old.Get<NameComponent>().Name(), "Lamp");
    // The lamp never had a renderer, so zero and an empty list are what the components held
    // already. Reading them must not reach for the destroyed behaviour.
    EXPECT_EQ(old.Get<ScaleComponent>().Scale, 0.0f);
    EXPECT_TRUE(old.Get<RenderersComponent>().Renderers().empty());
}

// ---- Pooled objects -------------------------------------------------------------------------------

class PooledProxyTest : public ProxyDestructionTest {
protected:
    void SetUp() override {
        ProxyDestructionTest::SetUp();
        AddSceneContext();
        cart = Engine::ObjectTemplate::Create("Cart");
        cart->root().AddComponent<EntityBehavior>();
        SceneObject* wheel = SceneObject::Create("Wheel", &cart->root().transform());
        wheel->AddComponent<EntityBehavior>();
    }

    // Plain pointers into a pooled instance, good only while it exists. Tests that destroy the
    // object copy the entities out first.
    struct Spawned {
        SceneObject* object;
        EntityBehavior* root;
        EntityBehavior* wheel;
    };
    // A cart whose wheel entity is a child of the cart entity, as the spawner would leave it.
    Spawned Spawn() {
        SceneObject* object = PoolManager::Spawn(&cart->root(), nullptr, true);
        auto* root = object->GetComponent<EntityBehavior>();
        auto* wheel = object->GetChild(0).GetComponent<EntityBehavior>();
        // This link is what the give-back test relies on: the wheel's entity is destroyed as a
        // child of the cart's. Reading both entities here also makes sure that they exist.
        wheel->Entity().MakeChildOf(root->Entity());
        return {object, root, wheel};
    }

    Engine::ObjectTemplate* cart = nullptr;
};

TEST_F(PooledProxyTest, GivingBackAPooledObjectDestroysItsChildEntitiesEveryTime) {
    std::vector<Entity> wheels;
    SceneObject* instance = nullptr;
    Entity cartEntity;
    // The first round makes the instance; the second and third use it again, which is where an
    // entity left over from before would show.
    for (int round = 0; round < 3; ++round) {
        Spawned s = Spawn();
        if (round == 0) {
            instance = s.object;
            cartEntity = s.root->Entity();
        }
        // Without this check a pool that made a new object each time would pass, and the test
        // would say nothing about reuse.
        ASSERT_EQ(s.object, instance); // the same instance, reused
        EXPECT_EQ(s.root->Entity(), cartEntity);
        const Entity wheel = s.wheel->Entity();
        // The wheel's entity was destroyed at the last give-back, so the same proxy has to make a
        // new one each round, while the cart's entity stays the same throughout.
        for (Entity earlier : wheels) EXPECT_NE(wheel, earlier) << "round " << round;
        EXPECT_FALSE(wheel.IsDestroyed()) << "round " << round;
        wheels.push_back(wheel);

        PoolManager::Despawn(s.object, true);
        // Destroyed by the time Despawn returns, without a frame.
        EXPECT_TRUE(wheel.IsDestroyed()) << "round " << round;
        // The proxy has also let go of the destroyed entity, so the next read makes a fresh one
        // instead of returning a dead one.
        EXPECT_TRUE(s.wheel->GetEntityWithoutCreating().IsNull());
        // The pooled object itself stays, idle.
        EXPECT_FALSE(s.object->IsDestroyPending());
        EXPECT_FALSE(s.object->activeSelf());
    }
    // The root entity is the spawner's to destroy.
    EXPECT_FALSE(cartEntity.IsDestroyed());
}

TEST_F(PooledProxyTest, DestroyingAPooledObjectsEntityDestroysTheObjectAndThePoolMakesANewOne) {
    Spawned s = Spawn();
    const Handle<SceneObject> handle(s.object);
    // Copied now, because the wheel's proxy is destroyed together with the object and cannot be
    // asked after the frame.
    const Entity wheel = s.wheel->Entity();
    s.root->Entity().Destroy();
    Step();
    EXPECT_TRUE(handle.IsNull());
    // Its child proxy's entity went with the object.
    EXPECT_TRUE(wheel.IsDestroyed());

    // The pool must not hand out the destroyed instance again. Spawn reads components from what it
    // gets, so it needs a live object with a live root entity.
    Spawned next = Spawn();
    EXPECT_NE(next.object, nullptr);
    EXPECT_FALSE(next.root->Entity().IsDestroyed());
}

TEST_F(PooledProxyTest, DestroyingAPooledObjectDestroysItsEntities) {
    Spawned s = Spawn();
    // Both entities are kept as values, since the proxies behind them are gone once Step has run.
    const Entity cartEntity = s.root->Entity();
    const Entity wheel = s.wheel->Entity();
    Engine::Object::Destroy(s.object);
    Step();
    EXPECT_TRUE(cartEntity.IsDestroyed());
    EXPECT_TRUE(wheel.IsDestroyed());
}

} // namespace ProxyDestructionTests
