#pragma once
// The Larvops's motion: every physics step, while a destination is set and the steering sense offers a
// direction, a three-term controller pushes the rigid body along the smoothed steering direction (the
// error is that direction itself) and tells the hover which way it flies. Arrival (closer than 0.25 m
// once) only sets the flag; the pushing goes on until StopMoving or ResetTargets. The controller's
// integral and last error live as long as the component. A destroyed destination transform ends the
// pushing. Namespace Verrin::WildWeave::Agents::Larvops. Main thread only.
#include <optional>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "game/agents/larvops/LarvopsHover.h"
#include "packages/ai/interfaces/IMotion.h"
#include "packages/ai/steering/ContextSteering.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/modifiable/Modifiable.h"

namespace Verrin::WildWeave::Agents::Larvops {

class LarvopsMover : public Engine::SceneComponent,
                     public AI::Interfaces::IMotion,
                     public Engine::IInjectableComponent,
                     public Common::IGetComponentAttributeContainer {
public:
    static constexpr float DISTANCE_TO_FINISH = 0.25f;

    LarvopsMover();
    LarvopsMover(const LarvopsMover& other);
    static void CopyFields(const LarvopsMover& from, LarvopsMover& to);

    void InjectMembers(Engine::DI::Injector& in) override;
    // Finds the rigid body on this object or above it.
    void Run() override;

    bool MoveToDestination(Engine::Vector3 target) override;
    // The steering aims at the target's position plus the offset.
    bool MoveToDestination(Engine::Transform* target, Engine::Vector3 offsetFromTarget = Engine::Vector3::zero()) override;
    bool HasReachedDestination() override { return _hasReachedDestination; }
    bool IsPathPending() override { return false; }
    // Never updated by the flight: no Larvops action reads it.
    float DistanceToDestination() override { return _distanceToTarget; }
    // Halts the body, then forgets the destination.
    void StopMoving() override;
    // Keeps the arrival flag.
    void ResetTargets() override;
    Engine::Vector3 CurrentPosition() override;
    Engine::Vector3 CurrentTrajectory() override;
    float CurrentSpeed() override { return CurrentTrajectory().magnitude(); }
    bool IsStuck() override { return false; }

    Engine::Vector3 LerpedTargetDirection() const noexcept { return _lerpedTargetDirection; }
    Engine::RigidBody* Body() const { return _rigidbody.Get(); }

    float KpBase() const noexcept { return Kp.BaseValue(); }
    void SetKpBase(float value) { Kp.SetBaseValue(value); }
    float KiBase() const noexcept { return Ki.BaseValue(); }
    void SetKiBase(float value) { Ki.SetBaseValue(value); }
    float KdBase() const noexcept { return Kd.BaseValue(); }
    void SetKdBase(float value) { Kd.SetBaseValue(value); }

    // Editor data.
    Engine::Handle<AI::SensorySystem::Steering::ContextSteering> _contextSteering;
    float _lerpSpeed = 1.5f;
    Engine::Handle<LarvopsHover> _larvopsHover;
    float _maxMagnitude = 10.0f;
    Verrin::ModifiableVars::Modifiable<float> Kp{1.0f};
    Verrin::ModifiableVars::Modifiable<float> Ki{0.0f};
    Verrin::ModifiableVars::Modifiable<float> Kd{0.0f};
    Engine::ForceMode _forceMode = Engine::ForceMode::Force;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    Engine::Handle<Engine::RigidBody> _rigidbody;
    std::optional<Engine::Vector3> _targetPos;
    Engine::Handle<Engine::Transform> _target;
    float _distanceToTarget = 0.0f;
    bool _hasReachedDestination = false;
    Engine::Vector3 _lerpedTargetDirection = Engine::Vector3::zero();
    Engine::Vector3 previous_error = Engine::Vector3::zero();
    Engine::Vector3 integral = Engine::Vector3::zero();
};

} // namespace Verrin::WildWeave::Agents::Larvops
