/*
 * Keeps a navigation surface in step with the live dungeon by listening for changes between
 * OnEnable and OnDisable.
 */
#include "apps/wild-weave/composition/DungeonNavMesh.h"

#include "engine/scene/ComponentTypes.h"
#include "game/dungeon/ActiveDungeon.h"

namespace WildWeave {

DungeonNavMesh::DungeonNavMesh() {
    // The static makes the registration run once, at the first construction; copies take over the
    // surface's fields and not the subscription.
    static const bool registered = (Engine::ComponentTypes::Register<DungeonNavMesh>(
                                         [](const DungeonNavMesh& from, DungeonNavMesh& to) { Engine::NavMeshSurface::CopyFields(from, to); }),
                                     true);
    (void)registered;
}

void DungeonNavMesh::OnEnable() {
    Engine::NavMeshSurface::OnEnable();
    _dungeonChanged = ActiveDungeon::OnActiveDungeonChanged().Subscribe(
        Engine::Delegate<void(Engine::Dungeon*)>::From<&DungeonNavMesh::OnActiveDungeonChanged>(this));
    // Covers a dungeon that was already live before the subscription.
    if (ActiveDungeon::IsLoaded()) BuildNavMesh();
}

void DungeonNavMesh::OnDisable() {
    _dungeonChanged.Reset();
    Engine::NavMeshSurface::OnDisable();
}

void DungeonNavMesh::OnActiveDungeonChanged(Engine::Dungeon* dungeon) {
    if (dungeon != nullptr) BuildNavMesh();
    else RemoveData();
}

} // namespace WildWeave
