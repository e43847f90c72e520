/*
 * Answers nearest-point, ray and path queries over a list of navigation meshes kept in the engine
 * state. Each entry pairs the mesh data with a Detour query object of its own, set up when the
 * data is added. A public query first fills in its "nothing found" result, then checks its input
 * and that a usable mesh exists, and turns the area mask into a Detour filter. After that it
 * either compares the answers of all meshes or lets `Locate` pick the one holding the start and
 * stays on that one. Adding and removing meshes raises a version counter, which agents compare to
 * learn that their paths are out of date.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace Engine {

namespace {

// Size of each query's search node pool. A search that uses it up still succeeds in Detour, but
// with a path that stops short of the target.
constexpr int kMaxNodes = 2048;
// Capacity of `State::polys`, and so the longest polygon chain a ray or path can return. A path
// needing 300 polygons keeps the first 256 and is then reported as partial, since its last polygon
// is not the target's.
constexpr int kMaxPolys = 256;
constexpr int kMaxCorners = 256;

// Detour creates queries through its own allocator, so they must go back through
// `dtFreeNavMeshQuery`, not `delete`.
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

// `query` stays null for data without a Detour mesh; such an entry is counted and can be removed,
// but no search visits it.
struct Entry {
    uint64_t id = 0;
    Handle<NavMeshData> data;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
};

struct State {
    std::vector<Entry> entries;
    // Starts at 1 because id 0 marks an instance that names nothing.
    uint64_t nextId = 1;
    uint64_t version = 0;
    bool reportedMissing = false;
    // Scratch buffers, kept between queries so that steady use allocates nothing.
    std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxPolys);
    // Three floats per corner, 768 in all; corner 2 occupies indices 6 to 8.
    std::vector<float> straight = std::vector<float>(kMaxCorners * 3);
};

// Released after the scene content and the templates, which may remove their meshes as they go.
State& S() { return EngineState::Get<State>(TeardownRank::Services); }

// Live, non-empty meshes; released data is dropped here.
template <class F>
void ForEachMesh(F&& f) {
    State& s = S();
    std::erase_if(s.entries, [](const Entry& e) { return e.data.Get() == nullptr; });
    // The callback receives references into `entries`, so it must not add or remove meshes. It
    // returns false to end the loop early and true to go on to the next mesh.
    for (Entry& e : s.entries) {
        const NavMeshData* d = e.data.Get();
        if (d->empty() || !e.query) continue;
        if (!f(e, *d)) return;
    }
}

bool AnyMesh(const char* query) {
    bool any = false;
    ForEachMesh([&](Entry&, const NavMeshData&) {
        any = true;
        return false;
    });
    State& s = S();
    // One message per spell without meshes: the flag is cleared again when data with a Detour mesh
    // is added, so per-frame queries do not flood the log.
    if (!any && !s.reportedMissing) {
        s.reportedMissing = true;
        Log::Error(std::string("NavMesh.") + query + " was asked before any navigation mesh was added; it finds nothing.");
    }
    return any;
}


bool CheckPosition(Vector3 v, const char* query, const char* what) {
    if (IsFinite(v)) return true;
    Log::Error(std::string("NavMesh.") + query + " was given a " + what + " that is not finite; it finds nothing.");
    return false;
}

// A polygon passes when its flags share at least one bit with the mask. Polygon flags are 16 bits
// wide, so only the low half of `areaMask` counts: -1 becomes 0xffff and lets through any polygon
// with a flag set, while 0 lets through none.
dtQueryFilter Filter(int32_t areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<uint32_t>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
    return filter;
}

// Detour takes float triples; Vector3 is exactly that.
static_assert(sizeof(Vector3) == 3 * sizeof(float) && std::is_standard_layout_v<Vector3>);
// `&v.x` is also handed to Detour as an output triple below, which relies on the same layout.
const float* F(const Vector3& v) { return &v.x; }
Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

// Detour takes half extents: radius 0.5 and height 2 search a box 1 wide, 4 high and 1 deep,
// centred on the point.
Vector3 OnMeshExtents(const NavMeshData& d) {
    const NavMeshBuildSettings& s = d.buildSettings();
    return {s.agentRadius, s.agentHeight, s.agentRadius};
}

// Mask bits are one below Detour's area numbers: area 1 gives bit 0, area 3 gives 1 << 2 = 4. Area
// 0 and a failed lookup give an empty mask.
int32_t AreaMask(const dtNavMesh& mesh, dtPolyRef ref) {
    unsigned char area = 0;
    if (dtStatusFailed(mesh.getPolyArea(ref, &area)) || area == 0) return 0;
    return static_cast<int32_t>(1u << (area - 1));
}

// The mesh holding `position` and its polygon there.
bool Locate(Vector3 position, const dtQueryFilter& filter, Entry*& entry, dtPolyRef& ref, Vector3& onMesh) {
    float best = std::numeric_limits<float>::infinity();
    entry = nullptr;
    ForEachMesh([&](Entry& e, const NavMeshData& d) {
        const Vector3 extents = OnMeshExtents(d);
        dtPolyRef r = 0;
        Vector3 p;
        // Detour reports success even when the box holds no polygon, so the reference must be
        // tested as well.
        if (dtStatusSucceed(e.query->findNearestPoly(F(position), F(extents), &filter, &r, &p.x)) && r != 0) {
            const float dist = (p - position).sqrMagnitude();
            // The strict comparison lets the mesh added first win a tie. `entry` points into
            // `entries` and holds only until that list changes; `ref` and `onMesh` are left unset
            // when nothing is found.
            if (dist < best) {
                best = dist;
                entry = &e;
                ref = r;
                onMesh = p;
            }
        }
        return true;
    });
    return entry != nullptr;
}

} // namespace

// ---- Instances ----

bool NavMeshDataInstance::valid() const noexcept {
    if (_id == 0) return false;
    for (const Entry& e : S().entries)
        if (e.id == _id) return e.data.Get() != nullptr;
    return false;
}

void NavMeshDataInstance::Remove() {
    WW_ASSERT_MAIN_THREAD("NavMeshDataInstance::Remove");
    NavMesh::RemoveNavMeshData(*this);
}

NavMeshDataInstance NavMesh::AddNavMeshData(NavMeshData* data) {
    WW_ASSERT_MAIN_THREAD("NavMesh::AddNavMeshData");
    if (data == nullptr || data->IsDestroyed()) throw NullReferenceException("NavMesh.AddNavMeshData was given no navigation mesh data.");
    State& s = S();
    // Data already in the list gives back its existing id and leaves the version alone, so agents
    // do not plan again for nothing.
    for (const Entry& e : s.entries)
        if (e.data.Get() == data) return NavMeshDataInstance(e.id);
    Entry entry;
    entry.id = s.nextId++;
    entry.data = data;
    if (const dtNavMesh* mesh = data->detourMesh()) {
        entry.query.reset(dtAllocNavMeshQuery());
        // The entry joins the list only after this has succeeded, so a throw leaves the list and
        // the version as they were.
        if (!entry.query || dtStatusFailed(entry.query->init(mesh, kMaxNodes)))
            throw InvalidOperationException("The navigation query could not be set up.");
        s.reportedMissing = false;
    }
    s.entries.push_back(std::move(entry));
    ++s.version;
    return NavMeshDataInstance(s.entries.back().id);
}

void NavMesh::RemoveNavMeshData(NavMeshDataInstance instance) {
    WW_ASSERT_MAIN_THREAD("NavMesh::RemoveNavMeshData");
    // The version moves only if an entry really went; a default-made or already removed instance
    // matches nothing.
    if (std::erase_if(S().entries, [&](const Entry& e) { return e.id == instance._id; }) > 0) ++S().version;
}

void NavMesh::RemoveAllNavMeshData() {
    WW_ASSERT_MAIN_THREAD("NavMesh::RemoveAllNavMeshData");
    S().entries.clear();
    ++S().version;
}

uint64_t NavMesh::version() {
    WW_ASSERT_MAIN_THREAD("NavMesh::version");
    return S().version;
}

int32_t NavMesh::navMeshDataCount() {
    WW_ASSERT_MAIN_THREAD("NavMesh::navMeshDataCount");
    State& s = S();
    std::erase_if(s.entries, [](const Entry& e) { return e.data.Get() == nullptr; });
    return static_cast<int32_t>(s.entries.size());
}

void NavMesh::Reset() {
    WW_ASSERT_MAIN_THREAD("NavMesh::Reset");
    // Ids start again at 1 and the version at 0, so instances and versions taken before a reset
    // must not be used after it.
    S() = State{};
}

// ---- Queries ----

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int32_t areaMask) {
    WW_ASSERT_MAIN_THREAD("NavMesh::SamplePosition");
    hit = NavMeshHit{};
    hit.position = Vector3(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::infinity());
    hit.distance = std::numeric_limits<float>::infinity();
    if (!CheckPosition(sourcePosition, "SamplePosition", "position")) return false;
    // NaN fails every comparison and needs its own test; infinity passes and means an unlimited
    // search.
    if (std::isnan(maxDistance) || maxDistance < 0.0f) {
        Log::Error("NavMesh.SamplePosition was given a distance that is negative or not a number; it finds nothing.");
        return false;
    }
    if (!AnyMesh("SamplePosition")) return false;
    const dtQueryFilter filter = Filter(areaMask);
    ForEachMesh([&](Entry& e, const NavMeshData& d) {
        // A box reaching as far as the search may go (the whole mesh for an unlimited search).
        const Bounds& b = d.sourceBounds();
        // Distance to the bounds plus their diagonal covers the whole mesh and keeps the box
        // finite. With the source 10 away, a diagonal of 50 and an agent height of 2, `reach` is
        // 62: an infinite `maxDistance` searches 62, a `maxDistance` of 5 searches 5.
        const float reach = std::sqrt(b.SqrDistance(sourcePosition)) + b.size().magnitude() + d.buildSettings().agentHeight;
        const float e3 = std::min(maxDistance, reach);
        const Vector3 extents(e3, e3, e3);
        dtPolyRef ref = 0;
        Vector3 p;
        if (dtStatusFailed(e.query->findNearestPoly(F(sourcePosition), F(extents), &filter, &ref, &p.x)) || ref == 0)
            return true;
        const float dist = (p - sourcePosition).magnitude();
        // The search volume is a cube, whose corners lie about 1.73 times `maxDistance` away, so
        // the straight-line limit is checked here. `hit.distance` starts infinite and holds the
        // best answer of the meshes so far.
        if (dist <= maxDistance && dist < hit.distance) {
            hit.position = p;
            hit.distance = dist;
            hit.normal = Vector3::zero();
            hit.mask = AreaMask(*d.detourMesh(), ref);
            hit.hit = true;
        }
        return true;
    });
    if (!hit.hit) hit.distance = std::numeric_limits<float>::infinity();
    return hit.hit;
}

bool NavMesh::Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit, int32_t areaMask) {
    WW_ASSERT_MAIN_THREAD("NavMesh::Raycast");
    constexpr float inf = std::numeric_limits<float>::infinity();
    hit = NavMeshHit{};
    hit.position = Vector3(inf, inf, inf);
    hit.distance = inf;
    // Failures return true with an infinite position; callers tell them from a real wall by
    // testing whether `hit.position` is finite.
    if (!CheckPosition(sourcePosition, "Raycast", "source") || !CheckPosition(targetPosition, "Raycast", "target")) return true;
    if (!AnyMesh("Raycast")) return true;
    const dtQueryFilter filter = Filter(areaMask);
    Entry* entry = nullptr;
    dtPolyRef startRef = 0;
    Vector3 start;
    if (!Locate(sourcePosition, filter, entry, startRef, start)) return true;

    State& s = S();
    float t = 0.0f;
    Vector3 normal;
    int visited = 0;
    if (dtStatusFailed(entry->query->raycast(startRef, F(start), F(targetPosition), &filter, &t, &normal.x, s.polys.data(),
                                             &visited, kMaxPolys)))
        return true;
    const dtPolyRef last = visited > 0 ? s.polys[static_cast<std::size_t>(visited - 1)] : startRef;
    // Detour leaves `t` at a huge value when the ray reaches its target, otherwise it is the
    // fraction travelled: from x = 0 to x = 10 with t = 0.4, the stop is at x = 4.
    const bool blocked = t <= 1.0f;
    Vector3 end = blocked ? start + (targetPosition - start) * t : targetPosition;
    // The ray runs in the ground plane; the height comes from the polygon it ended on.
    float y = end.y;
    // Fails when the point is not over the polygon; the interpolated height then stays.
    if (dtStatusSucceed(entry->query->getPolyHeight(last, F(end), &y))) end.y = y;
    hit.position = end;
    // Measured from the point the caller gave, not from `start`, so it includes the step onto the
    // mesh.
    hit.distance = (end - sourcePosition).magnitude();
    hit.mask = AreaMask(*entry->data.Get()->detourMesh(), last);
    hit.normal = blocked ? normal : Vector3::zero();
    hit.hit = blocked;
    return blocked;
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int32_t areaMask, NavMeshPath& path) {
    WW_ASSERT_MAIN_THREAD("NavMesh::CalculatePath");
    path.ClearCorners();
    if (!CheckPosition(sourcePosition, "CalculatePath", "source") || !CheckPosition(targetPosition, "CalculatePath", "target"))
        return false;
    if (!AnyMesh("CalculatePath")) return false;
    const dtQueryFilter filter = Filter(areaMask);
    Entry* entry = nullptr;
    dtPolyRef startRef = 0;
    Vector3 start;
    if (!Locate(sourcePosition, filter, entry, startRef, start)) return false;
    // The target must lie on the same mesh as the start.
    const Vector3 extents = OnMeshExtents(*entry->data.Get());
    dtPolyRef endRef = 0;
    Vector3 end;
    if (dtStatusFailed(entry->query->findNearestPoly(F(targetPosition), F(extents), &filter, &endRef, &end.x)) || endRef == 0)
        return false;

    State& s = S();
    int count = 0;
    const dtStatus status =
        entry->query->findPath(startRef, endRef, F(start), F(end), &filter, s.polys.data(), &count, kMaxPolys);
    // A target that cannot be reached is no failure here: Detour then returns the chain to the
    // polygon that came closest to it.
    if (dtStatusFailed(status) || count == 0) return false;
    // The last polygon tells whether the path is complete. If the chain is 7, 9, 12 and the target
    // lies on 15, `reached` is 12 and the path is partial.
    const dtPolyRef reached = s.polys[static_cast<std::size_t>(count - 1)];
    const bool complete = reached == endRef;
    if (!complete) {
        // The end of a partial path is the point of its last polygon nearest to the target.
        Vector3 nearest;
        if (dtStatusSucceed(entry->query->closestPointOnPoly(reached, F(end), &nearest.x, nullptr))) end = nearest;
    }
    int corners = 0;
    // Pulls the polygon chain tight into corner points, from the start to `end`. When both
    // coincide, a single corner comes out, so callers cannot count on two.
    if (dtStatusFailed(entry->query->findStraightPath(F(start), F(end), s.polys.data(), count, s.straight.data(), nullptr,
                                                      nullptr, &corners, kMaxCorners)) ||
        corners == 0)
        return false;
    for (int i = 0; i < corners; ++i) path._corners.push_back(V(&s.straight[static_cast<std::size_t>(i) * 3]));
    path._status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

} // namespace Engine
