/*
 * Runs a charge between 0 and 1 that decides how long an object goes on hovering. A change of the
 * hover mark creates or raises the charge, and Update then moves it every frame and announces the
 * new value. When it reaches 0, Update strips the marks, which ends both the hold and the
 * hovering.
 */
#include "game/magic/telekinesis/TelekinesisHoverDurationManager.h"

#include <algorithm>

#include "engine/scene/Time.h"
#include "game/magic/TelekinesisChargeComponent.h"
#include "game/magic/TelekinesisGrabbedComponent.h"
#include "game/magic/TelekinesisHoverDurationComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityComponentChangedEventExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Components::EntityComponentsRegistry;
using Verrin::Entities::Events::EntityEvents;

TelekinesisHoverDurationManager::~TelekinesisHoverDurationManager() { OnDisable(); }

void TelekinesisHoverDurationManager::OnEnable() {
    if (_listening) return;
    _listening = true;
    EntityEvents::SubscribeTo<&TelekinesisHoverDurationManager::OnTelekinesisHoverComponentChanged>(this, 0);
}

void TelekinesisHoverDurationManager::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&TelekinesisHoverDurationManager::OnTelekinesisHoverComponentChanged>(this);
}

void TelekinesisHoverDurationManager::OnTelekinesisHoverComponentChanged(
    Verrin::Entities::Events::EntityComponentChangedEvent<TelekinesisHoverComponent>&, Entity target) {
    TelekinesisHoverDurationComponent duration;
    if (!target.TryGet(duration)) return;
    // An object that can charge starts almost empty and must be held to last: with a
    // DischargeDuration of 10 seconds, 0.05 drains in half a second. One that cannot charge starts
    // full and lasts the whole 10.
    const float x = duration.AllowCharging ? MarkedCharge : 1.0f;
    bool had = false;
    TelekinesisChargeComponent& charge = target.TryGetByRef<TelekinesisChargeComponent>(had);
    // The reference stands for a real component only when had is true.
    if (!had) {
        target.Add(TelekinesisChargeComponent{x});
        return;
    }
    // A re-mark never lowers the charge: an object at 0.4 keeps it, and no event is raised.
    if (x <= charge.Charge) return;
    charge.Charge = x;
    target.ComponentChangedEvent(charge).Invoke();
}

void TelekinesisHoverDurationManager::Update() {
    const float delta = Engine::Time::deltaTime();
    // Copied first, since listeners called in the loop below may add or remove hover marks.
    _hovering.clear();
    for (Entity entity : EntityComponentsRegistry<TelekinesisHoverComponent>::GetEntities()) _hovering.push_back(entity);
    _ranOut.clear();
    for (Entity entity : _hovering) {
        TelekinesisHoverDurationComponent duration;
        if (!entity.TryGet(duration)) continue;
        bool had = false;
        TelekinesisChargeComponent& charge = entity.TryGetByRef<TelekinesisChargeComponent>(had);
        if (!had) continue;
        if (duration.AllowCharging && entity.Has<TelekinesisGrabbedComponent>()) {
            // A duration of 0 fills at once instead of dividing by zero; in the drain below it
            // empties the charge in one frame.
            charge.Charge = duration.ChargeDuration > 0.0f ? std::min(charge.Charge + delta / duration.ChargeDuration, 1.0f) : 1.0f;
        } else {
            charge.Charge -= duration.DischargeDuration > 0.0f ? delta / duration.DischargeDuration : charge.Charge;
            if (charge.Charge <= 0.0f) {
                // Clamped before the event, so listeners see exactly 0 on the last frame.
                charge.Charge = 0.0f;
                _ranOut.push_back(entity);
            }
        }
        entity.ComponentChangedEvent(charge).InvokeImmediately();
    }
    for (Entity entity : _ranOut) {
        entity.Remove<TelekinesisGrabbedComponent>();
        entity.Remove<TelekinesisHoverComponent>();
        entity.Remove<TelekinesisChargeComponent>();
    }
    _ranOut.clear();
    _hovering.clear();
}

} // namespace WildWeave
