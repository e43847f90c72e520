/*
 * Keeps the golem's attack timer and its decision to flee. Start rolls cowardice and sets the
 * first cooldown; after that, each Update runs the base behaviour before it looks at health and
 * hands. The attack gate is a single time stamp that the timer methods move and CanAttack compares
 * with the game clock, with a new random cooldown drawn on each move.
 */
#include "game/agents/golem/GolemBehavior.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/common/math/RangeExtensions.h"

namespace Verrin::WildWeave::Agents::Golem {

GolemBehavior::GolemBehavior() {
    static const bool registered = (Engine::ComponentTypes::Register<GolemBehavior>(&GolemBehavior::CopyFields), true);
    (void)registered;
}

GolemBehavior::GolemBehavior(const GolemBehavior& other) : AI::Behavior::AgentBehavior(other) { CopyFields(other, *this); }

// Carries the editor data only. A copy starts with its own timer and flags at their defaults, and
// a new editor field must be added here to reach copies.
void GolemBehavior::CopyFields(const GolemBehavior& from, GolemBehavior& to) {
    to._attackCooldown = from._attackCooldown;
    to._bodiesToAttract = from._bodiesToAttract;
    to._fingersTips = from._fingersTips;
    to._cowardice = from._cowardice;
    to._healthThresholdToFlee = from._healthThresholdToFlee;
    to._severableHands = from._severableHands;
}

void GolemBehavior::InjectMembers(Engine::DI::Injector& in) { in.Optional(_thisEntity); }

float GolemBehavior::FreshCooldown() const { return Common::GetRandom(_attackCooldown); }

bool GolemBehavior::CanAttack() { return Engine::Time::time() > _timeOfNextAllowedAttack; }

// At time 10 with a drawn cooldown of 2, a next attack at 11 pushed by 5 would be 16 and is held
// at 12. The inner max keeps the upper bound at 0 or more, as std::clamp needs bounds in order.
void GolemBehavior::IncrementNextAttackTime(float incrementValue) {
    const float ceiling = Engine::Time::time() + FreshCooldown();
    _timeOfNextAllowedAttack = std::clamp(_timeOfNextAllowedAttack + incrementValue, 0.0f, std::max(ceiling, 0.0f));
}

void GolemBehavior::ResetAttackTimer() { _timeOfNextAllowedAttack = Engine::Time::time() + FreshCooldown(); }

void GolemBehavior::ResetAttackTimerByHalf() {
    _timeOfNextAllowedAttack = std::max(_timeOfNextAllowedAttack, Engine::Time::time() + FreshCooldown() * 0.5f);
}

void GolemBehavior::Start() {
    // The comparison is strict, so a cowardice of 0 never makes a coward.
    _isACoward = _cowardice > Engine::Random::value();
    ResetAttackTimer();
}

void GolemBehavior::Update() {
    AI::Behavior::AgentBehavior::Update();
    ::WildWeave::HealthComponent health;
    // Without an entity or a health component the health rules are skipped, but losing the hands
    // still counts.
    if (!_thisEntity.IsNull() && _thisEntity.TryGet(health)) {
        if (health.Current() <= 0.0f) return;
        if (_isACoward && health.Current() < _healthThresholdToFlee && !_isFleeing) {
            StartFleeing();
            return;
        }
    }
    // An empty list means a golem built without severable hands, not one that lost them all.
    if (_severableHands.empty() || _isFleeing) return;
    // A handle whose limb no longer exists counts as a lost hand.
    const bool allLost = std::all_of(_severableHands.begin(), _severableHands.end(), [](const auto& hand) {
        const Sever::SeverableArticulation* limb = hand.Get();
        return limb == nullptr || limb->HasBeenSevered();
    });
    if (allLost) StartFleeing();
}

} // namespace Verrin::WildWeave::Agents::Golem
