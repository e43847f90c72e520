/*
 * Splits each frame's work in two. Update clears what the last frame left, snapshots the casters,
 * schedules one job that prepares them and one per surface that depends on it, and keeps the
 * combined handle in _jobs. OnBeforeRender waits on that handle, uploads the results and frees the
 * arrays; if it runs again in the same frame it finds no arrays and uploads nothing. The jobs work
 * on the memory of these arrays, so they are completed before FreeArrays on every path, the
 * destructor included.
 */
#include "game/passthrough/ContactShadowManager.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/EngineState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "game/passthrough/ContactShadowCaster.h"
#include "game/passthrough/ContactShadowSurfacePlane.h"

namespace Verrin::WildWeave::Passthrough::ContactShadows {

namespace {

// Order matters here: a caster's position in the list is its index in the job arrays, and so the
// number stored in the cells' index lists. Removal keeps the order of the rest.
struct Registry {
    std::vector<Engine::Handle<ContactShadowCaster>> casters;
    std::vector<Engine::Handle<ContactShadowSurfacePlane>> surfaces;
};

Registry& Registered() { return Engine::EngineState::Get<Registry>(Engine::TeardownRank::LiveObjects); }

struct Ids {
    int casters = Engine::Shader::PropertyToID("_ContactShadowCasters");
    int indices = Engine::Shader::PropertyToID("_ContactShadowCastersIndices");
    int indexRanges = Engine::Shader::PropertyToID("_ContactShadowCastersIndexRanges");
    int distance = Engine::Shader::PropertyToID("_ContactShadowDistance");
    int dimensions = Engine::Shader::PropertyToID("_ShadowSurfaceDimensions");
    int gridResolution = Engine::Shader::PropertyToID("_ShadowSurfaceGridResolution");
    int indexOffset = Engine::Shader::PropertyToID("_ShadowSurfaceIndexOffset");
};

const Ids& PropertyIds() {
    static const Ids ids;
    return ids;
}

// The linear search keeps a member from being listed twice, which would give it two caster slots
// and two entries in each cell it reaches.
template <class T>
void AddOnce(std::vector<Engine::Handle<T>>& list, const Engine::Handle<T>& member) {
    if (member.IsNull()) return;
    if (std::find(list.begin(), list.end(), member) == list.end()) list.push_back(member);
}

// Entries whose handle has become null go out in the same pass, whichever member was asked for.
template <class T>
void RemoveFrom(std::vector<Engine::Handle<T>>& list, const Engine::Handle<T>& member) {
    std::erase_if(list, [&member](const Engine::Handle<T>& h) { return h.IsNull() || h == member; });
}

// The cast drops the fraction: 0.55 gives 5 cells and 0.07 gives none. The bound comes before the
// cast because converting a float outside the range of uint32_t is undefined; such a size gives 0.
uint32_t CellsAlong(float size) {
    if (!std::isfinite(size) || size <= 0.0f) return 0;
    const float cells = size / ContactShadowManager::CellSize;
    return cells >= static_cast<float>(UINT32_MAX / 2) ? 0u : static_cast<uint32_t>(cells);
}

template <class T>
void Upload(Engine::Handle<Engine::ComputeBuffer>& buffer, const Engine::NativeArray<T>& array, int globalId) {
    if (!array.IsCreated() || array.Length() == 0) return;
    Engine::ComputeBuffer* existing = buffer.Get();
    // A buffer of 160 elements that meets an array of 320 is released and remade at 320. A later
    // array of 160 goes into that longer buffer, whose tail then holds old data that the current
    // offsets and ranges do not point to.
    if (existing == nullptr || existing->count() < array.Length()) {
        if (existing != nullptr) existing->Release();
        existing = new Engine::ComputeBuffer(array.Length(), static_cast<int>(sizeof(T)));
        buffer = Engine::Handle<Engine::ComputeBuffer>(existing);
    }
    const std::span<T> elements = array.AsSpan();
    existing->SetData(std::span<const T>(elements.data(), elements.size()));
    // Binding on every upload, not just after a remake, keeps the global on the buffer that holds
    // this frame's data.
    Engine::Shader::SetGlobalBuffer(globalId, existing);
}

// The array is reset as well as freed, so a repeated call finds nothing to free. Update relies on
// this when OnBeforeRender has already freed the frame's arrays.
template <class T>
void Dispose(Engine::NativeArray<T>& array) {
    if (array.IsCreated()) array.Dispose();
    array = Engine::NativeArray<T>();
}

void Release(Engine::Handle<Engine::ComputeBuffer>& buffer) {
    if (Engine::ComputeBuffer* existing = buffer.Get()) existing->Release();
    buffer = Engine::Handle<Engine::ComputeBuffer>();
}

} // namespace

ContactShadowManager::ContactShadowManager() {
    static const bool registered =
        (Engine::ComponentTypes::Register<ContactShadowManager>(&ContactShadowManager::CopyFields), true);
    (void)registered;
}

ContactShadowManager::~ContactShadowManager() {
    _jobs.Complete();
    FreeArrays();
}

// Just the two settings are copied. Arrays, buffers, the job handle and the hook stay with the
// manager that made them; sharing them would let one manager free what the other still uses.
void ContactShadowManager::CopyFields(const ContactShadowManager& from, ContactShadowManager& to) {
    to._shadowDistance = from._shadowDistance;
    to._distanceCheckMultiplier = from._distanceCheckMultiplier;
}

void ContactShadowManager::AddCaster(const Engine::Handle<ContactShadowCaster>& caster) { AddOnce(Registered().casters, caster); }
void ContactShadowManager::RemoveCaster(const Engine::Handle<ContactShadowCaster>& caster) {
    RemoveFrom(Registered().casters, caster);
}
void ContactShadowManager::AddSurface(const Engine::Handle<ContactShadowSurfacePlane>& surface) {
    AddOnce(Registered().surfaces, surface);
}
void ContactShadowManager::RemoveSurface(const Engine::Handle<ContactShadowSurfacePlane>& surface) {
    RemoveFrom(Registered().surfaces, surface);
}
// Counts list entries, so a handle that has become null is included until the next Update or
// removal drops it.
int32_t ContactShadowManager::CasterCount() { return static_cast<int32_t>(Registered().casters.size()); }
int32_t ContactShadowManager::SurfaceCount() { return static_cast<int32_t>(Registered().surfaces.size()); }

GridCellCounts ContactShadowManager::GridResolutionOf(float width, float height) {
    return GridCellCounts{CellsAlong(width), CellsAlong(height)};
}

void ContactShadowManager::OnEnable() {
    // Without this guard a second enable would add the callback twice, while OnDisable removes it
    // once.
    if (_hooked) return;
    _hooked = true;
    Engine::Camera::onBeforeRender().Add(Engine::Action::From<&ContactShadowManager::OnBeforeRender>(this));
}

// The callback is removed first so that rendering can't call into a manager whose buffers are
// gone. The arrays follow once the jobs are complete.
void ContactShadowManager::OnDisable() {
    if (_hooked) {
        _hooked = false;
        Engine::Camera::onBeforeRender().Remove(Engine::Action::From<&ContactShadowManager::OnBeforeRender>(this));
    }
    CompleteJobs();
    FreeArrays();
    ReleaseBuffers();
}

void ContactShadowManager::CompleteJobs() {
    _jobs.Complete();
    // With the handle reset, a later call has no finished work to wait on again.
    _jobs = Engine::JobHandle();
}

void ContactShadowManager::FreeArrays() {
    Dispose(_casterInputs);
    Dispose(_gpuCasters);
    Dispose(_casterTransforms);
    Dispose(_indexRanges);
    Dispose(_indices);
}

void ContactShadowManager::ReleaseBuffers() {
    Release(_indexRangesBuffer);
    Release(_indicesBuffer);
    Release(_castersBuffer);
}

void ContactShadowManager::Update() {
    // If nothing was rendered since the last Update, OnBeforeRender did not run and that frame's
    // jobs and arrays are still here. They must be finished and freed before the members are
    // assigned anew.
    CompleteJobs();
    FreeArrays();

    Registry& registry = Registered();
    // Null handles go first because the loops below dereference Get() without a check.
    std::erase_if(registry.casters, [](const Engine::Handle<ContactShadowCaster>& h) { return h.IsNull(); });
    std::erase_if(registry.surfaces, [](const Engine::Handle<ContactShadowSurfacePlane>& h) { return h.IsNull(); });
    if (registry.casters.empty()) {
        if (!_indexRangesBuffer.IsNull() || !_indicesBuffer.IsNull() || !_castersBuffer.IsNull()) ReleaseBuffers();
        return;
    }

    int64_t totalCells = 0;
    for (const Engine::Handle<ContactShadowSurfacePlane>& handle : registry.surfaces) {
        const ContactShadowSurfacePlane& surface = *handle.Get();
        const GridCellCounts resolution = GridResolutionOf(surface.Width(), surface.Height());
        totalCells += static_cast<int64_t>(resolution.x) * resolution.y;
    }
    // Sixteen slots for each cell must fit an int32_t length; 134,217,727 cells is the largest
    // total that does. Returning here comes before the property blocks are written, so the
    // renderers keep their former values.
    if (totalCells == 0 || totalCells * MaxCastersPerCell > INT32_MAX) return;

    const int32_t casterCount = std::min(static_cast<int32_t>(registry.casters.size()), MaxCasters);
    _casterInputs = Engine::NativeArray<CapsuleShadowCasterData>(casterCount, Engine::Allocator::TempJob);
    _casterTransforms = Engine::NativeArray<CasterTransform>(casterCount, Engine::Allocator::TempJob);
    _gpuCasters = Engine::NativeArray<CapsuleShadowCasterGPU>(casterCount, Engine::Allocator::TempJob);
    for (int32_t i = 0; i < casterCount; ++i) {
        const ContactShadowCaster& caster = *registry.casters[static_cast<std::size_t>(i)].Get();
        _casterInputs[i] = CapsuleShadowCasterData{caster.Center(), caster.HeightAxis(), caster.Height(), caster.Radius()};
        const Engine::Transform& transform = caster.transform();
        _casterTransforms[i] = CasterTransform{transform.localToWorldMatrix(), transform.rotation(), transform.lossyScale()};
    }
    const PrepareShadowCastersJob prepare{_casterInputs, _casterTransforms, _gpuCasters};
    // The lambda captures the job by copy because workers may run it after Update has returned and
    // its locals are gone.
    const Engine::JobHandle prepared = Engine::JobSystem::ScheduleParallelFor(
        casterCount, InnerLoopBatchCount, [prepare](int32_t i) { prepare.Execute(i); }, Engine::JobHandle(),
        {_casterInputs, _casterTransforms, _gpuCasters});

    const auto cells = static_cast<int32_t>(totalCells);
    // All surfaces share these two arrays, one after the other. Surfaces of 1.05 by 0.55 and 0.35
    // by 0.25 have 10 × 5 = 50 and 3 × 2 = 6 cells: offsets 0 and 50, 56 ranges, 896 index slots.
    _indexRanges = Engine::NativeArray<IndexRange>(cells, Engine::Allocator::TempJob);
    _indices = Engine::NativeArray<uint32_t>(cells * MaxCastersPerCell, Engine::Allocator::TempJob);
    Engine::JobHandle all = prepared;
    const Ids& ids = PropertyIds();
    int32_t offset = 0;
    // This pass must visit the same surfaces with the same sizes as the counting pass, or the
    // slices would not fit the arrays.
    for (const Engine::Handle<ContactShadowSurfacePlane>& handle : registry.surfaces) {
        ContactShadowSurfacePlane& surface = *handle.Get();
        const float width = surface.Width();
        const float height = surface.Height();
        const GridCellCounts resolution = GridResolutionOf(width, height);
        const auto surfaceCells = static_cast<int32_t>(resolution.x * resolution.y);
        if (surfaceCells > 0) {
            AssignIndicesJob assign;
            assign.Surface = ShadowSurfacePlane{surface.transform().localToWorldMatrix(), resolution, offset};
            // Cells are stretched to fill the surface: a width of 1.05 in 10 cells makes each
            // 0.105 wide, and the first centre lies at 0.0525 - 0.525 = -0.4725.
            assign.CellSize = Engine::Vector2(width / static_cast<float>(resolution.x), height / static_cast<float>(resolution.y));
            assign.ZeroPosition = assign.CellSize * 0.5f - Engine::Vector2(width, height) * 0.5f;
            // The squared length of the cell's whole diagonal, which widens the distance test
            // beyond the cell's centre.
            assign.CellRadiusSqr = assign.CellSize.x * assign.CellSize.x + assign.CellSize.y * assign.CellSize.y;
            assign.ShadowDistance = _shadowDistance;
            assign.DistanceCheckMultiplier = _distanceCheckMultiplier;
            assign.ShadowCasters = _gpuCasters;
            assign.Indices = _indices.GetSubArray(offset * MaxCastersPerCell, surfaceCells * MaxCastersPerCell);
            assign.IndexRanges = _indexRanges.GetSubArray(offset, surfaceCells);
            // Waits for the prepared casters, which it reads, but not for other surfaces' jobs,
            // since their slices don't overlap.
            const Engine::JobHandle assigned = Engine::JobSystem::ScheduleParallelFor(
                surfaceCells, InnerLoopBatchCount, [assign](int32_t i) { assign.Execute(i); }, prepared,
                {_gpuCasters, _indices, _indexRanges});
            all = Engine::JobHandle::CombineDependencies(all, assigned);
        }
        // Also done for a surface without cells, which thus gets a resolution with a zero in it
        // instead of keeping an older grid.
        if (Engine::Renderer* renderer = surface.SurfaceRenderer()) {
            // The renderer's current block is read first so that properties set elsewhere are
            // written back along with these three.
            renderer->GetPropertyBlock(_block);
            _block.SetVector(ids.dimensions, Engine::Vector4(width, height, 0.0f, 0.0f));
            _block.SetVector(ids.gridResolution, Engine::Vector4(static_cast<float>(resolution.x),
                                                                 static_cast<float>(resolution.y), 0.0f, 0.0f));
            _block.SetFloat(ids.indexOffset, static_cast<float>(offset));
            renderer->SetPropertyBlock(_block);
        }
        offset += surfaceCells;
    }
    _jobs = all;
    Engine::Shader::SetGlobalFloat(ids.distance, _shadowDistance);
}

void ContactShadowManager::OnBeforeRender() {
    // Waiting here and not in Update leaves the workers the time between the two.
    CompleteJobs();
    const Ids& ids = PropertyIds();
    Upload(_indexRangesBuffer, _indexRanges, ids.indexRanges);
    Upload(_indicesBuffer, _indices, ids.indices);
    Upload(_castersBuffer, _gpuCasters, ids.casters);
    FreeArrays();
}

} // namespace Verrin::WildWeave::Passthrough::ContactShadows
