#pragma once
// An object that can only be touched, by any number of touch handlers at once.
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "packages/interaction/contracts/ITouchHandler.h"
#include "packages/interaction/contracts/ITouchable.h"
#include "packages/interaction/interactables/BaseInteractableComponent.h"

namespace Verrin::Interaction::Interactables {

class Touchable : public BaseInteractableComponent<ITouchable> {
public:
    ITouchable& Interactable() override { return *this; }

    void SubscribeStartTouchEvent(const TouchEventHandler& handler) override { StartTouchEvent.Add(handler); }
    void UnsubscribeStartTouchEvent(const TouchEventHandler& handler) override { StartTouchEvent.Remove(handler); }
    void SubscribeStopTouchEvent(const TouchEventHandler& handler) override { StopTouchEvent.Add(handler); }
    void UnsubscribeStopTouchEvent(const TouchEventHandler& handler) override { StopTouchEvent.Remove(handler); }
    bool IsTouched() const override;
    // The handlers touching it now, less those destroyed since.
    std::vector<Handlers::ITouchHandler*> TouchedBy() const override;
    // Raises the start event only for a handler not touching yet.
    void StartTouch(Handlers::ITouchHandler& touchHandler) override;
    // Raises the stop event only for a handler that was touching.
    void StopTouch(Handlers::ITouchHandler& touchHandler) override;

protected:
    void Start() override { OnFirstEnable(); }
    virtual void OnFirstEnable() {}

private:
    std::vector<Engine::Ref<Handlers::ITouchHandler>> _touchHandlers;
    Engine::CallbackList<void(ITouchable&, Handlers::ITouchHandler&)> StartTouchEvent;
    Engine::CallbackList<void(ITouchable&, Handlers::ITouchHandler&)> StopTouchEvent;
};

} // namespace Verrin::Interaction::Interactables
