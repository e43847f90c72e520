#pragma once
// The Observer Vessel's main behaviour (bound under "Actions"): one action at a time, and an attack gate
// of a fixed cooldown on the engine's game clock, first closed for one cooldown from start. Namespace
// Verrin::WildWeave::Agents::Vessel. Main thread only.
#include "packages/ai/behaviour/AgentBehavior.h"
#include "packages/ai/interfaces/IAttackingBehavior.h"

namespace Verrin::WildWeave::Agents::Vessel {

class ObserverVesselBehavior : public AI::Behavior::AgentBehavior, public AI::Interfaces::IAttackingBehavior {
public:
    ObserverVesselBehavior();
    ObserverVesselBehavior(const ObserverVesselBehavior& other);
    static void CopyFields(const ObserverVesselBehavior& from, ObserverVesselBehavior& to);

    bool IsAttacking() const override { return _isAttacking; }
    void SetIsAttacking(bool attacking) override { _isAttacking = attacking; }
    // The game clock is past the next allowed attack.
    bool CanAttack() override;
    // Moves the next attack by the increment, never below 0 nor past one cooldown from now.
    void IncrementNextAttackTime(float incrementValue) override;
    void ResetAttackTimer() override;
    // Next attack no sooner than half a cooldown from now; never brought closer.
    void ResetAttackTimerByHalf() override;

    float TimeOfNextAllowedAttack() const noexcept { return _timeOfNextAllowedAttack; }

    // Editor data.
    float _attackCooldown = 5.0f;

protected:
    void Start() override;

private:
    bool _isAttacking = false;
    float _timeOfNextAllowedAttack = 0.0f;
};

} // namespace Verrin::WildWeave::Agents::Vessel
