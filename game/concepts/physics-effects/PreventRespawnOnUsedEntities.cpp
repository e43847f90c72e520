/*
 * Holds a keyed request against respawning for each used entity and withdraws it some time after
 * use ends. An entity's entry in _held spans both phases: OnUsed creates it, OnUnused attaches a
 * delayed withdrawal to it, and Withdraw erases it together with the request. Renewed use during
 * the delay just cancels the timer and keeps the entry.
 */
#include "game/concepts/physics-effects/PreventRespawnOnUsedEntities.h"

#include <algorithm>

#include "engine/core/Handle.h"
#include "game/concepts/physics-effects/PreventRespawnComponent.h"
#include "game/concepts/physics-effects/RespawnDelayDurationComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

PreventRespawnOnUsedEntities::~PreventRespawnOnUsedEntities() { OnDisable(); }

void PreventRespawnOnUsedEntities::OnEnable() {
    if (_listening) return;
    _listening = true;
    EntityEvents::SubscribeTo<&PreventRespawnOnUsedEntities::OnUsed>(this, 0);
    EntityEvents::SubscribeTo<&PreventRespawnOnUsedEntities::OnUnused>(this, 0);
}

void PreventRespawnOnUsedEntities::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&PreventRespawnOnUsedEntities::OnUsed>(this);
    EntityEvents::UnsubscribeFrom<&PreventRespawnOnUsedEntities::OnUnused>(this);
    // The list is emptied before the requests are withdrawn, so nothing that runs during the loop
    // can alter the list being walked.
    const std::vector<Held> held = std::move(_held);
    _held.clear();
    for (const Held& each : held) {
        // A timer left running would still call Withdraw after the service was disabled.
        each.withdrawal.Cancel();
        if (!each.entity.IsNull() && !each.entity.IsDestroyed()) each.entity.WantToRemove<PreventRespawnComponent>(this);
    }
}

bool PreventRespawnOnUsedEntities::IsPreventing(Entity entity) const {
    return std::any_of(_held.begin(), _held.end(), [entity](const Held& each) { return each.entity == entity; });
}

// The pointer leads into the vector and is valid just until _held next grows or shrinks, so use it
// at once and do not store it.
PreventRespawnOnUsedEntities::Held* PreventRespawnOnUsedEntities::Find(Entity entity) {
    const auto found = std::find_if(_held.begin(), _held.end(), [entity](const Held& each) { return each.entity == entity; });
    return found != _held.end() ? &*found : nullptr;
}

void PreventRespawnOnUsedEntities::OnUsed(Verrin::Entities::Events::EntityComponentAddedEvent<IsBeingUsedComponent>&, Entity entity) {
    if (entity.IsNull()) return;
    // The request from the first use is still in place, so it is not made a second time.
    if (Held* held = Find(entity)) {
        held->withdrawal.Cancel();
        held->withdrawal = {};
        return;
    }
    _held.push_back({entity, {}});
    entity.WantToAdd<PreventRespawnComponent>(this);
}

void PreventRespawnOnUsedEntities::OnUnused(Verrin::Entities::Events::EntityComponentRemovedEvent<IsBeingUsedComponent>&,
                                            Entity entity) {
    Held* held = Find(entity);
    if (held == nullptr) return;
    RespawnDelayDurationComponent delay;
    // If the entity is destroyed or has no such component, `delay` keeps its default of 5. Use
    // ending at second 10 then sets the withdrawal for second 15; use again at 12 cancels it, and
    // ending at 20 sets it for 25.
    if (!entity.IsDestroyed()) entity.TryGet(delay);
    held->withdrawal.Cancel();
    // The delay can outlast this component, so the callback goes through a handle and does nothing
    // once the component is gone.
    const Engine::Handle<PreventRespawnOnUsedEntities> self(this);
    held->withdrawal = Verrin::Common::DelayedInvoke::DelayScaled(Engine::Action::FromLambda(this, [self, entity] {
                                                                      if (auto* service = self.Get()) service->Withdraw(entity);
                                                                  }),
                                                                  delay.DelayDuration);
}

void PreventRespawnOnUsedEntities::Withdraw(Entity entity) {
    // The entry goes even if the entity was destroyed during the delay; just the request is
    // skipped then.
    std::erase_if(_held, [entity](const Held& each) { return each.entity == entity; });
    if (!entity.IsNull() && !entity.IsDestroyed()) entity.WantToRemove<PreventRespawnComponent>(this);
}

} // namespace WildWeave
