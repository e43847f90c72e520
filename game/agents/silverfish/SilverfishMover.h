#pragma once
// The silverfish's motion: no physics and no navigation-mesh agent. Each frame it slides _rootTransform
// straight toward the goal (the point target, else the transform target's position). The distance is
// measured from this component's own transform, so the template keeps the mover on the root or a child
// of it. Closer than DISTANCE_TO_FINISH the goal is cleared and arrival reported; exactly that far still
// counts as open. The step length eases toward frame time × speed × _movementSpeed: at once far from the
// goal, gradually within 1/k metres of it, and never past the goal. Arrival survives StopMoving and
// ResetTargets; only a new destination clears it. Namespace
// Verrin::WildWeave::Agents::SecondaryAgents::Silverfish. Main thread only.
#include <optional>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/ai/interfaces/IMotion.h"
#include "packages/modifiable/Modifiable.h"

namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish {

class SilverfishMover : public Engine::SceneComponent, public AI::Interfaces::IMotion, public Engine::IInjectableComponent {
public:
    static constexpr float DISTANCE_TO_FINISH = 0.1f;

    SilverfishMover();
    SilverfishMover(const SilverfishMover& other);
    static void CopyFields(const SilverfishMover& from, SilverfishMover& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    bool MoveToDestination(Engine::Vector3 target) override;
    // The offset is not used: the silverfish goes to the transform itself.
    bool MoveToDestination(Engine::Transform* target, Engine::Vector3 offsetFromTarget = Engine::Vector3::zero()) override;
    bool HasReachedDestination() override { return _hasReachedTarget; }
    bool IsPathPending() override { return false; }
    float DistanceToDestination() override { return _distanceToTarget; }
    void StopMoving() override { ResetTargets(); }
    void ResetTargets() override;
    Engine::Vector3 CurrentPosition() override;
    // The root's forward direction.
    Engine::Vector3 CurrentTrajectory() override;
    float CurrentSpeed() override { return 0.0f; }
    bool IsStuck() override { return false; }

    float Speed() const noexcept { return _speed; }
    void SetSpeed(float speed) noexcept { _speed = speed; }
    float StepLength() const noexcept { return _lerpSpeedValue; }
    Verrin::ModifiableVars::Modifiable<float>& MovementSpeed() noexcept { return _movementSpeed; }
    float MovementSpeedBase() const noexcept { return _movementSpeed.BaseValue(); }
    void SetMovementSpeedBase(float value) { _movementSpeed.SetBaseValue(value); }

    // Editor data.
    Engine::Handle<Engine::Transform> _rootTransform;
    float _speed = 25.0f;

protected:
    void Update() override;

private:
    std::optional<Engine::Vector3> _targetPos;
    Engine::Handle<Engine::Transform> _target;
    float _distanceToTarget = 0.0f;
    bool _hasReachedTarget = false;
    float _lerpSpeedValue = 0.0f;
    Verrin::ModifiableVars::Modifiable<float> _movementSpeed{1.0f};
};

} // namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish
