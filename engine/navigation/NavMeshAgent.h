#pragma once
// Moves its object along paths on the added navigation meshes. A destination is planned at once (paths
// are never pending); each frame the agent then walks its path's corners at up to `speed`, speeding up
// and, with auto-braking, slowing down at `acceleration`, and halts `stoppingDistance` short of the
// path's end. A partial path is walked to its end (the reachable point nearest the destination).
// Requests the agent cannot serve (it, or the point asked for, off every mesh) return false and change
// nothing. When the meshes change (a surface rebuilt, a carving obstacle toggled) the agent plans its
// path again from where it is; enabled obstacles that do not carve halt it at their edge.
//
// Root motion: with `updatePosition` off the agent walks a position of its own (`nextPosition`) and
// leaves its object where it is, so that an animation can move the object; the owner then hands the
// object's position back through SetNextPosition (or sets `velocity` from the animation's motion).
// Turning `updatePosition` on again puts the object at `nextPosition`. Main thread only.
#include <cstddef>
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavMeshTypes.h"
#include "engine/scene/SceneComponent.h"

namespace Engine {

class NavMeshAgent : public SceneComponent {
public:
    NavMeshAgent();

    // Metres per second, metres per second squared, degrees per second; negative values count as 0.
    float speed() const noexcept { return _speed; }
    void SetSpeed(float value) noexcept;
    float acceleration() const noexcept { return _acceleration; }
    void SetAcceleration(float value) noexcept;
    float angularSpeed() const noexcept { return _angularSpeed; }
    void SetAngularSpeed(float value) noexcept;
    float stoppingDistance() const noexcept { return _stoppingDistance; }
    void SetStoppingDistance(float value) noexcept;
    bool autoBraking() const noexcept { return _autoBraking; }
    void SetAutoBraking(bool value) noexcept { _autoBraking = value; }
    // Off: the agent moves but leaves its object's rotation alone.
    bool updateRotation() const noexcept { return _updateRotation; }
    void SetUpdateRotation(bool value) noexcept { _updateRotation = value; }
    int32_t areaMask() const noexcept { return _areaMask; }
    void SetAreaMask(int32_t mask) noexcept { _areaMask = mask; }
    // How far it keeps from obstacles that do not carve; negative values count as 0.
    float radius() const noexcept { return _radius; }
    void SetRadius(float value) noexcept;

    bool updatePosition() const noexcept { return _updatePosition; }
    void SetUpdatePosition(bool value);
    // Where the agent is on its walk: the object's position while `updatePosition` is on.
    Vector3 nextPosition() const;
    // Moves the agent's own position along the mesh towards `value` (stopping where the mesh ends), and
    // the object with it while `updatePosition` is on; the path is kept and walked on from there. A value
    // that is not finite is ignored with an error.
    void SetNextPosition(Vector3 value);

    // Plans a path from the agent's position. False (path and destination unchanged) when the agent or
    // `target` is not on a mesh, or nothing connects them at all; an error is logged for an agent off
    // the mesh and for a target that is not finite.
    bool SetDestination(Vector3 target);
    // The point last asked for; the agent's position while it has no path.
    Vector3 destination() const;
    bool pathPending() const noexcept { return false; }
    bool hasPath() const noexcept { return _hasPath; }
    // Of the current path; PathInvalid while there is none.
    NavMeshPathStatus pathStatus() const noexcept { return _hasPath ? _path.status() : NavMeshPathStatus::PathInvalid; }
    const NavMeshPath& path() const noexcept { return _path; }
    // Along the rest of the path to its end; 0 without a path.
    float remainingDistance() const;

    // A stopped agent brakes to a halt and keeps its path; it walks on when released.
    bool isStopped() const noexcept { return _isStopped; }
    void SetIsStopped(bool value) noexcept { _isStopped = value; }
    // Drops the path; the agent brakes to a halt.
    void ResetPath();
    // Moves the agent to the mesh point at `position` without walking, dropping its path and velocity.
    // False (nothing changed) off the mesh.
    bool Warp(Vector3 position);

    // A path from the agent's position, into a path object the caller reuses; the agent is unchanged.
    bool CalculatePath(Vector3 target, NavMeshPath& result) const;

    Vector3 velocity() const noexcept { return _velocity; }
    // The given velocity moves the agent for the next frame (kept on the mesh), then its path is planned
    // again from where it got to.
    void SetVelocity(Vector3 value);
    // Where the agent wants to go this frame, at the speed it wants to reach.
    Vector3 desiredVelocity() const noexcept { return _desiredVelocity; }

    static void CopyFields(const NavMeshAgent& from, NavMeshAgent& to);

protected:
    void Start() override;
    void Update() override;

private:
    void Halt();
    Vector3 Position() const;
    void Place(Vector3 position);
    // Moves along the mesh from `from` towards `to` unless an obstacle holds it; false when held.
    bool MoveOnMesh(Vector3 from, Vector3 to);
    void Brake(float dt);
    void Turn(Vector3 direction, float dt);

    float _speed = 3.5f;
    float _acceleration = 8.0f;
    float _angularSpeed = 120.0f;
    float _stoppingDistance = 0.0f;
    bool _autoBraking = true;
    bool _updateRotation = true;
    int32_t _areaMask = NavMeshAreas::AllAreas;
    float _radius = 0.5f;
    bool _updatePosition = true;

    bool _isStopped = false;
    Vector3 _nextPosition;
    // NavMesh::version() when the path was planned.
    uint64_t _meshVersion = 0;
    bool _hasPath = false;
    bool _velocitySet = false;
    Vector3 _destination;
    Vector3 _velocity;
    Vector3 _desiredVelocity;
    NavMeshPath _path;
    // Planned into first, so that a failed request leaves the path as it was.
    NavMeshPath _scratch;
    // The corner being walked to.
    std::size_t _next = 1;
};

} // namespace Engine
