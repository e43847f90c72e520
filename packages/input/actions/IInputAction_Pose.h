#pragma once
// A pose action (a hand or the head): the latest pose per source, whether it is tracked, and a throw
// velocity estimated from the source's recent reports.
#include "engine/base/Delegate.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/input/actions/IInputAction.h"

namespace Verrin::Input {

class IInputAction_Pose;

using PoseInputChangeHandler =
    Engine::Delegate<void(IInputAction_Pose& sender, InputSource fromSource, const Common::PoseData& newState)>;

class IInputAction_Pose : public IInputAction {
public:
    virtual void SubscribeOnChange(const PoseInputChangeHandler& handler) = 0;
    virtual void UnsubscribeOnChange(const PoseInputChangeHandler& handler) = 0;
    virtual void AddListenerOnChange(const PoseInputChangeHandler& callback, InputSource inputSource) = 0;
    virtual void RemoveListenerOnChange(const PoseInputChangeHandler& callback, InputSource inputSource) = 0;
    virtual Common::PoseData GetState(InputSource inputSource) const = 0;
    virtual bool IsTracked(InputSource inputSource) const = 0;
    // Metres and radians per second as the back-end reported them.
    virtual void GetEstimatedPeakVelocities(InputSource inputSource, Engine::Vector3& velocity,
                                            Engine::Vector3& angularVelocity) const = 0;
};

} // namespace Verrin::Input
