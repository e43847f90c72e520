#pragma once
// An entity's health, 0 (dead) to 1 (full), and the events of its life.
#include <algorithm>

#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"

namespace WildWeave {

struct HealthComponent {
    static const HealthComponent Default;

    float _current = 1.0f;

    constexpr HealthComponent() noexcept = default;
    // Stores the value as given.
    constexpr explicit HealthComponent(float current) noexcept : _current(current) {}

    constexpr float Current() const noexcept { return _current; }
    // Clamped to 0..1.
    constexpr void SetCurrent(float value) noexcept { _current = std::clamp(value, 0.0f, 1.0f); }
};

inline constexpr HealthComponent HealthComponent::Default{1.0f};

// Health ran out, or another script declared the entity killed.
struct EntityKilledEvent {};
// The entity is to return to full health.
struct EntityRevivedEvent {};
// An object broke into fragments.
struct EntityFragmentedEvent {};
// Amount is added to health.
struct EntityHealedEvent {
    float Amount = 0.0f;
};
// The health one damage event subtracted, before clamping.
struct EntityHealthDamagedEvent {
    float ReducedAmount = 0.0f;
};
// A piece broke off an object.
struct EntityBrokeOffEvent {
    Engine::Handle<Engine::SceneObject> BrokeObject;
};

struct HealthComponentExtensions {
    static bool IsDead(const HealthComponent& healthComponent) noexcept { return healthComponent.Current() <= 0.0f; }

    // Writes the health directly, clamped to 0..1, without a health behaviour (scripts and tests): a
    // change of value raises only the component's change event, never a removal, and EntityKilledEvent
    // follows when the health has just reached 0.
    static void SetHealth(Verrin::Entities::Entity entity, float current) {
        HealthComponent previous;
        const bool had = entity.TryGet(previous);
        HealthComponent health;
        health.SetCurrent(current);
        entity.Set(health);
        if (health.Current() <= 0.0f && (!had || previous.Current() > 0.0f))
            entity.Event(EntityKilledEvent{}).From(Verrin::Entities::Entity::Null).Invoke();
    }
    // Health written back to 1 directly, then EntityRevivedEvent (which a health behaviour answers by
    // writing 1 again).
    static void Revive(Verrin::Entities::Entity entity) {
        entity.Set(HealthComponent{1.0f});
        entity.Event(EntityRevivedEvent{}).From(Verrin::Entities::Entity::Null).Invoke();
    }
};

struct EntityKilledEventExtensions {
    // Not raised yet; no propagation.
    static Verrin::Entities::Events::EntityEventInvokeBuilder<EntityKilledEvent> KilledEvent(Verrin::Entities::Entity targetEntity) {
        return targetEntity.Event(EntityKilledEvent{});
    }
};

struct EntityRevivedEventExtensions {
    // EntityRevivedEvent from the null entity; the entity's health behaviour sets its health to 1.
    static void Revive(Verrin::Entities::Entity entity) {
        entity.Event(EntityRevivedEvent{}).From(Verrin::Entities::Entity::Null).Invoke();
    }
};

} // namespace WildWeave
