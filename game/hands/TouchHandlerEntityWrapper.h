#pragma once
// Mirrors a hand's touches into entity components (IsTouchingComponent on the hand keyed by the touched
// object, IsTouchedComponent on the touched entity keyed by the touch handler) and raises the touch
// started and stopped entity events from the hand.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/interaction/handlers/TouchHandler.h"

namespace WildWeave {

class TouchHandlerEntityWrapper : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    TouchHandlerEntityWrapper();
    // Nothing of its own: a copy takes the handler and the entity from its container.
    static void CopyFields(const TouchHandlerEntityWrapper& from, TouchHandlerEntityWrapper& to);

    void InjectMembers(Engine::DI::Injector& in) override;
    void SetTouchHandler(Verrin::Interaction::Handlers::TouchHandler* handler) { _touchHandler = handler; }
    void SetHandEntity(Verrin::Entities::Entity entity) { _handEntity = entity; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using TouchHandler = Verrin::Interaction::Handlers::TouchHandler;
    using ITouchable = Verrin::Interaction::Interactables::ITouchable;
    void OnStartTouch(TouchHandler& handler, ITouchable& touchable, Engine::SceneObject* touched);
    void OnStopTouch(TouchHandler& handler, ITouchable& touchable, Engine::SceneObject* touched);

    Engine::Handle<TouchHandler> _touchHandler;
    Engine::Handle<TouchHandler> _subscribed;
    Verrin::Entities::Entity _handEntity;
};

} // namespace WildWeave
