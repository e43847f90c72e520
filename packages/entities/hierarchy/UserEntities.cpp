/*
 * Fills the player's three entities from the injection container and hands them out by hand or
 * through a cursor.
 */
#include "packages/entities/hierarchy/UserEntities.h"

#include "engine/base/Exceptions.h"
#include "engine/core/MainThread.h"
#include "engine/di/DiContainer.h"

namespace Verrin::Entities {

void UserEntities::InjectMembers(Engine::DI::Injector& in) {
    WW_ASSERT_MAIN_THREAD("UserEntities::InjectMembers");
    // All three have the same type, so the hand passed as id is what tells the bindings apart.
    in(User);
    in(LeftHand, Common::Hand::Left);
    in(RightHand, Common::Hand::Right);
}

Entity UserEntities::GetHand(Common::Hand hand) const noexcept {
    switch (hand) {
    case Common::Hand::Right:
        return RightHand;
    case Common::Hand::Left:
        return LeftHand;
    }
    // A cast value such as 2 matches no case and falls out of the switch to here.
    return Entity::Null;
}

Entity UserEntities::UserHandsIterator::Current() const {
    switch (_state) {
    case State::Left:
        return _userEntities->LeftHand;
    case State::Right:
        return _userEntities->RightHand;
    default:
        throw Engine::ArgumentOutOfRangeException("");
    }
}

} // namespace Verrin::Entities
