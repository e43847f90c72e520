#include "packages/interaction/handlers/TouchHandler.h"

#include <algorithm>

#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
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

} // namespace

void TouchHandler::Awake() {
    BuildTransform();
    StartTouchEvent.Add(TouchEventHandler::From<&TouchHandler::ForwardStart>(this));
    StopTouchEvent.Add(TouchEventHandler::From<&TouchHandler::ForwardStop>(this));
    UpdateEvent.Add(TouchHandlerEventHandler::From<&TouchHandler::ForwardUpdate>(this));
    FixedUpdateEvent.Add(TouchHandlerEventHandler::From<&TouchHandler::ForwardFixedUpdate>(this));
}

void TouchHandler::BuildTransform() {
    _palm = Common::TransformWrapper(_centerPalmTransform.Get() != nullptr ? _centerPalmTransform.Get() : &transform());
    _transform.emplace(_palm, _parentRigTransform != nullptr ? *_parentRigTransform : _noRig);
}

Common::ITransform& TouchHandler::Transform() {
    if (!_transform) BuildTransform();
    return *_transform;
}

void TouchHandler::ForwardStart(TouchHandler& handler, Interactables::ITouchable& touchable, Engine::SceneObject*) {
    InternalStartTouchEvent.Invoke(handler, touchable);
}
void TouchHandler::ForwardStop(TouchHandler& handler, Interactables::ITouchable& touchable, Engine::SceneObject*) {
    InternalStopTouchEvent.Invoke(handler, touchable);
}
void TouchHandler::ForwardUpdate(TouchHandler& handler) { InternalUpdateEvent.Invoke(handler); }
void TouchHandler::ForwardFixedUpdate(TouchHandler& handler) { InternalFixedUpdateEvent.Invoke(handler); }

void TouchHandler::SubscribeStartTouchEvent(const Handlers::TouchEventHandler& handler) { InternalStartTouchEvent.Add(handler); }
void TouchHandler::UnsubscribeStartTouchEvent(const Handlers::TouchEventHandler& handler) {
    InternalStartTouchEvent.Remove(handler);
}
void TouchHandler::SubscribeStopTouchEvent(const Handlers::TouchEventHandler& handler) { InternalStopTouchEvent.Add(handler); }
void TouchHandler::UnsubscribeStopTouchEvent(const Handlers::TouchEventHandler& handler) {
    InternalStopTouchEvent.Remove(handler);
}
void TouchHandler::SubscribeUpdateEvent(const Handlers::TouchHandlerEventHandler& handler) { InternalUpdateEvent.Add(handler); }
void TouchHandler::UnsubscribeUpdateEvent(const Handlers::TouchHandlerEventHandler& handler) {
    InternalUpdateEvent.Remove(handler);
}
void TouchHandler::SubscribeFixedUpdateEvent(const Handlers::TouchHandlerEventHandler& handler) {
    InternalFixedUpdateEvent.Add(handler);
}
void TouchHandler::UnsubscribeFixedUpdateEvent(const Handlers::TouchHandlerEventHandler& handler) {
    InternalFixedUpdateEvent.Remove(handler);
}

void TouchHandler::Update() { UpdateEvent.Invoke(*this); }
void TouchHandler::FixedUpdate() { FixedUpdateEvent.Invoke(*this); }

void TouchHandler::DropDestroyed() const {
    for (std::size_t i = _touchables.size(); i-- > 0;) {
        if (!_touchableLiveness[i].isComponent || !_touchableLiveness[i].component.IsNull()) continue;
        _touchables.erase(_touchables.begin() + static_cast<std::ptrdiff_t>(i));
        _touchableLiveness.erase(_touchableLiveness.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TouchHandler::ReportCollisionEnter(const Engine::Collision* collision) {
    if (collision == nullptr || collision->collider() == nullptr) return;
    DropDestroyed();
    Engine::SceneObject* place = TouchableObject(*collision->collider());
    auto* touchable = place->GetComponent<Interactables::ITouchable>();
    if (touchable == nullptr || !touchable->IsEnabled()) return;
    if (std::find(_touchables.begin(), _touchables.end(), touchable) != _touchables.end()) return;
    _touchables.push_back(touchable);
    auto* component = dynamic_cast<Engine::Component*>(touchable);
    _touchableLiveness.push_back({Engine::Handle<Engine::Component>(component), component != nullptr});
    touchable->StartTouch(*this);
    StartTouchEvent.Invoke(*this, *touchable, place);
}

void TouchHandler::ReportCollisionExit(const Engine::Collision* collision) {
    if (collision == nullptr || collision->collider() == nullptr) return;
    DropDestroyed();
    Engine::SceneObject* place = TouchableObject(*collision->collider());
    auto* touchable = place->GetComponent<Interactables::ITouchable>();
    if (touchable == nullptr) return;
    auto it = std::find(_touchables.begin(), _touchables.end(), touchable);
    if (it == _touchables.end()) return;
    _touchableLiveness.erase(_touchableLiveness.begin() + (it - _touchables.begin()));
    _touchables.erase(it);
    touchable->StopTouch(*this);
    StopTouchEvent.Invoke(*this, *touchable, place);
}

} // namespace Verrin::Interaction::Handlers
