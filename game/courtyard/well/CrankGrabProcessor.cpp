/*
 * Turns a crank by eased steps that take effect one update late. OnStartGrab clears the step and
 * takes the handle's direction as the reference. ProcessUpdate adds the step left by the previous
 * call to the degree count, turns the pivot while the count lies inside the range, then eases the
 * step toward the angle the hand has just covered. Start has to run first, as it records the poses
 * that updates and snapping restore.
 */
#include "game/courtyard/well/CrankGrabProcessor.h"

#include <limits>

#include "engine/math/Mathf.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"

namespace WildWeave {

using Verrin::Interaction::Handlers::IGrabHandler;
using Verrin::Interaction::Interactables::IGrabbable;

namespace {

using KinematicCrankBase = Verrin::Interaction::Processors::BaseGrabProcessor<CrankGrabProcessor>;

// An offset of 1e-5 or shorter gives the zero vector, since a hand on the pivot has no usable
// direction.
Engine::Vector3 Direction(Engine::Vector3 offset) {
    return offset.magnitude() <= 1e-5f ? Engine::Vector3::zero() : offset.normalized();
}

} // namespace

CrankGrabProcessor::CrankGrabProcessor() {
    static const bool registered = (Engine::ComponentTypes::Register<CrankGrabProcessor>(&CrankGrabProcessor::CopyFields), true);
    (void)registered;
}


// Copies the editor data only, so angles, recorded poses and the grab reference stay the target's
// own; a new editor field has to be added here too.
void CrankGrabProcessor::CopyFields(const CrankGrabProcessor& from, CrankGrabProcessor& to) {
    to._rotationSpeed = from._rotationSpeed;
    to._rotationalTransform = from._rotationalTransform;
    to._distanceNeededToBreak = from._distanceNeededToBreak;
    to._distanceNeededToStick = from._distanceNeededToStick;
    to._degreeRange = from._degreeRange;
}

Engine::Vector3 CrankGrabProcessor::PivotPosition() const {
    const Engine::Transform* pivot = _rotationalTransform.Get();
    return pivot != nullptr ? pivot->position() : transform().position();
}

Engine::Vector3 CrankGrabProcessor::Axis() const {
    const Engine::Transform* pivot = _rotationalTransform.Get();
    return pivot != nullptr ? pivot->localRotation() * Engine::Vector3::up() : Engine::Vector3::up();
}

void CrankGrabProcessor::Start() {
    _originalLocalPos = transform().localPosition();
    if (const Engine::Transform* pivot = _rotationalTransform.Get()) _originalRotation = pivot->localRotation();
}

void CrankGrabProcessor::OnStartGrab(IGrabbable& grabbable, IGrabHandler& grabHandler) {
    KinematicCrankBase::OnStartGrab(grabbable, grabHandler);
    _currentAngle = 0.0f;
    _oldDirection = Direction(grabbable.Transform().position() - PivotPosition());
    _grabbable = Engine::Ref<IGrabbable>(&grabbable);
    // The count resumes where the pivot last turned: if that was 718 of 720 and the count ran on
    // to 730, the new grab starts at 718.
    _currentDegree = _lastValidDegree;
}

void CrankGrabProcessor::OnStopGrab(IGrabbable& grabbable, IGrabHandler& grabHandler) {
    KinematicCrankBase::OnStopGrab(grabbable, grabHandler);
    bool snapped = false;
    // With a range of 0 to 720 and 15 degrees of stick, a release at 12 settles at 0 and one at
    // 706 settles at 720; an infinite range never snaps.
    if (_currentDegree <= _degreeRange.min + _distanceNeededToStick) {
        _currentDegree = _degreeRange.min;
        snapped = true;
    } else if (_currentDegree >= _degreeRange.max - _distanceNeededToStick) {
        _currentDegree = _degreeRange.max;
        snapped = true;
    }
    if (!snapped) return;
    _currentAngle = 0.0f;
    if (Engine::Transform* pivot = _rotationalTransform.Get()) pivot->SetLocalRotation(_originalRotation);
}

void CrankGrabProcessor::ProcessUpdate(IGrabHandler& grabHandler, bool, Engine::Vector3) {
    transform().SetLocalPosition(_originalLocalPos);
    const Engine::Vector3 axis = Axis();
    Engine::Vector3 direction = Direction(grabHandler.Transform().position() - PivotPosition());
    if (axis.sqrMagnitude() >= std::numeric_limits<float>::denorm_min())
        direction = Engine::Vector3::ProjectOnPlane(direction, axis);
    const float target = Engine::Vector3::SignedAngle(direction, _oldDirection, axis);
    _oldDirection = direction;
    _currentDegree += _currentAngle;
    if (_currentDegree <= _degreeRange.min || _currentDegree >= _degreeRange.max) {
        const IGrabbable* grabbable = _grabbable.Get();
        const Engine::Vector3 handle = grabbable != nullptr ? grabbable->Transform().position() : transform().position();
        if (Engine::Vector3::Distance(handle, grabHandler.Transform().position()) >= _distanceNeededToBreak) {
            const Engine::Handle<CrankGrabProcessor> self(this);
            grabHandler.ForceStopGrab();
            if (self.Get() == nullptr) return;
        }
    } else {
        if (Engine::Transform* pivot = _rotationalTransform.Get())
            pivot->SetLocalRotation(pivot->localRotation() * Engine::Quaternion::AngleAxis(-_currentAngle, Engine::Vector3::up()));
        _lastValidDegree = _currentDegree;
    }
    // Wraps the gap to the short way round: from 170 to -170 the raw -340 becomes 20, and from 0
    // to -10 it becomes 350, then -10.
    float difference = Engine::Mathf::Repeat(target - _currentAngle, 360.0f);
    if (difference > 180.0f) difference -= 360.0f;
    // The clamp stops a long frame from overshooting: at speed 10, a 0.02 s frame closes a fifth
    // of the gap and one of 0.1 s or more closes it all.
    _currentAngle += difference * Engine::Mathf::Clamp01(Engine::Time::deltaTime() * _rotationSpeed);
}

} // namespace WildWeave
