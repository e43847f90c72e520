#pragma once
// What a TriggerBroadcaster's target object hears: the trigger contacts of the broadcaster's own
// object, forwarded with the other collider. A scene component on the target implements the ones it
// needs; the others do nothing.
#include "engine/physics/Collider.h"

namespace WildWeave::TowerServices {

class ITriggerCasterReceiver {
public:
    virtual ~ITriggerCasterReceiver() = default;

    virtual void OnTriggerCasterEnter(Engine::Collider& /*other*/) {}
    virtual void OnTriggerCasterStay(Engine::Collider& /*other*/) {}
    virtual void OnTriggerCasterExit(Engine::Collider& /*other*/) {}
};

} // namespace WildWeave::TowerServices
