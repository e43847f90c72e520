/*
 * Answers sight questions for a Vision, keeping no state of its own. CanSeeUser picks among the
 * user's children and uses CanSeeEntity as its filter, which in turn needs both a clear ray and a
 * direction inside the field. The last two helpers stand apart from that path and cast no
 * line-of-sight ray.
 */
#include "packages/ai/senses/VisionExtensions.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "packages/ai/senses/PointsOfInterest.h"
#include "packages/ai/senses/Vision.h"
#include "packages/common/math/VerrinMath.h"
#include "packages/common/physics/VerrinPhysics.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::AI::SensorySystem::Vision {

using Engine::Vector3;
using Verrin::Entities::Entity;

Entity VisionExtensions::CanSeeUser(const Vision& vision, Entity userEntity) {
    return MostInterestingChild(userEntity, [&vision](Entity child) { return !CanSeeEntity(vision, child).IsNull(); });
}

Entity VisionExtensions::CanSeeEntity(const Vision& vision, Entity entity) {
    if (!HasDirectLineOfSightOf(vision, entity)) return Entity::Null;
    const Engine::Transform& eye = vision.CenterEye();
    const Vector3 toEntity = entity.GetCenterOfMass() - eye.position();
    // The field spreads to both sides of the view direction, hence the half: 200 degrees allows
    // 100 to either side.
    const bool inField = Common::VerrinMath::IsWithinVectorAngle(eye.forward(), toEntity, vision.Sight().HorizontalFOV * 0.5f,
                                                                 Common::VerrinMath::AngleMode::Horizontal);
    return inField ? entity : Entity::Null;
}

bool VisionExtensions::HasDirectLineOfSightOf(const Vision& vision, Entity entity) {
    const Vector3 eyePos = vision.CenterEye().position();
    const Vector3 direction = entity.GetCenterOfMass() - eyePos;
    Engine::RaycastHit hit;
    // No hit means not visible, so the body needs a collider on the sight layer within
    // MaxDistance.
    if (!Engine::Physics::Raycast(eyePos, direction, hit, vision.Sight().MaxDistance, vision.SightLayer())) return false;
    Entity hitEntity;
    if (!Verrin::Entities::TryGetEntity(hit, hitEntity)) return false;
    // Roots are compared because the ray may meet another part of the same body first, such as an
    // arm in front of the head.
    return hitEntity.GetRootParent() == entity.GetRootParent();
}

bool VisionExtensions::IsPointIWithinFOV(const Vision& vision, Vector3 position) {
    const Engine::Transform& eye = vision.CenterEye();
    // Only the angle counts here, neither distance nor obstacles.
    return Vector3::Angle(eye.forward(), position - eye.position()) <= vision.Sight().HorizontalFOV * 0.5f;
}

int VisionExtensions::PopulateObjectSeenBuffer(const Vision& vision, Vector3 eyePos, Vector3 eyeDir,
                                               std::span<Engine::Collider*> colliders, Engine::LayerMask layerMask) {
    return Common::VerrinPhysics::OverlapCone(eyePos, eyeDir, vision.Sight().MaxDistance, vision.Sight().HorizontalFOV,
                                              colliders, layerMask, Engine::QueryTriggerInteraction::Ignore);
}

} // namespace Verrin::AI::SensorySystem::Vision
