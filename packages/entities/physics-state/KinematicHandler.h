#pragma once
// Makes an entity's physics body kinematic while the entity has a KinematicComponent, and gives the body
// its own flag back when the component goes. A link of an articulation other than its root cannot be
// kinematic itself: it is pinned instead by a fixed joint to a kinematic rigid body on a new scene
// object named "Joint" at the link's position, which goes again with the component.
//
// Game code only adds and removes KinematicComponent; OnInitialize (a load-time hook, after the first
// scene has loaded) starts the listening. On destruction KinematicComponent (-99) is removed before
// WasKinematic (-50) and the joint (-1), so the body is handed back first. Main thread only.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/physics/Joint.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::Entities::Components {

class KinematicHandler {
public:
    KinematicHandler() = delete;

    // The body's kinematic flag from before the request.
    struct WasKinematic {
        bool Kinematic = false;
        static constexpr int32_t RemoveOrderOffset = -50;
    };

    // The pinning joint made for an articulated link.
    struct KinematicJointComponent {
        Engine::Handle<Engine::Joint> Joint;
        static constexpr int32_t RemoveOrderOffset = -1;
    };

    // Listens to KinematicComponent being added and removed on every entity. Calling it again changes
    // nothing.
    static void OnInitialize();

    static void OnKinematicAdded(Entity entity);
    static void OnKinematicRemoved(Entity entity);
};

} // namespace Verrin::Entities::Components
