#pragma once
// The player's entities: the user and its two hands. One instance is bound in the injection container
// and shared; the player-rig installers fill it (User without id, the hands under Hand::Left and
// Hand::Right). Main thread only.
#include <cstdint>

#include "packages/common/collections/EnumeratorIterator.h"
#include "packages/entities/core/Entity.h"
#include "packages/common/types/Hand.h"

namespace Engine::DI {
class Injector;
}

namespace Verrin::Entities {

class UserEntities {
public:
    Entity User;
    Entity LeftHand;
    Entity RightHand;

    void InjectMembers(Engine::DI::Injector& in);

    // Walks LeftHand, then RightHand. Its own enumerable.
    class UserHandsIterator {
    public:
        enum class State : uint8_t {
            None = 0,
            Left = 1,
            Right = 2,
            Finished = 3,
        };

        explicit UserHandsIterator(const UserEntities& userEntities) noexcept : _userEntities(&userEntities) {}

        bool MoveNext() noexcept {
            _state = static_cast<State>(static_cast<uint8_t>(static_cast<uint8_t>(_state) + 1));
            return static_cast<uint8_t>(_state) < static_cast<uint8_t>(State::Finished);
        }
        // ArgumentOutOfRangeException before the first MoveNext and after the last.
        Entity Current() const;

        UserHandsIterator GetEnumerator() const noexcept { return *this; }
        Common::EnumeratorIterator<UserHandsIterator> begin() const { return Common::EnumeratorIterator<UserHandsIterator>(*this); }
        Common::EnumeratorSentinel end() const noexcept { return {}; }

    private:
        const UserEntities* _userEntities;
        State _state = State::None;
    };

    // RightHand for Hand::Right, LeftHand for Hand::Left, Entity::Null for any other value.
    Entity GetHand(Common::Hand hand) const noexcept;
    UserHandsIterator GetHands() const noexcept { return UserHandsIterator(*this); }
};

} // namespace Verrin::Entities
