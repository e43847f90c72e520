/*
 * Reads by static type the components that the list adder supplies, and gives the tag's type id
 * for comparison.
 */
#include "packages/entities/linkage/typed-reader/TypedReader.h"

#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"

namespace Verrin::Entities::Linkage {

bool HasBeing(Entity entity) { return entity.Has<Components::BeingComponent>(); }

int32_t ListedValue(Entity entity) {
    ListedValueComponent component;
    // A stored value of -1 reads the same as a missing component.
    return entity.TryGet(component) ? component.Value : -1;
}

Engine::TypeId BeingType() { return Engine::TypeId::Of<Components::BeingComponent>(); }

} // namespace Verrin::Entities::Linkage
