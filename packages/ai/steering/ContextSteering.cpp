/*
 * Chooses a movement direction by scoring a ring of directions around the agent. Each update works
 * out the goal, turns it by optional noise, and fills an interest map (toward the goal) and a
 * danger map (obstacles, or a chased target that is too near). The two are merged into the
 * combined map, whose smoothed maximum becomes the selected direction. The maps share one index,
 * so entry i stands for the same angle in all of them. A target must be set first; without one an
 * update leaves the last selection as it was.
 */
#include "packages/ai/steering/ContextSteering.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/ComponentTypes.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/math/VerrinMath.h"
#include "packages/common/timing/VerrinTime.h"

namespace Verrin::AI::SensorySystem::Steering {

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

namespace {
constexpr float DegenerateLength = 1e-5f;

// Gives zero for a nearly zero length, so coinciding points or parallel vectors in a cross product
// do not cause a division by almost nothing.
Vector3 NormalizedOrZero(Vector3 v) {
    const float length = v.magnitude();
    return length > DegenerateLength ? v / length : Vector3::zero();
}

// The noise turn in degrees: -maxDegrees .. maxDegrees.
float NoiseDegrees(Vector2 frequency, float maxDegrees) {
    const float time = Common::VerrinTime::time();
    const float n = Mathf::Clamp01(Mathf::PerlinNoise(time * frequency.x, time * frequency.y));
    // Maps 0..1 onto the symmetric range: with a maximum of 20, noise 0.75 gives 10 degrees and
    // 0.5 gives none.
    return 2.0f * maxDegrees * n - maxDegrees;
}
} // namespace

ContextSteering::ContextSteering() {
    static const bool registered = (Engine::ComponentTypes::Register<ContextSteering>(), true);
    (void)registered;
}

// Takes the settings only. Target, maps and selected direction belong to the running agent, so a
// copy needs its own SetTarget.
ContextSteering::ContextSteering(const ContextSteering& other)
    : BaseSense(other),
      _ContextResolution(other._ContextResolution),
      _ObstacleAvoidanceRange(other._ObstacleAvoidanceRange),
      _TargetOffsetRange(other._TargetOffsetRange),
      _LayerMask(other._LayerMask),
      _IgnoreYAxis(other._IgnoreYAxis),
      _randomizeXZDirection(other._randomizeXZDirection),
      _randomizedXZInDegrees(other._randomizedXZInDegrees),
      _randomizedXZPerlinNoise(other._randomizedXZPerlinNoise),
      _randomizeYDirection(other._randomizeYDirection),
      _randomizedYInDegrees(other._randomizedYInDegrees),
      _randomizedYPerlinNoise(other._randomizedYPerlinNoise),
      _gizmoRadius(other._gizmoRadius),
      _showDangerMap(other._showDangerMap),
      _showInterestMap(other._showInterestMap),
      _showCombinedMap(other._showCombinedMap),
      _showFinalTarget(other._showFinalTarget),
      _showCatMull(other._showCatMull) {}

// A fixed point and a chased transform exclude each other, so each overload clears what the other
// has set.
void ContextSteering::SetTarget(Vector3 position) {
    _moveTarget = position;
    _chaseTarget = nullptr;
    _offsetChaseTarget.reset();
}

void ContextSteering::SetTarget(Engine::Transform* target, std::optional<Vector3> offset) {
    _chaseTarget = target;
    _offsetChaseTarget = offset;
    _moveTarget.reset();
}

void ContextSteering::ResetTargets() {
    _chaseTarget = nullptr;
    _offsetChaseTarget.reset();
    _moveTarget.reset();
}

Engine::Color ContextSteering::MapColor(float ratio, Engine::Color startColor, Engine::Color targetColor) {
    // The fifth power keeps the colour near startColor until the ratio is high: 0.5 gives about
    // 0.03. A negative ratio stays negative and is clamped to startColor.
    return Engine::Color::Lerp(startColor, targetColor, Mathf::Clamp01(std::pow(ratio, 5.0f)));
}

void ContextSteering::Start() {
    BaseSense::Start();
    EnsureMaps();
}

void ContextSteering::EnsureMaps() {
    // An update before start (a sense made during a frame) must not index maps that are not there yet.
    const auto size = static_cast<std::size_t>(_ContextResolution < 0 ? 0 : _ContextResolution);
    // The four maps are always sized together, so checking one is enough. A changed resolution
    // resizes and clears them all.
    if (_interestMap.size() == size) return;
    _interestMap.assign(size, 0.0f);
    _dangerMap.assign(size, 0.0f);
    _combinedMap.assign(size, 0.0f);
    _interestAngles.assign(size, Vector3::zero());
}

Vector3 ContextSteering::RingDirection(float angleDegrees) const {
    Vector3 direction = _alignedRotation * (Quaternion::AngleAxis(angleDegrees, Vector3::up()) * Vector3::forward());
    const float folded = angleDegrees < 180.0f ? angleDegrees : 360.0f - angleDegrees;
    // Sideways and rear directions lose their height, so a goal above does not make the way back
    // point downward. The result is not normalised again: for a goal 60 degrees up, the rear
    // direction keeps a length of only 0.5.
    if (folded >= 90.0f) direction.y = 0.0f;
    return direction;
}

void ContextSteering::UpdateSense() {
    Engine::Transform* chased = _chaseTarget.Get();
    Vector3 goal;
    if (_moveTarget) {
        goal = *_moveTarget;
    } else if (chased != nullptr) {
        goal = chased->position() + _offsetChaseTarget.value_or(Vector3::zero());
    } else {
        // The previous selection stays in place, also after ResetTargets.
        return;
    }
    EnsureMaps();
    const int resolution = _ContextResolution;
    if (resolution <= 0) return;

    const Vector3 position = transform().position();
    Vector3 toGoal = goal - position;
    _alignedRotation = Quaternion::identity();

    // The frame is built from the goal direction before any noise, so the horizontal turn goes
    // around an axis perpendicular to the true direction.
    const Vector3 forward = NormalizedOrZero(toGoal);
    const Vector3 right = NormalizedOrZero(Vector3::Cross(Vector3::up(), forward));
    const Vector3 localUp = NormalizedOrZero(Vector3::Cross(forward, right));

    if (_randomizeXZDirection)
        toGoal = Quaternion::AngleAxis(NoiseDegrees(_randomizedXZPerlinNoise, _randomizedXZInDegrees), localUp) * toGoal;
    if (_randomizeYDirection) {
        // Computed after the horizontal turn, so that the tilt axis is perpendicular to the
        // direction actually being tilted.
        const Vector3 tiltAxis = NormalizedOrZero(Vector3::Cross(Vector3::up(), NormalizedOrZero(toGoal)));
        toGoal = Quaternion::AngleAxis(NoiseDegrees(_randomizedYPerlinNoise, _randomizedYInDegrees), tiltAxis) * toGoal;
    }

    // Flattening comes after the noise, so a tilt cannot bring height back. The rotation then
    // stays identity and entry 0 is world forward; otherwise entry 0 points at the goal.
    if (_IgnoreYAxis)
        toGoal.y = 0.0f;
    else if (toGoal.sqrMagnitude() >= 1e-10f)
        _alignedRotation = Quaternion::LookRotation(toGoal, localUp);

    const float distance = toGoal.magnitude();
    const Vector3 goalDirection = distance > DegenerateLength ? toGoal / distance : Vector3::zero();
    // Inside the offset range of a chased target the directions toward it weigh as danger; beyond it
    // the factor is not positive and the obstacles decide.
    const float chaseFactor = chased != nullptr ? 1.0f - Common::InverseLerpUnclamped(_TargetOffsetRange, distance) : 0.0f;

    const float step = 360.0f / static_cast<float>(resolution);
    for (int i = 0; i < resolution; ++i) {
        const Vector3 direction = RingDirection(static_cast<float>(i) * step);
        _interestAngles[i] = direction;
        // Maps the dot product from -1..1 to 0..1: 1 straight toward the goal, 0.5 sideways, 0
        // away. At the goal itself goalDirection is zero and every entry gets 0.5.
        const float interest = Mathf::Clamp01((Vector3::Dot(goalDirection, direction) + 1.0f) * 0.5f);
        _interestMap[i] = interest;

        Engine::RaycastHit hit;
        float obstacle = 0.0f;
        // Triggers count as obstacles too. With a range of 1 to 5, a hit at 2 gives danger 0.75,
        // and one at 0.5 gives 1.125, above the limit that blocks a direction.
        if (Engine::Physics::Raycast(position, direction, hit, _ObstacleAvoidanceRange.max, _LayerMask.value,
                                     Engine::QueryTriggerInteraction::Collide))
            obstacle = 1.0f - Common::InverseLerpUnclamped(_ObstacleAvoidanceRange, hit.distance);
        // With an offset range of 2 to 6 and the target at 3, the factor is 0.75, so the direction
        // straight at it gets danger 0.75 and those facing away get none.
        const float chase = chased != nullptr ? chaseFactor * interest : 0.0f;
        // The stronger threat decides; adding them could block a direction that neither blocks
        // alone.
        _dangerMap[i] = Mathf::Max(obstacle, chase);
    }

    for (int i = 0; i < resolution; ++i)
        _combinedMap[i] = _dangerMap[i] > 1.0f ? -1.0f : _interestMap[i] - _dangerMap[i];
    // A blocked direction makes its opposite the more attractive; boosts made earlier in the pass count.
    for (int j = 0; j < resolution; ++j) {
        // With 8 directions, -0.4 at entry 1 adds 0.4 to entry 5. With an odd count the halved
        // index is only roughly opposite.
        if (_combinedMap[j] < 0.0f) _combinedMap[(resolution / 2 + j) % resolution] += std::fabs(_combinedMap[j]);
    }
    // A boost can lift an entry above 1, so the range is restored before the curve is fitted.
    for (float& value : _combinedMap) value = Mathf::Clamp(value, -1.0f, 1.0f);

    const Vector2 maximum = Common::VerrinMath::CalculateCatmullRomMaxima(_combinedMap, 6);
    // The x is a position on the ring and may lie between two entries: at a step of 45 degrees,
    // 1.5 would mean 67.5.
    const Vector3 chosen = RingDirection(maximum.x * step);
    // Scaled by the remaining distance, so the selection shrinks to zero as the agent reaches the
    // goal.
    _directionMovementSelected = chosen * distance;
    _directionMovementSelectedIndex = maximum.x;

    if (_showDangerMap || _showInterestMap || _showCombinedMap || _showFinalTarget || _showCatMull)
        DrawDebug(position, maximum, chosen);
}

void ContextSteering::DrawDebug(Vector3 position, Vector2 maximum, Vector3 direction) const {
    const auto count = _combinedMap.size();
    // Combined rays are drawn relative to the best entry, which gets the full _gizmoRadius.
    // Negative entries are left out, and the check on largest prevents a division by zero.
    float largest = 0.0f;
    for (const float value : _combinedMap) largest = Mathf::Max(largest, value);
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3 ray = _interestAngles[i];
        if (_showInterestMap)
            Engine::Debug::DrawRay(position, ray * (_gizmoRadius * _interestMap[i]), Engine::Color::green());
        if (_showDangerMap) Engine::Debug::DrawRay(position, ray * (_gizmoRadius * _dangerMap[i]), Engine::Color::red());
        if (_showCombinedMap && _combinedMap[i] >= 0.0f && largest > 0.0f)
            Engine::Debug::DrawRay(position, ray * (_gizmoRadius * _combinedMap[i] / largest), Engine::Color::green());
    }
    if (_showFinalTarget) Engine::Debug::DrawRay(position, direction * _gizmoRadius, Engine::Color::white());
    if (_showCatMull)
        Common::VerrinMath::DebugDrawCross(position + direction * (_gizmoRadius * maximum.y), Engine::Color::white(),
                                           0.0f, 0.05f);
}

} // namespace Verrin::AI::SensorySystem::Steering
