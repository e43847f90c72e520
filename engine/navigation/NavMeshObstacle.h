#pragma once
// Keeps agents out of a box or an upright capsule while it is enabled.
//
// Carving (`carving` on): the obstacle cuts its footprint, grown by the agent radius, out of the meshes
// that navigation surfaces (NavMeshSurface) built; a surface builds again the frame after an obstacle
// over it is enabled, disabled, moved or changed, and agents then plan their paths again, around it or
// to the nearest point they can reach. Meshes built and added by hand are not carved.
// Not carving: the mesh stays as it is; an agent walking its path, or pushed by its velocity, halts at
// the obstacle's edge (its footprint grown by the agent's radius) and walks on once it is gone.
//
// The footprint is the box's or capsule's outline seen from above, with the object's pose and scale.
// Main thread only.
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshTypes.h"
#include "engine/scene/SceneComponent.h"

namespace Engine {

enum class NavMeshObstacleShape { Capsule = 0, Box = 1 };

class NavMeshObstacle : public SceneComponent {
public:
    NavMeshObstacle();

    NavMeshObstacleShape shape() const noexcept { return _shape; }
    void SetShape(NavMeshObstacleShape value);
    // In the object's space.
    Vector3 center() const noexcept { return _center; }
    void SetCenter(Vector3 value);
    // The box's size; for a capsule, x is its diameter (radius() * 2) and y its height. Negative or
    // non-finite parts count as 0.
    Vector3 size() const noexcept { return _size; }
    void SetSize(Vector3 value);
    float radius() const noexcept { return _size.x * 0.5f; }
    void SetRadius(float value);
    float height() const noexcept { return _size.y; }
    void SetHeight(float value);
    bool carving() const noexcept { return _carving; }
    void SetCarving(bool value);

    // The world volume it covers now (what a carve cuts out, before growing by the agent radius). Kept
    // until the object moves or a setting changes.
    const NavMeshCarveVolume& WorldVolume() const;

    // The volumes of the enabled carving obstacles, in the order they were enabled.
    static void CollectCarveVolumes(std::vector<NavMeshCarveVolume>& results);
    // Changes whenever a carving obstacle is enabled, disabled, moved or changed.
    static uint64_t carveVersion();
    // Whether an agent of `radius` moving from `from` to `to` would enter an enabled obstacle that does
    // not carve (one it already stands in does not hold it).
    static bool BlocksMove(Vector3 from, Vector3 to, float radius);

    static void CopyFields(const NavMeshObstacle& from, NavMeshObstacle& to);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Changed();

    NavMeshObstacleShape _shape = NavMeshObstacleShape::Box;
    Vector3 _center;
    Vector3 _size = Vector3::one();
    bool _carving = false;

    bool _registered = false;
    mutable NavMeshCarveVolume _volume;
    mutable Matrix4x4 _volumePose;
    mutable bool _volumeValid = false;
    // The volume last carved, to notice a move.
    NavMeshCarveVolume _carved;
};

} // namespace Engine
