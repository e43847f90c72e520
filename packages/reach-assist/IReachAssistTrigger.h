#pragma once
// What selects an object for reach assist. Enter is raised every physics step while an object stays
// selected; Exit names the grabbable that was current (null when there was none).
#include "engine/base/Delegate.h"

namespace Verrin::Interaction::Interactables {
class IGrabbable;
}

namespace Verrin::ReachAssist {

using ReachAssistTriggerEnterEventHandler = Engine::Delegate<void(Interaction::Interactables::IGrabbable* grabbable)>;
using ReachAssistTriggerExitEventHandler = Engine::Delegate<void(Interaction::Interactables::IGrabbable* grabbable)>;

class IReachAssistTrigger {
public:
    virtual ~IReachAssistTrigger() = default;
    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool value) = 0;
    virtual void SubscribeEnterEvent(const ReachAssistTriggerEnterEventHandler& handler) = 0;
    virtual void UnsubscribeEnterEvent(const ReachAssistTriggerEnterEventHandler& handler) = 0;
    virtual void SubscribeExitEvent(const ReachAssistTriggerExitEventHandler& handler) = 0;
    virtual void UnsubscribeExitEvent(const ReachAssistTriggerExitEventHandler& handler) = 0;
};

} // namespace Verrin::ReachAssist
