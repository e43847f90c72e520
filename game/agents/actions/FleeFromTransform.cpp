/*
 * Drives the flight by polling: each update decides whether a new destination is due, and a pick
 * searches the fan of directions, drops the winner onto the floor and hands it to the motion part.
 * didFindPos and timeOfNextFallback carry the outcome of one pick to the next update. Two clocks
 * are in use, game time for the fallback and the action's elapsed time for glances, so their
 * values must not be compared with each other.
 */
#include "game/agents/actions/FleeFromTransform.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Time.h"

namespace Verrin::AI::Actions::Navigation {

namespace {
float Within(Common::Range range) { return Engine::Random::Range(range.min, range.max); }
} // namespace

void FleeFromTransform::InjectMembers(Engine::DI::Injector& in) {
    BaseAction::InjectMembers(in);
    in(_motion);
    in(_gaze);
    in(_perception);
    in.Optional(_sceneVolumeSystem);
}

void FleeFromTransform::OnStart() {
    PickNewPosition();
    if (const FleeFromTransformScriptableObject* s = settings.Get()) timeOfNextGlance = ElapsedTime() + Within(s->RandomIntervalForGlance());
}

void FleeFromTransform::OnUpdate() {
    AI::Interfaces::IMotion* motion = _motion.Get();
    if ((motion != nullptr && motion->HasReachedDestination()) || !didFindPos || Engine::Time::time() > timeOfNextFallback)
        PickNewPosition();
    const FleeFromTransformScriptableObject* s = settings.Get();
    if (s == nullptr || ElapsedTime() < timeOfNextGlance) return;
    if (Engine::Transform* target = _target.Get())
        if (AI::Interfaces::IGaze* gaze = _gaze.Get()) gaze->SetGlanceTarget(target, Within(s->RandomGlanceDuration()));
    // The next glance is scheduled even if the target or gaze was missing, so a skipped glance
    // waits for a new interval.
    timeOfNextGlance = ElapsedTime() + Within(s->RandomIntervalForGlance());
}

void FleeFromTransform::PickNewPosition() {
    Engine::Vector3 candidate;
    const auto wallDistance = [this](Engine::Vector3 point) {
        return _sceneVolumeSystem != nullptr ? _sceneVolumeSystem->GetWallDistance(point) : 0.0f;
    };
    if (FindNewWanderPos(Engine::Random::value(), wallDistance, candidate)) {
        didFindPos = SetDestination(candidate);
        if (didFindPos) return;
    } else {
        didFindPos = false;
    }
    // Reached both when the search fails and when the motion part or floor sampling refuses the
    // point.
    if (AI::Interfaces::IMotion* motion = _motion.Get()) motion->StopMoving();
}

bool FleeFromTransform::SetDestination(Engine::Vector3 point) {
    AI::Interfaces::IPerception* perception = _perception.Get();
    AI::Interfaces::IMotion* motion = _motion.Get();
    Engine::Vector3 floor;
    if (perception == nullptr || motion == nullptr || !perception->SampleFloorPos(point, floor)) return false;
    // The gaze point is raised to eye height so that the agent looks level along its path, not
    // down at the floor.
    if (AI::Interfaces::IGaze* gaze = _gaze.Get()) gaze->SetGazeTarget(Engine::Vector3(point.x, perception->GetEyePos().y, point.z));
    const bool accepted = motion->MoveToDestination(floor);
    const FleeFromTransformScriptableObject* s = settings.Get();
    timeOfNextFallback = Engine::Time::time() + (s != nullptr ? s->FallbackTimer() : 0.0f);
    return accepted;
}

bool FleeFromTransform::FindNewWanderPos(float r, const std::function<float(Engine::Vector3)>& wallDistance,
                                         Engine::Vector3& candidate) {
    candidate = Engine::Vector3::zero();
    AI::Interfaces::IMotion* motion = _motion.Get();
    AI::Interfaces::IPerception* perception = _perception.Get();
    const FleeFromTransformScriptableObject* s = settings.Get();
    const Engine::Transform* target = _target.Get();
    if (motion == nullptr || perception == nullptr || s == nullptr || target == nullptr) return false;
    const Engine::Vector3 p = motion->CurrentPosition();
    const Engine::Vector3 f = perception->GetEyeForward();
    const Engine::Vector3 t = target->position();
    // The offset from the target is not normalized, so a distant target weighs more. With f = (0,
    // 0, 1) and p - t = (4, 0, 0) the base is (1, 0, 0.75), which normalizes to (0.8, 0, 0.6).
    const Engine::Vector3 base(f.x + ((p.x - t.x) - f.x) * 0.25f, 0.0f, f.z + ((p.z - t.z) - f.z) * 0.25f);
    float offset = 0.0f;
    bool negative = true;
    for (;;) {
        const Engine::Vector3 direction = (Engine::Quaternion::Euler(0.0f, negative ? -offset : offset, 0.0f) * base).normalized();
        const Engine::Vector3 c = p + direction * s->ForwardDistance();
        if (wallDistance(c) > s->WallDistanceRequirement()) {
            candidate = c;
            return true;
        }
        // Without an increment the fan never widens.
        if (s->AngleIncrement() == 0.0f) return false;
        // The offset grows only after a negative try, so each size is tested on both sides. With r
        // = 0.7, an increment of 30 and a range of 90 the angles are 0, 30, -30, 60, -60; the
        // offset then reaches 90 and the search ends.
        if (negative) offset += r > 0.5f ? s->AngleIncrement() : -s->AngleIncrement();
        negative = !negative;
        if (std::fabs(offset) >= s->AngleRange()) return false;
    }
}

} // namespace Verrin::AI::Actions::Navigation
