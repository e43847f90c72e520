#pragma once
// The Larvops's main behaviour (bound under "Actions"): runs one action at a time, gates its attacks by
// a cooldown on the engine's game clock, holds the hover height it drew once on creation, and tells the
// projectile attack where shots start. Namespace Verrin::WildWeave::Agents::Larvops. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/ai/behaviour/AgentBehavior.h"
#include "packages/ai/interfaces/IAttackingBehavior.h"
#include "packages/ai/interfaces/IProjectileAttackBehavior.h"
#include "packages/common/math/Range.h"

namespace Verrin::WildWeave::Agents::Larvops {

class LarvopsBehavior : public AI::Behavior::AgentBehavior,
                        public AI::Interfaces::IAttackingBehavior,
                        public AI::Interfaces::IProjectileAttackBehavior {
public:
    LarvopsBehavior();
    LarvopsBehavior(const LarvopsBehavior& other);
    static void CopyFields(const LarvopsBehavior& from, LarvopsBehavior& to);

    bool IsAttacking() const override { return _isAttacking; }
    void SetIsAttacking(bool attacking) override { _isAttacking = attacking; }
    // Strictly after the next allowed attack.
    bool CanAttack() override;
    void IncrementNextAttackTime(float incrementValue) override { _timeOfNextAllowedAttack += incrementValue; }
    void ResetAttackTimer() override;
    // Never brings the next attack closer.
    void ResetAttackTimerByHalf() override;

    Engine::Transform* ProjectileSpawnPoint() const override { return _projectileSpawn.Get(); }
    Engine::SceneObject* ProjectileChargeEffect() const override { return _projectileChargeEffect.Get(); }
    std::vector<Engine::Handle<Engine::Collider>> CollidersToIgnore() const override { return _collidersToIgnore; }

    float TargetHoverHeight() const noexcept { return _targetHoverHeight; }
    float TimeOfNextAllowedAttack() const noexcept { return _timeOfNextAllowedAttack; }

    // Editor data.
    Engine::Handle<Engine::Transform> _projectileSpawn;
    Engine::Handle<Engine::SceneObject> _projectileChargeEffect;
    std::vector<Engine::Handle<Engine::Collider>> _collidersToIgnore;
    Common::Range _attackCooldown{2.5f, 3.5f};
    Common::Range _hoverHeightFromFloorRange{3.0f, 5.0f};

protected:
    void Awake() override;

private:
    float _timeOfNextAllowedAttack = 0.0f;
    float _targetHoverHeight = 0.0f;
    bool _isAttacking = false;
};

} // namespace Verrin::WildWeave::Agents::Larvops
