/*
 * Listens to the start and stop events of one touch handler and records each touch on both sides,
 * the hand entity and the touched entity. In both directions the components are changed before the
 * entity event is raised, so its listeners find the new state in place.
 */
#include "game/hands/TouchHandlerEntityWrapper.h"

#include "engine/scene/ComponentTypes.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/components/MultiComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/events/EntityTouchStartedEvent.h"
#include "packages/entities/events/EntityTouchStoppedEvent.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::ObjectKey;
using Verrin::Entities::Components::Interaction::IsTouchedComponent;
using Verrin::Entities::Components::Interaction::IsTouchingComponent;

namespace {
// The function-local static makes the registration run once, on the first construction, however
// many wrappers follow. The comma expression gives the static a value to hold whatever Register
// returns.
void RegisterCopy() {
    static const bool registered =
        (Engine::ComponentTypes::Register<TouchHandlerEntityWrapper>(&TouchHandlerEntityWrapper::CopyFields), true);
    (void)registered;
}
} // namespace

TouchHandlerEntityWrapper::TouchHandlerEntityWrapper() { RegisterCopy(); }

void TouchHandlerEntityWrapper::CopyFields(const TouchHandlerEntityWrapper&, TouchHandlerEntityWrapper&) {}

void TouchHandlerEntityWrapper::InjectMembers(Engine::DI::Injector& in) {
    std::shared_ptr<TouchHandler> handler;
    in.Optional(handler);
    // A handler set by SetTouchHandler stays when the container has none.
    if (handler != nullptr) _touchHandler = handler.get();
    in.Optional(_handEntity);
}

void TouchHandlerEntityWrapper::OnEnable() {
    // Held apart from _touchHandler, so OnDisable detaches from the handler listened to even if
    // another was set meanwhile.
    _subscribed = _touchHandler;
    TouchHandler* handler = _subscribed.Get();
    if (handler == nullptr) return;
    handler->StartTouchEvent.Add(TouchHandler::TouchEventHandler::From<&TouchHandlerEntityWrapper::OnStartTouch>(this));
    handler->StopTouchEvent.Add(TouchHandler::TouchEventHandler::From<&TouchHandlerEntityWrapper::OnStopTouch>(this));
}

void TouchHandlerEntityWrapper::OnDisable() {
    TouchHandler* handler = _subscribed.Get();
    // Cleared before the null test, so a repeated OnDisable finds nothing to remove.
    _subscribed = nullptr;
    if (handler == nullptr) return;
    handler->StartTouchEvent.Remove(TouchHandler::TouchEventHandler::From<&TouchHandlerEntityWrapper::OnStartTouch>(this));
    handler->StopTouchEvent.Remove(TouchHandler::TouchEventHandler::From<&TouchHandlerEntityWrapper::OnStopTouch>(this));
}

void TouchHandlerEntityWrapper::OnStartTouch(TouchHandler& handler, ITouchable&, Engine::SceneObject* touched) {
    Entity touchedEntity;
    // An object without an entity is left out altogether: no component on the hand and no event.
    if (touched == nullptr || !Verrin::Entities::TryGetEntity(*touched, touchedEntity)) return;
    const ObjectKey objectKey(touched);
    IsTouchingComponent touching;
    // Written only when the entry is missing or names another entity, so a repeated start does not
    // replace an equal component. The started event below is raised even then.
    if (!_handEntity.TryGet(objectKey, touching) || touching.Touched != touchedEntity)
        _handEntity.AddOrReplace(objectKey, IsTouchingComponent(touchedEntity));
    // Keyed by handler, so two hands with a handler each keep separate entries on the same object,
    // and one letting go leaves the other's in place.
    const ObjectKey handlerKey(&handler);
    IsTouchedComponent touchedBy;
    if (!touchedEntity.TryGet(handlerKey, touchedBy) || touchedBy.Toucher != _handEntity)
        touchedEntity.AddOrReplace(handlerKey, IsTouchedComponent(_handEntity));
    touchedEntity.Event<Verrin::Entities::Events::Interaction::EntityTouchStartedEvent>().From(_handEntity).Invoke();
}

void TouchHandlerEntityWrapper::OnStopTouch(TouchHandler& handler, ITouchable&, Engine::SceneObject* touched) {
    // Needs only the object's key, so it comes before the entity lookup and clears the hand's
    // entry even when that lookup fails.
    _handEntity.Remove<IsTouchingComponent>(ObjectKey(touched));
    Entity touchedEntity;
    if (touched != nullptr && Verrin::Entities::TryGetEntity(*touched, touchedEntity))
        touchedEntity.Remove<IsTouchedComponent>(ObjectKey(&handler));
    touchedEntity.Event<Verrin::Entities::Events::Interaction::EntityTouchStoppedEvent>().From(_handEntity).Invoke();
}

} // namespace WildWeave
