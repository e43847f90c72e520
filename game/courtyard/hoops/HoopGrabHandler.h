#pragma once
// Lets a hoop be picked up and moved. While held it stops wobbling and is a free physics body: at grab
// start its NoiseController is taken off (its segments kept), both dampings go to 0, the non-convex
// collider is switched off and the body made non-kinematic; at grab end a new NoiseController gets the
// kept segments, the dampings (as they were when the handler was enabled) come back, the body is
// kinematic again and the collider on. The grabbable and the rigid body are wired from the own object.
// Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/courtyard/forces/NoiseController.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace WildWeave {

class HoopGrabHandler final : public Verrin::Common::WiredComponent<HoopGrabHandler> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&HoopGrabHandler::_grabbable),
                                          Verrin::Common::GetComponentAttribute(&HoopGrabHandler::_rigidbody));
    }

    HoopGrabHandler();
    static void CopyFields(const HoopGrabHandler& from, HoopGrabHandler& to);

    Engine::Handle<Engine::Collider> _nonConvexCollider;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGrabStarted(Verrin::Interaction::Interactables::IGrabbable& grabbable, Verrin::Interaction::Handlers::IGrabHandler& handler);
    void OnGrabStopped(Verrin::Interaction::Interactables::IGrabbable& grabbable, Verrin::Interaction::Handlers::IGrabHandler& handler);

    Engine::Handle<Verrin::Interaction::Interactables::Grabbable> _grabbable;
    Engine::Handle<Engine::RigidBody> _rigidbody;
    std::vector<NoiseSegment> _segments;
    float _drag = 0.0f;
    float _angularDrag = 0.0f;
    Engine::Handle<Verrin::Interaction::Interactables::Grabbable> _subscribed;
};

} // namespace WildWeave
