/*
 * Actions that let a silverfish idle, wander, follow a transform or go to a fixed position. They
 * steer through an injected motion interface, and their updates poll for arrival or elapsed time
 * and report the end through Finish, with true where a time limit ran out. Wandering takes its
 * points from a sampler that sweeps directions around the eye's forward until a floor point passes
 * its tests.
 */
#include "game/agents/silverfish/SilverfishActions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"

namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish::Action {

int32_t SilverfishIdleAction::IsIdle() {
    // The name is hashed on the first call and the result reused by later starts and ends.
    static const int32_t hash = Engine::Animator::StringToHash("isIdle");
    return hash;
}

void SilverfishIdleAction::InjectMembers(Engine::DI::Injector& in) {
    BaseAction::InjectMembers(in);
    in(_motion);
}

void SilverfishIdleAction::OnStart() {
    BaseAction::OnStart();
    // Drawn anew at each start, so successive idles can differ in length.
    _idleTime = Engine::Random::Range(IdleTime.min, IdleTime.max);
    if (AI::Interfaces::IMotion* motion = _motion.Get()) motion->StopMoving();
    if (Engine::Animator* animator = SilverFishAnimator.Get()) animator->SetBool(IsIdle(), true);
}

void SilverfishIdleAction::OnUpdate() {
    BaseAction::OnUpdate();
    if (HasElapsedTime(_idleTime)) Finish(false);
}

void SilverfishIdleAction::OnEnd() {
    BaseAction::OnEnd();
    if (Engine::Animator* animator = SilverFishAnimator.Get()) animator->SetBool(IsIdle(), false);
}

// Tries a batch of random points in one direction, then turns by AngleIncrement, reversing at
// MaxAngle and stopping at the second limit. With an increment of 30, a MaxAngle of 90 and a
// positive first turn it samples 0, 30, 60, 90, 60, 30, 0, -30 and -60, then ends on reaching -90.
// On failure the point is set to zero and must not be used.
bool WanderSampling::Sample(AI::Interfaces::IMotion& motion, AI::Interfaces::IPerception& perception, Engine::Vector3& point) const {
    const Engine::Vector3 c = motion.CurrentPosition();
    // A rise is measured from the walkable surface under the fish when it has one: the surface may sit a
    // height step above the ground the fish was placed on, and its own floor is no higher floor.
    float base = c.y;
    if (Engine::Vector3 under; perception.SampleFloorPos(c, under)) base = std::max(base, under.y);
    const Engine::Vector3 e = perception.GetEyeForward();
    // Raised by 0.1 so that the line-of-sight ray does not start on the floor itself.
    const Engine::Vector3 o = c + Engine::Vector3(0.0f, 0.1f, 0.0f);
    float turn = Engine::Random::value() > 0.5f ? 1.0f : -1.0f;
    float angle = 0.0f;
    int bounces = 0;
    while (bounces < 2) {
        const Engine::Vector3 d = Engine::Quaternion::AngleAxis(angle, Engine::Vector3::up()) * e;
        for (int i = 0; i < SamplePositionRetries; ++i) {
            const float r1 = Engine::Random::Range(SampleForwardDistance.min, SampleForwardDistance.max);
            const Engine::Vector2 u = Engine::Random::insideUnitCircle();
            const float r2 = Engine::Random::Range(SampleRadius.min, SampleRadius.max);
            // The random disc spreads only in x and z. With d = (0, 0, 1), r1 = 2, u = (0.5, 0)
            // and r2 = 1, the candidate lies 2 ahead and 0.5 to the side.
            const Engine::Vector3 candidate(o.x + d.x * r1 + u.x * r2, o.y + d.y * r1, o.z + d.z * r1 + u.y * r2);
            Engine::Vector3 floor;
            if (!perception.SampleFloorPos(candidate, floor)) continue;
            const Engine::Vector3 toCandidate = candidate - o;
            if (Engine::Physics::Raycast(o, toCandidate, toCandidate.magnitude(), LayerMaskToCheck)) continue;
            // Limits climbing only: with a base of 1 and a MaxRise of 0.5, floors up to 1.5 pass,
            // and so does any lower one.
            if (floor.y <= base + MaxRise) {
                point = floor;
                return true;
            }
        }
        // Without a positive step the sweep would never reach its end.
        if (!(AngleIncrement > 0.0f)) break;
        angle += turn * AngleIncrement;
        if (std::fabs(angle) >= MaxAngle) {
            ++bounces;
            turn = -turn;
        }
    }
    point = Engine::Vector3::zero();
    return false;
}

void SilverFishWander::InjectMembers(Engine::DI::Injector& in) {
    BaseAction::InjectMembers(in);
    in(_motion);
    in(_gaze);
    in(_perception);
}

// Motion and perception are required, but gaze is optional: without it the fish still walks, just
// without a gaze target being set.
bool SilverFishWander::SampleAndGo() {
    AI::Interfaces::IMotion* motion = _motion.Get();
    AI::Interfaces::IPerception* perception = _perception.Get();
    if (motion == nullptr || perception == nullptr) return false;
    Engine::Vector3 point;
    if (!Sample(*motion, *perception, point)) return false;
    motion->MoveToDestination(point);
    if (AI::Interfaces::IGaze* gaze = _gaze.Get()) gaze->SetGazeTarget(point);
    return true;
}

void SilverFishWander::OnStart() { _going = SampleAndGo(); }

void SilverFishWander::OnUpdate() {
    BaseAction::OnUpdate();
    AI::Interfaces::IMotion* motion = _motion.Get();
    // Waits while a walk is under way or its path is pending. After a failed sampling _going is
    // false, so the next update samples again at once.
    if (_going && (motion == nullptr || motion->IsPathPending() || !motion->HasReachedDestination())) return;
    _going = SampleAndGo();
    if (counter >= HowOftenToIterate)
        Finish(false);
    else
        ++counter;
}

void SilverfishFollowTransform::InjectMembers(Engine::DI::Injector& in) {
    BaseAction::InjectMembers(in);
    in(_motion);
}

void SilverfishFollowTransform::OnUpdate() {
    AI::Interfaces::IMotion* motion = _motion.Get();
    // Arrival is tested before the time limit, so reaching the target in the very update in which
    // time runs out still counts as success.
    if (motion != nullptr && motion->HasReachedDestination()) {
        Finish(false);
        return;
    }
    if (HasElapsedTime(TimeLimit)) {
        Finish(true);
        return;
    }
    const Engine::Transform* target = _target.Get();
    if (target == nullptr || motion == nullptr) return;
    const Engine::Vector3 position = target->position();
    // The first update always sends, wherever the target stands.
    if (_destination && Engine::Vector3::Distance(*_destination, position) <= RetargetDistance) return;
    // Distance is measured from the last position sent, not from the last frame, so slow drift
    // adds up: with a RetargetDistance of 1, moves of 0.4 trigger a new order at 1.2.
    _destination = position;
    motion->MoveToDestination(position);
}

void SilverfishFollowTransform::OnEnd() {
    // Without this the last destination sent would stay in force after the action has ended.
    if (AI::Interfaces::IMotion* motion = _motion.Get()) motion->StopMoving();
}

void SilverfishMoveToPos::InjectMembers(Engine::DI::Injector& in) {
    BaseAction::InjectMembers(in);
    in(_motion);
}

void SilverfishMoveToPos::OnStart() {
    // The target is read once per start; a change to _target during the walk has no effect.
    if (AI::Interfaces::IMotion* motion = _motion.Get()) motion->MoveToDestination(_target);
}

void SilverfishMoveToPos::OnUpdate() {
    AI::Interfaces::IMotion* motion = _motion.Get();
    // There is no time limit here, unlike in the follow action: arrival is the only thing that
    // makes this update finish.
    if (motion != nullptr && motion->HasReachedDestination()) Finish(false);
}

void SilverfishMoveToPos::OnEnd() {
    if (AI::Interfaces::IMotion* motion = _motion.Get()) motion->StopMoving();
}

} // namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish::Action
