/*
 * Draws a hover height and a first cooldown when the object wakes, then gates attacks by comparing
 * the game clock with one stored time. CanAttack reads that time and the reset methods push it on
 * from the current clock. A copy takes over the editor data but not the drawn values, so it draws
 * its own in Awake.
 */
#include "game/agents/larvops/LarvopsBehavior.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "packages/common/math/RangeExtensions.h"

namespace Verrin::WildWeave::Agents::Larvops {

LarvopsBehavior::LarvopsBehavior() {
    static const bool registered = (Engine::ComponentTypes::Register<LarvopsBehavior>(&LarvopsBehavior::CopyFields), true);
    (void)registered;
}

LarvopsBehavior::LarvopsBehavior(const LarvopsBehavior& other) : AI::Behavior::AgentBehavior(other) { CopyFields(other, *this); }

void LarvopsBehavior::CopyFields(const LarvopsBehavior& from, LarvopsBehavior& to) {
    to._projectileSpawn = from._projectileSpawn;
    to._projectileChargeEffect = from._projectileChargeEffect;
    to._collidersToIgnore = from._collidersToIgnore;
    to._attackCooldown = from._attackCooldown;
    to._hoverHeightFromFloorRange = from._hoverHeightFromFloorRange;
}

void LarvopsBehavior::Awake() {
    ResetAttackTimer();
    _targetHoverHeight = Common::GetRandom(_hoverHeightFromFloorRange);
}

bool LarvopsBehavior::CanAttack() { return Engine::Time::time() > _timeOfNextAllowedAttack; }

void LarvopsBehavior::ResetAttackTimer() { _timeOfNextAllowedAttack = Engine::Time::time() + Common::GetRandom(_attackCooldown); }

void LarvopsBehavior::ResetAttackTimerByHalf() {
    // With a draw of 3 at time 10 the candidate is 11.5: a stored 12 stays, a stored 9 becomes
    // 11.5.
    _timeOfNextAllowedAttack = std::max(_timeOfNextAllowedAttack, Engine::Time::time() + Common::GetRandom(_attackCooldown) * 0.5f);
}

} // namespace Verrin::WildWeave::Agents::Larvops
