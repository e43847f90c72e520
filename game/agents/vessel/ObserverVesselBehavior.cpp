/*
 * Gates attacks with one timestamp, the next allowed attack, compared with the game clock. Start
 * and ResetAttackTimer set it a full cooldown ahead; the other two timer methods shift it within
 * limits.
 */
#include "game/agents/vessel/ObserverVesselBehavior.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"

namespace Verrin::WildWeave::Agents::Vessel {

ObserverVesselBehavior::ObserverVesselBehavior() {
    static const bool registered =
        (Engine::ComponentTypes::Register<ObserverVesselBehavior>(&ObserverVesselBehavior::CopyFields), true);
    (void)registered;
}

ObserverVesselBehavior::ObserverVesselBehavior(const ObserverVesselBehavior& other) : AI::Behavior::AgentBehavior(other) {
    CopyFields(other, *this);
}

void ObserverVesselBehavior::CopyFields(const ObserverVesselBehavior& from, ObserverVesselBehavior& to) {
    // The attacking flag and the timestamp stay out, so a copy-constructed vessel starts with
    // neither.
    to._attackCooldown = from._attackCooldown;
}

bool ObserverVesselBehavior::CanAttack() { return Engine::Time::time() > _timeOfNextAllowedAttack; }

void ObserverVesselBehavior::IncrementNextAttackTime(float incrementValue) {
    // The outer max keeps the upper bound from falling below 0, as std::clamp requires. At time 10
    // with cooldown 5, a next attack at 12 moved by 4 stops at 15.
    const float ceiling = std::max(Engine::Time::time() + _attackCooldown, 0.0f);
    _timeOfNextAllowedAttack = std::clamp(_timeOfNextAllowedAttack + incrementValue, 0.0f, ceiling);
}

void ObserverVesselBehavior::ResetAttackTimer() { _timeOfNextAllowedAttack = Engine::Time::time() + _attackCooldown; }

void ObserverVesselBehavior::ResetAttackTimerByHalf() {
    // At time 10 with cooldown 5, a next attack at 11 becomes 12.5, while one at 14 stays.
    _timeOfNextAllowedAttack = std::max(_timeOfNextAllowedAttack, Engine::Time::time() + _attackCooldown * 0.5f);
}

void ObserverVesselBehavior::Start() { ResetAttackTimer(); }

} // namespace Verrin::WildWeave::Agents::Vessel
