#pragma once
// The worker jobs that turn the frame's lights and capsule casters into the depth-bin and tile masks.
// Items are lights first, then casters; work indices run item-major inside a view (view × count + item).
// View space is the camera's with z negated, so depths are positive in front. Each Execute writes only
// its own slice of its output: a depth range per (item, view), 128 bins of one view, the range block of
// one (item, view), one tile row of one view. Tile and bin indices come from ToInt (ForwardMath.h).
// The tiles are conservative: every seen point of an item's volume lies in a tile with its bit. So a
// sphere's horizon ends are chosen by where they project (a / z), and an item reaching the bottom or top
// row is also swept along that screen edge. Capsules are tiled as spheres, without perspective in an
// orthographic view.
#include <cstdint>
#include <string>

#include "engine/core/NativeArray.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Light.h"
#include "packages/rendering/forward/CapsuleShadowCaster.h"
#include "packages/rendering/forward/Fixed2.h"
#include "packages/rendering/forward/ForwardMath.h"

namespace Verrin::ForwardRendering::Tiling {

struct InclusiveRange {
    int16_t start = 32767;
    int16_t end = -32768;

    static constexpr InclusiveRange empty() { return {}; }
    constexpr bool isEmpty() const { return end < start; }
    constexpr void Expand(int16_t index) {
        start = index < start ? index : start;
        end = index > end ? index : end;
    }
    constexpr void Clamp(int16_t min, int16_t max) {
        start = min > start ? min : start;
        end = max < end ? max : end;
    }
    constexpr bool Contains(int16_t index) const { return start <= index && index <= end; }
    static constexpr InclusiveRange Merge(InclusiveRange a, InclusiveRange b) {
        return {a.start < b.start ? a.start : b.start, a.end > b.end ? a.end : b.end};
    }
    std::string ToString() const;
};
static_assert(sizeof(InclusiveRange) == 4);

enum class TileSize : int32_t { _8 = 8, _16 = 16, _32 = 32, _64 = 64 };
struct TileSizeExtensions {
    static constexpr bool IsValid(TileSize size) {
        return size == TileSize::_8 || size == TileSize::_16 || size == TileSize::_32 || size == TileSize::_64;
    }
};

// Depth-bin header: the smallest item index in the low 16 bits, the largest in the high 16.
constexpr uint32_t EncodeHeader(uint32_t min, uint32_t max) { return (max << 16) | (min & 0xFFFFu); }
struct DecodedHeader {
    uint32_t min, max;
};
constexpr DecodedHeader DecodeHeader(uint32_t word) { return {word & 0xFFFFu, word >> 16}; }

struct LightMinMaxZJob {
    Memory::Fixed2<Engine::Matrix4x4> worldToViews;
    Engine::NativeArray<Engine::VisibleLight> lights;
    Engine::NativeArray<Math::float2> minMaxZs;

    void Execute(int index) const;
};

struct CapsuleShadowMinMaxZJob {
    Memory::Fixed2<Engine::Matrix4x4> worldToViews;
    Engine::NativeArray<CapsuleShadowCaster> shadowCasters;
    float shadowDistanceMultiplier = 1.0f;
    Engine::NativeArray<Math::float2> minMaxZs;

    void Execute(int index) const;
};

struct ZBinningJob {
    static constexpr int batchSize = 128;
    static constexpr int headerLength = 2;

    Engine::NativeArray<uint32_t> bins;
    Engine::NativeArray<Math::float2> minMaxZs;
    float zBinScale = 0.0f;
    float zBinOffset = 0.0f;
    int binCount = 0;
    int wordsPerTile = 0;
    int lightCount = 0;
    int shadowCasterCount = 0;
    int batchCount = 0;
    int viewCount = 1;
    bool isOrthographic = false;

