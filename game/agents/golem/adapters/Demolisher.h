#pragma once
// The demolisher: a golem that attacks once, by starting the explosive countdown of the ticker on its
// own object. Its graph calls StartAttack; after that CanAttack stays false and the timer operations
// do nothing. DemolisherMeshRagdoller swaps the whole chest and arms for their exploded pieces, once.
// Namespace Verrin::WildWeave::Agents::Golem. Main thread only.
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/explosive/ExplosiveTicker.h"
#include "packages/ai/behaviour/AgentBehavior.h"
#include "packages/ai/interfaces/IAttackingBehavior.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"

namespace Verrin::WildWeave::Agents::Golem {

class DemolisherBehavior : public AI::Behavior::AgentBehavior,
                           public AI::Interfaces::IAttackingBehavior,
                           public Common::IGetComponentAttributeContainer {
public:
    DemolisherBehavior();
    DemolisherBehavior(const DemolisherBehavior& other);
    static void CopyFields(const DemolisherBehavior& from, DemolisherBehavior& to);

    // Finds the ticker on this object.
    void Run() override;

    // Starts the countdown, once.
    void StartAttack();
    bool IsAttacking() const override { return _isAttacking; }
    void SetIsAttacking(bool attacking) override { _isAttacking = attacking; }
    bool CanAttack() override { return !_isAttacking; }
    void IncrementNextAttackTime(float) override {}
    void ResetAttackTimer() override {}
    void ResetAttackTimerByHalf() override {}

    Explosive::ExplosiveTicker* Ticker() const noexcept { return _explosiveTicker.Get(); }

protected:
    void OnComponentCreated() override;

private:
    Engine::Handle<Explosive::ExplosiveTicker> _explosiveTicker;
    bool _isAttacking = false;
};

class DemolisherMeshRagdoller : public Engine::SceneComponent {
public:
    DemolisherMeshRagdoller();
    DemolisherMeshRagdoller(const DemolisherMeshRagdoller& other);
    static void CopyFields(const DemolisherMeshRagdoller& from, DemolisherMeshRagdoller& to);

    // Hides the starting chest and arms and shows the exploded ones; later calls do nothing.
    void Ragdoll();
    bool HasRagdolled() const noexcept { return _hasRagdolled; }

    // Editor data.
    Engine::Handle<Engine::SceneObject> _startingChest;
    Engine::Handle<Engine::SceneObject> _explodedChest;
    Engine::Handle<Engine::SceneObject> _startingLeftArm;
    Engine::Handle<Engine::SceneObject> _explodedLeftArm;
    Engine::Handle<Engine::SceneObject> _startingRightArm;
    Engine::Handle<Engine::SceneObject> _explodedRightArm;

private:
    bool _hasRagdolled = false;
};

} // namespace Verrin::WildWeave::Agents::Golem
