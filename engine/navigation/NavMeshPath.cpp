/*
 * Copies a path's corners into the caller's buffer, stopping at the shorter of the two, and puts a
 * path back to having no result.
 */
#include "engine/navigation/NavMeshPath.h"

#include <algorithm>

namespace Engine {

int NavMeshPath::GetCornersNonAlloc(std::span<Vector3> results) const {
    const std::size_t n = std::min(results.size(), _corners.size());
    std::copy_n(_corners.begin(), n, results.begin());
    return static_cast<int>(n);
}

void NavMeshPath::ClearCorners() {
    _corners.clear();
    _status = NavMeshPathStatus::PathInvalid;
}

} // namespace Engine
