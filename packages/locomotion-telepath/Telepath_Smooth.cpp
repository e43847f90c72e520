/*
 * Glides the play-space root along the drawn path, a step per frame. The release first goes
 * through the base mode; if keypoints remain, the dash flag is set, and MoveExecute then moves the
 * root toward the keypoint at the shared index. Coming close to a keypoint raises that index, and
 * once it passes the end of the list an arrival tick is sent and the whole path state is reset.
 */
#include "packages/locomotion-telepath/Telepath_Smooth.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"

namespace Verrin::Locomotion {

using Engine::Vector3;

namespace {

float FlatDistance(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return Vector3(d.x, 0.0f, d.z).magnitude();
}

} // namespace

void Telepath_Smooth::RaiseHaptics(int strength, float duration) {
    if (!ApplyHapticFeedback.Empty()) ApplyHapticFeedback.Invoke(strength, Input::InputSource::Any, true, duration);
}

void Telepath_Smooth::StopTelepathing(Common::ITransform& controller, bool doTeleport) {
    Telepath::StopTelepathing(controller, doTeleport);
    if (_pathKeypoints.empty()) return;
    _distanceElapsed = 0.0f;
    isDashing = true;
    RaiseHaptics(HapticsStrength, HapticsDuration);
}

void Telepath_Smooth::MoveExecute() {
    if (!isDashing || _pathKeypoints.empty()) return;
    // A path left with only its start point has no waypoint to glide to: it ends at once.
    if (_indexOfNextKeypoint < static_cast<int>(_pathKeypoints.size())) UpdatePath();
    // Tested again because UpdatePath may just have raised the index: with three keypoints, going
    // from 2 to 3 ends the glide in this same frame.
    if (_indexOfNextKeypoint >= static_cast<int>(_pathKeypoints.size())) {
        RaiseHaptics(ArrivalHapticsStrength, ArrivalHapticsDuration);
        isDashing = false;
        ResetAll();
    }
}

void Telepath_Smooth::UpdatePath() {
    Engine::Transform* root = _playerRoot.Get();
    if (root == nullptr) return;
    const float now = Engine::Time::unscaledTime();

    Vector3 point;
    if (CollideCheck(point)) {
        // Index 1 is the leg out of the start point. A hit there does not stop the glide, so a
        // user who begins inside an obstacle can still leave it.
        if (_indexOfNextKeypoint != 1) {
            if (Engine::SceneObject* cross = BlockedCross.Get()) {
                cross->transform().SetPosition(point);
                cross->SetActive(true);
            }
            if (Engine::LineRenderer* line = PathLine.Get()) line->SetSharedMaterial(WarningPathLine.Get());
            _collisionCooldownTime = now + HitCoolDown;
            return;
        }
        _startedInside = true;
    }
    if (Engine::SceneObject* cross = BlockedCross.Get()) cross->SetActive(false);
    if (Engine::LineRenderer* line = PathLine.Get()) line->SetSharedMaterial(NormalPathLine.Get());
    // Each blocked frame pushes this time forward, so the rig waits HitCoolDown seconds after the
    // last hit.
    if (now < _collisionCooldownTime) return;

    const Vector3 target =
        _pathKeypoints[static_cast<std::size_t>(_indexOfNextKeypoint)].PointPosition + _playerStartOffset;
    // Without running the factor is 1; a run multiplier of 4 at the default 0.25 gives 2, twice
    // the speed.
    float factor = RunSpeedMultiplier() * RunMultiplier + 1.0f;
    if (SlowSpeedOnMovement) factor *= CalculateMovementSlowDownSpeed();
    if (SlowSpeedOnGazeAway) factor *= CalculateGazeSlowDownSpeed();

    const float scale = UserScale();
    const Vector3 from = root->position();
    Vector3 next = Vector3::MoveTowards(from, target, factor * DashSpeed * GlobalSpeedMultiplier() * scale *
                                                          Engine::Time::unscaledDeltaTime());
    Engine::RaycastHit floor;
    // The ray covers 0.3 above to 0.2 below the step; with no floor there, the straight-line
    // height is kept.
    if (Engine::Physics::Raycast(next + Vector3::up() * 0.3f, Vector3::down(), floor, 0.5f, FloorMask))
        next = floor.point;

    _distanceElapsed += Vector3::Distance(from, next);
    if (_distanceElapsed > HapticsInteveralDistance * scale) {
        _distanceElapsed = 0.0f;
        RaiseHaptics(HapticsStrength, HapticsDuration);
    }
    root->SetPosition(next);
    // Height is ignored because the floor snap can hold the root above or below the target.
    if (FlatDistance(target, next) < PassDistance) ++_indexOfNextKeypoint;
}

} // namespace Verrin::Locomotion
