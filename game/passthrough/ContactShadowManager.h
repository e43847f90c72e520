#pragma once
// Darkens the contact-shadow surfaces under the enabled casters. Each frame, before every other
// component's update: lays a grid of CellSize cells over each surface (whole cells only: a side
// shorter than a cell gives none), takes the first MaxCasters registered casters, and in worker jobs
// puts them in world space and lists, per cell, up to MaxCastersPerCell of them (in registration
// order) whose cheap distance bound comes within the shadow distance. Each surface's renderer gets
// "_ShadowSurfaceDimensions", "_ShadowSurfaceGridResolution" and "_ShadowSurfaceIndexOffset" (its first
// cell) in a property block, and "_ContactShadowDistance" is set globally. Just before rendering, the
// frame's casters, per-cell indices (16 slots a cell) and per-cell ranges are uploaded to GPU buffers
// bound as "_ContactShadowCasters", "_ContactShadowCastersIndices" and "_ContactShadowCastersIndexRanges".
//
// A frame with no cells or no casters produces nothing and uploads nothing; the buffers of earlier
// frames stay bound while any caster is registered, and are released in the first frame with none.
// Buffers only grow: one is remade, exactly as long as the frame's array, when it holds fewer
// elements. A dimension that is not a finite positive number counts as no cells. Disabling completes
// the jobs and releases everything. One manager at a time is expected; the caster and surface lists
// are class-wide. Main thread only (the jobs are its own).
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Jobs.h"
#include "engine/core/NativeArray.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/SceneComponent.h"
#include "game/passthrough/ContactShadowJobs.h"

namespace Verrin::WildWeave::Passthrough::ContactShadows {

class ContactShadowCaster;
class ContactShadowSurfacePlane;

class ContactShadowManager : public Engine::SceneComponent {
public:
    static constexpr int ExecutionOrder = -10000;
    static constexpr int32_t MaxCasters = 256;
    static constexpr int32_t MaxCastersPerCell = AssignIndicesJob::MaxCastersPerCell;
    static constexpr float CellSize = 0.1f;
    static constexpr int32_t InnerLoopBatchCount = 16;

    ContactShadowManager();
    ~ContactShadowManager() override;
    static void CopyFields(const ContactShadowManager& from, ContactShadowManager& to);

    // Registration, in order; a second add of the same member is ignored.
    static void AddCaster(const Engine::Handle<ContactShadowCaster>& caster);
    static void RemoveCaster(const Engine::Handle<ContactShadowCaster>& caster);
    static void AddSurface(const Engine::Handle<ContactShadowSurfacePlane>& surface);
    static void RemoveSurface(const Engine::Handle<ContactShadowSurfacePlane>& surface);
    static int32_t CasterCount();
    static int32_t SurfaceCount();

    // Cells along width and height of a surface of that size.
    static GridCellCounts GridResolutionOf(float width, float height);

    // Editor data.
    float ShadowDistance() const noexcept { return _shadowDistance; }
    void SetShadowDistance(float value) noexcept { _shadowDistance = value; }
    float DistanceCheckMultiplier() const noexcept { return _distanceCheckMultiplier; }
    void SetDistanceCheckMultiplier(float value) noexcept { _distanceCheckMultiplier = value; }

    // The GPU buffers (null until made and once released).
    Engine::ComputeBuffer* IndexRangesBuffer() const { return _indexRangesBuffer.Get(); }
    Engine::ComputeBuffer* IndicesBuffer() const { return _indicesBuffer.Get(); }
    Engine::ComputeBuffer* CastersBuffer() const { return _castersBuffer.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnBeforeRender();
    void CompleteJobs();
    void FreeArrays();
    void ReleaseBuffers();

    float _shadowDistance = 0.3f;
    float _distanceCheckMultiplier = 1.0f;

    // This frame's work.
    Engine::NativeArray<CapsuleShadowCasterData> _casterInputs;
    Engine::NativeArray<CapsuleShadowCasterGPU> _gpuCasters;
    Engine::NativeArray<CasterTransform> _casterTransforms;
    Engine::NativeArray<IndexRange> _indexRanges;
    Engine::NativeArray<uint32_t> _indices;
    Engine::JobHandle _jobs;

    Engine::Handle<Engine::ComputeBuffer> _indexRangesBuffer;
    Engine::Handle<Engine::ComputeBuffer> _indicesBuffer;
    Engine::Handle<Engine::ComputeBuffer> _castersBuffer;
    Engine::MaterialPropertyBlock _block;
    bool _hooked = false;
};

} // namespace Verrin::WildWeave::Passthrough::ContactShadows
