#pragma once
// A position and rotation pair.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Pose {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();

    constexpr Pose() = default;
    constexpr Pose(Vector3 position_, Quaternion rotation_) : position(position_), rotation(rotation_) {}

    static constexpr Pose identity() { return Pose(); }

    Vector3 forward() const { return rotation * Vector3::forward(); }
    Vector3 up() const { return rotation * Vector3::up(); }
    Vector3 right() const { return rotation * Vector3::right(); }

    // This pose, given relative to `parent`, in the space `parent` is given in.
    Pose GetTransformedBy(const Pose& parent) const {
        return Pose(parent.position + parent.rotation * position, parent.rotation * rotation);
    }

    friend bool operator==(const Pose& a, const Pose& b) { return a.position == b.position && a.rotation == b.rotation; }
};

} // namespace Engine
