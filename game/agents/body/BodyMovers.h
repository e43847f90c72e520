#pragma once
// Small components creatures and props put on their bodies, all stepping in the physics step unless
// said otherwise. A goal is a point target or a transform target; setting one clears the other.
//
//   MoveArticulationBody  turns its look joint's angular velocity toward facing the goal (the wanted
//                         angular velocity is the turn's axis times its angle in degrees, the change per
//                         step held to _maxDistanceDelta, the length to _angularVelocityLimit); within
//                         0.1 m of the goal it raises DestinationReached and stops. Moving starts the
//                         audio source on its object, stopping pauses it.
//   PerlinNoise           bobs or sways its object with 2-D Perlin noise per axis (each axis within
//                         +-FinalMultiplier x GlobalMultiplier); it stands still while its renderer (own
//                         or a child's) is out of view, unless _cullIfOutOfView is off. PerlinNoisePosition
//                         offsets the start position, PerlinNoiseRotation turns from the start rotation by
//                         the noise as Euler degrees.
//   MassNoise             every frame sets its rigid body's mass to the start mass times a Perlin value
//                         within _noiseRange over game time.
//   SetCenterOfMass       puts its rigid body's centre of mass at a marker, again in each late update in
//                         which the object's scale changed.
//   Pushable              scales the pushes its entity receives (EntityPushedEvent, during band, order
//                         -10): impulses and forces by the using-mass multiplier, velocity changes and
//                         accelerations by the ignoring-mass one.
//   PhysicalFlightMover   a placeholder with no behaviour.
// Namespace Verrin::WildWeave::Agents. Main thread only.
#include <limits>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Agents {

class MoveArticulationBody : public Engine::SceneComponent {
public:
    static constexpr float DISTANCE_TO_FINISH = 0.1f;

    MoveArticulationBody();
    static void CopyFields(const MoveArticulationBody& from, MoveArticulationBody& to);

    bool MoveToTransform(Engine::Transform* target);
    bool MoveToPos(Engine::Vector3 position);
    void StopMoving();
    void ResetTargets() noexcept;
    float DistanceToTarget() const noexcept { return _distanceToTarget; }
    Engine::Vector3 CurrentTrajectory() const;
    float CurrentSpeed() const { return CurrentTrajectory().magnitude(); }
    Engine::CallbackList<void()>& DestinationReached() noexcept { return _destinationReached; }

    // The angular velocity that turns a joint of `current` rotation with angular velocity `velocity`
    // toward facing along `toGoal` (after `rotationOffset`, Euler degrees); `velocity` itself when
    // already facing it.
    static Engine::Vector3 TurnVelocity(Engine::Quaternion current, Engine::Vector3 velocity, Engine::Vector3 toGoal,
                                        Engine::Vector3 rotationOffset, float maxDistanceDelta, float angularVelocityLimit);

    // Editor data.
    float _velocityLimit = 10.0f;
    float _angularVelocityLimit = std::numeric_limits<float>::infinity();
    float _maxDistanceDelta = 10.0f;
    Engine::Vector3 _rotationOffset;
    Engine::Handle<Engine::ArticulationBody> _lookArticulation;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    Engine::Handle<Engine::ArticulationBody> _articulationBody;
    std::optional<Engine::Vector3> _targetPos;
    Engine::Handle<Engine::Transform> _target;
    float _distanceToTarget = 0.0f;
    Engine::CallbackList<void()> _destinationReached;
};

struct PerlinNoiseSettings {
    float PerlinTimeFactor = 1.0f;
    float FinalMultiplier = 1.0f;
    // Computed at initialisation: the noise's direction of travel times the time factor.
    Common::Range PerlinTime{0.0f, 0.0f};
};

class PerlinNoise : public Engine::SceneComponent {
public:
    enum class RendererMode : int32_t { None = 0, HasRenderer = 1, HasChildRenderer = 2 };

    float GlobalMultiplier = 1.0f;
    PerlinNoiseSettings _xSettings, _ySettings, _zSettings;
    bool _cullIfOutOfView = true;

    // Once: the start offset, each axis's direction of travel, the renderer mode.
    void Initialize();
    bool ShouldUpdate();
    // The three axes at the current noise time, which then advances by the physics step.
    Engine::Vector3 GetPerlin();
    RendererMode Mode() const noexcept { return _rendererMode; }

    void OnBecameVisible() override;
    void OnBecameInvisible() override;

protected:
    void OnComponentCreated() override;
    void FixedUpdate() override;
    virtual void ApplyPerlin(Engine::Vector3 noise) = 0;
    static void CopyNoiseFields(const PerlinNoise& from, PerlinNoise& to);

private:
    float Axis(const PerlinNoiseSettings& settings) const;

    float _startOffset = 0.0f;
    bool _hasInitialized = false;
    bool _isVisible = true;
    float _time = 0.0f;
    RendererMode _rendererMode = RendererMode::None;
    Engine::Handle<Engine::Renderer> _childRenderer;
};

class PerlinNoisePosition final : public PerlinNoise {
public:
    PerlinNoisePosition();
    static void CopyFields(const PerlinNoisePosition& from, PerlinNoisePosition& to);
    bool _useLocalPosition = false;

protected:
    void Start() override;
    void ApplyPerlin(Engine::Vector3 noise) override;

private:
    Engine::Vector3 _startPos;
};

class PerlinNoiseRotation final : public PerlinNoise {
public:
    PerlinNoiseRotation();
    static void CopyFields(const PerlinNoiseRotation& from, PerlinNoiseRotation& to);
    bool _useLocalRotation = false;

protected:
    void Start() override;
    void ApplyPerlin(Engine::Vector3 noise) override;

private:
    Engine::Quaternion _startRot = Engine::Quaternion::identity();
};

class MassNoise final : public Engine::SceneComponent {
public:
    MassNoise();
    static void CopyFields(const MassNoise& from, MassNoise& to);
    Common::Range _noiseRange{0.9f, 1.1f};
    Engine::Vector2 _perlinScale{1.0f, 0.0f};

protected:
    void Start() override;
    void Update() override;

private:
    float _startMass = 1.0f;
    Engine::Handle<Engine::RigidBody> _rigidbody;
};

class SetCenterOfMass final : public Engine::SceneComponent {
public:
    SetCenterOfMass();
    static void CopyFields(const SetCenterOfMass& from, SetCenterOfMass& to) { to._centerOfMass = from._centerOfMass; }
    void Set();
    Engine::Handle<Engine::Transform> _centerOfMass;

protected:
    void OnComponentCreated() override;
    void LateUpdate() override;

private:
    Engine::Handle<Engine::RigidBody> _rigidbody;
    Engine::Vector3 _prevScale;
};

class Pushable final : public Engine::SceneComponent {
public:
    Pushable();
    ~Pushable() override;
    static void CopyFields(const Pushable& from, Pushable& to);

    void SetForceMassMultiplier(float multiplier) noexcept { _forceMultiplierWhenUsingMass = multiplier; }
    void SetForceIgnoreMassMultiplier(float multiplier) noexcept { _forceMultiplierWhenIgnoringMass = multiplier; }
    float GetMultiplier(Engine::ForceMode forceMode) const noexcept;

    float _forceMultiplierWhenUsingMass = 1.0f;
    float _forceMultiplierWhenIgnoringMass = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPushed(::WildWeave::EntityPushedEvent& entityEvent);
    ::Verrin::Entities::Entity _subscribed;
};

class PhysicalFlightMover final : public Engine::SceneComponent {};

} // namespace Verrin::WildWeave::Agents
