/*
 * Lets listeners follow a hand's touches through events and queries. Start and stop events name
 * the hand and the touchable, while update events pass the hand alone, so a listener asks it for
 * Touched().
 */
#pragma once
// A hand's touching side.
#include <vector>

#include "engine/base/Delegate.h"
#include "packages/common/transforms/ITransform.h"

namespace Verrin::Interaction::Interactables {
// A forward declaration is enough for the references and pointers used here; calling a touchable
// needs its own header.
class ITouchable;
}

namespace Verrin::Interaction::Handlers {

class ITouchHandler;

using TouchEventHandler = Engine::Delegate<void(ITouchHandler& touchHandler, Interactables::ITouchable& touchable)>;
using TouchHandlerEventHandler = Engine::Delegate<void(ITouchHandler& touchHandler)>;

class ITouchHandler {
public:
    virtual ~ITouchHandler() = default;
    // This delegate takes the touch handler first; the one of the same name in Interactables takes
    // the touchable first.
    virtual void SubscribeStartTouchEvent(const TouchEventHandler& handler) = 0;
    virtual void UnsubscribeStartTouchEvent(const TouchEventHandler& handler) = 0;
    virtual void SubscribeStopTouchEvent(const TouchEventHandler& handler) = 0;
    virtual void UnsubscribeStopTouchEvent(const TouchEventHandler& handler) = 0;
    virtual void SubscribeUpdateEvent(const TouchHandlerEventHandler& handler) = 0;
    virtual void UnsubscribeUpdateEvent(const TouchHandlerEventHandler& handler) = 0;
    virtual void SubscribeFixedUpdateEvent(const TouchHandlerEventHandler& handler) = 0;
    virtual void UnsubscribeFixedUpdateEvent(const TouchHandlerEventHandler& handler) = 0;
    virtual bool IsTouching() const = 0;
    // The touchables touched now (valid for the caller's frame).
    virtual std::vector<Interactables::ITouchable*> Touched() const = 0;
    virtual Common::ITransform& Transform() = 0;
};

} // namespace Verrin::Interaction::Handlers
