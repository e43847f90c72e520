#pragma once
// The generated dungeon that is live now, for everything that works from it (culling, scene volumes,
// the despawner, the run's stats). ActiveDungeonAssigner publishes a freshly generated dungeon and
// resets the record when it goes; the scene loader leaves it alone.
//
// The tile lookup keeps, per caller key (a camera, a renderer, any object that asks repeatedly), the
// tile last found to contain its point: while the point stays in that tile a lookup is one map look-up
// and one box test, and only a change of tile walks the dungeon's tiles. Keys are compared, never
// dereferenced; a caller that goes away clears its entry. Main thread only.
#include <unordered_map>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/dungeon/Dungeon.h"
#include "engine/dungeon/Tile.h"
#include "engine/math/Vector3.h"

namespace WildWeave {

class ActiveDungeon {
public:
    using DungeonEventHandler = Engine::Delegate<void(Engine::Dungeon*)>;

    ActiveDungeon() = delete;

    static bool IsLoaded() noexcept { return Dungeon() != nullptr; }
    // Null when none is set or the set one is gone.
    static Engine::Dungeon* Dungeon() noexcept { return State().dungeon.Get(); }

    // Raised by SetDungeon with the dungeon (possibly null). Never freed, so that listeners freed late
    // in the program's exit can still unsubscribe.
    static Engine::CallbackList<void(Engine::Dungeon*)>& OnActiveDungeonChanged();

    // Stores the dungeon and raises the change event, also when it is the one already set.
    static void SetDungeon(Engine::Dungeon* dungeon);
    // No dungeon and no cached tiles; raises nothing.
    static void Reset();

    static void ClearTileContainingObject(const void* obj);

    // The tile containing the point, preferring the one cached for `obj` (ArgumentNullException for a
    // null key); on a miss the first tile in the dungeon's order that contains it, which becomes the
    // cached one and sets didChange. False (tile null) when no dungeon is live or no tile contains the
    // point; a stale cached entry is then kept and re-checked first next time.
    static bool TryGetTileContaining(Engine::Vector3 point, const void* obj, Engine::Tile*& tile);
    static bool TryGetTileContaining(Engine::Vector3 point, const void* obj, Engine::Tile*& tile, bool& didChange);

    // The tile's world box holds the point, faces included.
    static bool TileContainsPoint(const Engine::Tile& tile, Engine::Vector3 point) noexcept;

private:
    struct Record {
        Engine::Handle<Engine::Dungeon> dungeon;
        std::unordered_map<const void*, Engine::Handle<Engine::Tile>> lastContainingTile;
    };
    static Record& State();
};

} // namespace WildWeave
