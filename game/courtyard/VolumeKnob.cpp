/*
 * Adds a power switch to the low end of a knob and lets a twisting hand feel it. Writes pass
 * through SetValue, which turns the knob and then compares the value with the switch point; the
 * twist callback may pull the value toward one side, write it back the same way and then choose at
 * most one haptic. Both paths share _isPoweredOn, so each change of power is announced once.
 */
#include "game/courtyard/VolumeKnob.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "game/entities/HandEntity.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

void VolumeKnob::SetValue(float value) {
    Knob::SetValue(value);
    // The base class reaches this override while waking, and its start value must not switch the
    // power.
    if (_waking) return;
    const float switchPoint = _powerValue * 0.5f;
    if (_isPoweredOn && value < switchPoint) {
        _isPoweredOn = false;
        _powerChanged.Invoke(false);
    } else if (!_isPoweredOn && value >= switchPoint) {
        _isPoweredOn = true;
        _powerChanged.Invoke(true);
    }
}

float VolumeKnob::Volume() const {
    if (_powerValue >= 1.0f) return 0.0f;
    // With a power value of 0.1, a knob value of 0.55 gives 0.45 / 0.9 = 0.5. From 0.05 to 0.1 the
    // power can be on while the volume is still 0.
    return std::clamp((Value() - _powerValue) / (1.0f - _powerValue), 0.0f, 1.0f);
}

void VolumeKnob::Awake() {
    // The base turns the knob to its start value; the power stays off until the first real write.
    _waking = true;
    Knob::Awake();
    _waking = false;
    ::Verrin::Entities::TryGetEntity(sceneObject(), _entity);
}

void VolumeKnob::OnEnable() {
    Knob::OnEnable();
    if (_listenedEntity.IsNull() && !_entity.IsNull()) {
        _listenedEntity = _entity;
        EntityEventListenerDelegateExtensions::SubscribeTo<&VolumeKnob::OnInteractedAdded>(_listenedEntity, this, 0);
    }
}

void VolumeKnob::OnDisable() {
    Knob::OnDisable();
    if (!_listenedEntity.IsNull()) {
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&VolumeKnob::OnInteractedAdded>(_listenedEntity, this);
        _listenedEntity = ::Verrin::Entities::Entity::Null;
    }
}

Verrin::Input::InputSource VolumeKnob::GrabbingSource() const {
    Verrin::Input::InputSource source = Verrin::Input::InputSource::Any;
    ::Verrin::Entities::Components::Interaction::IsGrabbedComponent grabbed;
    // The tests run in order: the component is filled by TryGet before its Grabber is looked at.
    // Failing one of them returns Any.
    if (_entity.IsNull() || !_entity.TryGet(grabbed) || grabbed.Grabber.IsNull()) return source;
    grabbed.Grabber.TryGetValue(source);
    return source;
}

void VolumeKnob::OnAfterProcessUpdate(Verrin::Interaction::Processors::TwistGrabProcessor& processor,
                                      Verrin::Interaction::Handlers::IGrabHandler& grabHandler) {
    Knob::OnAfterProcessUpdate(processor, grabHandler);
    float value = Value();
    const float switchPoint = _powerValue * 0.5f;
    // Relative to the switch point: 0.06 against a point of 0.05 is a distance of 0.2. A point of
    // 0 would divide by zero, so the distance is then 0.
    const float distance = switchPoint > 0.0f ? std::fabs(switchPoint - value) / switchPoint : 0.0f;
    if (distance <= _powerAffectRange) {
        const float closeness =
            _powerAffectRange == 0.0f ? 0.0f : Engine::Mathf::Clamp01(Engine::Mathf::InverseLerp(_powerAffectRange, 0.0f, distance));
        // The pull grows toward the switch point. Range 0.4 and distance 0.2 give closeness 0.5;
        // force 0.5 makes the pull 0.25, so a powered knob at 0.06 moves to 0.06 + 0.04 * 0.25 =
        // 0.07.
        const float pull = Engine::Mathf::Clamp01(closeness * _powerForce);
        const float target = _isPoweredOn ? _powerValue : 0.0f;
        value += (target - value) * pull;
        SetValue(value);
    }
    const Verrin::Input::InputSource source = GrabbingSource();
    Verrin::Input::HapticActionSO* haptic = nullptr;
    // SetValue has already settled the power for a pulled value, so the two switch branches serve
    // values that were not pulled.
    if (value < switchPoint && _isPoweredOn) {
        _isPoweredOn = false;
        _powerChanged.Invoke(false);
        haptic = _onOffHaptic.Get();
    } else if (value >= switchPoint && !_isPoweredOn) {
        _isPoweredOn = true;
        _powerChanged.Invoke(true);
        haptic = _onOffHaptic.Get();
    } else if (std::fabs(_lastHapticStep - value) > _hapticStepDistance) {
        _lastHapticStep = value;
        haptic = _stepHaptic.Get();
    }
    if (haptic != nullptr) haptic->Execute(source);
}

void VolumeKnob::OnInteractedAdded(InteractedAddedEvent&) {
    const float next = Value() + 0.2f;
    // From 0 the steps reach 1.0, and the next, 1.2, wraps to 0. The margin up to 1.1 keeps
    // rounding in the sums from wrapping the step to 1.0.
    SetValue(next > 1.1f ? 0.0f : next);
}

} // namespace WildWeave
