#pragma once
// The contact shadows' worker jobs and the records they pass on. The GPU records are the buffer
// formats the surface shader reads (28 and 8 bytes a record, uint32 indices). Each job writes only its
// own slots: a caster's output record, a cell's 16 index slots and its range. The casters' transforms
// are snapshots taken on the main thread, since transforms are main-thread state.
#include <cstddef>
#include <cstdint>

#include "engine/core/NativeArray.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "packages/common/math/Axis.h"

namespace Verrin::WildWeave::Passthrough::ContactShadows {

// A caster's shape in its local space.
struct CapsuleShadowCasterData {
    Engine::Vector3 Center;
    Common::Axis HeightAxis = Common::Axis::Y;
    float Height = 0.0f;
    float Radius = 0.0f;
};

// A caster in world space: the ends of the capsule's straight part and its radius.
struct CapsuleShadowCasterGPU {
    Engine::Vector3 Start;
    Engine::Vector3 End;
    float Radius = 0.0f;
};
static_assert(sizeof(CapsuleShadowCasterGPU) == 28);
static_assert(offsetof(CapsuleShadowCasterGPU, End) == 12);
static_assert(offsetof(CapsuleShadowCasterGPU, Radius) == 24);

// A cell's entries in the index buffer.
struct IndexRange {
    uint32_t Start = 0;
    uint32_t Count = 0;
};
static_assert(sizeof(IndexRange) == 8);

struct CasterTransform {
    Engine::Matrix4x4 LocalToWorld = Engine::Matrix4x4::identity();
    Engine::Quaternion Rotation = Engine::Quaternion::identity();
    Engine::Vector3 LossyScale = Engine::Vector3::one();
};

// Cells along width and along height.
struct GridCellCounts {
    uint32_t x = 0;
    uint32_t y = 0;
};

struct ShadowSurfacePlane {
    Engine::Matrix4x4 Matrix = Engine::Matrix4x4::identity();
    GridCellCounts GridResolution;
    // The surface's first cell in the shared arrays.
    int32_t IndexRangeOffset = 0;
};

// |position − midpoint|² − (|start − end|² + radius²): a bound that needs no square root, smaller
// than the true squared distance for points away from the capsule.
constexpr float SimpleCapsuleSqrDistance(Engine::Vector3 position, Engine::Vector3 start, Engine::Vector3 end,
                                         float radius) {
    const Engine::Vector3 center = (start + end) * 0.5f;
    return (position - center).sqrMagnitude() - ((start - end).sqrMagnitude() + radius * radius);
}

struct PrepareShadowCastersJob {
    Engine::NativeArray<CapsuleShadowCasterData> CapsuleShadowCasterDatas;
    Engine::NativeArray<CasterTransform> Transforms;
    Engine::NativeArray<CapsuleShadowCasterGPU> Output;

    void Execute(int32_t index) const;
};

struct AssignIndicesJob {
    static constexpr int32_t MaxCastersPerCell = 16;

    ShadowSurfacePlane Surface;
    Engine::Vector2 CellSize;
    // The centre of cell (0, 0) in the surface's local plane.
    Engine::Vector2 ZeroPosition;
    float CellRadiusSqr = 0.0f;
    float ShadowDistance = 0.0f;
    float DistanceCheckMultiplier = 1.0f;
    Engine::NativeArray<CapsuleShadowCasterGPU> ShadowCasters;
    // This surface's slices: 16 slots per cell, one range per cell.
    Engine::NativeArray<uint32_t> Indices;
    Engine::NativeArray<IndexRange> IndexRanges;

    void Execute(int32_t cell) const;
};

} // namespace Verrin::WildWeave::Passthrough::ContactShadows
