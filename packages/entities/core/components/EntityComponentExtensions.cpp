/*
 * Tells whether an entity is destroyed by looking for an enabled marker component.
 */
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace Verrin::Entities {

bool Entity::IsDestroyed() const { return Has<Components::IsDestroyedComponent>(); }

} // namespace Verrin::Entities
