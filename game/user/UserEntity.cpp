#include "game/user/UserEntity.h"

#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace Verrin::WildWeave::Entities {

::WildWeave::HandEntity& UserEntity::LeftHand() const { return Entity.Get<::WildWeave::HandsComponent>().LeftHand; }

::WildWeave::HandEntity& UserEntity::RightHand() const { return Entity.Get<::WildWeave::HandsComponent>().RightHand; }

} // namespace Verrin::WildWeave::Entities
