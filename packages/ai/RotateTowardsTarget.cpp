/*
 * Holds at most one goal, a fixed point or a live transform, and turns the component's transform
 * toward it in physics steps. The SetTarget overloads and Reset only store or clear the goal;
 * FixedUpdate does the turning. A transform's position is read afresh each step, so a moving
 * target is followed, while a point stays where it was given.
 */
#include "packages/ai/RotateTowardsTarget.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"

namespace Verrin::AI {

RotateTowardsTarget::RotateTowardsTarget() {
    static const bool registered = (Engine::ComponentTypes::Register<RotateTowardsTarget>(&RotateTowardsTarget::CopyFields), true);
    (void)registered;
}

// Only the editor settings are carried over; the goal and DefaultDelta are not.
void RotateTowardsTarget::CopyFields(const RotateTowardsTarget& from, RotateTowardsTarget& to) {
    to._maxDelta = from._maxDelta;
    to._ignoreYAxis = from._ignoreYAxis;
}

void RotateTowardsTarget::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    // Taken once here, so later SetMaxDelta calls do not change the rate to go back to.
    DefaultDelta = _maxDelta;
}

bool RotateTowardsTarget::SetTarget(Engine::Transform* target) noexcept {
    _target = target;
    _targetPos.reset();
    return true;
}

bool RotateTowardsTarget::SetTarget(Engine::Vector3 worldPosition) noexcept {
    _targetPos = worldPosition;
    _target = nullptr;
    return true;
}

void RotateTowardsTarget::Reset() noexcept {
    _targetPos.reset();
    _target = nullptr;
}

void RotateTowardsTarget::FixedUpdate() {
    const Engine::Transform* target = _target.Get();
    if (!_targetPos && target == nullptr) return;
    const Engine::Vector3 goal = _targetPos ? *_targetPos : target->position();
    Engine::Transform& t = transform();
    Engine::Vector3 direction = goal - t.position();
    if (_ignoreYAxis) direction.y = 0.0f;
    // A vector this short (under 0.00001 units) gives no usable direction to look along.
    if (direction.sqrMagnitude() < 1e-10f) return;
    // The rate is per second, so 10 degrees per second over a 0.02 s step allows 0.2 degrees.
    t.SetRotation(Engine::Quaternion::RotateTowards(t.rotation(), Engine::Quaternion::LookRotation(direction),
                                                    _maxDelta * Engine::Time::fixedDeltaTime()));
}

} // namespace Verrin::AI
