#pragma once
// Hooks that forward an entity's damage and death to callbacks wired where the creature's template is
// assembled. Each listens to the entity of its own object while enabled, in the after band. A hook has
// both kinds of callback: code's (passed the event's source entity) run first, then the template's
// stored calls (fields "Event", "LateEvent"). Namespace Verrin::WildWeave::Agents. Main thread only.
#include "engine/core/CallbackList.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/data/StoredEvent.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Agents {

using EntityCallback = Engine::CallbackList<void(::Verrin::Entities::Entity)>;

// EntityDamagedEvent, order 0.
class OnDamaged final : public Engine::SceneComponent {
public:
    static constexpr int Order = 0;

    OnDamaged();
    ~OnDamaged() override;
    static void CopyFields(const OnDamaged& from, OnDamaged& to);

    EntityCallback& Event() noexcept { return _event; }

    // Editor data: "Event".
    Engine::StoredEvent _storedEvent;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEvent(::WildWeave::EntityDamagedEvent& damaged, ::Verrin::Entities::Entity target, ::Verrin::Entities::Entity source);

    EntityCallback _event;
    ::Verrin::Entities::Entity _subscribed;
};

// EntityKilledEvent, order -100, so its callbacks run before the other after-band death listeners:
// Event's first (code's, then the stored ones), then LateEvent's.
class OnDeath final : public Engine::SceneComponent {
public:
    static constexpr int Order = -100;

    OnDeath();
    ~OnDeath() override;
    static void CopyFields(const OnDeath& from, OnDeath& to);

    EntityCallback& Event() noexcept { return _event; }
    EntityCallback& LateEvent() noexcept { return _lateEvent; }

    // Editor data: "Event" and "LateEvent".
    Engine::StoredEvent _storedEvent;
    Engine::StoredEvent _storedLateEvent;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEvent(::WildWeave::EntityKilledEvent& killed, ::Verrin::Entities::Entity target, ::Verrin::Entities::Entity source);

    EntityCallback _event;
    EntityCallback _lateEvent;
    ::Verrin::Entities::Entity _subscribed;
};

} // namespace Verrin::WildWeave::Agents
