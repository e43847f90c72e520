#pragma once
// A locomotion mode: a scene component on a mode object of its own, switched on and off by the
// locomotion manager.
#include "packages/common/transforms/ITransform.h"
#include "packages/input/actions/InputSource.h"

namespace Verrin::Locomotion {

class ILocomotion {
public:
    virtual ~ILocomotion() = default;

    // Extra speed from running in place.
    virtual float RunSpeedMultiplier() const = 0;
    virtual void SetRunSpeedMultiplier(float value) = 0;
    // The speed factor the manager passes on.
    virtual float GlobalSpeedMultiplier() const = 0;
    virtual void SetGlobalSpeedMultiplier(float value) = 0;
    virtual bool IsContinuous() const = 0;
    // Drops any movement in progress.
    virtual void Reset() = 0;
    // The locomotion button of `inputSource` went down (or up); `controller` is that hand's aiming pose.
    virtual void StartLocomoting(Common::ITransform& controller, Input::InputSource inputSource) = 0;
    virtual void StopLocomoting(Common::ITransform& controller, Input::InputSource inputSource) = 0;
    // Abandons what was started; does nothing unless a mode says otherwise.
    virtual void CancelLocomotion(Common::ITransform& controller, Input::InputSource inputSource) {
        (void)controller;
        (void)inputSource;
    }
};

} // namespace Verrin::Locomotion
