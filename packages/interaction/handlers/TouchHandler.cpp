/*
 * Turns physics contacts into touches and tells listeners about them. ReportCollisionEnter and
 * ReportCollisionExit find the touchable behind a collider, keep the _touchables list up to date,
 * notify the touchable and then raise the public event. Awake hooks forwarders onto the public
 * events, which pass them on to the internal events that the Subscribe methods fill. The list
 * holds handles, so touchables destroyed in the meantime are skipped by readers and cleared out at
 * fixed updates and contacts.
 */
#include "packages/interaction/handlers/TouchHandler.h"

#include <algorithm>

#include "engine/core/MainThread.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::Interaction::Handlers {

namespace {

// Where a touchable sits for a contact: the collider's rigid body, else its articulated body, else the
// collider itself.
Engine::SceneObject* TouchableObject(Engine::Collider& collider) {
    if (Engine::RigidBody* body = collider.attachedRigidbody()) return &body->sceneObject();
    if (Engine::ArticulationBody* body = collider.attachedArticulationBody()) return &body->sceneObject();
    return &collider.sceneObject();
}

// The static local makes the first constructed handler register the copy function and later ones
// do nothing. The comma expression gives the call a value to initialise it with.
void RegisterCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<TouchHandler>(&TouchHandler::CopyFields), true);
    (void)registered;
}

} // namespace

TouchHandler::TouchHandler() { RegisterCopy(); }

// Just the palm reference is copied; current touches and subscribers stay with the source.
void TouchHandler::CopyFields(const TouchHandler& from, TouchHandler& to) {
    to._centerPalmTransform = from._centerPalmTransform;
}

// After the copy the clone still names the source's palm, so the reference is mapped to the
// clone's counterpart.
void TouchHandler::OnAfterClone(const Engine::ComponentRemap& remap) {
    _centerPalmTransform = remap.Map(_centerPalmTransform.Get());
}

void TouchHandler::Awake() {
    BuildTransform();
    StartTouchEvent.Add(TouchEventHandler::From<&TouchHandler::ForwardStart>(this));
    StopTouchEvent.Add(TouchEventHandler::From<&TouchHandler::ForwardStop>(this));
    UpdateEvent.Add(TouchHandlerEventHandler::From<&TouchHandler::ForwardUpdate>(this));
    FixedUpdateEvent.Add(TouchHandlerEventHandler::From<&TouchHandler::ForwardFixedUpdate>(this));
}

// The palm falls back to this object's transform and the rig to _noRig. Rebuilding replaces the
// object in _transform, so a reference obtained from Transform() earlier must not be kept across
// it.
void TouchHandler::BuildTransform() {
    _palm = Common::TransformWrapper(_centerPalmTransform.Get() != nullptr ? _centerPalmTransform.Get() : &transform());
    _transform.emplace(_palm, _parentRigTransform != nullptr ? *_parentRigTransform : _noRig);
}

Common::ITransform& TouchHandler::Transform() {
    WW_ASSERT_MAIN_THREAD("TouchHandler::Transform");
    // A palm centre destroyed since leaves this object's transform in its place.
    if (!_transform || _palm.IsNull()) BuildTransform();
    return *_transform;
}

bool TouchHandler::IsTouching() const {
    WW_ASSERT_MAIN_THREAD("TouchHandler::IsTouching");
    // A destroyed touchable may still be in the list until the next clean-up, so a non-empty list
    // is not proof of a touch.
    return std::any_of(_touchables.begin(), _touchables.end(), [](const auto& t) { return t.Get() != nullptr; });
}

std::vector<Interactables::ITouchable*> TouchHandler::Touched() const {
    WW_ASSERT_MAIN_THREAD("TouchHandler::Touched");
    std::vector<Interactables::ITouchable*> touched;
    for (const auto& touchable : _touchables)
        if (Interactables::ITouchable* t = touchable.Get()) touched.push_back(t);
    return touched;
}

// Subscribers to the internal events get the handler and the touchable; the scene object of the
// public event is left out.
void TouchHandler::ForwardStart(TouchHandler& handler, Interactables::ITouchable& touchable, Engine::SceneObject*) {
    InternalStartTouchEvent.Invoke(handler, touchable);
}
void TouchHandler::ForwardStop(TouchHandler& handler, Interactables::ITouchable& touchable, Engine::SceneObject*) {
    InternalStopTouchEvent.Invoke(handler, touchable);
}
void TouchHandler::ForwardUpdate(TouchHandler& handler) { InternalUpdateEvent.Invoke(handler); }
void TouchHandler::ForwardFixedUpdate(TouchHandler& handler) { InternalFixedUpdateEvent.Invoke(handler); }

