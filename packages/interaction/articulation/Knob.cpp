/*
 * Constrains what a TwistGrabProcessor does to the object's rotation, by hooking into its events.
 * Before each update the knob goes back to its last unsnapped rotation, the processor adds its
 * twist, and afterwards the result is clamped to the limits and pulled toward a step.
 * _prevRotation and _prevSignedAngle carry the unsnapped state between frames and must be updated
 * together.
 */
#include "packages/interaction/articulation/Knob.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "packages/common/math/RangeExtensions.h"

namespace Verrin::Interaction::Processors {

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector3;
using Handler = Engine::Delegate<void(TwistGrabProcessor&, Handlers::IGrabHandler&)>;

Vector3 Knob::LocalForward() const { return transform().localRotation() * Vector3::forward(); }

float Knob::Value() const {
    return Common::InverseLerp(_twistLimit, Vector3::SignedAngle(_startForward, LocalForward(), Vector3::up()));
}

void Knob::SetValue(float value) {
    // With limits of -45 and 45, a value of 0.75 gives 22.5 degrees.
    transform().SetLocalRotation(Quaternion::AngleAxis(Common::Lerp(_twistLimit, value), Vector3::up()));
}

void Knob::Awake() {
    _twistGrabProcessor = GetComponent<TwistGrabProcessor>();
    if (_twistGrabProcessor.IsNull()) Engine::Log::Error("A knob needs a twist grab processor on its object.", this);
    // Taken before SetValue turns the knob; otherwise the angles would be measured from the start
    // value's pose.
    _startForward = LocalForward();
    SetValue(_startValue);
}

void Knob::OnEnable() {
    TwistGrabProcessor* processor = _twistGrabProcessor.Get();
    if (processor == nullptr) return;
    processor->StartGrabEvent().Add(Handler::From<&Knob::OnStartGrab>(this));
    processor->BeforeProcessUpdateEvent().Add(Handler::From<&Knob::OnBeforeProcessUpdate>(this));
    // Binds the private forwarder, which calls the virtual OnAfterProcessUpdate, so an override in
    // a derived knob is reached.
    processor->AfterProcessUpdateEvent().Add(Handler::From<&Knob::AfterProcessUpdate>(this));
}

void Knob::OnDisable() {
    TwistGrabProcessor* processor = _twistGrabProcessor.Get();
    if (processor == nullptr) return;
    processor->StartGrabEvent().Remove(Handler::From<&Knob::OnStartGrab>(this));
    processor->BeforeProcessUpdateEvent().Remove(Handler::From<&Knob::OnBeforeProcessUpdate>(this));
    processor->AfterProcessUpdateEvent().Remove(Handler::From<&Knob::AfterProcessUpdate>(this));
}

void Knob::OnStartGrab(TwistGrabProcessor&, Handlers::IGrabHandler&) {
    _prevSignedAngle = Vector3::SignedAngle(_startForward, LocalForward(), Vector3::up());
    _prevRotation = transform().localRotation();
}

void Knob::OnBeforeProcessUpdate(TwistGrabProcessor&, Handlers::IGrabHandler&) {
    // Only the twist processor's increment of this frame counts.
    transform().SetLocalRotation(_prevRotation);
}

void Knob::OnAfterProcessUpdate(TwistGrabProcessor&, Handlers::IGrabHandler&) {
    // Clamping comes first because it stores the rotation for the next frame; after snapping it
    // would store the snapped one.
    ClampRotation();
    SnapToSteps();
}

void Knob::ClampRotation() {
    const Vector3 previous = _prevRotation * Vector3::forward();
    const float delta = Vector3::SignedAngle(previous, LocalForward(), Vector3::up());
    // The frame's twist is added to the last angle because a measured angle wraps at 180 degrees.
    // With a limit of 175, going from 170 by 15 gives 185 and stops at 175; measured directly it
    // would read -175 and jump to the other end.
    const float angle = Common::Clamp(_twistLimit, _prevSignedAngle + delta);
    transform().SetLocalRotation(Quaternion::AngleAxis(angle, Vector3::up()));
    _prevSignedAngle = Vector3::SignedAngle(_startForward, LocalForward(), Vector3::up());
    _prevRotation = transform().localRotation();
}

void Knob::SnapToSteps() {
    if (_steps < 2) return;
    const float value = Value();
    const float n = static_cast<float>(_steps - 1);
    // With 3 steps and a value of 0.6, n is 2 and the nearest step is 0.5. The error is 0.1 /
    // 0.1667 = 0.6, so with range and force at 1 the pull is 0.4 and the value becomes 0.56.
    const float step = Mathf::Round(value * n) / n; // halves go to the even step
    const float error = std::fabs(step - value) / (0.5f / static_cast<float>(_steps));
    if (error > _stepsAffectRange) return;
    // A range of 0 gets here only with an error of 0; the test avoids dividing 0 by 0.
    float pull = _stepsAffectRange == 0.0f ? 0.0f : 1.0f - error / _stepsAffectRange;
    pull = Mathf::Clamp01(pull * _stepsForce);
    SetValue(value + (step - value) * pull);
}

} // namespace Verrin::Interaction::Processors
