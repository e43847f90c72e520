#pragma once
// A path computed by NavMesh::CalculatePath: its status and its corners (start, turning points, end).
// Meant to be made once and reused: recomputing keeps the corner storage, so steady use allocates nothing.
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshTypes.h"

namespace Engine {

class NavMeshPath {
public:
    NavMeshPath() { _corners.reserve(32); }

    NavMeshPathStatus status() const noexcept { return _status; }
    const std::vector<Vector3>& corners() const noexcept { return _corners; }
    // Copies as many corners as fit; returns how many were copied.
    int GetCornersNonAlloc(std::span<Vector3> results) const;
    // No corners, status invalid.
    void ClearCorners();

private:
    friend class NavMesh;
    friend class NavMeshAgent;
    NavMeshPathStatus _status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> _corners;
};

} // namespace Engine
