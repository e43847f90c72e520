#pragma once
// An agent's attack gate: whether it is attacking and when it may attack next.
namespace Verrin::AI::Interfaces {

class IAttackingBehavior {
public:
    virtual ~IAttackingBehavior() = default;
    virtual bool IsAttacking() const = 0;
    virtual void SetIsAttacking(bool attacking) = 0;
    virtual bool CanAttack() = 0;
    virtual void IncrementNextAttackTime(float incrementValue) = 0;
    virtual void ResetAttackTimer() = 0;
    virtual void ResetAttackTimerByHalf() = 0;
};

} // namespace Verrin::AI::Interfaces
