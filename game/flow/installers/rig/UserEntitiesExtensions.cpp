/*
 * Picks one of the two hand entities out of a user's entity record, by hand or by input source,
 * and throws instead of returning a default entity.
 */
#include "game/flow/installers/rig/UserEntitiesExtensions.h"

#include "engine/base/Exceptions.h"

namespace Verrin::WildWeave {

::Verrin::Entities::Entity UserEntitiesExtensions::GetHand(const ::Verrin::Entities::UserEntities& userEntities,
                                                         Common::Hand hand) {
    switch (hand) {
        case Common::Hand::Left: return userEntities.LeftHand;
        case Common::Hand::Right: return userEntities.RightHand;
    }
    // Reached only by a value outside the two enumerators, such as one cast from an integer.
    throw Engine::ArgumentOutOfRangeException("hand");
}

::Verrin::Entities::Entity UserEntitiesExtensions::GetHand(const ::Verrin::Entities::UserEntities& userEntities,
                                                         Input::InputSource inputSource) {
    switch (inputSource) {
        case Input::InputSource::LeftHand: return userEntities.LeftHand;
        case Input::InputSource::RightHand: return userEntities.RightHand;
        // Sources that name no single hand leave the switch here and reach the throw.
        default: break;
    }
    throw Engine::ArgumentOutOfRangeException("inputSource");
}

} // namespace Verrin::WildWeave
