#pragma once
// A throw of held magic: raised on the user's entity by throw detection, from the throwing hand's
// entity (the user's entity when both hands throw), and heard in the After band at the orders of
// MagicThrowListenerOrder.
#include <cstdint>
#include <string>

#include "engine/base/Exceptions.h"
#include "game/magic/MagicThrowType.h"
#include "packages/common/transforms/RayData.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"

namespace WildWeave {

struct MagicThrownEvent {
    MagicThrowType ThrowType = MagicThrowType::RightHand;
    // Origin: the palm, or the midpoint of the two palms for Both. Direction: the throw velocity in
    // metres per second in world space, the cast speed modifier already applied.
    Verrin::Common::RayData Velocity;

    // The source a throw of this type is raised from: the hand's entity for a one-hand throw, the
    // user's entity for Both. ArgumentOutOfRangeException for a value that is no throw type.
    static Verrin::Entities::Entity ThrowSource(MagicThrowType throwType,
                                                const Verrin::Entities::UserEntities& userEntities) {
        switch (throwType) {
            case MagicThrowType::RightHand: return userEntities.RightHand;
            case MagicThrowType::LeftHand: return userEntities.LeftHand;
            case MagicThrowType::Both: return userEntities.User;
        }
        throw Engine::ArgumentOutOfRangeException(
            "throwType", "Unknown magic throw type " + std::to_string(static_cast<int32_t>(throwType)) + ".");
    }
};

} // namespace WildWeave
