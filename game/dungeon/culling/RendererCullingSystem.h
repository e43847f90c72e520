#pragma once
// Hides renderers that no camera could see because their zones are hidden from it. Zone providers (the
// dungeon's tiles, the occlusion zones) add zones under a source index 0..7 and put renderers in them;
// just before a registered camera culls (the engine's global pre-cull hook) the system raises
// BeforeCullEvent for that camera, the providers mark zones hidden or visible for it, and a parallel job
// decides every renderer's verdict. Only renderers whose verdict changed are touched on the main thread:
// forced off or back on, and a skinned mesh renderer also disabled (remembering in its rendering-layer
// mask, WasDisabledFlag, whether it was disabled already, so that showing it does not enable one its
// owner had switched off).
//
// The verdict for one camera: a renderer in no zone is never hidden; otherwise it is hidden when there
// is a source all of whose zones (among the renderer's) are hidden from the camera. Within a source any
// visible zone shows it; across sources any one source hides it. WasCulled is one flag for all cameras:
// each camera's pre-cull brings every renderer to that camera's verdict just before it renders.
//
// At most MaxCameraCount cameras (a fourth is refused with a logged error) and 16 zones per renderer
// (further zones are dropped). Renderers found destroyed are removed and reported through
// RendererRemovedEvent. After Dispose every call returns at once (-1, the invalid zone, false, nothing).
//
// A plain service, bound once per scene by CullingSystemsInstaller. Main thread only; the job runs on
// the job workers within the pre-cull call.
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/core/NativeList.h"
#include "engine/di/IDisposable.h"
#include "engine/render/Renderer.h"
#include "game/dungeon/culling/RendererState.h"
#include "game/dungeon/culling/ZoneID.h"
#include "game/dungeon/culling/ZoneState.h"

namespace WildWeave {

class RendererCullingSystem final : public Engine::DI::IDisposable {
public:
    static constexpr int MaxCameraCount = 3;
    static constexpr int SourceCount = 8;

    using CameraCullCallback = Engine::Delegate<void(Engine::Camera&)>;
    using RendererRemovedCallback = Engine::Delegate<void(const Engine::Handle<Engine::Renderer>&)>;

    RendererCullingSystem();
    ~RendererCullingSystem() override;
    RendererCullingSystem(const RendererCullingSystem&) = delete;
    RendererCullingSystem& operator=(const RendererCullingSystem&) = delete;

    // Zones ---------------------------------------------------------------------------------------------
    // ArgumentOutOfRangeException for a source above 7.
    ZoneID AddZone(uint8_t sourceIndex);
    // Takes the zone out of every renderer; the last zone moves into its place, keeping its renderers.
    void RemoveZone(ZoneID zoneID);
    // Nothing for a camera or zone not registered.
    void SetZoneIsCulledByCamera(const Engine::Camera& camera, ZoneID zoneID, bool isCulled);

    // Renderers -----------------------------------------------------------------------------------------
    // The renderer's index, registering it when new; -1 for null or once disposed.
    int32_t AddRenderer(Engine::Renderer* renderer);
    // False for the invalid id, a zone not registered or a null renderer; registers a new renderer.
    bool AddRendererToZone(Engine::Renderer* renderer, ZoneID zoneID);
    // False for the invalid id, a renderer or zone not registered, or a renderer not in the zone.
    bool RemoveRendererFromZone(Engine::Renderer* renderer, ZoneID zoneID);
    // Shows a renderer this system had hidden, then forgets it and raises RendererRemovedEvent.
    void RemoveRenderer(Engine::Renderer* renderer);
    // The verdict for that camera now; false for a camera or renderer not registered.
    bool GetRendererIsCulledByCamera(const Engine::Camera& camera, const Engine::Renderer* renderer) const;

    // Cameras -------------------------------------------------------------------------------------------
    // A camera registered already keeps its index.
    void AddCamera(const Engine::Camera& camera);
    // Clears the camera's bits in every zone and frees its index for the next camera.
    void RemoveCamera(const Engine::Camera& camera);

    // Raised during a registered camera's pre-cull, before the renderers are decided.
    Engine::CallbackList<void(Engine::Camera&)>& BeforeCullEvent() noexcept { return _beforeCullEvent; }
    // Raised after a renderer was removed (it may be destroyed already).
    Engine::CallbackList<void(const Engine::Handle<Engine::Renderer>&)>& RendererRemovedEvent() noexcept {
        return _rendererRemovedEvent;
    }

    // The pass the engine's pre-cull hook runs for each camera (public for benchmarks).
    void OnCameraPreCull(Engine::Camera& camera);

    void Dispose() override;
    bool IsDisposed() const noexcept { return _disposed; }

    // For tests: what is registered.
    int32_t RendererCount() const;
    int32_t ZoneCount() const;
    bool IsCameraRegistered(const Engine::Camera& camera) const;
    // The camera's index, -1 when not registered.
    int32_t CameraIndex(const Engine::Camera& camera) const;

    // The verdict of one renderer state for camera index c over the zone list.
    static bool IsCulled(const RendererState& renderer, const ZoneState* zones, int32_t zoneCount, int cameraIndex) noexcept;

private:
    int32_t GetOrAddRenderer(Engine::Renderer& renderer);
    int32_t FindRenderer(const Engine::Renderer* renderer) const;
    int32_t FindZone(ZoneID id) const;
    void RemoveRendererAt(int32_t index);
    void UpdateRenderers(int32_t cameraIndex);

    Engine::NativeList<RendererState> _rendererStates;
    Engine::NativeList<ZoneState> _zoneStates;
    Engine::NativeList<int32_t> _changedRendererIndices;
    std::vector<Engine::Handle<Engine::Renderer>> _renderers;   // parallel to _rendererStates
    std::unordered_map<uint64_t, int32_t> _rendererIndices;     // renderer's identity -> index
    std::unordered_map<ZoneID, uint16_t> _zoneIndices;          // zone -> position in _zoneStates
    std::unordered_map<uint64_t, int32_t> _cameraIndices;       // camera's identity -> 0..2
    std::deque<int32_t> _availableCameraIndices{0, 1, 2};
    std::vector<int32_t> _destroyedRenderers;                   // scratch of the managed walk
    uint16_t _zoneIdCounter = 1;
    bool _disposed = false;
    Engine::CallbackList<void(Engine::Camera&)> _beforeCullEvent;
    Engine::CallbackList<void(const Engine::Handle<Engine::Renderer>&)> _rendererRemovedEvent;
    Engine::Subscription _preCull;
};

} // namespace WildWeave
