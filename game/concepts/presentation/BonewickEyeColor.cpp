/*
 * Blends eye materials between a remembered default colour and the colour carried by an entity
 * component. Awake finds the entity, OnEnable stores the default and subscribes, and the two event
 * handlers repaint through Paint. The _listening flag pairs each subscription with one
 * unsubscription, so OnDisable may run again from the destructor without effect.
 */
#include "game/concepts/presentation/BonewickEyeColor.h"

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

BonewickEyeColor::~BonewickEyeColor() { OnDisable(); }

void BonewickEyeColor::Awake() { Verrin::Entities::TryGetEntity(*this, _entity); }

void BonewickEyeColor::OnEnable() {
    if (!_eyeRenderers.empty()) {
        if (Engine::Renderer* first = _eyeRenderers.front().Get()) {
            if (Engine::Material* material = first->material()) _defaultColor = material->color();
        }
    }
    // Without an entity nothing is subscribed, and _listening stays false, so OnDisable then
    // leaves the materials alone.
    if (_listening || _entity.IsNull()) return;
    _listening = true;
    EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickEyeColor::OnChanged>(_entity, this, 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickEyeColor::OnRemoved>(_entity, this, 0);
}

void BonewickEyeColor::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickEyeColor::OnChanged>(_entity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickEyeColor::OnRemoved>(_entity, this);
    // Restoring the default here also means that the next OnEnable reads an untinted colour from
    // the material.
    Paint(_defaultColor);
}

void BonewickEyeColor::OnChanged(Verrin::Entities::Events::EntityComponentChangedEvent<BonewickEyeColorComponent>& changed,
                                 Entity) {
    const Engine::Color c = changed.Component.Color;
    const float t = Engine::Mathf::Clamp01(c.a);
    // For red, with default 0.2, component 0.4, multiplier 2 and alpha 0.5: 0.2 + (0.8 - 0.2) ×
    // 0.5 = 0.5. Alpha 0 gives the plain default.
    Paint(_defaultColor + (c * _intensityMultiplier - _defaultColor) * t);
}

void BonewickEyeColor::OnRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<BonewickEyeColorComponent>&,
                                 Entity) {
    Paint(_defaultColor);
}

void BonewickEyeColor::Paint(Engine::Color color) {
    for (const Engine::Handle<Engine::Renderer>& handle : _eyeRenderers) {
        if (Engine::Renderer* renderer = handle.Get()) {
            if (Engine::Material* material = renderer->material()) material->SetColor(color);
        }
    }
}

} // namespace WildWeave
