/*
 * Reads destruction from a component, so a disabled one counts as not destroyed.
 */
#include "packages/entities/core/EntityComponentExtensions.h"

namespace Verrin::Entities {

bool Entity::IsDestroyed() const { return Has<Components::IsDestroyedComponent>(); }

} // namespace Verrin::Entities
