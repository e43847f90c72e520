/*
 * Implements movement as start, poll and end: OnStart sends a destination to the injected motion,
 * and OnUpdate polls for arrival or a failure condition, writes CurrentStatus and calls OnEnd
 * itself. InjectMembers has to run before the start, because without a motion no destination can
 * be sent. SearchForTransform builds on NavAgentMoveToTransform and adds only its own time check.
 */
#include "packages/ai/actions/navigation/NavigationActions.h"

#include "engine/core/Random.h"

namespace Verrin::AI::Actions::Navigation {

void MoveToTransform::InjectMembers(Engine::DI::Injector& in) {
    BaseAction::InjectMembers(in);
    in(_motion);
    in(_gaze);
}

void MoveToTransform::OnStart() {
    Engine::Transform* target = _target.Get();
    if (target == nullptr) return;
    const MoveToTransformScriptableObject* asset = settings.Get();
    if (asset != nullptr && asset->ShouldGazeAtTarget())
        if (AI::Interfaces::IGaze* gaze = _gaze.Get()) gaze->SetGazeTarget(target);
    // The transform itself is handed over, not a position, so OnUpdate has no new destinations to
    // send.
    if (AI::Interfaces::IMotion* motion = _motion.Get()) motion->MoveToDestination(target);
}

void MoveToTransform::OnUpdate() {
    AI::Interfaces::IMotion* motion = _motion.Get();
    // Arrival is tested before the time limit, so arriving in the same update as the limit still
    // counts as Success.
    if (motion != nullptr && motion->HasReachedDestination()) {
        CurrentStatus = ActionStatus::Success;
        OnEnd();
    } else if (HasElapsedTime(MoveTimeLimit)) {
        CurrentStatus = ActionStatus::Failed;
        OnEnd();
    }
}

void NavAgentMoveToPos::InjectMembers(Engine::DI::Injector& in) {
    BaseAction::InjectMembers(in);
    in(_motion);
    in(_gaze);
    in(_perception);
}

void NavAgentMoveToPos::OnStart() {
    AI::Interfaces::IPerception* perception = _perception.Get();
    AI::Interfaces::IMotion* motion = _motion.Get();
    Engine::Vector3 floor;
    if (perception != nullptr && motion != nullptr && perception->SampleFloorPos(_target, floor)) {
        const bool accepted = motion->MoveToDestination(floor);
        // The gaze is set even if the motion refused; the OnEnd call below then resets it.
        if (AI::Interfaces::IGaze* gaze = _gaze.Get()) gaze->SetGazeTarget(floor);
        if (accepted) return;
    }
    CurrentStatus = ActionStatus::Failed;
    OnEnd();
}

void NavAgentMoveToPos::OnUpdate() {
    AI::Interfaces::IMotion* motion = _motion.Get();
    // There is no time limit here: the action runs until arrival or until it is ended from
    // outside.
    if (motion == nullptr || !motion->HasReachedDestination()) return;
    CurrentStatus = ActionStatus::Success;
    OnEnd();
}

// Reached after arrival, a failed start and ForceStop alike, so motion and gaze are released in
// all three cases.
void NavAgentMoveToPos::OnEnd() {
    if (AI::Interfaces::IMotion* motion = _motion.Get()) motion->StopMoving();
    if (AI::Interfaces::IGaze* gaze = _gaze.Get()) gaze->ResetGazeTarget();
}

void NavAgentMoveToTransform::InjectMembers(Engine::DI::Injector& in) {
    BaseAction::InjectMembers(in);
    in(_motion);
    in(_gaze);
    in(_perception);
}

bool NavAgentMoveToTransform::SetDestination(Engine::Vector3 point) {
    AI::Interfaces::IPerception* perception = _perception.Get();
    AI::Interfaces::IMotion* motion = _motion.Get();
    Engine::Vector3 floor;
    if (perception == nullptr || motion == nullptr || !perception->SampleFloorPos(point, floor)) return false;
    if (AI::Interfaces::IGaze* gaze = _gaze.Get()) gaze->SetGazeTarget(point);
    const bool accepted = motion->MoveToDestination(floor);
    // Stores the unsnapped point because OnUpdate compares it with the target's own position. With
    // the floor point stored instead, a target 1.5 m above the floor would exceed RetargetDistance
    // even when standing still. It is stored even when the motion refuses.
    _destination = point;
    return accepted;
}

void NavAgentMoveToTransform::OnStart() {
    Engine::Transform* target = _target.Get();
    if (target != nullptr && SetDestination(target->position())) return;
    CurrentStatus = ActionStatus::Failed;
    OnEnd();
}

void NavAgentMoveToTransform::OnUpdate() {
    AI::Interfaces::IMotion* motion = _motion.Get();
    if (motion != nullptr && motion->HasReachedDestination()) {
        CurrentStatus = ActionStatus::Success;
        OnEnd();
        // Without this return, an action that has just ended could send a new destination after
        // OnEnd stopped the motion.
        return;
    }
    if (HasElapsedTime(MoveTimeLimit)) {
        CurrentStatus = ActionStatus::Failed;
        OnEnd();
        return;
    }
    Engine::Transform* target = _target.Get();
    // Distance is measured from the last stored point: from x = 0, a target at 0.6 sends nothing,
    // while one at 1.1 is sent and becomes the new reference. The result is ignored, so a failed
    // re-target does not end the action; if the floor sample failed, the old reference stays and
    // the next update tries again.
    if (target != nullptr && Engine::Vector3::Distance(target->position(), _destination) > RetargetDistance)
        SetDestination(target->position());
}

void NavAgentMoveToTransform::OnEnd() {
    if (AI::Interfaces::IMotion* motion = _motion.Get()) motion->StopMoving();
    if (AI::Interfaces::IGaze* gaze = _gaze.Get()) gaze->ResetGazeTarget();
}

void SearchForTransform::OnStart() {
    // The default range of 0 to 0 draws 0, so the first OnUpdate ends the search with Success.
    _searchTime = Engine::Random::Range(SearchTimeRange.min, SearchTimeRange.max);
    NavAgentMoveToTransform::OnStart();
}

void SearchForTransform::OnUpdate() {
    // Checked before the base update, so an expired search is a Success even when the base would
    // report a timeout. A drawn time of 20 s would normally meet the base's 15 s limit first and
    // fail.
    if (HasElapsedTime(_searchTime)) {
        CurrentStatus = ActionStatus::Success;
        OnEnd();
        return;
    }
    NavAgentMoveToTransform::OnUpdate();
}

void PhysicalMoveToPos::InjectMembers(Engine::DI::Injector& in) {
    BaseAction::InjectMembers(in);
    in(_motion);
}

void PhysicalMoveToPos::OnStart() {
    if (AI::Interfaces::IMotion* motion = _motion.Get()) motion->MoveToDestination(_target);
}

void PhysicalMoveToPos::OnUpdate() {
    AI::Interfaces::IMotion* motion = _motion.Get();
    // Only the last branch keeps the action going; the others share the OnEnd call below. The
    // speed test waits for StuckCheckDelay, so a body still picking up speed is not failed: 0.3
    // m/s passes at 2 s but fails at 4 s. A missing motion fails at that point too.
    if (motion != nullptr && motion->HasReachedDestination()) {
        CurrentStatus = ActionStatus::Success;
    } else if (HasElapsedTime(MoveTimeLimit)) {
        CurrentStatus = ActionStatus::Failed;
    } else if (HasElapsedTime(StuckCheckDelay) && (motion == nullptr || motion->CurrentSpeed() < StuckSpeed)) {
        CurrentStatus = ActionStatus::Failed;
    } else {
        return;
    }
    OnEnd();
}

} // namespace Verrin::AI::Actions::Navigation
