/*
 * Switches renderers off and on according to which of their zones are hidden from the camera about
 * to cull. Zones, renderers and cameras sit in dense lists or index slots, with maps from ids to
 * positions, and removal fills the gap with the last entry. Before a registered camera culls,
 * OnCameraPreCull lets listeners update the zones, and UpdateRenderers then compares all renderers
 * in a job and applies the changes on the calling thread. WasCulled is one value per renderer,
 * shared by the cameras: each pass starts from what the previous camera's pass left. After Dispose
 * the public calls do nothing.
 */
#include "game/dungeon/culling/RendererCullingSystem.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Jobs.h"
#include "engine/core/Log.h"
#include "engine/core/ProfilerMarker.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "packages/rendering/RenderingLayers.h"

namespace WildWeave {

namespace {

constexpr int32_t InitialCapacity = 512;
// Renderers are handed to the job's workers in groups of this size, as the test of a single one is
// too short to be worth scheduling.
constexpr int32_t BatchSize = 32;

const Engine::ProfilerMarker& BeforeCullMarker() {
    static const Engine::ProfilerMarker marker("RendererCullingSystem.BeforeCullEvent");
    return marker;
}
const Engine::ProfilerMarker& PreCullMarker() {
    static const Engine::ProfilerMarker marker("RendererCullingSystem.OnCameraPreCull");
    return marker;
}
const Engine::ProfilerMarker& JobMarker() {
    static const Engine::ProfilerMarker marker("RendererCullingSystem.UpdateRenderersJob");
    return marker;
}
const Engine::ProfilerMarker& ManagedMarker() {
    static const Engine::ProfilerMarker marker("RendererCullingSystem Update Renderers Managed");
    return marker;
}

// Maps are keyed by the handle's identity and not by address, so an entry can still be taken out
// through its handle after the object is destroyed. The const_cast serves the handle's
// constructor; nothing is written.
uint64_t Key(const Engine::Object* object) { return Engine::Handle<Engine::Object>(const_cast<Engine::Object*>(object)).IdentityKey(); }

using Verrin::Rendering::RenderingLayers;
using Verrin::Rendering::RenderingLayersExtensions;

} // namespace

RendererCullingSystem::RendererCullingSystem()
    : _rendererStates(InitialCapacity, Engine::Allocator::Persistent),
      _zoneStates(InitialCapacity, Engine::Allocator::Persistent),
      _changedRendererIndices(InitialCapacity, Engine::Allocator::Persistent) {
    _renderers.reserve(InitialCapacity);
    _rendererIndices.reserve(InitialCapacity);
    _zoneIndices.reserve(InitialCapacity);
    // Subscribed last, when the lists exist. The delegate holds this object's address, so the
    // subscription has to end before the object does; Dispose sees to that.
    _preCull = Engine::Camera::onPreCull().Subscribe(
        Engine::Delegate<void(Engine::Camera&)>::From<&RendererCullingSystem::OnCameraPreCull>(this));
}

RendererCullingSystem::~RendererCullingSystem() { Dispose(); }

void RendererCullingSystem::Dispose() {
    // Both the destructor and an owner may call this, so the second call has to be harmless. The
    // same flag keeps the other methods away from the native lists once their memory is released.
    if (_disposed) return;
    _disposed = true;
    _preCull.Reset();
    _rendererStates.Dispose();
    _zoneStates.Dispose();
    _changedRendererIndices.Dispose();
    _renderers.clear();
    _rendererIndices.clear();
    _cameraIndices.clear();
    _zoneIndices.clear();
}

// Zones -----------------------------------------------------------------------------------------------

ZoneID RendererCullingSystem::AddZone(uint8_t sourceIndex) {
    if (_disposed) return {};
    if (sourceIndex >= SourceCount)
        throw Engine::ArgumentOutOfRangeException("sourceIndex", "A zone's source index runs from 0 to 7, not " +
                                                                     std::to_string(sourceIndex) + ".");
    // Renderers store zone positions in 16 bits, so the list must not outgrow them.
    if (_zoneStates.Length() >= 0xFFFF) throw Engine::InvalidOperationException("The culling system holds 65535 zones already.");
    // After a wrap of the counter, 0 (no zone) and ids still in use are passed over.
    ZoneID id{_zoneIdCounter++};
    while (!id.IsValid() || _zoneIndices.contains(id)) id = ZoneID{_zoneIdCounter++};
    // The length before the Add is the position the new zone is about to take.
    _zoneIndices.emplace(id, static_cast<uint16_t>(_zoneStates.Length()));
    _zoneStates.Add(ZoneState{id, sourceIndex, 0});
    return id;
}

// Fills the gap with the last zone and corrects the positions held by the renderers. With zones A,
// B, C at 0, 1, 2, removing A moves C to 0: entries of 0 are dropped, then entries of 2 become 0.
void RendererCullingSystem::RemoveZone(ZoneID zoneID) {
    if (_disposed) return;
    const auto found = _zoneIndices.find(zoneID);
    if (found == _zoneIndices.end()) return;
    const uint16_t position = found->second;
    _zoneIndices.erase(found);
    _zoneStates.RemoveAtSwapBack(position);
    // The list is one shorter now, so its length equals the position the last zone had.
    const auto movedFrom = static_cast<uint16_t>(_zoneStates.Length());
    const bool moved = position < movedFrom;
    if (moved) _zoneIndices[_zoneStates[position].ID] = position;
    for (RendererState& state : _rendererStates.AsSpan()) {
        // Every entry: a renderer put in the same zone twice must not keep a position that now names
        // another zone, or none.
        while (state.RemoveZoneIndex(position)) {
        }
        // Renaming has to come after the dropping above; the other way round, entries just renamed
        // to this position would be dropped with the removed zone's.
        if (!moved) continue;
        for (int i = 0; i < state.ZoneCount(); ++i)
            if (state.GetZoneIndex(i) == movedFrom) state.GetZoneIndex(i) = position;
    }
}

void RendererCullingSystem::SetZoneIsCulledByCamera(const Engine::Camera& camera, ZoneID zoneID, bool isCulled) {
    if (_disposed) return;
    const int32_t cameraIndex = CameraIndex(camera);
    const int32_t zone = FindZone(zoneID);
    // An unregistered camera or a removed zone is passed over, so a provider may report late
    // without harm.
    if (cameraIndex < 0 || zone < 0) return;
    _zoneStates[zone].SetCulled(cameraIndex, isCulled);
}

int32_t RendererCullingSystem::FindZone(ZoneID id) const {
    const auto found = _zoneIndices.find(id);
    return found == _zoneIndices.end() ? -1 : found->second;
}

// Renderers -------------------------------------------------------------------------------------------

int32_t RendererCullingSystem::FindRenderer(const Engine::Renderer* renderer) const {
    // A destroyed renderer counts as not found; UpdateRenderers removes such entries by index
    // instead.
    if (renderer == nullptr || renderer->IsDestroyed()) return -1;
    const auto found = _rendererIndices.find(Key(renderer));
    return found == _rendererIndices.end() ? -1 : found->second;
}

// A renderer has the same index in _renderers and _rendererStates, so both have to grow and shrink
// together.
int32_t RendererCullingSystem::GetOrAddRenderer(Engine::Renderer& renderer) {
    if (const int32_t index = FindRenderer(&renderer); index >= 0) return index;
    const auto index = static_cast<int32_t>(_renderers.size());
    _renderers.emplace_back(&renderer);
    _rendererIndices.emplace(_renderers.back().IdentityKey(), index);
    _rendererStates.Add(RendererState{});
    return index;
}

// The index holds until the next removal, which may move the last renderer into another slot; -1
// means nothing was added.
int32_t RendererCullingSystem::AddRenderer(Engine::Renderer* renderer) {
    if (_disposed || renderer == nullptr || renderer->IsDestroyed()) return -1;
    return GetOrAddRenderer(*renderer);
}

bool RendererCullingSystem::AddRendererToZone(Engine::Renderer* renderer, ZoneID zoneID) {
    if (_disposed || renderer == nullptr || renderer->IsDestroyed() || !zoneID.IsValid()) return false;
    const int32_t zone = FindZone(zoneID);
    // Checked before the renderer is added, so an unknown zone leaves no renderer behind without
    // zones.
    if (zone < 0) return false;
    const int32_t index = GetOrAddRenderer(*renderer);
    _rendererStates[index].AddZoneIndex(static_cast<uint16_t>(zone)); // a 17th zone is dropped
    return true;
}

// The renderer stays registered even when this was its last zone. Without zones it counts as
// visible, so the next pass shows it again if it was culled.
bool RendererCullingSystem::RemoveRendererFromZone(Engine::Renderer* renderer, ZoneID zoneID) {
    if (_disposed || !zoneID.IsValid()) return false;
    const int32_t index = FindRenderer(renderer);
    const int32_t zone = FindZone(zoneID);
    if (index < 0 || zone < 0) return false;
    return _rendererStates[index].RemoveZoneIndex(static_cast<uint16_t>(zone));
}

void RendererCullingSystem::RemoveRenderer(Engine::Renderer* renderer) {
    if (_disposed) return;
    const int32_t index = FindRenderer(renderer);
    if (index >= 0) RemoveRendererAt(index);
}

// Gives a culled renderer its visibility back, closes the gap and tells the listeners.
void RendererCullingSystem::RemoveRendererAt(int32_t index) {
    // A copy, since the slot is overwritten below while the handle is still needed for the map and
    // the event.
    const Engine::Handle<Engine::Renderer> handle = _renderers[static_cast<std::size_t>(index)];
    if (Engine::Renderer* renderer = handle.Get(); renderer != nullptr && _rendererStates[index].WasCulled) {
        renderer->SetForceRenderingOff(false);
        // Skinned renderers were disabled as well when culled. The flag marks those that had been
        // disabled before that, and they stay so.
        if (dynamic_cast<Engine::SkinnedMeshRenderer*>(renderer) != nullptr &&
            !RenderingLayersExtensions::HasRenderingLayer(*renderer, RenderingLayers::WasDisabledFlag))
            renderer->SetEnabled(true);
    }
    const auto last = static_cast<int32_t>(_renderers.size()) - 1;
    _rendererIndices.erase(handle.IdentityKey());
    // The last entry needs no move; writing its index back here would restore the key just erased.
    if (index != last) {
        _renderers[static_cast<std::size_t>(index)] = _renderers[static_cast<std::size_t>(last)];
        _rendererIndices[_renderers[static_cast<std::size_t>(index)].IdentityKey()] = index;
    }
    _renderers.pop_back();
    _rendererStates.RemoveAtSwapBack(index);
    // Raised last, when the lists agree again, as a listener may call back into the system. The
    // handle may already be empty if the renderer was destroyed.
    _rendererRemovedEvent.InvokeGuarded([](const std::exception& e) { Engine::Log::Exception(e); }, handle);
}

// A renderer is culled when at least one source hides all of the renderer's zones from that
// source. Say source 0 has one hidden and one visible zone and source 2 one hidden zone: present
// is 101 in binary, allHidden loses bit 0, and bit 2 is left, so it is culled. If the zone of
// source 2 is visible too, no bit is left and it is drawn.
bool RendererCullingSystem::IsCulled(const RendererState& renderer, const ZoneState* zones, int32_t zoneCount,
                                     int cameraIndex) noexcept {
    const int count = renderer.ZoneCount();
    if (count == 0) return false;
    uint8_t present = 0;
    uint8_t allHidden = 0xFF;
    for (int i = 0; i < count; ++i) {
        const uint16_t position = renderer.GetZoneIndex(i);
        if (position >= zoneCount) continue;
        const ZoneState& zone = zones[position];
        const auto bit = static_cast<uint8_t>(1u << zone.SourceIndex);
        present = static_cast<uint8_t>(present | bit);
        if (!zone[cameraIndex]) allHidden = static_cast<uint8_t>(allHidden & ~bit);
    }
    // Sources without a zone here still have their bit set in allHidden, so masking with present
    // is what keeps them from hiding the renderer.
    return (present & allHidden) != 0;
}

// Worked out afresh from the zones, because WasCulled speaks for the camera of the latest pass and
// not necessarily for this one.
bool RendererCullingSystem::GetRendererIsCulledByCamera(const Engine::Camera& camera, const Engine::Renderer* renderer) const {
    if (_disposed) return false;
    const int32_t cameraIndex = CameraIndex(camera);
    const int32_t index = FindRenderer(renderer);
    if (cameraIndex < 0 || index < 0) return false;
    const std::span<ZoneState> zones = _zoneStates.AsSpan();
    return IsCulled(_rendererStates[index], zones.data(), static_cast<int32_t>(zones.size()), cameraIndex);
}

// Cameras ---------------------------------------------------------------------------------------------

int32_t RendererCullingSystem::CameraIndex(const Engine::Camera& camera) const {
    const auto found = _cameraIndices.find(Key(&camera));
    return found == _cameraIndices.end() ? -1 : found->second;
}

bool RendererCullingSystem::IsCameraRegistered(const Engine::Camera& camera) const { return CameraIndex(camera) >= 0; }

void RendererCullingSystem::AddCamera(const Engine::Camera& camera) {
    if (_disposed || IsCameraRegistered(camera)) return;
    if (_availableCameraIndices.empty()) {
        Engine::Log::Error("Camera count in RendererCullingSystem exceeded max (" + std::to_string(MaxCameraCount) + ")", &camera);
        return;
    }
    // The index picks the camera's place in the zones' culled state, so two registered cameras
    // must not share one.
    _cameraIndices.emplace(Key(&camera), _availableCameraIndices.front());
    _availableCameraIndices.pop_front();
}

void RendererCullingSystem::RemoveCamera(const Engine::Camera& camera) {
    if (_disposed) return;
    const auto found = _cameraIndices.find(Key(&camera));
    if (found == _cameraIndices.end()) return;
    const int32_t index = found->second;
    _cameraIndices.erase(found);
    // Cleared before the index goes back to the free ones; otherwise the next camera to get it
    // would start with this camera's hidden zones.
    for (ZoneState& zone : _zoneStates.AsSpan()) zone.SetCulled(index, false);
    _availableCameraIndices.push_back(index);
}

int32_t RendererCullingSystem::RendererCount() const { return static_cast<int32_t>(_renderers.size()); }
int32_t RendererCullingSystem::ZoneCount() const { return _disposed ? 0 : _zoneStates.Length(); }

// The pass ---------------------------------------------------------------------------------------------

void RendererCullingSystem::OnCameraPreCull(Engine::Camera& camera) {
    if (_disposed || !IsCameraRegistered(camera)) return;
    const auto sample = PreCullMarker().Auto();
    {
        const auto raising = BeforeCullMarker().Auto();
        // Listeners set the zones for this camera here, before the renderers are judged by them.
        // An exception is logged and the pass goes on.
        _beforeCullEvent.InvokeGuarded([&camera](const std::exception& e) { Engine::Log::Exception(e, &camera); }, camera);
    }
    // A listener may have removed the camera, or ended the scene's services.
    if (_disposed) return;
    // Looked up after the event, since a listener that removes the camera and adds it again may
    // have given it another index.
    const int32_t cameraIndex = CameraIndex(camera);
    if (cameraIndex < 0) return;
    UpdateRenderers(cameraIndex);
}

void RendererCullingSystem::UpdateRenderers(int32_t cameraIndex) {
    {
        const auto jobSample = JobMarker().Auto();
        _changedRendererIndices.Clear();
        // AddNoResize cannot grow the list while the job runs, and in the worst case all renderers
        // change, so room is made beforehand.
        if (_changedRendererIndices.Capacity() < _rendererStates.Capacity())
            _changedRendererIndices.SetCapacity(_rendererStates.Capacity());
        const Engine::NativeArray<RendererState> renderers = _rendererStates.AsArray();
        const Engine::NativeArray<ZoneState> zones = _zoneStates.AsArray();
        const auto changed = _changedRendererIndices.AsParallelWriter();
        // UpdateRenderersJob: one renderer per index.
        const Engine::JobHandle job = Engine::JobSystem::ScheduleParallelFor(
            renderers.Length(), BatchSize,
            [renderers, zones, changed, cameraIndex](int32_t i) {
                RendererState& state = renderers[i];
                const std::span<ZoneState> zoneSpan = zones.AsSpan();
                const bool culled = IsCulled(state, zoneSpan.data(), static_cast<int32_t>(zoneSpan.size()), cameraIndex);
                // Unchanged renderers end here, so the work outside the job grows with the number
                // of changes and not with the number of renderers.
                if (culled == state.WasCulled) return;
                state.WasCulled = culled;
                changed.AddNoResize(i);
            },
            {}, {renderers, zones, changed});
        job.Complete();
        // The workers add indices in no fixed order; sorted upwards and read backwards, they reach
        // the list of destroyed renderers highest first.
        _changedRendererIndices.SortJob().Complete();
    }

    const auto managedSample = ManagedMarker().Auto();
    _destroyedRenderers.clear();
    const std::span<int32_t> changed = _changedRendererIndices.AsSpan();
    for (auto it = changed.rbegin(); it != changed.rend(); ++it) {
        const int32_t index = *it;
        Engine::Renderer* renderer = _renderers[static_cast<std::size_t>(index)].Get();
        if (renderer == nullptr) {
            // Set aside, because removing it now would move other renderers to new indices while
            // the changed indices are still being read. With ten renderers and 3 and 9 destroyed,
            // removing 3 first would move 9 into its place and leave no index 9.
            _destroyedRenderers.push_back(index);
            continue;
        }
        const bool culled = _rendererStates[index].WasCulled;
        renderer->SetForceRenderingOff(culled);
        if (dynamic_cast<Engine::SkinnedMeshRenderer*>(renderer) == nullptr) continue;
        if (culled) {
            // The enabled state is noted before it is overwritten; after SetEnabled(false) the
            // renderer would look as if it had been disabled all along and would never be switched
            // back on.
            RenderingLayersExtensions::SetRenderingLayer(*renderer, RenderingLayers::WasDisabledFlag, !renderer->enabled());
            renderer->SetEnabled(false);
        } else if (!RenderingLayersExtensions::HasRenderingLayer(*renderer, RenderingLayers::WasDisabledFlag)) {
            renderer->SetEnabled(true);
        }
    }
    // Highest index first, so that each swap-removal leaves the indices still to go in place.
    for (const int32_t index : _destroyedRenderers) {
        // Each removal raises an event, and a listener may dispose the system in between.
        if (_disposed) return;
        RemoveRendererAt(index);
    }
}

} // namespace WildWeave
