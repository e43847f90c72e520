#pragma once
// The framework's own motion: IMotion over the engine's navigation-mesh agent on the same object (or
// the one set). A destination is the agent's; arrival is a complete path whose remaining distance is
// within the agent's stopping distance (5 cm of slack); a new destination lets a stopped agent move
// again; StopMoving and ResetTargets stop the agent and clear its path. It never reports being stuck.
// Namespace Verrin::AI::Movement. Main thread only.
#include "engine/core/Handle.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/ai/interfaces/IMotion.h"

namespace Verrin::AI::Movement {

class NavAgentMotion : public Engine::SceneComponent, public Interfaces::IMotion {
public:
    static constexpr float ArrivalSlack = 0.05f;

    NavAgentMotion();
    static void CopyFields(const NavAgentMotion& from, NavAgentMotion& to) { to._navAgent = from._navAgent; }

    bool MoveToDestination(Engine::Vector3 target) override;
    // The transform's position now; the offset is not used.
    bool MoveToDestination(Engine::Transform* target, Engine::Vector3 offsetFromTarget = Engine::Vector3::zero()) override;
    bool HasReachedDestination() override;
    bool IsPathPending() override;
    float DistanceToDestination() override;
    void StopMoving() override;
    void ResetTargets() override { StopMoving(); }
    Engine::Vector3 CurrentPosition() override;
    Engine::Vector3 CurrentTrajectory() override;
    float CurrentSpeed() override { return CurrentTrajectory().magnitude(); }
    bool IsStuck() override { return false; }

    // Editor data; found on the object at wake when unset.
    Engine::NavMeshAgent* navAgent() const noexcept { return _navAgent.Get(); }
    void SetNavAgent(Engine::NavMeshAgent* agent) noexcept { _navAgent = agent; }

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::NavMeshAgent> _navAgent;
};

} // namespace Verrin::AI::Movement
