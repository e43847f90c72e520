/*
 * Decides whether an entity belongs to the player, through its parents or those of its root
 * spawner.
 */
#include "packages/entities/core/components/ChildEntityComponent.h"
#include "packages/entities/hierarchy/UserComponent.h"

namespace Verrin::Entities {

bool Entity::IsPartOfUser() const { return ThisOrAParentHas<Components::UserComponent>(); }

// Only the last spawner of the chain is tested, not those between.
bool Entity::IsOrIsCausedByUser() const { return IsPartOfUser() || GetRootSpawnedBy().IsPartOfUser(); }

} // namespace Verrin::Entities
