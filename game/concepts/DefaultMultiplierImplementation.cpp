/*
 * Installs three static handlers for the multiplier events while the component is enabled and
 * removes them when it is disabled or destroyed. The handlers keep no state of their own: each
 * consumes its event, then reads or writes the MultiplierComponent on the entity the event was
 * raised on. A flag pairs each installation with one removal.
 */
#include "game/concepts/DefaultMultiplierImplementation.h"

#include "game/concepts/ConceptComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

namespace {
using ModifyHandler = Engine::Delegate<void(ModifyEntityMultiplierEvent&, Entity)>;
using SetHandler = Engine::Delegate<void(SetEntityMultiplierEvent&, Entity)>;
using RevertHandler = Engine::Delegate<void(RevertEntityMultiplierEvent&, Entity)>;
} // namespace

// Covers destruction while still enabled; after an earlier disable the flag makes this call do
// nothing.
DefaultMultiplierImplementation::~DefaultMultiplierImplementation() { OnDisable(); }

void DefaultMultiplierImplementation::OnEnable() {
    if (_implementing) return;
    _implementing = true;
    EntityEvents::Implement<ModifyEntityMultiplierEvent>(ModifyHandler::From(&OnModify), 0);
    EntityEvents::Implement<RevertEntityMultiplierEvent>(RevertHandler::From(&OnRevert), 0);
    EntityEvents::Implement<SetEntityMultiplierEvent>(SetHandler::From(&OnSet), 0);
}

void DefaultMultiplierImplementation::OnDisable() {
    if (!_implementing) return;
    _implementing = false;
    // The delegates are rebuilt from the same static functions that OnEnable passed, so no handles
    // need to be stored.
    EntityEvents::Unimplement<ModifyEntityMultiplierEvent>(ModifyHandler::From(&OnModify));
    EntityEvents::Unimplement<RevertEntityMultiplierEvent>(RevertHandler::From(&OnRevert));
    EntityEvents::Unimplement<SetEntityMultiplierEvent>(SetHandler::From(&OnSet));
}

void DefaultMultiplierImplementation::OnModify(ModifyEntityMultiplierEvent& modify, Entity entity) {
    EntityEvents::Consume(modify);
    // Amounts compound: with nothing stored, modifying by 1.5 gives 1.5, and then by 2 gives 3.
    const float current = entity.GetOrDefault(MultiplierComponent::Default).Multiplier;
    entity.Set(MultiplierComponent{current * modify.Amount});
}

void DefaultMultiplierImplementation::OnSet(SetEntityMultiplierEvent& set, Entity entity) {
    EntityEvents::Consume(set);
    entity.Set(MultiplierComponent{set.Amount});
}

void DefaultMultiplierImplementation::OnRevert(RevertEntityMultiplierEvent& revert, Entity entity) {
    // Consumed before any check, so the event counts as taken even when the multiplier is left as
    // it is.
    EntityEvents::Consume(revert);
    MultiplierComponent stored;
    if (!entity.TryGet(stored)) return;
    using RevertType = RevertEntityMultiplierEvent::RevertType;
    switch (revert.TypeOfRevert) {
        case RevertType::Revert:
            break;
        case RevertType::RevertIfIncreased:
            // A stored 1.5 goes on to be reset, while 0.5 or exactly 1 returns without a write and
            // so without a changed event.
            if (stored.Multiplier <= 1.0f) return;
            break;
        case RevertType::RevertIfDecreased:
            if (stored.Multiplier > 1.0f) return;
            break;
        default:
            // An unknown revert type leaves the stored value alone.
            return;
    }
    // Writes 1 instead of removing the component, so it stays on the entity and later
    // modifications start from 1.
    entity.Set(MultiplierComponent{1.0f});
}

} // namespace WildWeave
