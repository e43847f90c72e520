/*
 * Keeps an obstacle's world volume up to date and tells callers what to carve out of a mesh and
 * whether a move would enter an obstacle that does not carve. The shape setters end in Changed,
 * which drops the cached volume; WorldVolume rebuilds it on demand, and LateUpdate catches changes
 * of the transform. When a carving obstacle's volume differs from the one recorded in _carved, the
 * shared carveVersion goes up, and surfaces compare that number to decide whether to look again.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/EngineState.h"
#include "engine/core/Handle.h"
#include "engine/core/MainThread.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

struct ObstacleState {
    // Enabled obstacles, in the order they were enabled.
    std::vector<Handle<NavMeshObstacle>> enabled;
    // Only goes up; a reader keeps the value it last saw and tests for a difference.
    uint64_t carveVersion = 0;
};
ObstacleState& Obstacles() { return EngineState::Get<ObstacleState>(TeardownRank::Services); }

void RegisterObstacleCopy() {
    // A static initializer runs once, so calling this from the constructor registers a single
    // time. The comma operator gives the bool its value.
    static const bool registered = (ComponentTypes::Register<NavMeshObstacle>(&NavMeshObstacle::CopyFields), true);
    (void)registered;
}

// NaN, infinities and negatives all become 0, so a setter cannot give the volume an inverted or
// endless size.
float NonNegativeSize(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

// A standing agent's feet lie at most this far below an obstacle's bottom.
constexpr float kFeetBelow = 0.5f;
constexpr int kCapsuleSides = 16;

} // namespace

NavMeshObstacle::NavMeshObstacle() { RegisterObstacleCopy(); }

void NavMeshObstacle::CopyFields(const NavMeshObstacle& from, NavMeshObstacle& to) {
    to._shape = from._shape;
    to._center = from._center;
    to._size = from._size;
    to._carving = from._carving;
}

void NavMeshObstacle::SetShape(NavMeshObstacleShape value) {
    _shape = value;
    Changed();
}
void NavMeshObstacle::SetCenter(Vector3 value) {
    if (!IsFinite(value)) return;
    _center = value;
    Changed();
}
void NavMeshObstacle::SetSize(Vector3 value) {
    _size = Vector3(NonNegativeSize(value.x), NonNegativeSize(value.y), NonNegativeSize(value.z));
    Changed();
}
void NavMeshObstacle::SetRadius(float value) {
    // Stored as a diameter in both x and z: a radius of 0.5 gives 1.0, which radius() halves
    // again.
    _size.x = _size.z = NonNegativeSize(value) * 2.0f;
    Changed();
}
void NavMeshObstacle::SetHeight(float value) {
    _size.y = NonNegativeSize(value);
    Changed();
}
void NavMeshObstacle::SetCarving(bool value) {
    if (_carving == value) return;
    _carving = value;
    // Turning carving on or off adds or removes a cut either way.
    if (_registered) ++Obstacles().carveVersion;
    // Records the present volume, so the next LateUpdate does not count the same change twice.
    _carved = WorldVolume();
}

void NavMeshObstacle::Changed() {
    // Has to come before WorldVolume: its cache check looks at the pose alone, so a new size on an
    // unmoved object would otherwise return the old volume.
    _volumeValid = false;
    if (!_registered || !_carving) return;
    const NavMeshCarveVolume& now = WorldVolume();
    if (now == _carved) return;
    _carved = now;
    ++Obstacles().carveVersion;
}

const NavMeshCarveVolume& NavMeshObstacle::WorldVolume() const {
    const Matrix4x4 m = transform().localToWorldMatrix();
    if (_volumeValid && std::memcmp(&m, &_volumePose, sizeof m) == 0) return _volume;
    _volumePose = m;
    _volumeValid = true;
    NavMeshCarveVolume& v = _volume;
    v.footprint.clear();
    if (_shape == NavMeshObstacleShape::Box) {
        const Vector3 e = _size * 0.5f;
        v.minY = INFINITY;
        v.maxY = -INFINITY;
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i pick the sign on x, y and z: i = 5 (binary 101) gives +x,
            // -y, +z.
            const Vector3 corner = m.MultiplyPoint3x4(_center + Vector3((i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y,
                                                                        (i & 4) ? e.z : -e.z));
            v.footprint.push_back(corner);
            v.minY = std::min(v.minY, corner.y);
            v.maxY = std::max(v.maxY, corner.y);
        }
        // The hull sets y to 0, so the height range has to be taken from the corners beforehand.
        v.footprint = NavMeshGeometry::ConvexHullXZ(std::move(v.footprint));
        return v;
    }
    // An upright capsule: its circle (scaled by the wider of x and z) circumscribed by a polygon.
    const Vector3 scale = transform().lossyScale();
    // Only the centre goes through the matrix, so a tilted object still gets an upright capsule.
    const Vector3 c = m.MultiplyPoint3x4(_center);
    const float r = radius() * std::max(std::abs(scale.x), std::abs(scale.z));
    // Never shorter than its diameter: at scale 1, radius 0.5 and height 0.4 give 1.0.
    const float h = std::max(_size.y * std::abs(scale.y), 2.0f * r);
    // Pushes the corners out until the sides touch the circle from outside: cos(pi / 16) is about
    // 0.981, so a radius of 0.5 gives a reach of about 0.510.
    const float reach = r / std::cos(Mathf::PI / kCapsuleSides);
    for (int k = 0; k < kCapsuleSides; ++k) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(k) / kCapsuleSides;
        v.footprint.emplace_back(c.x + reach * std::cos(a), 0.0f, c.z + reach * std::sin(a));
    }
    v.footprint = NavMeshGeometry::ConvexHullXZ(std::move(v.footprint));
    v.minY = c.y - h * 0.5f;
    v.maxY = c.y + h * 0.5f;
    return v;
}

void NavMeshObstacle::OnEnable() {
    Obstacles().enabled.emplace_back(this);
    _registered = true;
    _carved = WorldVolume();
    if (_carving) ++Obstacles().carveVersion;
}

void NavMeshObstacle::OnDisable() {
    // Also sweeps out handles whose obstacle no longer exists.
    std::erase_if(Obstacles().enabled, [this](const Handle<NavMeshObstacle>& h) { return h.Get() == this || h.Get() == nullptr; });
    _registered = false;
    if (_carving) ++Obstacles().carveVersion;
}

// Notices a carving obstacle that was moved.
void NavMeshObstacle::LateUpdate() {
    if (_registered && _carving && WorldVolume() != _carved) {
        _carved = WorldVolume();
        ++Obstacles().carveVersion;
    }
}

void NavMeshObstacle::CollectCarveVolumes(std::vector<NavMeshCarveVolume>& results) {
    WW_ASSERT_MAIN_THREAD("NavMeshObstacle::CollectCarveVolumes");
    for (const Handle<NavMeshObstacle>& h : Obstacles().enabled)
        if (const NavMeshObstacle* o = h.Get(); o != nullptr && o->_carving) results.push_back(o->WorldVolume());
}

uint64_t NavMeshObstacle::carveVersion() { return Obstacles().carveVersion; }

bool NavMeshObstacle::BlocksMove(Vector3 from, Vector3 to, float radius) {
    WW_ASSERT_MAIN_THREAD("NavMeshObstacle::BlocksMove");
    for (const Handle<NavMeshObstacle>& h : Obstacles().enabled) {
        const NavMeshObstacle* o = h.Get();
        if (o == nullptr || o->_carving) continue;
        const NavMeshCarveVolume& v = o->WorldVolume();
        const auto within = [&](Vector3 p) {
            // With a bottom at 0.3 and a top at 1.3, feet from y = -0.2 to 1.3 are in range; the
            // hull distance then grows the footprint by the agent's radius.
            return p.y >= v.minY - kFeetBelow && p.y <= v.maxY && NavMeshGeometry::DistanceToHullXZ(v.footprint, p) <= radius;
        };
        if (within(to) && !within(from)) return true;
    }
    return false;
}

} // namespace Engine
