#pragma once
// Gives components to an entity only the way data does: boxed in an EntityBehavior's component list,
// added by run-time type. This library never names the components in a typed registry call.
#include <cstdint>
#include <string>

#include "engine/base/TypeId.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::Entities::Linkage {

// A new scene object named `name` with an EntityBehavior whose list holds a BeingComponent and a
// ListedValueComponent{value}; the entity it made. Needs a loaded scene.
Entity CreateListedEntity(const std::string& name, int32_t value);
// The type id that a box of BeingComponent made here carries.
Engine::TypeId ListedBeingType();

} // namespace Verrin::Entities::Linkage
