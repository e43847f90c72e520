#pragma once
// A hand's touch handler: knows which touchables the hand touches now. The hand's colliders report
// their contacts with dynamic bodies; a touch starts on the first contact with an enabled touchable and
// ends on the exit of any contact with it. Main thread only.
//
// Events: the public ones carry the class and the touched scene object; the interface's are raised
// first (each public event has one forwarder to its internal twin, subscribed on creation), then the
// public subscribers in subscription order.
//
// A touchable destroyed during a touch ends its contacts without an exit: it is dropped without a stop.
// A copy (a hand's template) keeps its palm centre, pointed at its own tree.
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/common/transforms/TransformOverrideParent.h"
#include "packages/common/transforms/TransformWrapper.h"
#include "packages/interaction/contracts/ITouchHandler.h"
#include "packages/interaction/contracts/ITouchable.h"

namespace Engine {
class Collision;
class SceneObject;
} // namespace Engine

namespace Verrin::Interaction::Handlers {

class TouchHandler final : public Engine::SceneComponent, public ITouchHandler, public Engine::IInjectableComponent {
    friend void RegisterInteractionHandlersFieldTables();
public:
    using TouchEventHandler =
        Engine::Delegate<void(TouchHandler& touchHandler, Interactables::ITouchable& touchable,
                              Engine::SceneObject* touchableObject)>;
    using TouchHandlerEventHandler = Engine::Delegate<void(TouchHandler& touchHandler)>;

    TouchHandler();

    void InjectMembers(Engine::DI::Injector& in) override { in.Optional(_parentRigTransform); }
    static void CopyFields(const TouchHandler& from, TouchHandler& to);

    // Editor data: the palm centre.
    void SetCenterPalmTransform(Engine::Transform* palm) { _centerPalmTransform = palm; }
    // The rig the palm is presented under (normally injected).
    void SetParentRigTransform(std::shared_ptr<Common::ITransform> rig) {
        _parentRigTransform = std::move(rig);
        _transform.reset(); // it presents the palm under the rig it was built with
    }

    Engine::CallbackList<void(TouchHandler&, Interactables::ITouchable&, Engine::SceneObject*)> StartTouchEvent;
    Engine::CallbackList<void(TouchHandler&, Interactables::ITouchable&, Engine::SceneObject*)> StopTouchEvent;
    Engine::CallbackList<void(TouchHandler&)> UpdateEvent;
    Engine::CallbackList<void(TouchHandler&)> FixedUpdateEvent;

    void SubscribeStartTouchEvent(const Handlers::TouchEventHandler& handler) override;
    void UnsubscribeStartTouchEvent(const Handlers::TouchEventHandler& handler) override;
    void SubscribeStopTouchEvent(const Handlers::TouchEventHandler& handler) override;
    void UnsubscribeStopTouchEvent(const Handlers::TouchEventHandler& handler) override;
    void SubscribeUpdateEvent(const Handlers::TouchHandlerEventHandler& handler) override;
    void UnsubscribeUpdateEvent(const Handlers::TouchHandlerEventHandler& handler) override;
    void SubscribeFixedUpdateEvent(const Handlers::TouchHandlerEventHandler& handler) override;
    void UnsubscribeFixedUpdateEvent(const Handlers::TouchHandlerEventHandler& handler) override;
    // Whether anything is touched now.
    bool IsTouching() const override;
    std::vector<Interactables::ITouchable*> Touched() const override;
    // The palm centre as a child of the rig; built on creation.
    Common::ITransform& Transform() override;

    // Contacts of the hand's colliders with dynamic bodies; a null collision or one without a collider is
    // ignored. Accepted also while disabled.
    void ReportCollisionEnter(const Engine::Collision* collision);
    void ReportCollisionExit(const Engine::Collision* collision);

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    void BuildTransform();
    void ForwardStart(TouchHandler& handler, Interactables::ITouchable& touchable, Engine::SceneObject*);
    void ForwardStop(TouchHandler& handler, Interactables::ITouchable& touchable, Engine::SceneObject*);
    void ForwardUpdate(TouchHandler& handler);
    void ForwardFixedUpdate(TouchHandler& handler);
    void DropDestroyed();

    std::vector<Engine::Ref<Interactables::ITouchable>> _touchables;
    Engine::Handle<Engine::Transform> _centerPalmTransform;
    std::shared_ptr<Common::ITransform> _parentRigTransform;
    Engine::CallbackList<void(ITouchHandler&, Interactables::ITouchable&)> InternalStartTouchEvent;
    Engine::CallbackList<void(ITouchHandler&, Interactables::ITouchable&)> InternalStopTouchEvent;
    Engine::CallbackList<void(ITouchHandler&)> InternalUpdateEvent;
    Engine::CallbackList<void(ITouchHandler&)> InternalFixedUpdateEvent;

    Common::TransformWrapper _palm;
    Common::TransformWrapper _noRig;
    std::optional<Common::TransformOverrideParent> _transform;
};

} // namespace Verrin::Interaction::Handlers
