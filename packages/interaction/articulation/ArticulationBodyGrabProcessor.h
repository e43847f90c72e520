#pragma once
// Grab processor for a part of an articulated prop (lever, door, hinge). The hand does not move the part
// directly: a kinematic hand body follows the grab target and drags the part through a spring joint.
// Pulled too far from the part the hand lets go; while the player's rig moves, the whole articulation is
// brought to the hand instead. On the flat screen the hand body's speed is capped, more tightly during a
// short grace period after the grab in which the hand never lets go.
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/transforms/TransformStruct.h"
#include "packages/interaction/processors/BaseGrabProcessor.h"

namespace Verrin::Interaction::Processors {

struct SpringPositionJointSettings {
    float _springPosition = 0.0f;
    float _springDampening = 0.0f;
    float _springMaxForce = 0.0f;
};

struct SpringAngularJointSettings {
    float _springPosition = 0.0f;
    float _springDampening = 0.0f;
    float _springMaxForce = 0.0f;
};

class ArticulationBodyGrabProcessor : public BaseGrabProcessor<ArticulationBodyGrabProcessor> {
public:
    static constexpr float HandBodyMass = 1000.0f;

    // Read once per grab, when the hand body's joint is made.
    float GrabForceMultiplier = 1.0f;
    float SnapDistanceMultiplier = 1.0f;

    Engine::CallbackList<void()>& DistanceBreakEvent() noexcept { return _distanceBreakEvent; }

    // The part's own body and the root of its articulation (found when created).
    Engine::ArticulationBody* ArticulationBody() const noexcept { return _articulationBody.Get(); }
    Engine::ArticulationBody* ParentBody() const noexcept { return _parentBody.Get(); }
    // The hand body and its joint while grabbed, else null.
    Engine::RigidBody* HandRigidbody() const noexcept { return _handRigidbody.Get(); }
    Engine::ConfigurableJoint* ConfigurableJoint() const noexcept { return _configurableJoint.Get(); }

    // The root pose that puts `part` exactly on the target pose, keeping the part's pose relative to the
    // root.
    static Common::TransformStruct RootPoseForPartAt(const Common::TransformStruct& root,
                                                     const Common::TransformStruct& part,
                                                     const Common::TransformStruct& target);

    // Editor data.
    void SetMassScale(float value) noexcept { _massScale = value; }
    void SetDistanceAllowedFromGrabbable(float value) noexcept { _distanceAllowedFromGrabbable = value; }
    void SetDistanceEventThreshold(float value) noexcept { _distanceEventThreshold = value; }
    void SetMaxMovementSnap(float value) noexcept { _maxMovementSnap = value; }
    void SetMinTimeBeforeDistanceSnap(float value) noexcept { _minTimeBeforeDistanceSnap = value; }
    void SetDesktopMovementClampForGracePeriod(float value) noexcept { _desktopMovementClampForGracePeriod = value; }
    void SetDesktopMovementClamp(float value) noexcept { _desktopMovementClamp = value; }
    void SetAngularJointSettings(const SpringAngularJointSettings& value) noexcept { _angularJointSettings = value; }
    void SetSpringPositionJointSettings(const SpringPositionJointSettings& value) noexcept {
        _springPositionJointSettings = value;
    }

protected:
    void Awake() override;
    void OnStartGrab(Interactables::IGrabbable& grabbable, Handlers::IGrabHandler& grabHandler) override;
    void OnStopGrab(Interactables::IGrabbable& grabbable, Handlers::IGrabHandler& grabHandler) override;
    void ProcessUpdate(Handlers::IGrabHandler&, bool, Engine::Vector3) override {}
    void ProcessFixedUpdate(Handlers::IGrabHandler& grabHandler, bool parentMoved,
                            Engine::Vector3 parentVelocity) override;
    void OnDestroy() override;

private:
    void DestroyHandBody();

    float _massScale = 1.0f;
    float _distanceAllowedFromGrabbable = 1.0f;
    float _distanceEventThreshold = 1.0f;
    float _maxMovementSnap = 0.2f;
    float _minTimeBeforeDistanceSnap = 0.5f;
    float _desktopMovementClampForGracePeriod = 3.0f;
    float _desktopMovementClamp = 6.0f;
    Engine::CallbackList<void()> _distanceBreakEvent;
    SpringAngularJointSettings _angularJointSettings;
    SpringPositionJointSettings _springPositionJointSettings;

    Engine::Handle<Engine::ArticulationBody> _articulationBody;
    Engine::Handle<Engine::ArticulationBody> _parentBody;
    Engine::Handle<Engine::RigidBody> _handRigidbody;
    Engine::Handle<Engine::ConfigurableJoint> _configurableJoint;
    double _timeGrabbed = 0.0;
};

} // namespace Verrin::Interaction::Processors
