// The whole-entity enabled state, declared on Entity.
#include "packages/entities/core/EntityComponentsRegistry.h"

namespace Verrin::Entities {

bool Entity::IsEnabled() const { return Components::Detail::IsComponentEnabledAt<void, 0>(*this); }

void Entity::SetEnabled(bool enabled) const { SetEnabled<void>(enabled); }

} // namespace Verrin::Entities
