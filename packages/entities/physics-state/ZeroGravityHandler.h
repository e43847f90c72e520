#pragma once
// Zero gravity for a whole hierarchy of entities: while any entity of it has a ZeroGravityComponent,
// every physics body under the root entity's scene object floats (gravity off, never falling asleep).
// When the last request of the hierarchy goes, each body gets its own gravity flag and sleep threshold
// back, and one with gravity is woken (a body that floated still may have fallen asleep). The state is kept on the root entity (DidUseGravity).
//
// Bodies of inactive subtrees are passed over. Bodies that join the hierarchy while zero gravity is in
// force are left as they are, and are left alone when it ends.
//
// Game code only adds and removes ZeroGravityComponent; OnInitialize (a load-time hook, after the first
// scene has loaded) starts the listening. Main thread only.
#include <vector>

#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::Entities::Components {

class ZeroGravityHandler {
public:
    ZeroGravityHandler() = delete;

    // One body's settings from before zero gravity.
    struct BodySettings {
        Common::PhysicsBody Body;
        bool UseGravity = true;
        float SleepThreshold = 0.0f;
    };

    // On the root entity while zero gravity is in force.
    struct DidUseGravity {
        // The gravity flag of the first body found.
        bool UseGravity = false;
        // Every body switched, with its own settings. Borrowed from the list pool; shared by copies.
        std::vector<BodySettings>* Bodies = nullptr;

        // Run by the registry on removal: the list goes back to the pool.
        void Dispose(Entity) noexcept;
    };

    // Listens to ZeroGravityComponent being added and removed on every entity. Calling it again changes
    // nothing.
    static void OnInitialize();

    static void OnZeroGravityAdded(Entity entity);
    static void OnZeroGravityRemoved(Entity entity);

private:
    // Whether the root or any entity below it still asks for zero gravity.
    static bool IsStillRequested(Entity root);
};

} // namespace Verrin::Entities::Components
