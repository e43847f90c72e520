/*
 * Pushes golf balls sideways so that their paths curve toward this object's position. The trigger
 * callbacks keep a list of the ball entities inside; FixedUpdate walks it, asks ForceOn for each
 * ball's push and applies that to the physics body. ForceOn depends only on its arguments and the
 * tuning fields, so it can be evaluated without a tracked ball.
 */
#include "game/courtyard/golf/ForceField.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "game/courtyard/golf/GolfBallComponent.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

namespace {
// Drops the height and normalises the rest. A vertical or nearly vertical vector gives zero rather
// than a division by a tiny length, and ForceOn tests for that zero.
Engine::Vector3 FlatDirection(Engine::Vector3 v) {
    v.y = 0.0f;
    const float length = v.magnitude();
    return length > 0.00001f ? v / length : Engine::Vector3::zero();
}
} // namespace

ForceField::ForceField() {
    // A function-local static is initialised once, so the first instance built registers the type
    // and later constructors skip it.
    static const bool registered = (Engine::ComponentTypes::Register<ForceField>(&ForceField::CopyFields), true);
    (void)registered;
}

// Copies tuning values only; the tracked entities stay with the instance whose trigger they
// entered.
void ForceField::CopyFields(const ForceField& from, ForceField& to) {
    to._deadZoneRadius = from._deadZoneRadius;
    to._forceFieldStrength = from._forceFieldStrength;
    to._minVelocityTrigger = from._minVelocityTrigger;
    to._maxDistanceFromForceField = from._maxDistanceFromForceField;
    to._influenceRangeDegrees = from._influenceRangeDegrees;
}

void ForceField::OnTriggerEnter(Engine::Collider& other) {
    Verrin::Entities::Entity entity;
    if (!Verrin::Entities::TryGetEntity(other, entity)) return;
    if (!entity.Has<GolfBallComponent>() || !entity.IsComponentEnabled<GolfBallComponent>()) return;
    // One entry per entity, even if several of its colliders enter, keeps it to one push a step.
    if (std::find(_triggerEntities.begin(), _triggerEntities.end(), entity) == _triggerEntities.end())
        _triggerEntities.push_back(entity);
}

void ForceField::OnTriggerExit(Engine::Collider& other) {
    Verrin::Entities::Entity entity;
    if (!Verrin::Entities::TryGetEntity(other, entity)) return;
    // The marker is not tested here, so a ball whose marker was disabled while inside still leaves
    // the list. Removing an unlisted entity does nothing.
    _triggerEntities.erase(std::remove(_triggerEntities.begin(), _triggerEntities.end(), entity), _triggerEntities.end());
}

Engine::Vector3 ForceField::ForceOn(Engine::Vector3 position, Engine::Vector3 velocity, Engine::Vector3 centre) const {
    if (velocity.magnitude() < _minVelocityTrigger) return Engine::Vector3::zero();
    const float distance = Engine::Vector3::Distance(position, centre);
    if (distance < _deadZoneRadius) return Engine::Vector3::zero();
    const Engine::Vector3 toField = FlatDirection(centre - position);
    const Engine::Vector3 heading = FlatDirection(velocity);
    // Heading and up are perpendicular unit vectors, so side has length 1 and the factors below
    // set the size of the force. The dot product then flips side if it points away from the
    // centre.
    Engine::Vector3 side = Engine::Vector3::Cross(heading, Engine::Vector3::up());
    if (Engine::Vector3::Dot(side, toField) < 0.0f) side = -side;
    const bool flat = toField == Engine::Vector3::zero() || heading == Engine::Vector3::zero();
    const float angle = flat ? 0.0f : Engine::Vector3::Angle(toField, heading);
    // Taking the larger end keeps the cut-off right for a range entered in reverse.
    if (angle > std::max(_influenceRangeDegrees.min, _influenceRangeDegrees.max)) return Engine::Vector3::zero();
    // With a range of 0 to 90 degrees, a maximum distance of 1 and a strength of 0.2, a ball 0.5
    // away and heading 45 degrees off the centre gets 0.5 * 0.5 * 0.2 = 0.05.
    const float angleFactor = Verrin::Common::InverseLerp(_influenceRangeDegrees, angle);
    const float distanceFactor =
        _maxDistanceFromForceField == 0.0f ? 0.0f : Engine::Mathf::Clamp01(1.0f - distance / _maxDistanceFromForceField);
    return side * (angleFactor * distanceFactor * _forceFieldStrength);
}

void ForceField::FixedUpdate() {
    // Erasing inside the loop would invalidate its iterators, so entities to drop are gathered
    // first and removed afterwards.
    std::vector<Verrin::Entities::Entity>* dropped = nullptr;
    const auto borrowed = Verrin::Common::ListPool<Verrin::Entities::Entity>::Get(dropped);
    const Engine::Vector3 centre = transform().position();
    for (const Verrin::Entities::Entity entity : _triggerEntities) {
        Verrin::Common::PhysicsBody body;
        if (entity.IsNull() || entity.IsDestroyed() || !Verrin::Entities::Components::TryGetPhysicsBody(entity, body)) {
            dropped->push_back(entity);
            continue;
        }
        const Engine::Vector3 force = ForceOn(body.position(), body.velocity(), centre);
        if (force != Engine::Vector3::zero()) body.AddForce(force, Engine::ForceMode::Force);
    }
    for (const Verrin::Entities::Entity entity : *dropped)
        _triggerEntities.erase(std::remove(_triggerEntities.begin(), _triggerEntities.end(), entity), _triggerEntities.end());
}

} // namespace WildWeave
