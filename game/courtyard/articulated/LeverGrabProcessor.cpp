/*
 * Turns the hand's position into the target of a hinge drive, and the hinge's real angle into up
 * and down events. Awake fixes the direction angles are measured from, OnStartGrab stores the
 * hand's offset, and ProcessUpdate moves _currentAngle while held. Update watches the real pose
 * and, when nothing holds the lever, aims for an end. Each path ends in SetDrive, which replaces
 * the whole drive; physics does the turning.
 */
#include "game/courtyard/articulated/LeverGrabProcessor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace WildWeave {

using Engine::Vector3;

LeverGrabProcessor::LeverGrabProcessor() {
    static const bool registered =
        (Engine::ComponentTypes::Register<LeverGrabProcessor>(&LeverGrabProcessor::CopyFields), true);
    (void)registered;
}

// Only editor data is copied. The reference direction, the angles, the up state and the listeners
// belong to one lever, and Awake sets up the copy's own.
void LeverGrabProcessor::CopyFields(const LeverGrabProcessor& from, LeverGrabProcessor& to) {
    to._defaultUp = from._defaultUp;
    to._driveAxisToUse = from._driveAxisToUse;
    to._angleAxis = from._angleAxis;
    to._leverUpDirection = from._leverUpDirection;
    to._maxAngleFromZero = from._maxAngleFromZero;
    to._snapAngle = from._snapAngle;
    to._lerpSpeed = from._lerpSpeed;
    to._distanceToBreak = from._distanceToBreak;
}

Vector3 LeverGrabProcessor::AngleAxisWorld() const { return transform().TransformDirection(_angleAxis); }
Vector3 LeverGrabProcessor::PointingWorld() const { return transform().TransformDirection(_leverUpDirection); }

float LeverGrabProcessor::PointingAngle() const { return Vector3::SignedAngle(_originalDirection, PointingWorld(), AngleAxisWorld()); }

void LeverGrabProcessor::SetDrive(float stiffness, float angle) {
    Engine::ArticulationDrive drive;
    drive.lowerLimit = -_maxAngleFromZero;
    drive.upperLimit = _maxAngleFromZero;
    drive.stiffness = stiffness;
    drive.damping = Damping;
    drive.forceLimit = std::numeric_limits<float>::max();
    drive.target = angle;
    _drive = drive;
    Engine::ArticulationBody* body = _articulationBody.Get();
    if (body == nullptr) return;
    // Compared with a squared length, so an axis may be off by about 0.00001 and still match.
    constexpr float tolerance = 1e-10f;
    if ((_driveAxisToUse - Vector3::right()).sqrMagnitude() < tolerance)
        body->SetXDrive(drive);
    else if ((_driveAxisToUse - Vector3::up()).sqrMagnitude() < tolerance)
        body->SetYDrive(drive);
    else if ((_driveAxisToUse - Vector3::forward()).sqrMagnitude() < tolerance)
        body->SetZDrive(drive);
}

void LeverGrabProcessor::Awake() {
    BaseGrabProcessor::Awake();
    _articulationBody = GetComponent<Engine::ArticulationBody>();
    _originalDirection = PointingWorld();
    SetDrive(Stiffness, _defaultUp ? _maxAngleFromZero : -_maxAngleFromZero);
}

void LeverGrabProcessor::OnStartGrab(Verrin::Interaction::Interactables::IGrabbable& grabbable,
                                     Verrin::Interaction::Handlers::IGrabHandler& grabHandler) {
    BaseGrabProcessor::OnStartGrab(grabbable, grabHandler);
    const Vector3 toHand = grabHandler.GrabTransform().position() - transform().position();
    // Kept so the lever does not jump when taken: at rest at -40 with the hand at -35, the 5
    // stored here is subtracted later and the first gap is 0.
    _additionalAngle = Vector3::SignedAngle(PointingWorld(), toHand, AngleAxisWorld());
}

void LeverGrabProcessor::ProcessUpdate(Verrin::Interaction::Handlers::IGrabHandler& grabHandler, bool, Vector3) {
    const Vector3 grabPoint = grabHandler.GrabTransform().position();
    const Vector3 lever = transform().position();
    // Let go, but the lever still takes this frame's step toward the hand.
    if (Vector3::Distance(grabPoint, lever) >= _distanceToBreak) grabHandler.ForceStopGrab();
    const Vector3 offset = grabPoint - lever;
    const Vector3 direction = offset.magnitude() <= 0.00001f ? Vector3::zero() : offset.normalized();
    const float angle = Vector3::SignedAngle(_originalDirection, direction, AngleAxisWorld());
    float delta = angle - _additionalAngle - _currentAngle;
    // Brings the gap into 0 to 360, then below to the short way round: 210 becomes -150, and -350
    // becomes 10.
    delta -= std::floor(delta / 360.0f) * 360.0f;
    delta = std::clamp(delta, 0.0f, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    // The share is capped at 1, so with a speed of 10 a frame of 0.1 s or longer closes the gap
    // without overshooting.
    _currentAngle += delta * std::clamp(Engine::Time::deltaTime() * _lerpSpeed, 0.0f, 1.0f);
    _currentAngle = std::clamp(_currentAngle, -_maxAngleFromZero, _maxAngleFromZero);
    SetDrive(Stiffness, _currentAngle);
}

void LeverGrabProcessor::Update() {
    const float pointing = PointingAngle();
    // With 40 and 5 the state changes above 35 and below -35; between them it is kept, so
    // trembling near one threshold raises nothing twice.
    if (pointing > _maxAngleFromZero - _snapAngle && !_isInUpPosition) {
        _isInUpPosition = true;
        // A listener may destroy this lever, so the handle is tested before any member is touched
        // again.
        const Engine::Handle<LeverGrabProcessor> self(this);
        _leverPulledUpEvent.Invoke();
        if (self.Get() == nullptr) return;
    } else if (pointing < _snapAngle - _maxAngleFromZero && _isInUpPosition) {
        _isInUpPosition = false;
        const Engine::Handle<LeverGrabProcessor> self(this);
        _leverPulledDownEvent.Invoke();
        if (self.Get() == nullptr) return;
    }
    if (IsGrabbing()) return;
    // The real angle decides, not the last target; exactly _originalAngle goes to the lower end.
    _currentAngle = pointing > _originalAngle ? _maxAngleFromZero : -_maxAngleFromZero;
    SetDrive(Stiffness, _currentAngle);
}

} // namespace WildWeave
