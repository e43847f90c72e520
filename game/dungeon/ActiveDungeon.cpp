/*
 * Keeps one process-wide record of the live dungeon and, per caller key, the tile that last held
 * that caller's point. SetDungeon and Reset write the record, and the lookups read it through
 * handles, so a destroyed dungeon or tile reads as null. A lookup tries the cached tile first and
 * then walks the dungeon.
 */
#include "game/dungeon/ActiveDungeon.h"

#include "engine/base/Exceptions.h"

namespace WildWeave {

ActiveDungeon::Record& ActiveDungeon::State() {
    static auto* record = new Record();
    return *record;
}

Engine::CallbackList<void(Engine::Dungeon*)>& ActiveDungeon::OnActiveDungeonChanged() {
    static auto* event = new Engine::CallbackList<void(Engine::Dungeon*)>();
    return *event;
}

void ActiveDungeon::SetDungeon(Engine::Dungeon* dungeon) {
    // Stored before the event is raised, so a listener that calls Dungeon() already sees the new
    // one.
    State().dungeon = Engine::Handle<Engine::Dungeon>(dungeon);
    OnActiveDungeonChanged().Invoke(dungeon);
}

void ActiveDungeon::Reset() {
    State().dungeon = {};
    State().lastContainingTile.clear();
}

void ActiveDungeon::ClearTileContainingObject(const void* obj) { State().lastContainingTile.erase(obj); }

bool ActiveDungeon::TryGetTileContaining(Engine::Vector3 point, const void* obj, Engine::Tile*& tile) {
    bool didChange = false;
    return TryGetTileContaining(point, obj, tile, didChange);
}

bool ActiveDungeon::TryGetTileContaining(Engine::Vector3 point, const void* obj, Engine::Tile*& tile, bool& didChange) {
    if (obj == nullptr) throw Engine::ArgumentNullException("obj");
    tile = nullptr;
    didChange = false;
    Engine::Dungeon* dungeon = Dungeon();
    if (dungeon == nullptr) return false;
    auto& cache = State().lastContainingTile;
    if (auto it = cache.find(obj); it != cache.end()) {
        // The cached tile wins even where boxes touch, so a point on a shared face doesn't flip
        // between tiles. Moving from tile A to B fails this test once, and the walk then caches B
        // and reports the change.
        if (Engine::Tile* cached = it->second.Get(); cached != nullptr && TileContainsPoint(*cached, point)) {
            tile = cached;
            return true;
        }
    }
    for (const Engine::Handle<Engine::Tile>& candidate : dungeon->allTiles()) {
        Engine::Tile* each = candidate.Get();
        if (each == nullptr || !TileContainsPoint(*each, point)) continue;
        didChange = true;
        cache[obj] = candidate;
        tile = each;
        return true;
    }
    return false;
}

bool ActiveDungeon::TileContainsPoint(const Engine::Tile& tile, Engine::Vector3 point) noexcept {
    return tile.worldBounds().Contains(point);
}

} // namespace WildWeave
