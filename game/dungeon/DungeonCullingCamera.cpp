/*
 * Runs one visibility pass per camera, just before that camera culls. OnCameraBeforeCull asks
 * ActiveDungeon for the camera's tile, records it through SetTile, raises the tile event when the
 * tile changed, then walks the dungeon's tiles and sends the changed states to the culling system
 * under the zones DungeonCullingManager holds. The camera list and the frustum planes sit in the
 * engine's state and are shared by the instances; block counts, opening boxes and remembered tile
 * states belong to one component and last until it is disabled. Blocks raised through
 * IncreaseDoorwayCulled take effect at the next pass.
 */
#include "game/dungeon/DungeonCullingCamera.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <span>

#include "engine/camera/GeometryUtility.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/dungeon/Dungeon.h"
#include "engine/math/Plane.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/dungeon/DungeonCullingManager.h"

namespace WildWeave {

namespace {

struct CullingCameras {
    std::vector<DungeonCullingCamera::CameraTile> tiles;
    std::array<Engine::Plane, 6> frustumPlanes{}; // reused for every camera
};

CullingCameras& Cameras() { return Engine::EngineState::Get<CullingCameras>(Engine::TeardownRank::LiveObjects); }

// Keeps at most one entry per camera. A camera going from tile to tile is updated in place and
// keeps its position in the list; one that leaves its tile (null) is erased and later rejoins at
// the end.
void SetTile(const Engine::Camera& camera, Engine::Tile* tile) {
    auto& tiles = Cameras().tiles;
    const Engine::Handle<Engine::Camera> key(const_cast<Engine::Camera*>(&camera));
    // Entries of destroyed cameras are dropped here, since such a camera can no longer be looked
    // up by its owner. This comes before the search because erasing would invalidate the iterator
    // found.
    std::erase_if(tiles, [](const DungeonCullingCamera::CameraTile& e) { return e.camera.IsNull(); });
    const auto found = std::find_if(tiles.begin(), tiles.end(), [&](const auto& e) { return e.camera == key; });
    if (tile == nullptr) {
        if (found != tiles.end()) tiles.erase(found);
    } else if (found != tiles.end()) {
        found->tile = tile;
    } else {
        tiles.push_back({key, tile});
    }
}

// The added 1 tells the first tile of a branch from the main path: a main tile and a branch tile
// of depth 0, both at path depth 3, are 1 step apart, not 0.
int32_t BranchTerm(const Engine::TilePlacement& p) { return p.isOnMainPath ? 0 : p.branchDepth + 1; }

} // namespace

Engine::CallbackList<void(Engine::Camera*, Engine::Tile*)>& DungeonCullingCamera::CameraChangedTileEvent() {
    static auto* event = new Engine::CallbackList<void(Engine::Camera*, Engine::Tile*)>();
    return *event;
}

const std::vector<DungeonCullingCamera::CameraTile>& DungeonCullingCamera::TilesContainingCamera() { return Cameras().tiles; }

void DungeonCullingCamera::ClearCache() noexcept { Cameras().tiles.clear(); }

int32_t DungeonCullingCamera::CalculateDistanceBetweenTiles(const Engine::Tile* a, const Engine::Tile* b) {
    // Tested before equality, so two null tiles give -1 rather than 0.
    if (a == nullptr || b == nullptr) return -1;
    if (a == b) return 0;
    return CalculateDistanceBetweenPlacements(a->placement(), b->placement());
}

int32_t DungeonCullingCamera::CalculateDistanceBetweenPlacements(const Engine::TilePlacement& a,
                                                                 const Engine::TilePlacement& b) noexcept {
    // A main path tile at path depth 4 and a branch tile at path depth 6 and branch depth 1 give
    // |4 - 6| + |0 - 2| = 4.
    return std::abs(a.pathDepth - b.pathDepth) + std::abs(BranchTerm(a) - BranchTerm(b));
}

// The doorway's position is taken as the bottom middle of the opening. A socket 2 wide and 3 high
// at the origin, with its right along x and up along y, gives a flat box from (-1, 0, 0) to (1, 3,
// 0).
Engine::Bounds DungeonCullingCamera::DoorwayOpeningBounds(const Engine::Doorway& doorway) {
    const Engine::Vector3 p = doorway.position();
    const Engine::Vector3 halfWidth = doorway.right() * (doorway.socketSize().x * 0.5f);
    const Engine::Vector3 height = doorway.up() * doorway.socketSize().y;
    Engine::Bounds box(p, Engine::Vector3(0, 0, 0));
    for (const Engine::Vector3& corner : {p + halfWidth, p - halfWidth, p + halfWidth + height, p - halfWidth + height})
        box.Encapsulate(corner);
    return box;
}

void DungeonCullingCamera::InjectMembers(Engine::DI::Injector& in) { in.Optional(_rendererCullingSystem); }

void DungeonCullingCamera::Awake() { _camera = sceneObject().GetComponent<Engine::Camera>(); }

void DungeonCullingCamera::OnEnable() {
    if (!_camera) _camera = sceneObject().GetComponent<Engine::Camera>();
    // The subscription is made only here, so a culling system set while the component is enabled
    // takes effect at the next enable.
    if (_rendererCullingSystem)
        _beforeCull = _rendererCullingSystem->BeforeCullEvent().Subscribe(
            Engine::Delegate<void(Engine::Camera&)>::From<&DungeonCullingCamera::OnCameraBeforeCull>(this));
}

// Emptying the remembered states makes the first pass after the next enable send each tile again,
// and emptying the doorway data drops all blocks along with the measured boxes.
void DungeonCullingCamera::OnDisable() {
    _beforeCull.Reset();
    if (Engine::Camera* camera = _camera.Get()) {
        SetTile(*camera, nullptr);
        ActiveDungeon::ClearTileContainingObject(camera);
    }
    _tilePrevCullState.clear();
    _doorwaysData.clear();
}

void DungeonCullingCamera::OnDestroy() { ClearCache(); }

// Creates the entry on first use and measures the opening then; the box is not measured again
// until OnDisable empties the map. The returned reference survives later insertions, because an
// unordered_map does not move its elements.
DungeonCullingCamera::DoorwayData& DungeonCullingCamera::Data(const Engine::Doorway& doorway) {
    const uint64_t key = Engine::Handle<Engine::Doorway>(const_cast<Engine::Doorway*>(&doorway)).IdentityKey();
    auto found = _doorwaysData.find(key);
    if (found == _doorwaysData.end()) found = _doorwaysData.emplace(key, DoorwayData{DoorwayOpeningBounds(doorway), 0}).first;
    return found->second;
}

bool DungeonCullingCamera::IncreaseDoorwayCulled(const Engine::Doorway* doorway) {
    if (doorway == nullptr || doorway->IsDestroyed()) return false;
    // Compares the count before the increment: 0 to 1 returns true, 1 to 2 returns false.
    return Data(*doorway).CullCount++ < 1;
}

bool DungeonCullingCamera::DecreaseDoorwayCulled(const Engine::Doorway* doorway) {
    if (doorway == nullptr || doorway->IsDestroyed()) return false;
    DoorwayData& data = Data(*doorway);
    // Never below 0: a release without its block (the counts were emptied by a disable meanwhile) must
    // not leave the doorway blocked for good.
    if (data.CullCount <= 0) return false;
    // Also compares the old count: 2 to 1 returns false, 1 to 0 returns true.
    return data.CullCount-- == 1;
}

int32_t DungeonCullingCamera::DoorwayCullCount(const Engine::Doorway* doorway) const {
    if (doorway == nullptr || doorway->IsDestroyed()) return 0;
    // Searches the map directly instead of calling Data, so that asking for a count adds no entry.
    const auto found = _doorwaysData.find(Engine::Handle<Engine::Doorway>(const_cast<Engine::Doorway*>(doorway)).IdentityKey());
    return found == _doorwaysData.end() ? 0 : found->second.CullCount;
}

void DungeonCullingCamera::OnCameraBeforeCull(Engine::Camera& camera) {
    if (_camera.Get() != &camera) return;
    Engine::Dungeon* dungeon = ActiveDungeon::Dungeon();
    if (dungeon == nullptr) return;
    // Taken before listeners run, because one of them may destroy this component. Afterwards the
    // handle has to be tested before any member is touched.
    const Engine::Handle<DungeonCullingCamera> self(this);

    std::array<Engine::Plane, 6>& planes = Cameras().frustumPlanes;
    Engine::GeometryUtility::CalculateFrustumPlanes(camera, std::span<Engine::Plane, 6>(planes));

    Engine::Tile* cameraTile = nullptr;
    bool changed = false;
    ActiveDungeon::TryGetTileContaining(camera.transform().position(), &camera, cameraTile, changed);
    // Done before the event, so listeners that read TilesContainingCamera already find the new
    // tile.
    SetTile(camera, cameraTile);
    if (changed) {
        const Engine::Handle<Engine::Tile> tileHandle(cameraTile);
        CameraChangedTileEvent().InvokeGuarded([&camera](const std::exception& e) { Engine::Log::Exception(e, &camera); }, &camera,
                                               cameraTile);
        // A listener may have ended this component, the camera or the dungeon.
        if (self.IsNull() || !isActiveAndEnabled() || tileHandle.IsNull()) return;
        // Fetched again because a listener may have replaced the active dungeon, which would leave
        // the earlier pointer stale.
        dungeon = ActiveDungeon::Dungeon();
        if (dungeon == nullptr) return;
    }
    if (cameraTile == nullptr) return;

    const std::span<const Engine::Plane, 6> frustum(planes);
    for (const Engine::Handle<Engine::Tile>& handle : dungeon->allTiles()) {
        Engine::Tile* tile = handle.Get();
        if (tile == nullptr) continue;
        bool visible = tile == cameraTile;
        if (!visible) {
            // Only direct neighbours can pass: with tiles A, B and C in a row and the camera in A,
            // C stays hidden even when B is in view. The count consulted is that of the
            // neighbour's own doorway, not of the camera tile's doorway facing it. One open
            // doorway in view is enough.
            for (const Engine::Handle<Engine::Doorway>& doorwayHandle : tile->doorways()) {
                const Engine::Doorway* doorway = doorwayHandle.Get();
                if (doorway == nullptr || !doorway->used()) continue;
                const Engine::Doorway* connected = doorway->connectedDoorway().Get();
                if (connected == nullptr || connected->tile().Get() != cameraTile) continue;
                const DoorwayData& data = Data(*doorway);
                if (data.CullCount == 0 && Engine::GeometryUtility::TestPlanesAABB(frustum, data.Bounds)) {
                    visible = true;
                    break;
                }
            }
        }
        const bool hidden = !visible;
        // A tile met for the first time is sent whatever its state; after that only a flip is.
        // Visible, visible, hidden over three passes makes two calls, in the first and the third.
        const auto [remembered, added] = _tilePrevCullState.try_emplace(handle.IdentityKey(), hidden);
        if (!added && remembered->second == hidden) continue;
        remembered->second = hidden;
        ZoneID zone;
        if (_rendererCullingSystem && DungeonCullingManager::TryGetZoneIDFromTile(tile, zone))
            _rendererCullingSystem->SetZoneIsCulledByCamera(camera, zone, hidden);
    }
}

} // namespace WildWeave