    void Execute(int jobIndex) const;

private:
    void FillZBins(uint32_t* words, const Math::float2* zs, int binStart, int binEnd, int itemStart, int itemEnd,
                   int headerIndex, int itemOffset, int binOffset) const;
};

struct TilingJob {
    Engine::NativeArray<Engine::VisibleLight> lights;
    Engine::NativeArray<CapsuleShadowCaster> shadowCasters;
    float shadowDistanceMultiplier = 1.0f;
    Engine::NativeArray<InclusiveRange> tileRanges;
    int itemsPerTile = 0;
    int rangesPerItem = 0;
    Memory::Fixed2<Engine::Matrix4x4> worldToViews;
    Math::float2 tileScale;
    Math::float2 tileScaleInv;
    Memory::Fixed2<float> viewPlaneBottoms;
    Memory::Fixed2<float> viewPlaneTops;
    Memory::Fixed2<Math::float4> viewToViewportScaleBiases;
    Math::int2 tileCount;
    float near = 0.0f;
    bool isOrthographic = false;

    // Runs on a copy: the scratch below belongs to one run.
    void Execute(int jobIndex);

private:
    void TileLight(int lightIndex);
    void TileLightOrthographic(int lightIndex);
    void TileShadowCaster(int itemIndex);
    void TileSphereOrthographic(Math::float3 center, float radius);
    void ExpandY(Math::float3 positionVS);
    void ExpandOrthographic(Math::float3 positionVS);
    void ExpandRange(InclusiveRange& range, Math::float3 positionVS) const;
    void ExpandRangeOrthographic(InclusiveRange& range, float xVS) const;
    void MergeIntoRows(int planeIndex, InclusiveRange planeRange);
    int FirstPlane() const;
    int LastPlane() const;
    float PlaneY(int planeIndex) const;
    Math::float2 ViewToTileSpace(Math::float3 positionVS) const;
    Math::float2 ViewToTileSpaceOrthographic(Math::float3 positionVS) const;
    Math::float3 ToView(Engine::Vector3 world) const;

    InclusiveRange* m_Ranges = nullptr; // frame-local: this run's view of tileRanges
    InclusiveRange m_TileYRange;
    int m_Offset = 0;
    int m_ViewIndex = 0;
    bool m_EdgePlane = false;
};

struct TileRangeExpansionJob {
    Engine::NativeArray<InclusiveRange> tileRanges;
    Engine::NativeArray<uint32_t> tileMasks;
    int rangesPerItem = 0;
    int itemsPerTile = 0;
    int wordsPerTile = 0;
    Math::int2 tileResolution;

    void Execute(int jobIndex) const;
};

// The constructions the tiler is made of, in view space with positive depth; public for tests.
namespace Geometry {
// The horizon points of a sphere seen from the eye in one axis plane ((a, z) coordinates), or its cut by
// the near plane where that is nearer.
void GetSphereHorizon(Math::float2 center, float radius, float near, float clipRadius, Math::float2& p0, Math::float2& p1);
void GetProjectedCircleHorizon(Math::float2 center, float radius, Math::float2 U, Math::float2 V, Math::float2& uv1,
                               Math::float2& uv2);
void IntersectEllipseLine(float a, float b, Math::float3 line, float& x1, float& x2);
bool GetCircleClipPoints(Math::float3 center, Math::float3 normal, float radius, float near, Math::float3& p0,
                         Math::float3& p1);
Math::float3 EvaluateNearConic(float near, Math::float3 o, Math::float3 d, float r, Math::float3 u, Math::float3 v,
                               float theta);
Math::float2 FindNearConicTangentTheta(Math::float2 o, Math::float2 d, float r, Math::float2 u, Math::float2 v);
Math::float2 FindNearConicYTheta(float near, Math::float3 o, Math::float3 d, float r, Math::float3 u, Math::float3 v,
                                 float y);
void GetConeSideTangentPoints(Math::float3 vertex, Math::float3 axis, float cosHalfAngle, float circleRadius,
                              float coneHeight, float range, Math::float3 circleU, Math::float3 circleV,
                              Math::float3& l1, Math::float3& l2);
bool IntersectCircleYPlane(float y, Math::float3 circleCenter, Math::float3 circleNormal, Math::float3 circleU,
                           Math::float3 circleV, float circleRadius, Math::float3& p1, Math::float3& p2);
void GetSphereYPlaneHorizon(Math::float3 center, float sphereRadius, float near, float clipRadius, float y,
                            Math::float3& left, Math::float3& right);
} // namespace Geometry

} // namespace Verrin::ForwardRendering::Tiling
