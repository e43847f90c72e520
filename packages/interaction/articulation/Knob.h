#pragma once
// A knob on top of a twist processor: the twist is limited to a range of angles about the parent's up,
// read as a value from 0 to 1, and optionally pulled toward evenly spaced steps. The snap is drawn but
// not carried into the next frame's twist, so the hand governs a held knob.
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/math/Range.h"
#include "packages/interaction/articulation/TwistGrabProcessor.h"

namespace Verrin::Interaction::Processors {

class Knob : public Engine::SceneComponent {
public:
    // 0 at the range's min angle, 1 at its max (clamped). Setting it turns the knob there at once.
    virtual float Value() const;
    virtual void SetValue(float value);

    Common::Range TwistLimit() const noexcept { return _twistLimit; }
    void SetTwistLimit(Common::Range value) noexcept { _twistLimit = value; }

    // Editor data (set before the knob wakes; the limits as the editor keeps them).
    void SetStartValue(float value) noexcept { _startValue = value; }
    void SetSteps(int value) noexcept { _steps = value; }
    void SetStepsAffectRange(float value) noexcept { _stepsAffectRange = value; }
    void SetStepsForce(float value) noexcept { _stepsForce = value; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnAfterProcessUpdate(TwistGrabProcessor& processor, Handlers::IGrabHandler& grabHandler);

private:
    void OnStartGrab(TwistGrabProcessor& processor, Handlers::IGrabHandler& grabHandler);
    void OnBeforeProcessUpdate(TwistGrabProcessor& processor, Handlers::IGrabHandler& grabHandler);
    void AfterProcessUpdate(TwistGrabProcessor& processor, Handlers::IGrabHandler& grabHandler) {
        OnAfterProcessUpdate(processor, grabHandler);
    }
    void ClampRotation();
    void SnapToSteps();
    Engine::Vector3 LocalForward() const;

    Common::Range _twistLimit{-45.0f, 45.0f};
    float _startValue = 0.5f;
    int _steps = 0;
    float _stepsAffectRange = 1.0f;
    float _stepsForce = 1.0f;

    Engine::Handle<TwistGrabProcessor> _twistGrabProcessor;
    Engine::Vector3 _startForward = Engine::Vector3::forward();
    Engine::Quaternion _prevRotation = Engine::Quaternion::identity();
    float _prevSignedAngle = 0.0f;
};

} // namespace Verrin::Interaction::Processors
