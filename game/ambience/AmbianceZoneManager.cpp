/*
 * Searches the enabled zones for the one closest to the main camera and tells its entity when the
 * choice changes. Update passes the camera's position to the static ClosestZone, then compares the
 * result with _prevClosest. The zone's own handler moves the mixer; only the fallback snapshot is
 * driven directly from here.
 */
#include "game/ambience/AmbianceZoneManager.h"

#include <limits>

#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/ambience/AmbienceComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;

Entity AmbianceZoneManager::ClosestZone(Engine::Vector3 position, float maxDistance) {
    Entity closest = Entity::Null;
    float best = std::numeric_limits<float>::infinity();
    for (Entity entity : Verrin::Entities::Components::EntityComponentsRegistry<AmbianceZoneComponent>::GetEntities()) {
        if (!entity.IsComponentEnabled<AmbianceZoneComponent>()) continue;
        Engine::Collider* collider = nullptr;
        if (!Verrin::Entities::Components::TryGetVanticComponent(entity, collider)) continue;
        const float distance = Engine::Vector3::Distance(collider->ClosestPoint(position), position);
        // The strict comparison keeps the earlier zone on a tie.
        if (distance < best) {
            best = distance;
            closest = entity;
        }
    }
    // With no usable zone, best is still infinity and the result is null. The limit is inclusive:
    // at 0.5, a zone 0.5 away is kept and one 0.6 away is not.
    return best > maxDistance ? Entity::Null : closest;
}

void AmbianceZoneManager::Update() {
    Engine::Camera* camera = Engine::Camera::main();
    // _prevClosest stays as it was, so a frame without a camera does not make the same zone count
    // as new.
    if (camera == nullptr) return;
    const Entity closest = ClosestZone(camera->transform().position(), _maxDistance);
    if (closest.IsNull()) {
        if (Engine::AudioMixerSnapshot* fallback = _fallbackSnapshot.Get()) fallback->TransitionTo(_snapshotTransitionTimer);
    } else if (closest != _prevClosest) {
        closest.Event(AmbianceZoneTransitionEvent{}).From(Entity::Null).Invoke();
    }
    // Null is stored too, so leaving a zone and coming back to it raises its event again.
    _prevClosest = closest;
}

} // namespace WildWeave
