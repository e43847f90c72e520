#pragma once
// Grab processor that only turns the object about its own up axis as the holding hand twists. The turn
// is applied as an increment every frame, so the object keeps following however far the hand turns and
// anything that holds it back (a knob's limits) leaves no stored overshoot.
#include "engine/math/Vector3.h"
#include "packages/interaction/processors/BaseGrabProcessor.h"

namespace Verrin::Interaction::Processors {

class TwistGrabProcessor : public BaseGrabProcessor<TwistGrabProcessor> {
public:
    float TwistMultiplier() const noexcept { return _twistMultiplier; }
    void SetTwistMultiplier(float value) noexcept { _twistMultiplier = value; }

protected:
    void OnStartGrab(Interactables::IGrabbable& grabbable, Handlers::IGrabHandler& grabHandler) override;
    void ProcessUpdate(Handlers::IGrabHandler& grabHandler, bool parentMoved, Engine::Vector3 parentVelocity) override;
    void ProcessFixedUpdate(Handlers::IGrabHandler&, bool, Engine::Vector3) override {}

private:
    void TakeDirections(Handlers::IGrabHandler& grabHandler);

    float _twistMultiplier = 1.0f;
    Engine::Vector3 _grabDirection;
    Engine::Vector3 _prevForward;
};

} // namespace Verrin::Interaction::Processors
