#pragma once
// The two marker components of destruction and the listeners that add them. IsBeingDestroyedComponent
// is added first thing when an entity is destroyed and removed last of the ordinary removals;
// IsDestroyedComponent is added after every removal and stays for the rest of the run.
#include <cstdint>
#include <vector>

#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityDestroyedEvent.h"

namespace Verrin::Entities::Components {

struct IsBeingDestroyedComponent {
    static constexpr int32_t RemoveOrderOffset = 9999;
};

struct IsDestroyedComponent {};

class EntityDestroyComponentAdder {
public:
    EntityDestroyComponentAdder() = delete;

    // Load-time hook, run once after the first scene has loaded: subscribes the two marker listeners
    // for every entity (Before -9999 and After 99999).
    static void OnInitialize();

private:
    static void OnEntityIsBeingDestroyed(Events::EntityDestroyedEvent& entityEvent, Entity targetEntity, Entity sourceEntity);
    static void OnEntityDestroyed(Events::EntityDestroyedEvent& entityEvent, Entity targetEntity, Entity sourceEntity);
};

} // namespace Verrin::Entities::Components
