/*
 * Casts one ray along the user's gaze and passes the entity it hits to ProcessSelectedGrabbable,
 * or Null when there is no head, no gaze ray or no selectable hit.
 */
#include "packages/reach-assist/ReachAssistGazeTrigger.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::ReachAssist {

void ReachAssistGazeTrigger::ProcessReachAssistSelection() {
    Scene::User::IUserHead* head = _userInfo == nullptr ? nullptr : _userInfo->Head();
    Common::RayData gaze;
    Input::GazeRayTrackingLevel level = Input::GazeRayTrackingLevel::None;
    if (head == nullptr || !head->TryGetGazeRay(gaze, level)) {
        ProcessSelectedGrabbable(Entities::Entity::Null);
        return;
    }
    Engine::RaycastHit hit;
    Entities::Entity entity;
    Common::PhysicsBody body;
    // Only one hit is examined, so an unselectable collider in front hides a selectable object
    // behind it. Each test fills the value that the next one reads.
    if (Engine::Physics::Raycast(gaze.Origin, gaze.Direction, hit, _settings._distanceRange.max, _settings._layerMask) &&
        Entities::TryGetEntity(hit, entity) && Entities::Components::TryGetPhysicsBody(entity, body) &&
        IsSelectable(entity, body)) {
        ProcessSelectedGrabbable(entity);
        return;
    }
    ProcessSelectedGrabbable(Entities::Entity::Null);
}

} // namespace Verrin::ReachAssist
