/*
 * Moves the root toward one goal at a time, either a fixed point or a transform followed live. The
 * MoveToDestination overloads store the goal and clear the arrival flag; Update then steps toward
 * it until it is close enough, clears it and raises the flag.
 */
#include "game/agents/silverfish/SilverfishMover.h"

#include <algorithm>

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"

namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish {

SilverfishMover::SilverfishMover() {
    static const bool registered = (Engine::ComponentTypes::Register<SilverfishMover>(&SilverfishMover::CopyFields), true);
    (void)registered;
}

SilverfishMover::SilverfishMover(const SilverfishMover& other) : Engine::SceneComponent(other) { CopyFields(other, *this); }

void SilverfishMover::CopyFields(const SilverfishMover& from, SilverfishMover& to) {
    to._rootTransform = from._rootTransform;
    to._speed = from._speed;
    // Copies the base value alone; modifiers applied to the source stay with it.
    to._movementSpeed.SetBaseValue(from._movementSpeed.BaseValue());
}

void SilverfishMover::InjectMembers(Engine::DI::Injector& in) { in.Into(_movementSpeed); }

bool SilverfishMover::MoveToDestination(Engine::Vector3 target) {
    _target = nullptr;
    _hasReachedTarget = false;
    _targetPos = target;
    return true;
}

bool SilverfishMover::MoveToDestination(Engine::Transform* target, Engine::Vector3) {
    _target = target;
    // Update prefers the point, so an old one left here would win over the new transform.
    _targetPos.reset();
    _hasReachedTarget = false;
    return true;
}

void SilverfishMover::ResetTargets() {
    _target = nullptr;
    _targetPos.reset();
}

Engine::Vector3 SilverfishMover::CurrentPosition() {
    const Engine::Transform* root = _rootTransform.Get();
    return root != nullptr ? root->position() : transform().position();
}

Engine::Vector3 SilverfishMover::CurrentTrajectory() {
    const Engine::Transform* root = _rootTransform.Get();
    return root != nullptr ? root->forward() : transform().forward();
}

void SilverfishMover::Update() {
    std::optional<Engine::Vector3> goal = _targetPos;
    if (!goal)
        if (const Engine::Transform* target = _target.Get()) goal = target->position();
    // Without a goal, the last distance and arrival flag stay as they were.
    if (!goal) return;
    const float d = Engine::Vector3::Distance(transform().position(), *goal);
    _distanceToTarget = d;
    if (d < DISTANCE_TO_FINISH) {
        ResetTargets();
        _hasReachedTarget = true;
        return;
    }
    _hasReachedTarget = false;
    const float k = _speed * _movementSpeed.Value();
    // With k = 1 and 0.02 s frames, 2 m away the step is 0.02 at once; at 0.5 m it closes half the
    // gap per frame, from 0 to 0.01, then 0.015.
    _lerpSpeedValue += (Engine::Time::deltaTime() * k - _lerpSpeedValue) * std::clamp(d * k, 0.0f, 1.0f);
    if (Engine::Transform* root = _rootTransform.Get()) root->SetPosition(Engine::Vector3::MoveTowards(root->position(), *goal, _lerpSpeedValue));
}

} // namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish
