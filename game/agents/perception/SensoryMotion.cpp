/*
 * Predicts hits by comparing the straight path of each nearby entity with the agent's upright
 * axis. Awake fetches the vision and injection or OnEnable the agent's entity, and UpdateSense
 * needs both. It then filters the entities one by one and raises an event for each that passes.
 */
#include "game/agents/perception/SensoryMotion.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/damage/explosions/EntityIncomingThreatEvent.h"
#include "packages/ai/senses/VisionExtensions.h"
#include "packages/common/math/VerrinMathGeometry.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/queries/GetEntities.h"

namespace Verrin::WildWeave::Agents {

using Engine::Vector3;
using Verrin::AI::SensorySystem::Vision::VisionExtensions;
using Verrin::Entities::Entity;

SensoryMotion::SensoryMotion() {
    static const bool registered = (Engine::ComponentTypes::Register<SensoryMotion>(), true);
    (void)registered;
}

// _thisEntity and _vision are left out on purpose: a copy must look up its own entity and vision,
// or it would sense on behalf of the object it was copied from.
SensoryMotion::SensoryMotion(const SensoryMotion& other)
    : Verrin::AI::BaseSense(other),
      Engine::IInjectableComponent(other),
      _intimateSpaceHeight(other._intimateSpaceHeight),
      _intimateSpaceRadius(other._intimateSpaceRadius),
      _personalSpaceRadius(other._personalSpaceRadius),
      _intimateSpaceReferencePoint(other._intimateSpaceReferencePoint),
      _intimateSpaceReferencePointHeightOffset(other._intimateSpaceReferencePointHeightOffset),
      _velocityThreshold(other._velocityThreshold),
      _hitTimeThreshold(other._hitTimeThreshold),
      _drawGizmos(other._drawGizmos) {}

void SensoryMotion::InjectMembers(Engine::DI::Injector& in) { in.Optional(_thisEntity); }

void SensoryMotion::Awake() {
    _vision = Engine::Handle<Verrin::AI::SensorySystem::Vision::Vision>(
        sceneObject().GetComponent<Verrin::AI::SensorySystem::Vision::Vision>());
}

void SensoryMotion::OnEnable() {
    BaseSense::OnEnable();
    // An injected entity wins; the search through the object runs only when injection left none.
    if (_thisEntity.IsNull()) Verrin::Entities::TryGetEntity(sceneObject(), _thisEntity);
}

void SensoryMotion::UpdateSense() {
    const auto* vision = _vision.Get();
    if (vision == nullptr)
        throw Engine::NullReferenceException("The sensory motion on '" + sceneObject().name() + "' has no vision beside it.");
    const Engine::Transform* reference = _intimateSpaceReferencePoint.Get();
    const Vector3 bottom = (reference != nullptr ? reference->position() : transform().position()) +
                           Vector3::up() * _intimateSpaceReferencePointHeightOffset;
    const Vector3 axis = Vector3::up() * _intimateSpaceHeight;
    const Entity self = _thisEntity.GetRootParent();

    auto inside = Verrin::Entities::Query::GetEntities::InsideSphere(vision->CenterEye().position(), _personalSpaceRadius,
                                                                     Engine::QueryTriggerInteraction::Collide);
    for (const Entity entity : inside) {
        // Comparing root parents also rules out the agent's limbs and whatever else is attached to
        // it.
        if (entity.GetRootParent() == self) continue;
        // An entity with no centre of mass has no flight to follow; asking would throw and end the
        // whole update, so no later threat would be reported either.
        Vector3 centre;
        if (!entity.TryGetCenterOfMass(centre)) continue;
        if (!VisionExtensions::IsPointIWithinFOV(*vision, centre)) continue;
        Vector3 velocity;
        if (!entity.TryGetVelocity(velocity)) continue;

        Vector3 onAxis;
        Vector3 onPath;
        // Both are segments given as start and extent, so at 5 m/s the path is 250 m long. The
        // call returns false when there is no usable pair of points.
        if (!Verrin::Common::VerrinMathGeometry::ClosestPointsOnTwoLinesClamped(onAxis, onPath, bottom, axis, centre,
                                                                               velocity * PredictionSeconds))
            continue;
        if ((onAxis - onPath).magnitude() >= _intimateSpaceRadius) continue;
        const float speed = velocity.magnitude();
        // With a threshold of zero or more, this also keeps a zero speed out of the division
        // below.
        if (speed <= _velocityThreshold) continue;
        const float hitDistance = (centre - onPath).magnitude();
        const float hitTime = hitDistance / speed;
        if (hitTime <= _hitTimeThreshold) continue;
        // Where on the body the hit lands, from 0 at the bottom to 1 at the top: 0.5 m up a 2 m
        // axis gives 0.25. A zero height gives 0 instead of dividing by zero.
        const float heightRatio =
            _intimateSpaceHeight == 0.0f ? 0.0f : std::clamp((onAxis.y - bottom.y) / _intimateSpaceHeight, 0.0f, 1.0f);
        ::WildWeave::EntityIncomingThreatEventExtensions::IncomingThreat(_thisEntity, onAxis, hitDistance, onPath, hitTime,
                                                                       speed, heightRatio)
            .From(entity)
            .Invoke();
    }
    // Every rejected entity only continues the loop, so the query result is released here once,
    // after the last one.
    inside.Dispose();
}

} // namespace Verrin::WildWeave::Agents
