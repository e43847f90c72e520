#pragma once
// The generated dungeon's culling on a camera. Just before its camera culls (the culling system's
// BeforeCullEvent, only while a dungeon is active) it finds the tile the camera is in and marks every
// tile's zone for that camera: its own tile visible, a neighbour visible only through one of the
// neighbour's used doorways that joins the camera's tile, is not blocked (CullCount 0) and whose opening
// crosses the camera's frustum; every other tile hidden. Only tiles whose state changed for this camera
// reach the culling system. With the camera in no tile, every tile keeps its last state.
//
// Class-wide: which tile each culling camera is in (TilesContainingCamera), and CameraChangedTileEvent,
// raised with the camera and its new tile whenever the tile lookup finds the camera in another tile (the
// first tile found counts; leaving every tile raises nothing). A listener's exception is logged and the
// pass goes on. The occlusion doorways block and free doorways through Increase/DecreaseDoorwayCulled.
// Main thread only.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/dungeon/Doorway.h"
#include "engine/dungeon/Tile.h"
#include "engine/math/Bounds.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/dungeon/culling/RendererCullingSystem.h"

namespace WildWeave {

class DungeonCullingCamera final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    using CameraChangedTileHandler = Engine::Delegate<void(Engine::Camera*, Engine::Tile*)>;

    struct CameraTile {
        Engine::Handle<Engine::Camera> camera;
        Engine::Handle<Engine::Tile> tile;
    };
    struct DoorwayData {
        Engine::Bounds Bounds;
        int32_t CullCount = 0;
    };

    DungeonCullingCamera() = default;
    DungeonCullingCamera(const DungeonCullingCamera& other) : Engine::SceneComponent(other), Engine::IInjectableComponent(other) {}

    void InjectMembers(Engine::DI::Injector& in) override;
    void SetRendererCullingSystem(std::shared_ptr<RendererCullingSystem> system) { _rendererCullingSystem = std::move(system); }

    // Never freed, so that listeners freed late in the program's exit can still unsubscribe.
    static Engine::CallbackList<void(Engine::Camera*, Engine::Tile*)>& CameraChangedTileEvent();
    // Each enabled culling camera that is in a tile, with that tile, in the order they entered one.
    static const std::vector<CameraTile>& TilesContainingCamera();
    // Steps between two placed tiles: |path depth difference| + |branch term difference|, the branch term
    // 0 on the main path and branch depth + 1 on a branch; 0 for the same tile. -1 when either is null.
    static int32_t CalculateDistanceBetweenTiles(const Engine::Tile* a, const Engine::Tile* b);
    // The same over two placements (different tiles).
    static int32_t CalculateDistanceBetweenPlacements(const Engine::TilePlacement& a, const Engine::TilePlacement& b) noexcept;
    // Forgets every camera's tile.
    static void ClearCache() noexcept;

    // Blocks the doorway for this camera once more; true when it was free before. False for null.
    bool IncreaseDoorwayCulled(const Engine::Doorway* doorway);
    // Takes one block off; true when that freed it. False for null or a doorway not blocked.
    bool DecreaseDoorwayCulled(const Engine::Doorway* doorway);
    // The doorway's block count for this camera (0 when never blocked).
    int32_t DoorwayCullCount(const Engine::Doorway* doorway) const;

    // The axis-aligned box around the doorway's opening: its position and the opening's four corners.
    static Engine::Bounds DoorwayOpeningBounds(const Engine::Doorway& doorway);

    // The pass for one camera (BeforeCullEvent calls it; other cameras are ignored).
    void OnCameraBeforeCull(Engine::Camera& camera);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    DoorwayData& Data(const Engine::Doorway& doorway);

    Engine::Handle<Engine::Camera> _camera;
    std::shared_ptr<RendererCullingSystem> _rendererCullingSystem;
    Engine::Subscription _beforeCull;
    std::unordered_map<uint64_t, bool> _tilePrevCullState; // tile's identity -> hidden flag last sent
    std::unordered_map<uint64_t, DoorwayData> _doorwaysData; // doorway's identity -> its data
};

} // namespace WildWeave
