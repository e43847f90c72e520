#pragma once
// An object a hand can touch, possibly by several hands at once.
#include <vector>

#include "engine/base/Delegate.h"
#include "packages/interaction/contracts/IInteractable.h"

namespace Verrin::Interaction::Handlers {
class ITouchHandler;
}

namespace Verrin::Interaction::Interactables {

class ITouchable;

using TouchEventHandler = Engine::Delegate<void(ITouchable& touchable, Handlers::ITouchHandler& touchHandler)>;

class ITouchable : public IInteractable<ITouchable> {
public:
    virtual void SubscribeStartTouchEvent(const TouchEventHandler& handler) = 0;
    virtual void UnsubscribeStartTouchEvent(const TouchEventHandler& handler) = 0;
    virtual void SubscribeStopTouchEvent(const TouchEventHandler& handler) = 0;
    virtual void UnsubscribeStopTouchEvent(const TouchEventHandler& handler) = 0;
    virtual bool IsTouched() const = 0;
    // The touch handlers touching it now (valid for the caller's frame).
    virtual std::vector<Handlers::ITouchHandler*> TouchedBy() const = 0;
    virtual void StartTouch(Handlers::ITouchHandler& touchHandler) = 0;
    virtual void StopTouch(Handlers::ITouchHandler& touchHandler) = 0;
};

} // namespace Verrin::Interaction::Interactables
