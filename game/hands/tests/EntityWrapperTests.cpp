/*
 * These tests check that what a hand grabs or touches and the components on the entities involved
 * stay in step. Grabs are tested from both ends: a handler call must show up as components on the
 * hand and the object, and a component added by other code must move the handler. Counters fed by
 * entity events show that a component coming back as an event causes no second write. Touches are
 * tested one way only, from the handler's events to components and entity events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/hands/TouchHandlerEntityWrapper.h"
#include "packages/interaction/artificial/ArtificialGrabHandler.h"
#include "game/hands/tests/HandTestScene.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/components/MultiComponentExtensions.h"
#include "packages/entities/events/EntityTouchStartedEvent.h"
#include "packages/entities/events/EntityTouchStoppedEvent.h"

namespace EntityWrapperTests {

namespace {

using namespace HandsTest;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Entities::Events::EntityComponentAddedEvent;
using namespace Verrin::Entities::Components::Interaction;
using Verrin::Interaction::Interactables::Grabbable;

// The subscriptions name no entity, so the counters take in components added to any entity. A
// count of 1 therefore also shows that no second entity received the component.
class GrabWrapperTest : public HandScene {
protected:
    void SetUp() override {
        HandScene::SetUp();
        MakeHand(false);
        EntityEvents::SubscribeTo<EntityComponentAddedEvent<IsGrabbingComponent>>(
            Engine::Delegate<void(EntityComponentAddedEvent<IsGrabbingComponent>&)>::FromLambda(this, [this](auto&) { ++grabbingAdded; }));
        EntityEvents::SubscribeTo<EntityComponentAddedEvent<IsGrabbedComponent>>(
            Engine::Delegate<void(EntityComponentAddedEvent<IsGrabbedComponent>&)>::FromLambda(this, [this](auto&) { ++grabbedAdded; }));
    }
    Entity Of(Grabbable* g) { return EntityOf(&g->sceneObject()); }

    int grabbingAdded = 0, grabbedAdded = 0;
};

TEST_F(GrabWrapperTest, TheHandlersGrabsAreWrittenOnceOnBothEntities) {
    // This grab goes through the input, so the hand has to find the ball by itself. That is why
    // the ball lies at x 0.05 and gets two frames before the press, while the tests that name the
    // ball in a component put it at 0.5.
    Grabbable* ball = Ball("ball", {0.05f, 0.0f, 0.0f});
    Frames(2);
    // No frame runs between the press and the checks, so input, handler and wrapper all have to
    // finish their work within this call.
    grab->Set(InputSource::LeftHand, true);
    ASSERT_EQ(handler->Grabbed(), ball);
    EXPECT_EQ(handEntity.Get<IsGrabbingComponent>().Grabbed, Of(ball));
    EXPECT_EQ(Of(ball).Get<IsGrabbedComponent>().Grabber, handEntity);
    // The components come back as events; the hand already holds the ball, so nothing is written again.
    EXPECT_EQ(grabbingAdded, 1);
    EXPECT_EQ(grabbedAdded, 1);
    // Asking this handler for the object it already holds must leave the count at 1. The scripted
    // handler further down behaves differently: it lets go and grabs again, which raises the count
    // to 2.
    handler->ForceStartGrab(*ball);
    EXPECT_EQ(grabbingAdded, 1);

    grab->Set(InputSource::LeftHand, false);
    EXPECT_FALSE(handEntity.Has<IsGrabbingComponent>());
    EXPECT_FALSE(Of(ball).Has<IsGrabbedComponent>());
}

TEST_F(GrabWrapperTest, ComponentsWrittenByOtherCodeDriveTheHand) {
    // The button is not pressed anywhere in this test, so each grab below comes from a component
    // or from ForceStartGrab.
    Grabbable* ball = Ball("ball", {0.5f, 0.0f, 0.0f});
    Grabbable* other = Ball("other", {-0.5f, 0.0f, 0.0f});
    Frames(1);

    // An IsGrabbingComponent naming a grabbable makes the empty hand take it; removing it lets go.
    handEntity.Add(IsGrabbingComponent(Of(ball)));
    ASSERT_EQ(handler->Grabbed(), ball);
    // Only the hand's component was added by the test. The matching one on the ball has to come
    // from the wrapper, as a result of the grab it caused.
    EXPECT_EQ(Of(ball).Get<IsGrabbedComponent>().Grabber, handEntity);
    handEntity.Remove<IsGrabbingComponent>();
    EXPECT_FALSE(handler->IsGrabbing());

    // So does an IsGrabbedComponent naming the hand, and its removal while the hand holds that object.
    Of(ball).Add(IsGrabbedComponent(handEntity));
    ASSERT_EQ(handler->Grabbed(), ball);
    Of(ball).Remove<IsGrabbedComponent>();
    EXPECT_FALSE(handler->IsGrabbing());

    // After the hand moved on to another object, removing a record of the first one changes nothing.
    wrapper->SetEnabled(false);
    Of(ball).Add(IsGrabbedComponent(handEntity)); // written while the wrapper was not listening
    wrapper->SetEnabled(true);
    // The ball keeps the record written while the wrapper was off, so from here on two objects
    // name this hand as their grabber, although it holds only one of them.
    handler->ForceStartGrab(*other);
    ASSERT_EQ(handler->Grabbed(), other);
    // The wrapper is listening again when this record goes. If the hand let go here, the removal
    // would have been matched on the grabber alone and not on the object that is held.
    Of(ball).Remove<IsGrabbedComponent>();
    EXPECT_EQ(handler->Grabbed(), other);

    // An entity without a grabbable leaves the handler untouched.
    Entity plain = Entity::CreateEmpty();
    // The hand still carries the record naming `other`, hence the replace instead of a plain add.
    // The new record names an entity with nothing to grab, so the hand must end up empty rather
    // than keep `other`.
    handEntity.AddOrReplace(IsGrabbingComponent(plain));
    EXPECT_EQ(handler->Grabbed(), nullptr); // the replace let go of the old hold first
}

TEST_F(GrabWrapperTest, DisableGrabbingSwitchesTheHandlerOffWhilePresent) {
    Grabbable* ball = Ball("ball", {0.05f, 0.0f, 0.0f});
    Frames(2);
    grab->Set(InputSource::LeftHand, true);
    ASSERT_EQ(handler->Grabbed(), ball);
    // The component arrives while the ball is held, so this covers the drop as well: switching the
    // handler off has to end the grab in the same call.
    handEntity.Add<DisableGrabbingComponent>();
    EXPECT_FALSE(handler->IsEnabled());
    EXPECT_FALSE(handler->IsGrabbing());
    handEntity.Remove<DisableGrabbingComponent>();
    EXPECT_TRUE(handler->IsEnabled());

    wrapper->SetEnabled(false); // no listeners once disabled
    // The same component switched the handler off a few lines above. Now it has no effect, because
    // it only works through the wrapper's listeners.
    handEntity.Add<DisableGrabbingComponent>();
    EXPECT_TRUE(handler->IsEnabled());
}

// The wrapper over a scripted handler, which lets go and grabs again when asked for the object it holds:
// the handler's own start event comes back to the wrapper as the components it writes.
class ArtificialGrabWrapperTest : public HandScene {
protected:
    using ArtificialGrabHandler = Verrin::Interaction::Handlers::ArtificialGrabHandler;
    using GrabEventHandler = Verrin::Interaction::Handlers::GrabEventHandler;
    using IGrabHandler = Verrin::Interaction::Handlers::IGrabHandler;
    using IGrabbable = Verrin::Interaction::Interactables::IGrabbable;

    void SetUp() override {
        HandScene::SetUp();
        Engine::SceneObject* holder = Prepared("holder");
        scripted = holder->AddComponent<ArtificialGrabHandler>();
        holderEntity = EntityOf(holder);
        wrapper = holder->AddComponent<WildWeave::GrabHandlerEntityWrapper>();
        // The handler is a component of the holder object, so the wrapper gets a pointer that does
        // not own it. Handler and entity are both set before SetActive(true), so the wrapper has
        // its data when it starts to listen.
        wrapper->SetGrabHandler(Engine::DI::NonOwning<IGrabHandler>(*scripted));
        wrapper->SetHandEntity(holderEntity);
        holder->SetActive(true);
        // These two counters listen to the handler itself, so they count real grabs and releases,
        // whatever happens to the components.
        scripted->SubscribeStartGrabEvent(GrabEventHandler::FromLambda(this, [this](IGrabHandler&, IGrabbable&) { ++starts; }));
        scripted->SubscribeStopGrabEvent(GrabEventHandler::FromLambda(&stops, [this](IGrabHandler&, IGrabbable&) { ++stops; }));
        EntityEvents::SubscribeTo<EntityComponentAddedEvent<IsGrabbingComponent>>(
            Engine::Delegate<void(EntityComponentAddedEvent<IsGrabbingComponent>&)>::FromLambda(this, [this](auto&) { ++grabbingAdded; }));
        EntityEvents::SubscribeTo<EntityComponentAddedEvent<IsGrabbedComponent>>(
            Engine::Delegate<void(EntityComponentAddedEvent<IsGrabbedComponent>&)>::FromLambda(this, [this](auto&) { ++grabbedAdded; }));
    }
    Entity Of(Grabbable* g) { return EntityOf(&g->sceneObject()); }

    ArtificialGrabHandler* scripted = nullptr;
    WildWeave::GrabHandlerEntityWrapper* wrapper = nullptr;
    Entity holderEntity;
    int starts = 0, stops = 0, grabbingAdded = 0, grabbedAdded = 0;
};

// A wrapper that answered its own components with a new grab request would never settle here:
// grab, write, event, grab again. Each way in must end in the same state, with the handler holding
// the ball and one matching component on each entity.
TEST_F(ArtificialGrabWrapperTest, EveryWayInGrabsOnceAndAReGrabOfTheHeldObjectDoesNotLoop) {
    struct Way {
        const char* name;
        std::function<void(Grabbable&)> grab;
    };
    const Way ways[] = {
        {"the handler", [this](Grabbable& b) { scripted->ForceStartGrab(b); }},
        {"IsGrabbing on the hand", [this](Grabbable& b) { holderEntity.Add(IsGrabbingComponent(Of(&b))); }},
        {"IsGrabbed on the object", [this](Grabbable& b) { Of(&b).Add(IsGrabbedComponent(holderEntity)); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Each way gets a new ball, which starts without components. The handler and the holder
        // entity are shared by all three ways, so the counters are set back to zero.
        Grabbable* ball = Ball(std::string("ball by ") + way.name, {0.5f, 0.0f, 0.0f});
        starts = stops = grabbingAdded = grabbedAdded = 0;

        way.grab(*ball);
        ASSERT_EQ(scripted->Grabbed(), ball);
        EXPECT_EQ(starts, 1);
        // A second request for the same ball would show up here, since this handler would answer
        // it with a release and a new grab: starts 2 and stops 1.
        EXPECT_EQ(stops, 0);
        // The test's own write is counted too. When it adds IsGrabbing itself, that is the 1 and
        // the wrapper must not write it again; in the other two ways the 1 is the wrapper's write.
        EXPECT_EQ(grabbingAdded, 1);
        EXPECT_EQ(grabbedAdded, 1);
        EXPECT_EQ(holderEntity.Get<IsGrabbingComponent>().Grabbed, Of(ball));
        EXPECT_EQ(Of(ball).Get<IsGrabbedComponent>().Grabber, holderEntity);

        // Asked again for what it holds, the handler lets go and grabs once more: one stop, one start,
        // and the components are written back once each.
        scripted->ForceStartGrab(*ball);
        ASSERT_EQ(scripted->Grabbed(), ball);
        EXPECT_EQ(starts, 2);
        EXPECT_EQ(stops, 1);
        EXPECT_EQ(grabbingAdded, 2);
        EXPECT_EQ(grabbedAdded, 2);
        EXPECT_EQ(holderEntity.Get<IsGrabbingComponent>().Grabbed, Of(ball));
        EXPECT_EQ(Of(ball).Get<IsGrabbedComponent>().Grabber, holderEntity);

        // Removing the hand's record alone must make the handler let go, bringing stops from 1 to
        // 2, and clear the ball's record too. It also leaves the holder empty for the next way.
        holderEntity.Remove<IsGrabbingComponent>();
        EXPECT_FALSE(scripted->IsGrabbing());
        EXPECT_EQ(stops, 2);
        EXPECT_FALSE(Of(ball).Has<IsGrabbedComponent>());
    }
}

class TouchWrapperTest : public HandScene {};

TEST_F(TouchWrapperTest, TouchesAreMirroredAndAnObjectWithoutEntityRaisesOnlyTheStop) {
    Engine::SceneObject* handObject = Prepared("hand");
    auto* touchHandler = handObject->AddComponent<Verrin::Interaction::Handlers::TouchHandler>();
    Entity hand = EntityOf(handObject);
    auto* touchWrapper = handObject->AddComponent<WildWeave::TouchHandlerEntityWrapper>();
    touchWrapper->SetTouchHandler(touchHandler);
    touchWrapper->SetHandEntity(hand);
    handObject->SetActive(true);

    struct Raised {
        bool started;
        Entity target, source;
    };
    // Both kinds of event go into one list, so their order is checked as well as their number.
    std::vector<Raised> raised;
    using Started = Verrin::Entities::Events::Interaction::EntityTouchStartedEvent;
    using Stopped = Verrin::Entities::Events::Interaction::EntityTouchStoppedEvent;
    EntityEvents::SubscribeTo<Started>(Engine::Delegate<void(Started&, Entity, Entity)>::FromLambda(
        this, [&](Started&, Entity t, Entity s) { raised.push_back({true, t, s}); }));
    EntityEvents::SubscribeTo<Stopped>(Engine::Delegate<void(Stopped&, Entity, Entity)>::FromLambda(
        this, [&](Stopped&, Entity t, Entity s) { raised.push_back({false, t, s}); }));

    Grabbable* ball = Ball("ball", {1.0f, 0.0f, 0.0f});
    Entity ballEntity = EntityOf(&ball->sceneObject());
    touchHandler->StartTouchEvent.Invoke(*touchHandler, *ball, &ball->sceneObject());
    // Each component is looked up by a key for the other side of the touch: the touched object on
    // the hand's entity, the touch handler on the ball's. The later removal checks use the same
    // keys.
    EXPECT_EQ(hand.Get<IsTouchingComponent>(Verrin::Entities::ObjectKey(&ball->sceneObject())).Touched, ballEntity);
    EXPECT_EQ(ballEntity.Get<IsTouchedComponent>(Verrin::Entities::ObjectKey(touchHandler)).Toucher, hand);
    touchHandler->StopTouchEvent.Invoke(*touchHandler, *ball, &ball->sceneObject());
    EXPECT_FALSE(hand.Has<IsTouchingComponent>(Verrin::Entities::ObjectKey(&ball->sceneObject())));
    EXPECT_FALSE(ballEntity.Has<IsTouchedComponent>(Verrin::Entities::ObjectKey(touchHandler)));

    // A plain object with no entity: no components, and only the stop event, aimed at the null entity.
    Engine::SceneObject* plain = Node("plain", {2.0f, 0.0f, 0.0f});
    // The ball is still passed as the interactable, but the touched object is `plain`. The wrapper
    // has to look up the entity from the touched object; going by the ball would give ballEntity
    // as the last target.
    touchHandler->StartTouchEvent.Invoke(*touchHandler, *ball, plain);
    touchHandler->StopTouchEvent.Invoke(*touchHandler, *ball, plain);
    // The three are the start and the stop on the ball, then the single stop for the plain object.
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_TRUE(raised[0].started);
    EXPECT_EQ(raised[0].target, ballEntity);
    EXPECT_EQ(raised[0].source, hand);
    EXPECT_FALSE(raised[1].started);
    EXPECT_FALSE(raised[2].started);
    EXPECT_EQ(raised[2].target, Entity::Null);
    EXPECT_EQ(raised[2].source, hand);
}

} // namespace

} // namespace EntityWrapperTests
