// The whole-entity enabled state, declared on Entity.
#include "packages/entities/core/components/EntityComponentsRegistry.h"

namespace Verrin::Entities {

namespace {
// DisabledComponent<> marks the entity as a whole.
constinit Components::DisabledMarkerLink WholeEntity{Engine::TypeId::Of<void>()};
} // namespace

bool Entity::IsEnabled() const { return WholeEntity.IsEnabled(*this); }

void Entity::SetEnabled(bool enabled) const { SetEnabled<void>(enabled); }

} // namespace Verrin::Entities
