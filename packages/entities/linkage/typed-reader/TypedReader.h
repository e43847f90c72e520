#pragma once
// Typed reads, compiled in this library only, of components that another library gives by run-time
// type (the list adder). Nothing else in the test program names these components in a typed call.
#include <cstdint>

#include "engine/base/TypeId.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::Entities::Linkage {

// A component with a field, so that a value read here shows which registry the list wrote to.
struct ListedValueComponent {
    int32_t Value = 0;
};

// Has<BeingComponent>, a field-less tag.
bool HasBeing(Entity entity);
// TryGet<ListedValueComponent>: its value, or -1 when absent.
int32_t ListedValue(Entity entity);
// TypeId::Of<BeingComponent>() as this library makes it.
Engine::TypeId BeingType();

} // namespace Verrin::Entities::Linkage
