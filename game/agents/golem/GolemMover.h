#pragma once
// The golem's motion: it rolls on one wheel (an articulation body) by torque, and leans its upper body
// into the way it goes by force. Context steering picks the way; the mover smooths it (rate _lerpSpeed
// per second on the pause-aware fixed step, so nothing smooths while paused) and rolls along it. Near
// the destination (closer than _slowDownDistance) torque and the wheel's angular-velocity cap scale
// down linearly to 0; farther away the cap recovers toward _maxVelocity at _maxVelLerpSpeed. Every
// new destination restarts the wheel from a cap of 0.
//
// Arrival: the wheel came within _distanceToFinish × DistanceToFinishMultiplier of the destination
// once; only a new destination clears it. A transform destination is steered to itself whatever offset
// is passed. Stuck: while enabled a check every _stuckCheckInterval pause-free real seconds compares the
// wheel with the last check; IsStuck also needs the speed below _stuckCurrentSpeedThreshold and the
// wheel still near that check. No steering direction or no destination: no force at all. No upper-body
// force while the upper body is its articulation's root or the entity's zero gravity is on.
// Namespace Verrin::WildWeave::Agents::Golem. Main thread only, allocation-free per step.
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/ai/interfaces/IMotion.h"
#include "packages/ai/steering/ContextSteering.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"
#include "packages/modifiable/Modifiable.h"
#include "packages/scene/platforms/Platform.h"

namespace Verrin::WildWeave::Agents::Golem {

struct PlatformSpecificSpeedMultiplier {
    float MaxSpeedMultiplier = 1.0f;
    ::Verrin::WildWeave::PlatformMask PlatformMask;
};

class GolemMover : public Engine::SceneComponent,
                   public AI::Interfaces::IMotion,
                   public Engine::IInjectableComponent,
                   public Common::IGetComponentAttributeContainer {
public:
    GolemMover();
    GolemMover(const GolemMover& other);
    static void CopyFields(const GolemMover& from, GolemMover& to);

    void InjectMembers(Engine::DI::Injector& in) override;
    // Finds the golem's entity on this object or above it.
    void Run() override;

    bool MoveToDestination(Engine::Vector3 target) override;
    bool MoveToDestination(Engine::Transform* target, Engine::Vector3 offsetFromTarget = Engine::Vector3::zero()) override;
    bool HasReachedDestination() override { return _hasReachedDestination; }
    bool IsPathPending() override { return false; }
    // The length of the smoothed steering direction.
    float DistanceToDestination() override { return _distanceToTarget; }
    void StopMoving() override { ResetTargets(); }
    void ResetTargets() override;
    // The wheel's position and velocity (zero without a wheel).
    Engine::Vector3 CurrentPosition() override;
    Engine::Vector3 CurrentTrajectory() override;
    float CurrentSpeed() override { return CurrentTrajectory().magnitude(); }
    bool IsStuck() override;

    // The angular velocity the wheel's cap recovers to; it stays until set again.
    void ForceOverrideMaxVelocity(float maxVelocity) { _maxVelocity = maxVelocity; }

    Verrin::ModifiableVars::Modifiable<float>& MAXSpeed() noexcept { return _maxSpeed; }
    float MaxSpeedBase() const noexcept { return _maxSpeed.BaseValue(); }
    void SetMaxSpeedBase(float value) { _maxSpeed.SetBaseValue(value); }
    float SlowDownDistance() const noexcept { return _slowDownDistance; }
    void SetSlowDownDistance(float value) noexcept { _slowDownDistance = value; }
    float MaxVelLerpSpeed() const noexcept { return _maxVelLerpSpeed; }
    void SetMaxVelLerpSpeed(float value) noexcept { _maxVelLerpSpeed = value; }
    float DistanceToFinish() const noexcept { return _distanceToFinish; }
    void SetDistanceToFinish(float value) noexcept { _distanceToFinish = value; }
    float MaxVelocity() const noexcept { return _maxVelocity; }
    float PlatformSpeedMultiplier() const noexcept { return _platformSpeedMultiplier; }
    Engine::Vector3 LerpedTargetDirection() const noexcept { return _lerpedTargetDirection; }

    float SidewaysForceMultiplier = 1.0f;
    float DistanceToFinishMultiplier = 1.0f;

    // Editor data.
    std::vector<PlatformSpecificSpeedMultiplier> _platformSpeedMultipliers;
    Engine::Handle<Engine::ArticulationBody> _wheel;
    Engine::Handle<Engine::ArticulationBody> _upperBody;
    float _sidewaysForce = 2.0f;
    Engine::Handle<AI::SensorySystem::Steering::ContextSteering> _contextSteering;
    float _lerpSpeed = 1.5f;
    float _stuckCheckInterval = 3.0f;
    float _stuckDistanceThreshold = 0.5f;
    float _stuckCurrentSpeedThreshold = 1.0f;

protected:
    void OnComponentCreated() override;
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    Engine::Routine StuckDetection();
    void StartFromRest();

    Verrin::ModifiableVars::Modifiable<float> _maxSpeed{1000.0f};
    float _slowDownDistance = 0.5f;
    float _maxVelLerpSpeed = 1.5f;
    float _distanceToFinish = 0.5f;
    std::optional<Engine::Vector3> _targetPos;
    Engine::Handle<Engine::Transform> _target;
    float _distanceToTarget = 0.0f;
    Engine::Vector3 _lerpedTargetDirection = Engine::Vector3::zero();
    float _maxVelocity = 7.0f;
    bool _hasReachedDestination = false;
    bool _isStuck = false;
    Engine::Vector3 _lastPositionOfStuckCheck = Engine::Vector3::zero();
    float _platformSpeedMultiplier = 1.0f;
    ::Verrin::Entities::Entity _entity;
};

} // namespace Verrin::WildWeave::Agents::Golem
