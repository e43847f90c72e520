/*
 * Spreads two telekinesis components over an entity's whole subtree. Injection fills _entity if
 * one is bound, and Awake hands it to the recursive AddToEntity, so injection has to come before
 * Awake.
 */
#include "game/agents/ragdoll/AddTelekinesisComponentsToChildren.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace Verrin::WildWeave::Agents {

using Entities::Entity;
using ::WildWeave::TelekinesisHoverDurationComponent;
using ::WildWeave::TelekinesisSettingsComponent;

AddTelekinesisComponentsToChildren::AddTelekinesisComponentsToChildren() {
    // The static local registers the type on the first construction only; later instances skip it.
    static const bool registered = (Engine::ComponentTypes::Register<AddTelekinesisComponentsToChildren>(
                                        &AddTelekinesisComponentsToChildren::CopyFields),
                                    true);
    (void)registered;
}

// _entity is left out because each copy gets its own through injection.
void AddTelekinesisComponentsToChildren::CopyFields(const AddTelekinesisComponentsToChildren& from,
                                                    AddTelekinesisComponentsToChildren& to) {
    to._durationComponent = from._durationComponent;
    to._settingsComponent = from._settingsComponent;
    to._replaceIfAlreadyAdded = from._replaceIfAlreadyAdded;
}

void AddTelekinesisComponentsToChildren::InjectMembers(Engine::DI::Injector& in) { in.Optional(_entity); }

void AddTelekinesisComponentsToChildren::Awake() { AddToEntity(_entity); }

void AddTelekinesisComponentsToChildren::AddToEntity(Entity entity) const {
    // Covers an optional injection that found no entity.
    if (entity.IsNull()) return;
    if (_replaceIfAlreadyAdded) {
        entity.AddOrReplace(_durationComponent);
        entity.AddOrReplace(_settingsComponent);
    } else {
        // The two adds are independent: an entity holding only settings still gains the duration.
        entity.TryAdd(_durationComponent);
        entity.TryAdd(_settingsComponent);
    }
    // Runs after either branch, so an entity that kept its components doesn't stop the descent.
    for (const Entity child : entity.GetDirectChildren()) AddToEntity(child);
}

} // namespace Verrin::WildWeave::Agents
