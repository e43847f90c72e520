#pragma once
// The scene's choice of locomotion mode, its speed factor and repositioning of the whole rig.
#include "engine/base/Delegate.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/locomotion/ILocomotion.h"
#include "packages/locomotion/LocomotionName.h"

namespace Verrin::Locomotion {

using SetPositionEventHandler = Engine::Delegate<void(Engine::Vector3 position, Engine::Quaternion rotation)>;

class ILocomotionManager {
public:
    virtual ~ILocomotionManager() = default;

    virtual void SubscribeSetPositionEvent(const SetPositionEventHandler& handler) = 0;
    virtual void UnsubscribeSetPositionEvent(const SetPositionEventHandler& handler) = 0;
    virtual float GlobalSpeedMultiplier() const = 0;
    virtual void SetGlobalSpeedMultiplier(float value) = 0;
    virtual LocomotionName CurrentLocomotionName() const = 0;
    // Null before a mode was matched (or once its component is gone).
    virtual ILocomotion* CurrentLocomotion() const = 0;
    // Moves the rig so that the head stands over `position`, facing the yaw of `rotation`.
    virtual void SetPosition(Engine::Vector3 position, Engine::Quaternion rotation) = 0;
    virtual void ResetPositionToZero() = 0;
};

} // namespace Verrin::Locomotion