void TouchHandler::SubscribeStartTouchEvent(const Handlers::TouchEventHandler& handler) {
    WW_ASSERT_MAIN_THREAD("TouchHandler::SubscribeStartTouchEvent");
    InternalStartTouchEvent.Add(handler);
}
void TouchHandler::UnsubscribeStartTouchEvent(const Handlers::TouchEventHandler& handler) {
    InternalStartTouchEvent.Remove(handler);
}
void TouchHandler::SubscribeStopTouchEvent(const Handlers::TouchEventHandler& handler) {
    WW_ASSERT_MAIN_THREAD("TouchHandler::SubscribeStopTouchEvent");
    InternalStopTouchEvent.Add(handler);
}
void TouchHandler::UnsubscribeStopTouchEvent(const Handlers::TouchEventHandler& handler) {
    InternalStopTouchEvent.Remove(handler);
}
void TouchHandler::SubscribeUpdateEvent(const Handlers::TouchHandlerEventHandler& handler) {
    WW_ASSERT_MAIN_THREAD("TouchHandler::SubscribeUpdateEvent");
    InternalUpdateEvent.Add(handler);
}
void TouchHandler::UnsubscribeUpdateEvent(const Handlers::TouchHandlerEventHandler& handler) {
    InternalUpdateEvent.Remove(handler);
}
void TouchHandler::SubscribeFixedUpdateEvent(const Handlers::TouchHandlerEventHandler& handler) {
    WW_ASSERT_MAIN_THREAD("TouchHandler::SubscribeFixedUpdateEvent");
    InternalFixedUpdateEvent.Add(handler);
}
void TouchHandler::UnsubscribeFixedUpdateEvent(const Handlers::TouchHandlerEventHandler& handler) {
    InternalFixedUpdateEvent.Remove(handler);
}

void TouchHandler::Update() { UpdateEvent.Invoke(*this); }
void TouchHandler::FixedUpdate() {
    // Clearing first means that update listeners find no dead entries. Touchables dropped this way
    // raise no stop event, as there is no object left to name in it.
    DropDestroyed();
    FixedUpdateEvent.Invoke(*this);
}

void TouchHandler::DropDestroyed() {
    std::erase_if(_touchables, [](const auto& t) { return t.Get() == nullptr; });
}

void TouchHandler::ReportCollisionEnter(const Engine::Collision* collision) {
    WW_ASSERT_MAIN_THREAD("TouchHandler::ReportCollisionEnter");
    if (collision == nullptr || collision->collider() == nullptr) return;
    DropDestroyed();
    Engine::SceneObject* place = TouchableObject(*collision->collider());
    auto* touchable = place->GetComponent<Interactables::ITouchable>();
    if (touchable == nullptr || !touchable->IsEnabled()) return;
    // A touchable with several colliders can report several enters; the later ones end here, so
    // StartTouch is called once per touch.
    for (const auto& touched : _touchables)
        if (touched.Get() == touchable) return;
    // Listed before the callbacks run, so IsTouching and Touched already include it when they are
    // called from StartTouch or a listener.
    _touchables.emplace_back(touchable);
    touchable->StartTouch(*this);
    StartTouchEvent.Invoke(*this, *touchable, place);
}

void TouchHandler::ReportCollisionExit(const Engine::Collision* collision) {
    WW_ASSERT_MAIN_THREAD("TouchHandler::ReportCollisionExit");
    if (collision == nullptr || collision->collider() == nullptr) return;
    DropDestroyed();
    Engine::SceneObject* place = TouchableObject(*collision->collider());
    auto* touchable = place->GetComponent<Interactables::ITouchable>();
    // Unlike on enter, IsEnabled is not asked, so a touchable disabled during a touch still gets
    // its stop.
    if (touchable == nullptr) return;
    auto it = std::find_if(_touchables.begin(), _touchables.end(), [&](const auto& t) { return t.Get() == touchable; });
    if (it == _touchables.end()) return;
    // Taken off the list before the callbacks, so listeners see the touch as over. An exit without
    // a recorded enter has already returned above.
    _touchables.erase(it);
    touchable->StopTouch(*this);
    StopTouchEvent.Invoke(*this, *touchable, place);
}

} // namespace Verrin::Interaction::Handlers
