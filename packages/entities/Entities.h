#pragma once
// Everything of the entity framework's core: entities, component registries and access, events.
#include "packages/entities/Entity.h"
#include "packages/entities/EntityComponentExtensions.h"
#include "packages/entities/EntityComponentsRegistry.h"
#include "packages/entities/EntityComponentsRegistryNonGeneric.h"
#include "packages/entities/EntityDestroyComponentAdder.h"
#include "packages/entities/EntityEvents.h"
#include "packages/entities/EntityEventsNonGeneric.h"
#include "packages/entities/RequireEntityComponentAttribute.h"
#include "packages/entities/EntityWithComponentEnumerator.h"
