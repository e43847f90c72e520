/*
 * Turns scene geometry into a walkable mesh in stages that pass plain data along: sources become
 * world triangles with a matching list of areas, Recast voxelises these into polygons, and Detour
 * packs the polygons into a mesh that a NavMeshData object holds. Input is checked before that
 * object is made, so bad input throws and leaves nothing to clean up. Later failures reported by
 * Recast or Detour are logged instead, and the caller gets an empty NavMeshData. A grid that fits
 * one tile is built in a single pass; a larger one repeats the Recast and Detour stages for each
 * tile.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// Serves as the upper limit for the tile size in CheckSettings.
constexpr int kMaxGridSide = 4096;
constexpr int kMinTileSize = 16;
// A 32-bit polygon reference shares 22 bits between the tile and the polygon within it.
constexpr int kRefBits = 22;
// With all 12 bits spent on tiles, 10 of the 22 remain for polygons: up to 4096 tiles of 1024
// polygons each.
constexpr int kMaxTileBits = 12;
// Equals Detour's DT_VERTS_PER_POLYGON; dtCreateNavMeshData refuses polygon meshes with a larger
// vertex limit.
constexpr int kVertsPerPoly = 6;

// Recast reports problems through its context; they go to the engine log.
class RecastContext final : public rcContext {
public:
    // Logging must be switched on here: rcContext does not forward messages to doLog when it is
    // off, and `failed` would then stay false whatever happened.
    RecastContext() : rcContext(true) {}
    // Set by the first error and not cleared again, so in a tiled build one bad tile ends the
    // whole build.
    bool failed = false;

protected:
    // Only errors count as failure; warnings and progress messages are dropped. The length is
    // clamped at 0 because a negative one would turn into a huge size when cast.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category != RC_LOG_ERROR) return;
        failed = true;
        Log::Error("Navigation mesh build: " + std::string(message, static_cast<std::size_t>(std::max(length, 0))));
    }
};

// Recast objects come from Recast's own allocator, so each must go back through its matching
// rcFree function and not through `delete`. These deleters let unique_ptr do that on early returns
// and exceptions.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Releases the data unless it is handed out.
struct DataGuard {
    // Owned until Release() is called; null afterwards, which turns the destructor into a no-op.
    NavMeshData* data;
    ~DataGuard() {
        if (data != nullptr) Object::DestroyImmediate(data);
    }
    NavMeshData* Release() { return std::exchange(data, nullptr); }
};

bool PositiveFinite(float v) { return std::isfinite(v) && v > 0.0f; }

// Runs before any other work, because MakeConfig divides by the voxel size and casts the results
// to int. Finiteness is tested explicitly: a comparison with NaN is false, so `agentClimb < 0`
// alone would let NaN through.
void CheckSettings(const NavMeshBuildSettings& s) {
    if (!PositiveFinite(s.agentRadius)) throw ArgumentException("The agent radius must be positive and finite.", "settings");
    if (!PositiveFinite(s.agentHeight)) throw ArgumentException("The agent height must be positive and finite.", "settings");
    if (!std::isfinite(s.agentSlope) || s.agentSlope < 0.0f || s.agentSlope >= 90.0f)
        throw ArgumentException("The agent slope must lie in 0..90 degrees.", "settings");
    if (!std::isfinite(s.agentClimb) || s.agentClimb < 0.0f)
        throw ArgumentException("The agent climb must not be negative.", "settings");
    if (!std::isfinite(s.voxelSize) || s.voxelSize < 0.0f)
        throw ArgumentException("The voxel size must be positive, or 0 for the default.", "settings");
    if (!std::isfinite(s.minRegionArea) || s.minRegionArea < 0.0f)
        throw ArgumentException("The minimum region area must not be negative.", "settings");
    if (s.tileSize < kMinTileSize || s.tileSize > kMaxGridSide)
        throw ArgumentException("The tile size must lie in " + std::to_string(kMinTileSize) + ".." +
                                    std::to_string(kMaxGridSide) + " voxels.",
                                "settings");
}

// Adds triangle (a, b, c) so that its front (clockwise side) faces `outward`.
void AddFacing(std::vector<Vector3>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
    // The cross product gives the side the triangle faces, and swapping two corners reverses it.
    // For a=(0,0,0), b=(1,0,0), c=(0,0,1) it is (0,-1,0); with `outward` pointing up the dot
    // product is -1, so the output order becomes a, c, b. Recast judges slopes by this normal, so
    // a floor wound the wrong way would not be walkable.
    const Vector3 n = Vector3::Cross(b - a, c - a);
    if (Vector3::Dot(n, outward) < 0.0f) std::swap(b, c);
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// The corners must run round the edge of the quad, in either direction, because it is split along
// the diagonal a-c. Winding is settled for each triangle by AddFacing.
void AddQuad(std::vector<Vector3>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
    AddFacing(out, a, b, c, outward);
    AddFacing(out, a, c, d, outward);
}

// A sphere-swept shape in local space: rings of a sphere of radius r, the upper half raised by `half`
// and the lower half lowered by it (0 gives a sphere, more a capsule along y).
void AddRoundShape(std::vector<Vector3>& out, const Matrix4x4& m, float r, float half) {
    constexpr int kRings = 8;
    constexpr int kSegments = 12;
    // Ring 0 is the top pole, ring 8 the bottom one and ring 4 the equator. The equator counts as
    // part of the upper half, so for a capsule its points lie at y = +half.
    auto point = [&](int ring, int segment) {
        const float theta = Mathf::PI * static_cast<float>(ring) / kRings;  // 0 at the top
        const float phi = 2.0f * Mathf::PI * static_cast<float>(segment) / kSegments;
        Vector3 p(r * std::sin(theta) * std::cos(phi), r * std::cos(theta), r * std::sin(theta) * std::sin(phi));
        p.y += ring <= kRings / 2 ? half : -half;
        return p;
    };
    auto emit = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        // The outward direction runs from the nearest point of the core segment to the middle of
        // the quad. With half = 1, a quad centred at y = 1.4 is measured from y = 1, the centre of
        // the upper ball, while one centred at y = 0 gets a purely horizontal direction.
        const Vector3 centre = (a + b + c + d) * 0.25f;
        const Vector3 axis(0.0f, Mathf::Clamp(centre.y, -half, half), 0.0f);
        const Vector3 outward = centre - axis;
        const Vector3 wa = m.MultiplyPoint3x4(a), wb = m.MultiplyPoint3x4(b), wc = m.MultiplyPoint3x4(c),
                      wd = m.MultiplyPoint3x4(d);
        // The direction goes through the same matrix as the corners, so facing is decided in world
        // space and a mirroring matrix, which reverses the winding, is corrected as well.
        const Vector3 wOut = m.MultiplyVector(outward);
        // Triangles with a collapsed edge at `a` are skipped. In the top ring a and b are both the
        // pole, so only (a, c, d) is added there.
        if ((wb - wa).sqrMagnitude() > 1e-12f && (wc - wa).sqrMagnitude() > 1e-12f) AddFacing(out, wa, wb, wc, wOut);
        if ((wc - wa).sqrMagnitude() > 1e-12f && (wd - wa).sqrMagnitude() > 1e-12f) AddFacing(out, wa, wc, wd, wOut);
    };
    for (int ring = 0; ring < kRings; ++ring) {
        for (int s = 0; s < kSegments; ++s) {
            emit(point(ring, s), point(ring, s + 1), point(ring + 1, s + 1), point(ring + 1, s));
        }
    }
    // The cylinder between the two halves.
    if (half > 0.0f) {
        for (int s = 0; s < kSegments; ++s) {
            // The equator points already lie at +half, so lowering copies of them to -half gives
            // the bottom edge of each wall panel.
            Vector3 a = point(kRings / 2, s), b = point(kRings / 2, s + 1);
            Vector3 c = b, d = a;
            c.y = d.y = -half;
            emit(a, b, c, d);
        }
    }
}

// The whole-scene branch replaces the contents of `out`, so callers pass a fresh vector for each
// component type. It serves mesh filters as well as colliders.
template <class T>
void CollidersOf(const SceneObject* root, std::vector<T*>& out) {
    if (root != nullptr) {
        root->GetComponentsInChildren(out, false);
    } else {
        out = SceneManager::FindObjectsOfType<T>(false);
    }
}

// Layer n corresponds to bit n of the mask, so layer 3 tests the value 8. The work is done
// unsigned so that layer 31, the sign bit of the mask, can be tested too; the layer must lie in
// 0..31 for the shift to be defined.
bool LayerIncluded(const Component& c, int32_t mask) {
    return (static_cast<uint32_t>(mask) & (1u << static_cast<uint32_t>(c.sceneObject().layer()))) != 0;
}

bool Usable(const Collider& c, int32_t mask) {
    return c.isActiveAndEnabled() && !c.isTrigger() && LayerIncluded(c, mask);
}

} // namespace

// Appends to `out` and leaves what is already there, which lets GatherTriangles call it once per
// source and work out the triangle count from the growth.
void NavMeshBuilder::Triangulate(const NavMeshBuildSource& source, std::vector<Vector3>& out) {
    const Matrix4x4& m = source.transform;
    switch (source.shape) {
    case NavMeshBuildSourceShape::Mesh: {
        // All indices are checked before the first position is added, so a refused mesh adds
        // nothing to `out`. The negative test comes first because the cast to size_t would hide
        // the sign.
        if (source.indices.size() % 3 != 0)
            throw ArgumentException("A mesh source's index count must be a multiple of 3.", "sources");
        for (int32_t i : source.indices)
            if (i < 0 || static_cast<std::size_t>(i) >= source.vertices.size())
                throw ArgumentException("A mesh source's index " + std::to_string(i) + " lies outside its vertices.", "sources");
        for (int32_t i : source.indices) out.push_back(m.MultiplyPoint3x4(source.vertices[static_cast<std::size_t>(i)]));
        return;
    }
    case NavMeshBuildSourceShape::Box: {
        const Vector3 h = source.size * 0.5f;
        // The bits of a corner's index pick its signs: bit 0 for x, bit 1 for y, bit 2 for z.
        // Corner 5 (binary 101) is therefore at +x, -y, +z.
        Vector3 c[8];
        for (int i = 0; i < 8; ++i)
            c[i] = m.MultiplyPoint3x4(Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
        // The box's axes in world space tell AddQuad which way each face looks; they follow
        // rotation and mirroring along with the corners.
        const Vector3 x = m.MultiplyVector(Vector3::right()), y = m.MultiplyVector(Vector3::up()),
                      z = m.MultiplyVector(Vector3::forward());
        AddQuad(out, c[0], c[2], c[6], c[4], -x);
        AddQuad(out, c[1], c[3], c[7], c[5], x);
        AddQuad(out, c[0], c[1], c[5], c[4], -y);
        AddQuad(out, c[2], c[3], c[7], c[6], y);
        AddQuad(out, c[0], c[1], c[3], c[2], -z);
        AddQuad(out, c[4], c[5], c[7], c[6], z);
        return;
    }
    case NavMeshBuildSourceShape::Sphere:
        // `size.x` is the diameter, and a half-length of 0 makes both halves meet as a sphere.
        AddRoundShape(out, m, std::fabs(source.size.x) * 0.5f, 0.0f);
        return;
    case NavMeshBuildSourceShape::Capsule: {
        const float r = std::fabs(source.size.x) * 0.5f;
        // `size.y` is the full height including the round ends. Height 2 with radius 0.5 gives a
        // half-length of 0.5; a height below the diameter would give a negative one, which is
        // clamped to 0 and leaves a sphere.
        AddRoundShape(out, m, r, std::max(0.0f, std::fabs(source.size.y) * 0.5f - r));
        return;
    }
    }
    // Reached when `shape` holds a value outside the enumeration, since every case above returns.
    throw ArgumentException("Unknown navigation source shape.", "sources");
}

// Boxes and meshes keep their local size and leave the scale in the matrix. Spheres and capsules
// do the opposite: their scale is worked into `size` and the matrix has unit scale, because a
// non-uniform matrix would squash them. Applying both would scale a source twice.
void NavMeshBuilder::CollectSources(const SceneObject* root, int32_t includedLayerMask, NavMeshCollectGeometry geometry,
                                    int32_t defaultArea, std::vector<NavMeshBuildSource>& results) {
    WW_ASSERT_MAIN_THREAD("NavMeshBuilder::CollectSources");
    if (geometry == NavMeshCollectGeometry::RenderMeshes) {
        std::vector<MeshFilter*> filters;
        CollidersOf(root, filters);
        for (MeshFilter* f : filters) {
            const MeshRenderer* renderer = f->GetComponent<MeshRenderer>();
            const Mesh* mesh = f->sharedMesh();
            if (renderer == nullptr || !renderer->enabled() || mesh == nullptr || !LayerIncluded(*f, includedLayerMask)) continue;
            NavMeshBuildSource s;
            s.shape = NavMeshBuildSourceShape::Mesh;
            s.transform = f->transform().localToWorldMatrix();
            s.area = defaultArea;
            s.vertices = mesh->vertices();
            const std::vector<int> triangles = mesh->triangles();
            s.indices.assign(triangles.begin(), triangles.end());
            results.push_back(std::move(s));
        }
        return;
    }
    // The centre is given in the collider's local space, so the translation stands on the right of
    // the matrix product and is itself scaled and rotated.
    auto place = [&](const Collider& c, Vector3 centre) {
        NavMeshBuildSource s;
        s.transform = c.transform().localToWorldMatrix() * Matrix4x4::Translate(centre);
        s.area = defaultArea;
        return s;
    };
    std::vector<BoxCollider*> boxes;
    CollidersOf(root, boxes);
    for (BoxCollider* b : boxes) {
        if (!Usable(*b, includedLayerMask)) continue;
        NavMeshBuildSource s = place(*b, b->center());
        s.shape = NavMeshBuildSourceShape::Box;
        s.size = b->size();
        results.push_back(std::move(s));
    }
    std::vector<SphereCollider*> spheres;
    CollidersOf(root, spheres);
    for (SphereCollider* sc : spheres) {
        if (!Usable(*sc, includedLayerMask)) continue;
        // A sphere stays round under any scale: the largest scale component sizes it.
        const Vector3 scale = sc->transform().lossyScale();
        // A radius of 0.5 under scale (1, 2, -3) gives k = 3 and a diameter of 3, which
        // Triangulate halves to a radius of 1.5. Absolute values keep a mirrored object's size
        // positive.
        const float k = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        NavMeshBuildSource s;
        s.shape = NavMeshBuildSourceShape::Sphere;
        s.transform = Matrix4x4::TRS(sc->transform().TransformPoint(sc->center()), sc->transform().rotation(), Vector3::one());
        s.size = Vector3::one() * (2.0f * sc->radius() * k);
        s.area = defaultArea;
        results.push_back(std::move(s));
    }
    std::vector<CapsuleCollider*> capsules;
    CollidersOf(root, capsules);
    for (CapsuleCollider* cc : capsules) {
        if (!Usable(*cc, includedLayerMask)) continue;
        const Vector3 scale = cc->transform().lossyScale();
        const float axisScale[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
        const int d = cc->direction();
        // The radius follows the larger scale of the two axes across the capsule: for direction 0
        // these are y and z, for direction 1 z and x, for direction 2 x and y. The height follows
        // the scale along the capsule.
        const float radiusScale = std::max(axisScale[(d + 1) % 3], axisScale[(d + 2) % 3]);
        // The capsule's own axis becomes y.
        const Quaternion toAxis = d == 0 ? Quaternion::Euler(0.0f, 0.0f, 90.0f)
                                 : d == 2 ? Quaternion::Euler(90.0f, 0.0f, 0.0f)
                                          : Quaternion::identity();
        NavMeshBuildSource s;
        s.shape = NavMeshBuildSourceShape::Capsule;
        s.transform = Matrix4x4::TRS(cc->transform().TransformPoint(cc->center()), cc->transform().rotation() * toAxis,
                                     Vector3::one());
        s.size = Vector3(2.0f * cc->radius() * radiusScale, cc->height() * axisScale[d], 2.0f * cc->radius() * radiusScale);
        s.area = defaultArea;
        results.push_back(std::move(s));
    }
    std::vector<MeshCollider*> meshes;
    CollidersOf(root, meshes);
    for (MeshCollider* mc : meshes) {
        if (!Usable(*mc, includedLayerMask) || !mc->hasMesh()) continue;
        // Mesh vertices are already in the collider's local space, so no centre offset applies.
        NavMeshBuildSource s = place(*mc, Vector3::zero());
        s.shape = NavMeshBuildSourceShape::Mesh;
        s.vertices = mc->vertices();
        s.indices = mc->indices();
        results.push_back(std::move(s));
    }
}

namespace {

// Stage 1: the sources' world triangles and the Recast area of each (ours stored one up, since
// Recast's 0 means "nothing"). Bad areas and non-finite positions are refused.
void GatherTriangles(const std::vector<NavMeshBuildSource>& sources, std::vector<Vector3>& triangles,
                     std::vector<unsigned char>& areas) {
    for (const NavMeshBuildSource& source : sources) {
        if (source.area < 0 || source.area >= NavMeshAreas::Count)
            throw ArgumentException("A navigation source's area must lie in 0.." + std::to_string(NavMeshAreas::Count - 1) + ".",
                                    "sources");
        // The areas must stay parallel to the triangles: areas[t] belongs to positions 3t to 3t+2.
        // Counting what Triangulate really added keeps them in step even when it skips collapsed
        // triangles.
        const std::size_t before = triangles.size();
        NavMeshBuilder::Triangulate(source, triangles);
        // Area 0 is stored as 1 and area 3 as 4, while NotWalkable becomes Recast's null area.
        // MakeTileData takes the one off again when it makes the flags.
        const unsigned char area =
            source.area == NavMeshAreas::NotWalkable ? RC_NULL_AREA : static_cast<unsigned char>(source.area + 1);
        areas.insert(areas.end(), (triangles.size() - before) / 3, area);
    }
    // Checked on the transformed positions, so a bad matrix is caught as well as a bad vertex.
    for (const Vector3& v : triangles)
        if (!IsFinite(v))
            throw ArgumentException("A navigation source has a position that is not finite.", "sources");
}

// A carve as Recast marks it: a convex polygon (x, y, z triples) and its height range.
struct CarvePolygon {
    std::vector<float> verts;
    float minY = 0.0f, maxY = 0.0f;
};

// Each carve's footprint grown by `radius` (an octagon round every point, circumscribing the circle) and
// wrapped in its convex hull. The hull's points are kept as Recast wants them, at the carve's bottom.
std::vector<CarvePolygon> CarvePolygons(const std::vector<NavMeshCarveVolume>& carves, float radius, float climb) {
    std::vector<CarvePolygon> out;
    for (const NavMeshCarveVolume& carve : carves) {
        if (carve.footprint.empty() || !std::isfinite(carve.minY) || !std::isfinite(carve.maxY) || carve.minY > carve.maxY)
            throw ArgumentException("A carve volume needs a footprint and a finite height range from minY up to maxY.",
                                    "carves");
        std::vector<Vector3> points;
        // A regular octagon's sides lie closer to its centre than its corners, by the factor
        // cos(22.5 degrees). For a radius of 0.5 the corners go out to about 0.541, which puts the
        // sides at exactly 0.5, so the agent's full radius is kept clear in every direction.
        const float reach = radius / std::cos(Mathf::PI / 8.0f);
        for (const Vector3& p : carve.footprint) {
            if (!IsFinite(p)) throw ArgumentException("A carve volume's footprint has a point that is not finite.", "carves");
            // Eight corners per footprint point mean that even a single point gives a hull with an
            // area.
            for (int k = 0; k < 8; ++k) {
                const float a = Mathf::PI / 4.0f * static_cast<float>(k);
                points.emplace_back(p.x + reach * std::cos(a), 0.0f, p.z + reach * std::sin(a));
            }
        }
        const std::vector<Vector3> hull = NavMeshGeometry::ConvexHullXZ(std::move(points));
        CarvePolygon polygon;
        // The floor under an obstacle lies up to a step below its bottom.
        polygon.minY = carve.minY - climb;
        polygon.maxY = carve.maxY;
        for (const Vector3& h : hull) {
            polygon.verts.push_back(h.x);
            polygon.verts.push_back(polygon.minY);
            polygon.verts.push_back(h.z);
        }
        out.push_back(std::move(polygon));
    }
    return out;
}

// Stage 2: Recast's configuration for the agent and the whole box.
rcConfig MakeConfig(const NavMeshBuildSettings& settings, const Bounds& box) {
    rcConfig cfg{};
    cfg.cs = settings.ResolvedVoxelSize();
    cfg.ch = cfg.cs * 0.5f;
    cfg.walkableSlopeAngle = settings.agentSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // An area in world units becomes a number of cells: 2 at cs = 0.25 is 2 / 0.0625 = 32. The
    // merge area below is a cell count already and does not follow the voxel size.
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    const Vector3 lo = box.min(), hi = box.max();
    // The box reaches a little above the geometry so that floors at its top still have headroom.
    cfg.bmin[0] = lo.x;
    // One voxel lower than the box, so a floor at its very bottom does not lie on the edge of the
    // grid.
    cfg.bmin[1] = lo.y - cfg.ch;
    cfg.bmin[2] = lo.z;
    cfg.bmax[0] = hi.x;
    cfg.bmax[1] = hi.y + settings.agentHeight;
    cfg.bmax[2] = hi.z;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // rcCalcGridSize rounds to the nearest cell, so a box thinner than half a voxel would give a
    // grid of width 0.
    cfg.width = std::max(cfg.width, 1);
    cfg.height = std::max(cfg.height, 1);
    return cfg;
}

// Owns both results of BuildPolygons. They belong together: the detail mesh has one entry per
// polygon, in the same order, and MakeTileData reads both.
struct PolygonMeshes {
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polygons;
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail;
};

// Stage 3: voxelise the triangles, filter what the agent cannot stand on or pass, and trace the walkable
// area into polygons and their detail. False when Recast refused a step (it logged why).
bool BuildPolygons(RecastContext& ctx, const rcConfig& cfg, const std::vector<Vector3>& triangles,
                   const std::vector<unsigned char>& areas, const std::vector<CarvePolygon>& carves, PolygonMeshes& out) {
    std::vector<float> verts;
    verts.reserve(triangles.size() * 3);
    for (const Vector3& v : triangles) {
        verts.push_back(v.x);
        verts.push_back(v.y);
        verts.push_back(v.z);
    }
    const int vertexCount = static_cast<int>(triangles.size());
    const int triangleCount = vertexCount / 3;
    // Each triangle has its own three vertices, so the index list simply counts up.
    std::vector<int> indices(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) indices[static_cast<std::size_t>(i)] = i;

    // Walkable slopes keep their source's area; steep ones and NotWalkable geometry only block.
    std::vector<unsigned char> walkable(static_cast<std::size_t>(triangleCount), 0);
    // Only triangles whose normal is close enough to straight up are marked; the rest keep the 0
    // set above. This is where the winding from Triangulate decides what can be a floor.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), vertexCount, indices.data(), triangleCount,
                            walkable.data());
    for (std::size_t t = 0; t < walkable.size(); ++t) walkable[t] = walkable[t] == RC_WALKABLE_AREA ? areas[t] : RC_NULL_AREA;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    out.polygons.reset(rcAllocPolyMesh());
    out.detail.reset(rcAllocPolyMeshDetail());
    if (!solid || !chf || !cset || !out.polygons || !out.detail) throw std::bad_alloc();

    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
        !rcRasterizeTriangles(&ctx, verts.data(), vertexCount, indices.data(), walkable.data(), triangleCount, *solid,
                              cfg.walkableClimb))
        return false;
    // The first filter makes low obstacles on walkable ground walkable; the other two only take
    // spans away. They must follow it, or it could bring back spans that they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return false;
    // Carves come after the erosion because CarvePolygons has already grown them by the agent
    // radius; marked earlier, they would be widened by it a second time. They must come before the
    // regions, which form only on cells that are still walkable.
    for (const CarvePolygon& carve : carves)
        rcMarkConvexPolyArea(&ctx, carve.verts.data(), static_cast<int>(carve.verts.size() / 3), carve.minY, carve.maxY,
                             RC_NULL_AREA, *chf);
    // Each step reads the result of the one before, and the chain stops at the first failure. The
    // border size is 0 in a single build, since MakeConfig leaves it at zero, and only
    // MakeTiledMesh sets it.
    return rcBuildDistanceField(&ctx, *chf) &&
           rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea) &&
           rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) &&
           rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *out.polygons) &&
           rcBuildPolyMeshDetail(&ctx, *out.polygons, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *out.detail);
}

// Stage 4: one Detour tile's data, each polygon flagged by its area; false (logged) on failure.
bool MakeTileData(const NavMeshBuildSettings& settings, const rcConfig& cfg, const PolygonMeshes& meshes, int tileX,
                  int tileY, unsigned char*& navData, int& navDataSize) {
    const rcPolyMesh& pmesh = *meshes.polygons;
    const rcPolyMeshDetail& dmesh = *meshes.detail;
    std::vector<unsigned short> flags(static_cast<std::size_t>(pmesh.npolys));
    // One bit per area: stored area 1 gives flag 1 and stored area 4 gives 8. Area 15, stored as
    // 16, takes the top bit of the 16-bit flags, so there is no room for more areas. Polygons come
    // from walkable cells only, so the stored area is at least 1 here.
    for (int i = 0; i < pmesh.npolys; ++i) flags[static_cast<std::size_t>(i)] = static_cast<unsigned short>(1u << (pmesh.areas[i] - 1));

    dtNavMeshCreateParams params{};
    params.verts = pmesh.verts;
    params.vertCount = pmesh.nverts;
    params.polys = pmesh.polys;
    params.polyAreas = pmesh.areas;
    params.polyFlags = flags.data();
    params.polyCount = pmesh.npolys;
    params.nvp = pmesh.nvp;
    params.detailMeshes = dmesh.meshes;
    params.detailVerts = dmesh.verts;
    params.detailVertsCount = dmesh.nverts;
    params.detailTris = dmesh.tris;
    params.detailTriCount = dmesh.ntris;
    // Detour takes the agent's sizes in world units, not the voxel counts held in `cfg`.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    params.tileX = tileX;
    params.tileY = tileY;
    // The bounds come from the polygon mesh and not from `cfg`: Recast strips the border when it
    // traces contours, so these are the tile's true bounds, while a tile's `cfg` still includes
    // the border.
    rcVcopy(params.bmin, pmesh.bmin);
    rcVcopy(params.bmax, pmesh.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    navData = nullptr;
    navDataSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) {
        Log::Error("Navigation mesh build: the Detour data could not be made (too many vertices?); the mesh is empty.");
        return false;
    }
    return true;
}

dtNavMesh* MakeSingleMesh(const NavMeshBuildSettings& settings, const rcConfig& cfg, const PolygonMeshes& meshes) {
    unsigned char* navData = nullptr;
    int navDataSize = 0;
    if (!MakeTileData(settings, cfg, meshes, 0, 0, navData, navDataSize)) return nullptr;
    dtNavMesh* mesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA passes the data to the mesh, but only when init succeeds; after a failure
    // it is still ours and is freed by hand. dtFreeNavMesh accepts the null of a failed
    // allocation.
    if (mesh == nullptr || dtStatusFailed(mesh->init(navData, navDataSize, DT_TILE_FREE_DATA))) {
        dtFree(navData);
        dtFreeNavMesh(mesh);
        Log::Error("Navigation mesh build: the Detour mesh could not be set up; the mesh is empty.");
        return nullptr;
    }
    return mesh;
}

// Frees a partly built tiled mesh on an early return, together with the data of the tiles already
// added, which the mesh owns.
struct MeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};

// Builds the box tile by tile; each tile is voxelised with a border so that its edges meet its
// neighbours'. Null (logged) when a step fails.
dtNavMesh* MakeTiledMesh(RecastContext& ctx, const NavMeshBuildSettings& settings, const rcConfig& cfg, int tilesX,
                         int tilesZ, int tileBits, const std::vector<Vector3>& triangles,
                         const std::vector<unsigned char>& areas, const std::vector<CarvePolygon>& carves,
                         int32_t& polygons, int32_t& tiles) {
    const int ts = settings.tileSize;
    const float tileWorld = static_cast<float>(ts) * cfg.cs;
    dtNavMeshParams params{};
    // Detour finds tiles by their distance from this origin, so it has to be the same corner that
    // the tile bounds below are measured from.
    rcVcopy(params.orig, cfg.bmin);
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    // Tiles and polygons share the reference bits. For 6 tiles, 3 bits are needed, giving room for
    // 8 tiles and 2^19 = 524288 polygons in each.
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (kRefBits - tileBits);
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        Log::Error("Navigation mesh build: the tiled Detour mesh could not be set up; the mesh is empty.");
        return nullptr;
    }
    polygons = 0;
    tiles = 0;
    for (int z = 0; z < tilesZ; ++z) {
        for (int x = 0; x < tilesX; ++x) {
            // The vertical range is copied unchanged, so heights are cut into the same voxel steps
            // in each tile and neighbouring edges can match.
            rcConfig tc = cfg;
            tc.tileSize = ts;
            // Erosion treats the end of the grid as a wall. The border has to be wider than the
            // agent radius so that this false wall falls outside the tile. A radius of 2 cells
            // gives a border of 5, and a tile of 256 voxels becomes a grid of 266.
            tc.borderSize = cfg.walkableRadius + 3;
            tc.width = ts + 2 * tc.borderSize;
            tc.height = ts + 2 * tc.borderSize;
            const float border = static_cast<float>(tc.borderSize) * cfg.cs;
            tc.bmin[0] = cfg.bmin[0] + static_cast<float>(x) * tileWorld - border;
            tc.bmin[2] = cfg.bmin[2] + static_cast<float>(z) * tileWorld - border;
            tc.bmax[0] = cfg.bmin[0] + static_cast<float>(x + 1) * tileWorld + border;
            tc.bmax[2] = cfg.bmin[2] + static_cast<float>(z + 1) * tileWorld + border;
            PolygonMeshes meshes;
            // Each tile gets the full triangle list, and Recast discards what lies outside the
            // tile's bounds. The flag is tested as well because Recast can log an error, for
            // example about a bad contour, and still return true.
            if (!BuildPolygons(ctx, tc, triangles, areas, carves, meshes) || ctx.failed) return nullptr;
            // A tile without polygons is left out of the mesh; Detour refuses to make data with
            // none, which would otherwise look like a failure.
            if (meshes.polygons->npolys == 0) continue;
            if (meshes.polygons->npolys > params.maxPolys) {
                Log::Error("Navigation mesh build: a tile holds more polygons than a tile may (" +
                           std::to_string(params.maxPolys) + "); use smaller tiles. The mesh is empty.");
                return nullptr;
            }
            unsigned char* navData = nullptr;
            int navDataSize = 0;
            if (!MakeTileData(settings, tc, meshes, x, z, navData, navDataSize)) return nullptr;
            // As with a single mesh, the data changes hands only if the tile was added.
            if (dtStatusFailed(mesh->addTile(navData, navDataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(navData);
                Log::Error("Navigation mesh build: a tile could not be added; the mesh is empty.");
                return nullptr;
            }
            polygons += meshes.polygons->npolys;
            ++tiles;
        }
    }
    return mesh.release();
}

// The smallest number of bits that can number `count` tiles: 1 needs 0, 6 needs 3 and 8 needs 3.
// The count is at most 4096 here, as the caller has checked.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

} // namespace

NavMeshData* NavMeshBuilder::BuildNavMeshData(const NavMeshBuildSettings& settings,
                                              const std::vector<NavMeshBuildSource>& sources, const Bounds& bounds,
                                              const std::vector<NavMeshCarveVolume>& carves) {
    WW_ASSERT_MAIN_THREAD("NavMeshBuilder::BuildNavMeshData");
    CheckSettings(settings);
    std::vector<Vector3> triangles;
    std::vector<unsigned char> areas;
    // The triangles, areas and carves are prepared first because these steps can throw.
    GatherTriangles(sources, triangles, areas);
    const std::vector<CarvePolygon> carvePolygons = CarvePolygons(carves, settings.agentRadius, settings.agentClimb);

    Bounds box = bounds;
    // The fitted box starts at a real vertex. Starting at the origin would stretch it to include
    // (0, 0, 0) even when all geometry lies far away.
    if (box.size() == Vector3::zero() && !triangles.empty()) {
        box = Bounds(triangles[0], Vector3::zero());
        for (const Vector3& v : triangles) box.Encapsulate(v);
    }
    if (triangles.empty()) {
        Log::Warning("Navigation mesh build: no geometry to build from; the mesh is empty.");
        return new NavMeshData("NavMeshData", settings, box);
    }
    const rcConfig cfg = MakeConfig(settings, box);
    // A box of 100 by 30 at a voxel size of 0.25 makes a grid of 400 by 120; with tiles of 256 it
    // is built tiled, as 2 by 1. The tile counts stay in double until the limit has been checked,
    // so their product cannot overflow an int.
    const double gridX = std::ceil((cfg.bmax[0] - cfg.bmin[0]) / cfg.cs);
    const double gridZ = std::ceil((cfg.bmax[2] - cfg.bmin[2]) / cfg.cs);
    const bool tiled = gridX > settings.tileSize || gridZ > settings.tileSize;
    const double tilesX = std::ceil(gridX / settings.tileSize), tilesZ = std::ceil(gridZ / settings.tileSize);
    if (tilesX * tilesZ > static_cast<double>(1 << kMaxTileBits))
        throw ArgumentException("The navigation bounds are too large for a voxel size of " + std::to_string(cfg.cs) +
                                    " (the grid would be " + std::to_string(static_cast<long long>(gridX)) + " x " +
                                    std::to_string(static_cast<long long>(gridZ)) + " voxels, more than " +
                                    std::to_string(1 << kMaxTileBits) + " tiles of " + std::to_string(settings.tileSize) +
                                    ").",
                                "bounds");
    // Made only once the input is known to be good, so that a refusal leaves nothing behind.
    auto* data = new NavMeshData("NavMeshData", settings, box);
    // The logged failures below release the data and return it empty. Only an exception, such as
    // std::bad_alloc from BuildPolygons, leaves it to the guard to destroy.
    DataGuard guard{data};

    RecastContext ctx;
    if (tiled) {
        const int tx = static_cast<int>(tilesX), tz = static_cast<int>(tilesZ);
        int32_t polygons = 0, tiles = 0;
        dtNavMesh* mesh = MakeTiledMesh(ctx, settings, cfg, tx, tz, BitsFor(tx * tz), triangles, areas, carvePolygons, polygons, tiles);
        if (mesh == nullptr) {
            Log::Error("Navigation mesh build failed; the mesh is empty.");
            return guard.Release();
        }
        // The mesh is still a raw pointer here and has to be freed by hand; below, `_mesh` takes
        // it over.
        if (polygons == 0) {
            dtFreeNavMesh(mesh);
            Log::Warning("Navigation mesh build: nowhere to walk; the mesh is empty.");
            return guard.Release();
        }
        data->_mesh.reset(mesh);
        data->_polygonCount = polygons;
        data->_tileCount = tiles;
        return guard.Release();
    }

    PolygonMeshes meshes;
    // From here on the whole grid fits one tile, so it is built with no border.
    if (!BuildPolygons(ctx, cfg, triangles, areas, carvePolygons, meshes) || ctx.failed) {
        Log::Error("Navigation mesh build failed; the mesh is empty.");
        return guard.Release();
    }
    if (meshes.polygons->npolys == 0) {
        Log::Warning("Navigation mesh build: nowhere to walk; the mesh is empty.");
        return guard.Release();
    }
    // A null result has already been logged by MakeSingleMesh or MakeTileData, and the data is
    // returned empty.
    if (dtNavMesh* mesh = MakeSingleMesh(settings, cfg, meshes)) {
        data->_mesh.reset(mesh);
        data->_polygonCount = meshes.polygons->npolys;
        data->_tileCount = 1;
    }
    return guard.Release();
}

} // namespace Engine
