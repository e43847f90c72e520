/*
 * Lets two inputs, a grabbing hand and a flat-screen interaction, move one target angle that an
 * articulated body follows. ProcessUpdate adds the hand's angle to the target and Update adds the
 * interaction's steps; both hand the drive the clamped position that Update computes, so new input
 * reaches the body only after a later clamp. Entity events start and end the interaction and flip
 * its direction. Awake has to look up the crank's entity before OnEnable labels it and subscribes
 * to it.
 */
#include "game/courtyard/well/PhysicalCrankGrabProcessor.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using ::Verrin::Entities::Components::Interaction::InteractionLabelComponent;
using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Interaction::Handlers::IGrabHandler;
using Verrin::Interaction::Interactables::IGrabbable;

namespace {

using CrankBase = Verrin::Interaction::Processors::BaseGrabProcessor<PhysicalCrankGrabProcessor>;

// X and Y of the normalised direction, Z dropped: the crank turns in the world X-Y plane.
Engine::Vector3 FlatDirection(Engine::Vector3 offset) {
    const Engine::Vector3 direction = offset.magnitude() <= 1e-5f ? Engine::Vector3::zero() : offset.normalized();
    return {direction.x, direction.y, 0.0f};
}

} // namespace

PhysicalCrankGrabProcessor::PhysicalCrankGrabProcessor() {
    static const bool registered =
        (Engine::ComponentTypes::Register<PhysicalCrankGrabProcessor>(&PhysicalCrankGrabProcessor::CopyFields), true);
    (void)registered;
}


// OnDisable clears _listenedEntity after unsubscribing, so this acts only on a component destroyed
// while still subscribed and keeps the entity from calling into a dead object.
PhysicalCrankGrabProcessor::~PhysicalCrankGrabProcessor() {
    if (!_listenedEntity.IsNull()) {
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&PhysicalCrankGrabProcessor::OnInteractedAdded>(_listenedEntity, this);
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&PhysicalCrankGrabProcessor::OnInteractedRemoved>(_listenedEntity, this);
    }
}

void PhysicalCrankGrabProcessor::CopyFields(const PhysicalCrankGrabProcessor& from, PhysicalCrankGrabProcessor& to) {
    to._distanceNeededToBreak = from._distanceNeededToBreak;
    to._desktopAngleChangePerSecond = from._desktopAngleChangePerSecond;
    to._rotationalTransform = from._rotationalTransform;
    to._articulationBodyReference = from._articulationBodyReference;
    to._wellGuyEntityProxy = from._wellGuyEntityProxy;
    to._degreeRange = from._degreeRange;
}

Verrin::Entities::Entity PhysicalCrankGrabProcessor::Entity() const {
    return Verrin::Entities::EntityProxy::ToEntity(_wellGuyEntityProxy);
}

void PhysicalCrankGrabProcessor::Awake() {
    CrankBase::Awake();
    Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), _crankEntity);
}

void PhysicalCrankGrabProcessor::Start() {
    // The drive is applied as a whole struct, so the spring values are set once here and kept in
    // the member; later code changes only the target.
    _xDrive.lowerLimit = 0.0f;
    _xDrive.upperLimit = 0.0f;
    _xDrive.stiffness = 100.0f;
    _xDrive.damping = 2.0f;
    _xDrive.forceLimit = 1e10f;
    _xDrive.target = 0.0f;
    _xDrive.targetVelocity = 0.0f;
    _xDrive.driveType = Engine::ArticulationDriveType::Force;
    ApplyDrive();
}

void PhysicalCrankGrabProcessor::OnEnable() {
    CrankBase::OnEnable();
    if (_crankEntity.IsNull()) return;
    _crankEntity.AddOrReplace(InteractionLabelComponent(LowerDown));
    // The null test keeps a repeated enable from subscribing the handlers twice.
    if (_listenedEntity.IsNull()) {
        _listenedEntity = _crankEntity;
        EntityEventListenerDelegateExtensions::SubscribeTo<&PhysicalCrankGrabProcessor::OnInteractedAdded>(_listenedEntity, this, 0);
        EntityEventListenerDelegateExtensions::SubscribeTo<&PhysicalCrankGrabProcessor::OnInteractedRemoved>(_listenedEntity, this, 0);
    }
}

void PhysicalCrankGrabProcessor::OnDisable() {
    if (!_listenedEntity.IsNull()) {
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&PhysicalCrankGrabProcessor::OnInteractedAdded>(_listenedEntity, this);
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&PhysicalCrankGrabProcessor::OnInteractedRemoved>(_listenedEntity, this);
        _listenedEntity = ::Verrin::Entities::Entity::Null;
    }
    CrankBase::OnDisable();
}

void PhysicalCrankGrabProcessor::OnInteractedAdded(InteractedAddedEvent&) { _isInteracting = true; }

