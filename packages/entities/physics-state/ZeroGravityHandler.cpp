/*
 * Switches the bodies of a whole hierarchy to floating and back as ZeroGravityComponent requests
 * come and go. Both event handlers first go from the entity to its root parent, so requests from
 * different entities meet in one DidUseGravity there. Its presence marks zero gravity as in force:
 * adding saves and switches the bodies only when it is absent, and removing restores them only
 * when it is present and no request is left.
 */
#include "packages/entities/physics-state/ZeroGravityHandler.h"

#include "engine/core/MainThread.h"
#include "engine/math/Mathf.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/scene/Transform.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"

namespace Verrin::Entities::Components {

namespace {

using ZeroGravityAddedEvent = Events::EntityComponentAddedEvent<ZeroGravityComponent>;
using ZeroGravityRemovedEvent = Events::EntityComponentRemovedEvent<ZeroGravityComponent>;

void OnZeroGravityComponentAdded(ZeroGravityAddedEvent&, Entity entity) { ZeroGravityHandler::OnZeroGravityAdded(entity); }
void OnZeroGravityComponentRemoved(ZeroGravityRemovedEvent&, Entity entity) { ZeroGravityHandler::OnZeroGravityRemoved(entity); }

const auto ZeroGravityAddedHandler = Engine::Delegate<void(ZeroGravityAddedEvent&, Entity)>::From(&OnZeroGravityComponentAdded);
const auto ZeroGravityRemovedHandler = Engine::Delegate<void(ZeroGravityRemovedEvent&, Entity)>::From(&OnZeroGravityComponentRemoved);

} // namespace

void ZeroGravityHandler::DidUseGravity::Dispose(Entity) noexcept {
    // Copies share the list pointer, and only the copy disposed of is cleared here. After Remove,
    // another copy's pointer must not be used.
    if (Bodies == nullptr) return;
    Common::ListPool<BodySettings>::Release(Bodies);
    Bodies = nullptr;
}

void ZeroGravityHandler::OnInitialize() {
    WW_ASSERT_MAIN_THREAD("ZeroGravityHandler::OnInitialize");
    Events::EntityEvents::UnsubscribeFrom<ZeroGravityAddedEvent>(ZeroGravityAddedHandler);
    Events::EntityEvents::UnsubscribeFrom<ZeroGravityRemovedEvent>(ZeroGravityRemovedHandler);
    Events::EntityEvents::SubscribeTo<ZeroGravityAddedEvent>(ZeroGravityAddedHandler, 0);
    Events::EntityEvents::SubscribeTo<ZeroGravityRemovedEvent>(ZeroGravityRemovedHandler, 0);
}

void ZeroGravityHandler::OnZeroGravityAdded(Entity entity) {
    WW_ASSERT_MAIN_THREAD("ZeroGravityHandler::OnZeroGravityAdded");
    const Entity root = entity.GetRootParent();
    Engine::Transform* transform = GetTransform(root);
    // A second request must not save again: it would record the floating values (gravity off,
    // Epsilon) as the bodies' own.
    if (transform == nullptr || root.Has<DidUseGravity>()) return;

    std::vector<Common::PhysicsBody>* bodies = nullptr;
    auto scopedBodies = Common::ListPool<Common::PhysicsBody>::Get(bodies);
    // With no bodies nothing is stored on the root, so the later removal finds no state and
    // returns early.
    if (!Common::TryGetPhysicsBodiesInChildren(*transform, *bodies, false)) return;

    // Taken without a scope guard because the list must outlive this call; Dispose gives it back.
    std::vector<BodySettings>* settings = Common::ListPool<BodySettings>::Get();
    for (const Common::PhysicsBody& body : *bodies)
        settings->push_back(BodySettings{body, body.useGravity(), body.sleepThreshold()});
    // The settings are read and stored before the loop below overwrites them. The front element
    // exists, since an empty search has already returned.
    root.Add(DidUseGravity{bodies->front().useGravity(), settings});

    for (const Common::PhysicsBody& body : *bodies) {
        Engine::ArticulationBody* link = nullptr;
        // BodySettings does not hold the enabled state, so a link switched on here stays on when
        // zero gravity ends.
        if (body.TryGetArticulationBody(link) && !link->enabled()) link->SetEnabled(true);
        body.SetUseGravity(false);
        // Never below the threshold, so never asleep while floating.
        body.SetSleepThreshold(Engine::Mathf::Epsilon);
    }
}

void ZeroGravityHandler::OnZeroGravityRemoved(Entity entity) {
    WW_ASSERT_MAIN_THREAD("ZeroGravityHandler::OnZeroGravityRemoved");
    const Entity root = entity.GetRootParent();
    DidUseGravity state;
    // The removed request no longer counts at this point, so a hit in IsStillRequested means
    // another one.
    if (!root.TryGet(state) || IsStillRequested(root)) return;

    if (state.Bodies != nullptr) {
        for (const BodySettings& saved : *state.Bodies) {
            // Bodies destroyed since are passed over.
            if (saved.Body.IsNull()) continue;
            saved.Body.SetUseGravity(saved.UseGravity);
            saved.Body.SetSleepThreshold(saved.SleepThreshold);
            // A body that floated still has fallen asleep: awake, its gravity takes it down again.
            if (saved.UseGravity) saved.Body.WakeUp();
        }
    }
    // Comes last: removal runs Dispose, which returns the list that the local state still points
    // to.
    root.Remove<DidUseGravity>();
}

bool ZeroGravityHandler::IsStillRequested(Entity root) {
    if (root.Has<ZeroGravityComponent>()) return true;
    std::vector<Entity>* children = nullptr;
    auto scopedChildren = Common::ListPool<Entity>::Get(children);
    root.GetAllChildrenRecursively(*children);
    // Stops at the first request found; the root was checked before the pooled list was borrowed.
    for (Entity child : *children)
        if (child.Has<ZeroGravityComponent>()) return true;
    return false;
}

} // namespace Verrin::Entities::Components
