#pragma once
// The default grab processor: pulls the body toward its target by setting its velocities every physics
// step (relative speed at most VelocityLimit, rotation the short way, over a fixed Delta scaled by the
// time scale). After MinTimeBeforeDistanceSnap of real time a body farther than its snap distance from
// the target is placed on it. While the holder's rig moves, the body is kinematic and placed on the
// target every frame and step. On release it gets the holder's throw.
#include "packages/interaction/processors/BasePhysicsGrabProcessor.h"

namespace Verrin::Interaction::Processors {

class PhysicsTrackedGrabProcessor : public BasePhysicsGrabProcessor<PhysicsTrackedGrabProcessor> {
public:
    static constexpr int ExecutionOrder = 10;
    static constexpr float OverrideMaxAngularVelocity = 70.0f;
    static constexpr float MinTimeBeforeDistanceSnap = 0.5f;
    static constexpr float Delta = 0.02f;
    static constexpr float VelocityLimit = 20.0f;

    float MaxDistanceBeforeSnap() const noexcept { return _maxDistanceBeforeSnap; }
    void SetMaxDistanceBeforeSnap(float metres) noexcept { _maxDistanceBeforeSnap = metres; }

    // The start or stop for this processor's grabbable with the given handler, without a grab.
    void SimulateStartGrab(Handlers::IGrabHandler& grabHandler);
    void SimulateStopGrab(Handlers::IGrabHandler& grabHandler);

protected:
    void OnStartGrab(Interactables::IGrabbable& grabbable, Handlers::IGrabHandler& grabHandler) override;
    void OnStopGrab(Interactables::IGrabbable& grabbable, Handlers::IGrabHandler& grabHandler) override;
    void ProcessUpdate(Handlers::IGrabHandler& grabHandler, bool parentMoved, Engine::Vector3 parentVelocity) override;
    void ProcessFixedUpdate(Handlers::IGrabHandler& grabHandler, bool parentMoved,
                            Engine::Vector3 parentVelocity) override;

private:
    void UpdateVelocities(const Common::TransformStruct& target, Engine::Vector3 parentVelocity);

    float _maxDistanceBeforeSnap = 0.75f;
    float _prevMaxAngularVelocity = 0.0f;
    bool _isKinematic = false;
    double _timeGrabbed = 0.0;
};

} // namespace Verrin::Interaction::Processors
