/*
 * Turns snapshots of casters into world-space capsules, then lists for each grid cell the capsules
 * near its centre. The second job reads the first one's output, so it may start only when that one
 * is complete.
 */
#include "game/passthrough/ContactShadowJobs.h"

namespace Verrin::WildWeave::Passthrough::ContactShadows {

namespace {

Engine::Vector3 UnitAxis(Common::Axis axis) {
    switch (axis) {
        case Common::Axis::X: return Engine::Vector3::right();
        case Common::Axis::Z: return Engine::Vector3::forward();
        case Common::Axis::Y: break;
    }
    return Engine::Vector3::up();
}

} // namespace

void PrepareShadowCastersJob::Execute(int32_t index) const {
    const CapsuleShadowCasterData& data = CapsuleShadowCasterDatas[index];
    const CasterTransform& transform = Transforms[index];
    const Engine::Vector3 axis = transform.Rotation * UnitAxis(data.HeightAxis);
    // One factor scales both length and radius, which keeps the caps round; the centre takes the
    // full matrix.
    const float scale = transform.LossyScale.x;
    const Engine::Vector3 center = transform.LocalToWorld.MultiplyPoint3x4(data.Center);
    const float half = data.Height * 0.5f * scale;
    CapsuleShadowCasterGPU& out = Output[index];
    out.Start = center + axis * half;
    out.End = center - axis * half;
    out.Radius = data.Radius * scale;
}

void AssignIndicesJob::Execute(int32_t cell) const {
    const auto rx = static_cast<int32_t>(Surface.GridResolution.x);
    // Cells are numbered row by row: with 3 cells along x, cell 7 is x = 1, y = 2.
    const int32_t x = cell % rx;
    const int32_t y = cell / rx;
    const Engine::Vector3 local(ZeroPosition.x + CellSize.x * static_cast<float>(x),
                                ZeroPosition.y + CellSize.y * static_cast<float>(y), 0.0f);
    const Engine::Vector3 world = Surface.Matrix.MultiplyPoint(local);
    const float limit = ShadowDistance * ShadowDistance * DistanceCheckMultiplier;
    const int32_t first = cell * MaxCastersPerCell;
    uint32_t taken = 0;
    const int32_t casters = ShadowCasters.Length();
    for (int32_t c = 0; c < casters && taken < static_cast<uint32_t>(MaxCastersPerCell); ++c) {
        const CapsuleShadowCasterGPU& caster = ShadowCasters[c];
        // For a 0.1 by 0.1 cell (0.02), a sphere of radius 0.25 and a limit of 0.09: at distance
        // 0.4, 0.16 - 0.0625 - 0.02 = 0.0775 is taken; at 0.5, 0.1675 is not.
        if (SimpleCapsuleSqrDistance(world, caster.Start, caster.End, caster.Radius) - CellRadiusSqr < limit)
            Indices[first + static_cast<int32_t>(taken++)] = static_cast<uint32_t>(c);
    }
    // Indices is this surface's slice but Start counts from the whole buffer's beginning: cell 2
    // at offset 10 writes from slot 32 and records 192. Slots past the count are left unwritten.
    IndexRanges[cell] = IndexRange{static_cast<uint32_t>(MaxCastersPerCell * (cell + Surface.IndexRangeOffset)), taken};
}

} // namespace Verrin::WildWeave::Passthrough::ContactShadows
