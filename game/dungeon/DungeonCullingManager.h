#pragma once
// Turns the tiles of each newly published dungeon into culling zones (source 1) and puts every renderer
// under each tile, inactive ones included, into its tile's zone. It listens to ActiveDungeon's change
// while enabled: the dungeon already processed is not processed again, a null dungeon changes nothing,
// and a new one first removes the zones of the last. Enabling does not process a dungeon already active.
//
// The links from tiles to zones are class-wide (in the engine's state), keyed by the tile's identity;
// the scene loader forgets them before every scene change (ClearCache), so no link outlives the dungeon
// it was made for. Without a culling system (a scene without the installer) nothing is made.
//
// Moving renderers: each renderer under a tile whose object is marked as a non-static dynamic dungeon
// renderer (DynamicDungeonRenderers.h) is recorded with its tile. On DynamicRendererMovedEvent the
// renderer's point is looked up (keyed by the renderer): in no tile, or in the recorded one, nothing
// changes; in another it leaves the recorded tile's zone and joins the new tile's. A renderer the
// culling system removed (RendererRemovedEvent) is forgotten. Main thread only.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/dungeon/Dungeon.h"
#include "engine/dungeon/Tile.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/dungeon/culling/RendererCullingSystem.h"
#include "game/dungeon/culling/ZoneID.h"
#include "game/dungeon/DynamicDungeonRenderers.h"
#include "engine/math/Vector3.h"

namespace WildWeave {

class DungeonCullingManager final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    DungeonCullingManager() = default;
    DungeonCullingManager(const DungeonCullingManager& other) : Engine::SceneComponent(other), Engine::IInjectableComponent(other) {}

    void InjectMembers(Engine::DI::Injector& in) override;
    void SetRendererCullingSystem(std::shared_ptr<RendererCullingSystem> system) { _rendererCullingSystem = std::move(system); }

    // The tile's zone; false (zoneID invalid) when it has none.
    static bool TryGetZoneIDFromTile(const Engine::Tile* tile, ZoneID& zoneID);
    // Forgets every tile's zone.
    static void ClearCache() noexcept;

    void OnActiveDungeonChanged(Engine::Dungeon* dungeon);
    void OnDynamicRendererMoved(Engine::Renderer& renderer, Engine::Vector3 position);
    void OnRendererRemoved(const Engine::Handle<Engine::Renderer>& renderer);
    // The tile recorded for a moving renderer, null when none.
    Engine::Tile* DynamicRendererTile(const Engine::Renderer& renderer) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Handle<Engine::Dungeon> _prevDungeon;
    std::shared_ptr<RendererCullingSystem> _rendererCullingSystem;
    Engine::Subscription _dungeonChanged;
    Engine::Subscription _rendererMoved;
    Engine::Subscription _rendererRemoved;
    // Renderer's identity -> the tile it was last put in.
    std::unordered_map<uint64_t, Engine::Handle<Engine::Tile>> _dynamicRendererTile;
};

} // namespace WildWeave
