/*
 * Splits a gaze in two: the setters hand it to the look-at animator, when there is one, and record
 * it for the body, which Update then turns frame by frame. The transform and position targets
 * exclude each other, because each setter clears the other one. Update can therefore fall back
 * from one to the other without picking up a stale target.
 */
#include "packages/ai/behaviour/GazeBehavior.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Time.h"

namespace Verrin::AI::Behavior {

namespace {
// A squared length, so the limit is a horizontal offset of about 0.00001 units; a shorter one
// gives no usable heading.
constexpr float MinSquaredDirection = 1e-10f;

bool HorizontalDirection(const Engine::Transform& root, Engine::Vector3 target, Engine::Vector3& direction) {
    const Engine::Vector3 from = root.position();
    direction = Engine::Vector3(target.x - from.x, 0.0f, target.z - from.z);
    return direction.sqrMagnitude() >= MinSquaredDirection;
}
} // namespace

GazeBehavior::GazeBehavior(const GazeBehavior& other)
    : Engine::SceneComponent(other), _fLook(other._fLook), _root(other._root), _maxLookAtDamping(other._maxLookAtDamping),
      _lookAtIncreaseSpeed(other._lookAtIncreaseSpeed) {}

// A null transform leaves turning switched on without a target, so Update returns early and the
// turn factor keeps its value.
void GazeBehavior::SetGazeTarget(Engine::Transform* gazeTarget) {
    if (Engine::LookAtAnimator* look = _fLook.Get()) look->Follow(gazeTarget);
    _transformTarget = Engine::Handle<Engine::Transform>(gazeTarget);
    _positionTarget.reset();
    _shouldRotateTowards = true;
}

void GazeBehavior::SetGazeTarget(Engine::Vector3 position) {
    if (Engine::LookAtAnimator* look = _fLook.Get()) look->LookAt(position);
    _positionTarget = position;
    _transformTarget = {};
    _shouldRotateTowards = true;
}

void GazeBehavior::ResetGazeTarget() {
    if (Engine::LookAtAnimator* look = _fLook.Get()) look->Clear();
    _positionTarget.reset();
    _transformTarget = {};
    _shouldRotateTowards = false;
    _currentLookAtSpeed = 0.0f;
}

void GazeBehavior::SetGlanceTarget(Engine::Transform* target, float glanceDuration) {
    if (Engine::LookAtAnimator* look = _fLook.Get()) look->Glance(target, glanceDuration);
}

void GazeBehavior::SetGlanceTarget(Engine::Vector3 target, float glanceDuration) {
    if (Engine::LookAtAnimator* look = _fLook.Get()) look->Glance(target, glanceDuration);
}

void GazeBehavior::ForceSetRotationTowards(Engine::Vector3 point) {
    Engine::Transform* root = _root.Get();
    Engine::Vector3 direction;
    if (root == nullptr || !HorizontalDirection(*root, point, direction)) return;
    root->SetRotation(Engine::Quaternion::LookRotation(direction));
}

void GazeBehavior::Update() {
    if (!_shouldRotateTowards) return;
    Engine::Transform* root = _root.Get();
    if (root == nullptr) return;
    std::optional<Engine::Vector3> target;
    // A destroyed transform falls through to _positionTarget, which its setter emptied, so the
    // body stops turning.
    if (Engine::Transform* followed = _transformTarget.Get())
        target = followed->position();
    else
        target = _positionTarget;
    Engine::Vector3 direction;
    if (!target || !HorizontalDirection(*root, *target, direction)) return;
    const float dt = Engine::Time::deltaTime();
    // Uses the factor from before this frame's growth, so the first frame after a reset does not
    // turn. With the defaults the factor reaches 3.5 after 0.7 seconds; a frame of 0.02 seconds
    // then covers 7% of the remaining turn.
    root->SetRotation(Engine::Quaternion::Slerp(root->rotation(), Engine::Quaternion::LookRotation(direction), dt * _currentLookAtSpeed));
    _currentLookAtSpeed = Engine::Mathf::Clamp(_currentLookAtSpeed + dt * _lookAtIncreaseSpeed, 0.0f, _maxLookAtDamping);
}

} // namespace Verrin::AI::Behavior