// Runs when the interaction ends, even if Update has already stopped the turning at an end of the
// range. The label is picked before the flip: after a run down _goingUp is still false, which
// gives Raise Up, and the next run then goes up.
void PhysicalCrankGrabProcessor::OnInteractedRemoved(InteractedRemovedEvent&) {
    _isInteracting = false;
    if (!_crankEntity.IsNull()) _crankEntity.AddOrReplace(InteractionLabelComponent(_goingUp ? LowerDown : RaiseUp));
    _goingUp = !_goingUp;
    _actualRotationAngle = 0.0f;
}

Engine::Vector3 PhysicalCrankGrabProcessor::GrabDirection(IGrabHandler& grabHandler) const {
    const Engine::Transform* pivot = _rotationalTransform.Get();
    const Engine::Vector3 origin = pivot != nullptr ? pivot->position() : transform().position();
    return FlatDirection(grabHandler.Transform().position() - origin);
}

void PhysicalCrankGrabProcessor::ApplyDrive() {
    if (Engine::ArticulationBody* body = _articulationBodyReference.Get()) body->SetXDrive(_xDrive);
}

void PhysicalCrankGrabProcessor::OnStartGrab(IGrabbable& grabbable, IGrabHandler& grabHandler) {
    CrankBase::OnStartGrab(grabbable, grabHandler);
    _oldGrabDirection = GrabDirection(grabHandler);
    // Drops what the target ran past an end: with a range of 0 to 720, a target left at 900
    // becomes 720, and turning back moves the crank at once.
    _targetCirclePosition = Engine::Mathf::Clamp(_targetCirclePosition, _degreeRange.min, _degreeRange.max);
}

void PhysicalCrankGrabProcessor::OnStopGrab(IGrabbable& grabbable, IGrabHandler& grabHandler) {
    CrankBase::OnStopGrab(grabbable, grabHandler);
    _actualRotationAngle = 0.0f;
}

void PhysicalCrankGrabProcessor::ProcessUpdate(IGrabHandler& grabHandler, bool, Engine::Vector3) {
    // A stopped grab still finishes this step with the direction it had.
    const Engine::Vector3 handPosition = grabHandler.Transform().position();
    const Engine::Vector3 newDirection = GrabDirection(grabHandler);
    if (Engine::Vector3::Distance(transform().position(), handPosition) >= _distanceNeededToBreak) {
        // The handle shows whether the component outlived the call; without the return, the lines
        // below would write to destroyed members.
        const Engine::Handle<PhysicalCrankGrabProcessor> self(this);
        grabHandler.ForceStopGrab();
        if (self.Get() == nullptr) return;
    }
    const Engine::Transform* pivot = _rotationalTransform.Get();
    const Engine::Vector3 axis = pivot != nullptr ? pivot->forward() : transform().forward();
    // Measured from the new direction to the old one; swapping them would reverse the crank.
    const float angle = Engine::Vector3::SignedAngle(newDirection, _oldGrabDirection, axis);
    _oldGrabDirection = newDirection;
    _actualRotationAngle = angle;
    // Uses the clamped position, not the raw target, so an overshoot past an end is not passed to
    // the drive.
    _xDrive.target = _currentCirclePosition;
    _targetCirclePosition += angle;
    ApplyDrive();
}

void PhysicalCrankGrabProcessor::Update() {
    _currentCirclePosition = Engine::Mathf::Clamp(_targetCirclePosition, _degreeRange.min, _degreeRange.max);
    if (_isInteracting) {
        float step = _goingUp ? -1.0f : 1.0f;
        _actualRotationAngle = step;
        // The flag keeps a run from ending where it begins. It is set on reaching the maximum, so
        // this test does not stop the way back up in its first frame; the minimum test needs it
        // set, so the first run down can start from the minimum.
        if (_targetCirclePosition >= _degreeRange.max && !_interactionReachedBottom) {
            _actualRotationAngle = 0.0f;
            _isInteracting = false;
            _interactionReachedBottom = true;
            step = 0.0f;
        }
        if (_targetCirclePosition <= _degreeRange.min && _interactionReachedBottom) {
            _actualRotationAngle = 0.0f;
            _isInteracting = false;
            _interactionReachedBottom = false;
            step = 0.0f;
        }
        _xDrive.target = _currentCirclePosition;
        // At 90 degrees per second, a 0.02 s frame adds 1.8 degrees, which the next Update clamps
        // for the drive.
        _targetCirclePosition += step * Engine::Time::deltaTime() * _desktopAngleChangePerSecond;
        ApplyDrive();
    }
    const float difference = _targetCirclePosition - _currentCirclePosition;
    // Takes off a full turn, so a hand that circles on past an end has less than a turn to wind
    // back: with a maximum of 720, a target of 1085 is 365 over and becomes 725.
    if (std::fabs(difference) >= 360.0f) _targetCirclePosition += difference >= 0.0f ? -360.0f : 360.0f;
}

} // namespace WildWeave
