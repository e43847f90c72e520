#pragma once
// The hand entities of the player by hand or by input source. ArgumentOutOfRangeException ("hand") for
// a value that is no hand, ("inputSource") for Head, Any and None.
#include "packages/common/types/Hand.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/input/actions/InputSource.h"

namespace Verrin::WildWeave {

struct UserEntitiesExtensions {
    static ::Verrin::Entities::Entity GetHand(const ::Verrin::Entities::UserEntities& userEntities, Common::Hand hand);
    static ::Verrin::Entities::Entity GetHand(const ::Verrin::Entities::UserEntities& userEntities,
                                              Input::InputSource inputSource);
};

} // namespace Verrin::WildWeave
