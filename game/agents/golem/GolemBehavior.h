#pragma once
// The golem's main behaviour (bound under "Actions"): runs one action at a time, gates its attacks by a
// cooldown on the engine's game clock, and decides to flee. Flight is a flag the golem's graph reads:
// a coward (rolled once on start, chance _cowardice) flees below _healthThresholdToFlee, any golem
// flees once every one of its severable hands is cut off or destroyed. A golem with no severable hands
// never flees for want of hands. A dead golem (health 0) decides nothing. Only StopFleeing clears the
// flag. Namespace Verrin::WildWeave::Agents::Golem. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Transform.h"
#include "game/agents/sever/SeverableArticulation.h"
#include "packages/ai/behaviour/AgentBehavior.h"
#include "packages/ai/interfaces/IAttackingBehavior.h"
#include "packages/ai/interfaces/IFleeBehavior.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Agents::Golem {

class GolemBehavior : public AI::Behavior::AgentBehavior,
                      public AI::Interfaces::IAttackingBehavior,
                      public AI::Interfaces::IFleeBehavior,
                      public Engine::IInjectableComponent {
public:
    GolemBehavior();
    GolemBehavior(const GolemBehavior& other);
    static void CopyFields(const GolemBehavior& from, GolemBehavior& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    bool IsAttacking() const override { return _isAttacking; }
    void SetIsAttacking(bool attacking) override { _isAttacking = attacking; }
    // The game clock is past the next allowed attack.
    bool CanAttack() override;
    // Pushes the next attack later (or earlier, for a negative increment), never past one fresh cooldown
    // from now and never below 0.
    void IncrementNextAttackTime(float incrementValue) override;
    // Next attack after one fresh cooldown from now.
    void ResetAttackTimer() override;
    // Next attack no sooner than half a fresh cooldown from now; never brought closer.
    void ResetAttackTimerByHalf() override;

    bool IsFleeing() const override { return _isFleeing; }
    void StartFleeing() override { _isFleeing = true; }
    void StopFleeing() override { _isFleeing = false; }

    const std::vector<Engine::Handle<Engine::ArticulationBody>>& BodiesToAttract() const noexcept { return _bodiesToAttract; }
    const std::vector<Engine::Handle<Engine::Transform>>& FingerTips() const noexcept { return _fingersTips; }

    bool IsACoward() const noexcept { return _isACoward; }
    float TimeOfNextAllowedAttack() const noexcept { return _timeOfNextAllowedAttack; }

    // Editor data.
    Common::Range _attackCooldown{1.0f, 3.0f};
    std::vector<Engine::Handle<Engine::ArticulationBody>> _bodiesToAttract;
    std::vector<Engine::Handle<Engine::Transform>> _fingersTips;
    float _cowardice = 0.25f;
    float _healthThresholdToFlee = 0.25f;
    std::vector<Engine::Handle<Sever::SeverableArticulation>> _severableHands;

protected:
    void Start() override;
    void Update() override;

private:
    float FreshCooldown() const;

    ::Verrin::Entities::Entity _thisEntity;
    bool _isFleeing = false;
    bool _isAttacking = false;
    bool _isACoward = false;
    float _timeOfNextAllowedAttack = 0.0f;
};

} // namespace Verrin::WildWeave::Agents::Golem
