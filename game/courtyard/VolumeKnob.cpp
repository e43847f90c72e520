#include "game/courtyard/VolumeKnob.h"

#include <algorithm>

#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

void VolumeKnob::SetValue(float value) {
    Knob::SetValue(value);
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

void VolumeKnob::OnInteractedAdded(InteractedAddedEvent&) {
    const float next = Value() + 0.2f;
    SetValue(next > 1.1f ? 0.0f : next);
}

} // namespace WildWeave
