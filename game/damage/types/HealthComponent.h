#pragma once
// An entity's health, 0 (dead) to 1 (full), and the events of its two ends.
#include <algorithm>

#include "packages/entities/core/Entity.h"
#include "packages/entities/core/EntityEventInvokeBuilder.h"
#include "packages/entities/core/EntityComponentExtensions.h"

namespace WildWeave {

struct HealthComponent {
    float Current = 1.0f;
};

// Raised on an entity when its health is emptied.
struct EntityKilledEvent {};
// Raised on an entity when it is revived (health set back to 1).
struct EntityRevivedEvent {};

struct HealthComponentExtensions {
    // Stores the health, clamped to 0..1 (a change of value raises only the component's change event,
    // never a removal), and raises EntityKilledEvent when it has just reached 0.
    static void SetHealth(Verrin::Entities::Entity entity, float current) {
        HealthComponent previous;
        const bool had = entity.TryGet(previous);
        const float value = std::clamp(current, 0.0f, 1.0f);
        entity.Set(HealthComponent{value});
        if (value <= 0.0f && (!had || previous.Current > 0.0f))
            entity.Event(EntityKilledEvent{}).From(Verrin::Entities::Entity::Null).Invoke();
    }
    // Health back to 1, then EntityRevivedEvent.
    static void Revive(Verrin::Entities::Entity entity) {
        entity.Set(HealthComponent{1.0f});
        entity.Event(EntityRevivedEvent{}).From(Verrin::Entities::Entity::Null).Invoke();
    }
};

} // namespace WildWeave
