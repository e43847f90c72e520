/*
 * Chooses the entity a hand points at near the floor and passes it, or Null, to
 * ProcessSelectedGrabbable. ProcessReachAssistSelection cuts the pointing ray at a plane above the
 * floor and searches a cone from there, with IsValidCandidate and HasLineOfSight as callbacks.
 * Both measure from _searchOrigin, the hand's position, which therefore has to be set before the
 * search. The entity found becomes the incumbent of the next search.
 */
#include "packages/reach-assist/ReachAssistOverlapConeTrigger.h"

#include <optional>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Transform.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/locomotion/IFloorAdjustment.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::ReachAssist {

using Engine::Vector3;

void ReachAssistOverlapConeTrigger::InjectMembers(Engine::DI::Injector& in) { in(_floorAdjustment); }

void ReachAssistOverlapConeTrigger::ProcessReachAssistSelection() {
    // A hand destroyed meanwhile takes its origin with it: nothing is selected.
    if (_userInfo == nullptr || _origin == nullptr || _origin->IsNull() ||
        _userInfo->Scale() < _settings._minimumUserScaleToReachAssist) {
        ProcessSelectedGrabbable(Entities::Entity::Null);
        return;
    }

    float angle = _settings._angle;
    float length = _settings._distanceRange.max;
    float releaseFactor = 1.0f;
    std::optional<Common::RayData> coneGaze;
    Common::RayData gaze;
    Input::GazeRayTrackingLevel level = Input::GazeRayTrackingLevel::None;
    Scene::User::IUserHead* head = _userInfo->Head();
    const bool hasGaze = head != nullptr && head->TryGetGazeRay(gaze, level);
    // Only the Full level changes the cone: the defaults grow from 15 to 37.5 degrees and from 5
    // to 12.5 m. Local copies are scaled, so the factor does not build up from call to call.
    if (hasGaze && level == Input::GazeRayTrackingLevel::Full) {
        angle *= EyeTrackingConeScale;
        length *= EyeTrackingConeScale;
        releaseFactor = EyeTrackingReleaseFactor;
        coneGaze = gaze;
    }

    const Vector3 origin = _origin->position();
    const Vector3 forward = _origin->forward();
    const Vector3 gazeDirection = hasGaze ? static_cast<Vector3>(gaze.Direction) : Vector3::zero();
    if (Vector3::Angle(gazeDirection, forward) > _settings._maxAngleBetweenGazeAndHandDirection) {
        ProcessSelectedGrabbable(Entities::Entity::Null);
        return;
    }

    const float floorHeight = _floorAdjustment == nullptr ? 0.0f : _floorAdjustment->Height();
    // The floor height lowers the plane: a user at y 0 with floor height 0.2 and distance 0.5 gets
    // a plane at 0.3.
    const float planeY = _userInfo->Transform().position().y - floorHeight + _settings._distanceFromGround;
    Vector3 apex = origin;
    if (origin.y > planeY) {
        const Vector3 end = origin + forward * length;
        // l is 0 at the ray's end and 1 at the hand, so it is also the share of the ray beyond the
        // plane. With the hand at 1.5, the end at -0.5 and the plane at 0.5, l is 0.5 and a 5 m
        // ray leaves a 2.5 m cone. A ray ending above the plane gives a negative l, one pointing
        // upwards an l above 1.
        const float l = (planeY - end.y) / (origin.y - end.y);
        // Written so that a level ray (0 / 0) counts as not reaching the plane.
        if (!(l >= 0.0f && l <= 1.0f)) {
            ProcessSelectedGrabbable(Entities::Entity::Null);
            return;
        }
        apex = Vector3::Lerp(end, origin, l);
        apex.y = planeY;
        length *= l;
    }

    _searchOrigin = origin;
    const auto best = Common::VerrinPhysics::GetBestInCone<Entities::Entity>(
        apex, forward, length, angle, _settings._layerMask, _currentGrabbableEntity,
        Common::VerrinPhysics::IsValidAndGetComponent<Entities::Entity>::From<
            &ReachAssistOverlapConeTrigger::IsValidCandidate>(this),
        Common::VerrinPhysics::ConfirmCandidate<Entities::Entity>::From<
            &ReachAssistOverlapConeTrigger::HasLineOfSight>(this),
        coneGaze, releaseFactor);
    _currentGrabbableEntity = best.Object;
    ProcessSelectedGrabbable(best.Object);
}

bool ReachAssistOverlapConeTrigger::IsValidCandidate(Common::VerrinPhysics::ConeHit<Common::PhysicsBody> hit,
                                                     Entities::Entity& entity) {
    Common::PhysicsBody body;
    if (!Entities::Components::TryGetEntity(hit.Object, entity) ||
        !Entities::Components::TryGetPhysicsBody(entity, body) || !IsSelectable(entity, body))
        return false;
    Engine::Transform* transform = Entities::Components::GetTransform(entity);
    if (transform == nullptr) return false;

    // Measured from the hand, not from the cone's apex. An offset of (3, -1.5, 4) has a planar
    // distance of 5 and still passes a limit of 5.
    const Vector3 toCandidate = hit.Point - _searchOrigin;
    if (Vector3(toCandidate.x, 0.0f, toCandidate.z).magnitude() > _settings._maxPlanarDistance) return false;
    return !(toCandidate.magnitude() < _settings._distanceRange.min);
}

bool ReachAssistOverlapConeTrigger::HasLineOfSight(Common::VerrinPhysics::ConeHit<Common::PhysicsBody>,
                                                   const Entities::Entity& entity) {
    const Engine::Transform* transform = Entities::Components::GetTransform(entity);
    if (transform == nullptr) return false;
    Engine::RaycastHit blocker;
    // A hit on the candidate's own entity leaves the line clear; a blocker without an entity
    // breaks it.
    if (Engine::Physics::Linecast(_searchOrigin, transform->position(), blocker, _settings._layersToIncludeForLinecast)) {
        Entities::Entity blockerEntity;
        if (!Entities::TryGetEntity(blocker, blockerEntity) || !(blockerEntity == entity)) return false;
    }
    return true;
}

} // namespace Verrin::ReachAssist
