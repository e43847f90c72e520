#pragma once
// Holds the body kinematic and places it on the target pose every physics step. A body that was not
// kinematic before the grab gets the holder's throw on release; a kinematic one stays so, unthrown.
#include "packages/interaction/processors/BasePhysicsGrabProcessor.h"

namespace Verrin::Interaction::Processors {

class KinematicTrackedGrabProcessor : public BasePhysicsGrabProcessor<KinematicTrackedGrabProcessor> {
public:
    static constexpr int ExecutionOrder = 10;

protected:
    void OnStartGrab(Interactables::IGrabbable& grabbable, Handlers::IGrabHandler& grabHandler) override;
    void OnStopGrab(Interactables::IGrabbable& grabbable, Handlers::IGrabHandler& grabHandler) override;
    void ProcessFixedUpdate(Handlers::IGrabHandler& grabHandler, bool parentMoved,
                            Engine::Vector3 parentVelocity) override;

private:
    bool _prevKinematic = false;
};

} // namespace Verrin::Interaction::Processors
