/*
 * Plans paths through `NavMesh` and walks them frame by frame. `SetDestination` stores the corners
 * and the mesh version; `Update` plans again when that version is stale, then eases the speed,
 * moves along the corners and turns the object. `Position` and `Place` are the single way to read
 * and write where the agent is, which hides whether it drives its object or only `_nextPosition`.
 * A velocity set from outside replaces the walk for one frame, and an agent without a path, or
 * stopped, brakes instead.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {
// The static makes this run once, when the first agent is constructed, so the copy function is
// known before there is an agent to copy.
void RegisterAgentCopy() {
    static const bool registered = (ComponentTypes::Register<NavMeshAgent>(&NavMeshAgent::CopyFields), true);
    (void)registered;
}

// Closer than this to its stop point the agent has arrived.
constexpr float kArrived = 1e-3f;

// NaN and both infinities become 0 too, so an infinite speed makes the agent stand still instead
// of unlimited.
float NonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }
} // namespace

NavMeshAgent::NavMeshAgent() { RegisterAgentCopy(); }

void NavMeshAgent::CopyFields(const NavMeshAgent& from, NavMeshAgent& to) {
    // Settings only: a copy has not been asked to go anywhere yet.
    to._speed = from._speed;
    to._acceleration = from._acceleration;
    to._angularSpeed = from._angularSpeed;
    to._stoppingDistance = from._stoppingDistance;
    to._autoBraking = from._autoBraking;
    to._updateRotation = from._updateRotation;
    to._areaMask = from._areaMask;
    to._radius = from._radius;
    // Written directly, not through `SetUpdatePosition`, which would move an object.
    // `_nextPosition` is not copied; `Start` sets it when this is off.
    to._updatePosition = from._updatePosition;
    to._isStopped = from._isStopped;
}

void NavMeshAgent::SetSpeed(float value) noexcept { _speed = NonNegative(value); }
void NavMeshAgent::SetAcceleration(float value) noexcept { _acceleration = NonNegative(value); }
void NavMeshAgent::SetAngularSpeed(float value) noexcept { _angularSpeed = NonNegative(value); }
void NavMeshAgent::SetStoppingDistance(float value) noexcept { _stoppingDistance = NonNegative(value); }
void NavMeshAgent::SetRadius(float value) noexcept { _radius = NonNegative(value); }

// While the flag is on the object is the authority, since other code may move it and leave
// `_nextPosition` behind.
Vector3 NavMeshAgent::Position() const { return _updatePosition ? transform().position() : _nextPosition; }

void NavMeshAgent::Place(Vector3 position) {
    _nextPosition = position;
    if (_updatePosition) transform().SetPosition(position);
}

void NavMeshAgent::SetUpdatePosition(bool value) {
    // Needed for more than speed: setting true again would pull the object back to a
    // `_nextPosition` that may be out of date.
    if (value == _updatePosition) return;
    if (value)
        transform().SetPosition(_nextPosition);
    else
        _nextPosition = transform().position();
    _updatePosition = value;
}

Vector3 NavMeshAgent::nextPosition() const { return Position(); }

void NavMeshAgent::SetNextPosition(Vector3 value) {
    WW_ASSERT_MAIN_THREAD("NavMeshAgent::SetNextPosition");
    if (!IsFinite(value)) {
        Log::Error("NavMeshAgent.nextPosition was given a value that is not finite; it is ignored.");
        return;
    }
    NavMeshHit hit;
    // The return value does not matter: blocked or free, the position is where the move ends. It
    // is infinite only if no move could be worked out, and the agent then stays put.
    NavMesh::Raycast(Position(), value, hit, _areaMask);
    if (IsFinite(hit.position)) Place(hit.position);
    // The walk goes on from the corner ahead of the new position.
    if (_hasPath && !SetDestination(_destination)) ResetPath();
}

// Also false when `from` is off the mesh. Running into the mesh's edge counts as a move, one that
// ends at the edge.
bool NavMeshAgent::MoveOnMesh(Vector3 from, Vector3 to) {
    NavMeshHit hit;
    NavMesh::Raycast(from, to, hit, _areaMask);
    if (!IsFinite(hit.position)) return false;
    if (NavMeshObstacle::BlocksMove(from, hit.position, _radius)) return false;
    Place(hit.position);
    return true;
}

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& result) const {
    WW_ASSERT_MAIN_THREAD("NavMeshAgent::CalculatePath");
    return NavMesh::CalculatePath(Position(), target, _areaMask, result);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    WW_ASSERT_MAIN_THREAD("NavMeshAgent::SetDestination");
    const Vector3 from = Position();
    if (!NavMesh::CalculatePath(from, target, _areaMask, _scratch)) {
        // A path from the agent to itself fails only if the agent is off the mesh, which tells
        // that case from an unreachable target. A target that is not finite has been logged by the
        // query already.
        if (IsFinite(target) && !NavMesh::CalculatePath(from, from, _areaMask, _scratch))
            Log::Error("NavMeshAgent.SetDestination was called on an agent that is not on a navigation mesh.");
        _scratch.ClearCorners();
        return false;
    }
    // Swapping keeps both buffers' memory for the next plan. The status is read before `_scratch`
    // is cleared.
    std::swap(_path._corners, _scratch._corners);
    _path._status = _scratch._status;
    _scratch.ClearCorners();
    _destination = target;
    _hasPath = true;
    // Corner 0 is the agent's own position, so the walk heads for corner 1.
    _next = 1;
    _meshVersion = NavMesh::version();
    return true;
}

Vector3 NavMeshAgent::destination() const { return _hasPath ? _destination : Position(); }

float NavMeshAgent::remainingDistance() const {
    if (!_hasPath) return 0.0f;
    const auto& c = _path.corners();
    // Covers a path of one corner, whose start is already its end.
    if (_next >= c.size()) return 0.0f;
    // Straight to the next corner, then leg by leg. With corners at (0,0,0), (3,0,0) and (3,0,4)
    // and the agent at (1,0,0), that is 2 + 4 = 6.
    float d = (c[_next] - Position()).magnitude();
    for (std::size_t i = _next + 1; i < c.size(); ++i) d += (c[i] - c[i - 1]).magnitude();
    return d;
}

void NavMeshAgent::ResetPath() {
    WW_ASSERT_MAIN_THREAD("NavMeshAgent::ResetPath");
    // The velocity stays, so that `Brake` can bring the agent to rest over the next frames.
    _hasPath = false;
    _path.ClearCorners();
    _next = 1;
}

bool NavMeshAgent::Warp(Vector3 position) {
    WW_ASSERT_MAIN_THREAD("NavMeshAgent::Warp");
    // The path's first corner is the point on the mesh at the start.
    if (!NavMesh::CalculatePath(position, position, _areaMask, _scratch)) {
        _scratch.ClearCorners();
        return false;
    }
    // Must come before the clearing, which removes the corner being read.
    Place(_scratch.corners().front());
    _scratch.ClearCorners();
    ResetPath();
    _velocity = _desiredVelocity = Vector3::zero();
    // Cancels a velocity that was set but not yet applied; it would move the agent off the new
    // spot in the next frame.
    _velocitySet = false;
    return true;
}

void NavMeshAgent::SetVelocity(Vector3 value) {
    if (!IsFinite(value)) {
        Log::Error("NavMeshAgent.velocity was given a value that is not finite; it is ignored.");
        return;
    }
    _velocity = value;
    _velocitySet = true;
}

void NavMeshAgent::Halt() { _velocity = _desiredVelocity = Vector3::zero(); }

void NavMeshAgent::Brake(float dt) {
    _desiredVelocity = Vector3::zero();
    // Speed 3.5 at acceleration 8 over 0.1 s drops by 0.8 to 2.7, and the agent coasts 0.27 this
    // frame.
    const float s = Mathf::MoveTowards(_velocity.magnitude(), 0.0f, _acceleration * dt);
    const Vector3 dir = _velocity.normalized();
    _velocity = dir * s;
    if (s <= 0.0f) return;
    // Coasting stays on the mesh: the walk stops where the mesh ends.
    const Vector3 from = Position();
    if (!MoveOnMesh(from, from + _velocity * dt)) _velocity = Vector3::zero();
}

void NavMeshAgent::Turn(Vector3 direction, float dt) {
    if (!_updateRotation) return;
    // Only the heading turns; slopes do not tilt the object. A nearly vertical or zero direction
    // has no heading and is skipped below.
    direction.y = 0.0f;
    if (direction.sqrMagnitude() < 1e-8f) return;
    const Quaternion goal = Quaternion::LookRotation(direction.normalized());
    // The angular speed is in degrees per second: 120 over 0.02 s turns at most 2.4 degrees.
    transform().SetRotation(Quaternion::RotateTowards(transform().rotation(), goal, _angularSpeed * dt));
}

// An agent placed with `updatePosition` off starts from where its object stands.
void NavMeshAgent::Start() {
    if (!_updatePosition) _nextPosition = transform().position();
}

void NavMeshAgent::Update() {
    const float dt = Time::deltaTime();
    // A paused frame changes nothing, and the division by `dt` further down needs it above zero.
    if (dt <= 0.0f) return;

    if (_velocitySet) {
        // Cleared first, so the velocity drives one frame only. It stays in `_velocity`, and the
        // next frame speeds up or brakes from it.
        _velocitySet = false;
        const Vector3 from = Position();
        MoveOnMesh(from, from + _velocity * dt);
        Turn(_velocity, dt);
        // The stored corners begin at the old position, so the path is planned anew and dropped if
        // that fails.
        if (_hasPath && !SetDestination(_destination)) ResetPath();
        return;
    }

    // The meshes changed under the path (a carve came or went): plan again from here.
    if (_hasPath && _meshVersion != NavMesh::version() && !SetDestination(_destination)) ResetPath();

    if (!_hasPath || _isStopped) {
        Brake(dt);
        return;
    }

    const auto& corners = _path.corners();
    const float toStop = remainingDistance() - _stoppingDistance;
    if (toStop <= kArrived || _next >= corners.size()) {
        Halt();
        return;
    }

    // The speed to reach this frame: up to `speed`, and no faster than can still brake before the stop.
    float wanted = _speed;
    // Braking from v takes v² / (2a), so the limit is sqrt(2 · a · distance). At acceleration 8,
    // 0.25 left allows 2; a speed of 3.5 starts to fall about 0.77 before the stop. `toStop` is
    // above zero here.
    if (_autoBraking) wanted = std::min(wanted, std::sqrt(2.0f * _acceleration * toStop));
    const Vector3 from = Position();
    const Vector3 heading = (corners[_next] - from).normalized();
    _desiredVelocity = heading * wanted;
    // Only the amount of speed is eased; the direction switches to the new heading at once.
    const float s = Mathf::MoveTowards(_velocity.magnitude(), wanted, _acceleration * dt);

    // Walk the corners for this frame's distance, never past the stop point.
    float step = std::min(s * dt, toStop);
    const std::size_t nextBefore = _next;
    Vector3 at = from;
    while (step > 0.0f && _next < corners.size()) {
        const Vector3 leg = corners[_next] - at;
        const float length = leg.magnitude();
        // With a step of 0.5 and a corner 0.2 away, the agent takes the corner and spends 0.3 on
        // the next leg. Zero-length legs land here too, so the division below never meets a zero
        // length.
        if (length <= step) {
            at = corners[_next++];
            step -= length;
        } else {
            at += leg * (step / length);
            step = 0.0f;
        }
    }
    // Points back at the last corner after it is reached, so an agent whose object is moved away
    // later measures a distance again and walks back.
    if (_next >= corners.size()) _next = corners.size() - 1;
    if (NavMeshObstacle::BlocksMove(from, at, _radius)) {
        // Held at an obstacle's edge: it waits with its path, wanting to go on.
        _next = nextBefore;
        // `at` is discarded and the agent has not moved. `_desiredVelocity` keeps its value, and
        // the agent speeds up from rest once the way is free.
        _velocity = Vector3::zero();
        return;
    }
    Place(at);
    // Taken from the real displacement, so a frame that cuts a corner or ends at the stop point
    // reports less than `s`, and the next frame eases from that.
    _velocity = (at - from) / dt;
    Turn(_velocity, dt);
    // Halts in the frame of arrival, not one later; the path is kept.
    if (remainingDistance() - _stoppingDistance <= kArrived) Halt();
}

} // namespace Engine
