// An event raised on an entity whose listener destroys the entity's scene object at once: the listener
// reads its members to the end, and the object goes when the dispatch ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/testing/ProxyTestSupport.h"

using Engine::Handle;
using Engine::SceneObject;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

namespace {

struct PokedEvent {
    int strength = 0;
};

// On its entity's object: hears the pokes raised on that entity, destroys what it is told to at
// once, then reads its members.
struct PokeListener : Engine::SceneComponent {
    // The recorded line is built from this member after the destruction call, so the test needs
    // the listener's storage to be intact until the handler returns.
    std::string label = "listener";
    Engine::Object* destroyed = nullptr;
    std::vector<std::string>* read = nullptr;
    Entity entity;

    void Listen() {
        EntityEvents::SubscribeTo<PokedEvent>(Engine::Delegate<void(PokedEvent&, Entity, Entity)>::FromLambda(
            this, [this](PokedEvent& poke, Entity target, Entity) {
                // The subscription is not tied to one entity, so pokes for others are filtered out
                // here. A null read means that this listener has already done its work.
                if (target != entity || read == nullptr) return;
                std::vector<std::string>* out = read;
                // Cleared before the destruction, so a further call would return at once; the
                // local copy still leads to the test's vector.
                read = nullptr;
                Engine::Object::DestroyImmediate(destroyed);
                out->push_back(label + " read after a poke of " + std::to_string(poke.strength));
            }));
    }
};

class BusyDestroyTest : public ProxyTest::ProxyFixture {
protected:
    void TearDown() override {
        // Listeners are kept per event type, outside the fixture, so they are dropped before the
        // scene is reset and cannot reach into the next test.
        EntityEvents::ClearListeners<PokedEvent>();
        ProxyFixture::TearDown();
    }
};

// Runs six cases: the listener alone or with a second one, each while destroying the listener, the
// entity's object or that object's root. In all six the listener must finish its handler and be
// gone once Invoke returns.
TEST_F(BusyDestroyTest, AListenerDestroyingTheEntitysObjectAtOnceLetsTheDispatchEndFirst) {
    enum class Destroyed { TheListener, TheEntitysObject, ItsRoot };
    struct Case {
        bool alone; // alone, the listener is reached by the dispatch's short walk; else by the general one
        Destroyed destroyed;
    };
    for (const Case c : {Case{true, Destroyed::TheListener}, Case{true, Destroyed::TheEntitysObject},
                         Case{true, Destroyed::ItsRoot}, Case{false, Destroyed::TheListener},
                         Case{false, Destroyed::TheEntitysObject}, Case{false, Destroyed::ItsRoot}}) {
        const bool alone = c.alone;
        const Destroyed destroyed = c.destroyed;
        SCOPED_TRACE(std::string(alone ? "alone, " : "with another, ") + std::to_string(static_cast<int>(destroyed)));
        // Starts each case with no subscriptions, since a leftover one would change which walk the
        // dispatch takes.
        EntityEvents::ClearListeners<PokedEvent>();
        int othersHeard = 0;
        // A second listener that only counts; its presence is what moves the dispatch off the
        // short walk.
        if (!alone)
            EntityEvents::SubscribeToBefore<PokedEvent>(Engine::Delegate<void(PokedEvent&, Entity, Entity)>::FromLambda(
                &othersHeard, [&othersHeard](PokedEvent&, Entity, Entity) { ++othersHeard; }));
        SceneObject* root = SceneObject::Create("root");
        SceneObject* object = SceneObject::Create("object", &root->transform());
        // Entity() makes the entity now, so the listener can be given it to compare with the
        // target of the poke.
        const Entity entity = object->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
        auto* listener = object->AddComponent<PokeListener>();
        // Handles, because the raw pointers may dangle after the dispatch, while a handle to a
        // destroyed object reads null.
        const Handle<PokeListener> listenerAlive(listener);
        const Handle<SceneObject> objectAlive(object);
        const Handle<SceneObject> rootAlive(root);
        std::vector<std::string> read;
        listener->entity = entity;
        listener->read = &read;
        // The casts give the three branches one common type, which the conditional expression
        // needs.
        listener->destroyed = destroyed == Destroyed::TheListener ? static_cast<Engine::Object*>(listener)
                              : destroyed == Destroyed::TheEntitysObject ? static_cast<Engine::Object*>(object)
                                                                         : static_cast<Engine::Object*>(root);
        listener->Listen();

        entity.Event(PokedEvent{3}).Invoke();

        // Exactly one line with the strength 3 that was sent: the handler ran to its end, and its
        // work was done once.
        EXPECT_EQ(read, std::vector<std::string>{"listener read after a poke of 3"});
        EXPECT_TRUE(listenerAlive.IsNull()) << "gone once the dispatch ended";
        // Destruction reaches downwards only: destroying the root takes the object with it,
        // destroying the object leaves the root, and destroying the listener leaves both.
        EXPECT_EQ(objectAlive.IsNull(), destroyed != Destroyed::TheListener);
        EXPECT_EQ(rootAlive.IsNull(), destroyed == Destroyed::ItsRoot);
        EXPECT_EQ(othersHeard, alone ? 0 : 1);
        EntityEvents::ClearListeners<PokedEvent>();
        // Removes what the case left standing, with the object below it; in the ItsRoot case the
        // handle already reads null and null is what gets passed.
        Engine::Object::DestroyImmediate(rootAlive.Get());
    }
}

} // namespace
