#pragma once
// The navigation mesh of the generated dungeon: the walkable geometry under its object (the run-time
// dungeon's tiles), built again each time a dungeon is published as the live one (ActiveDungeon), and
// taken out of the queries when none is live. It stands where a baked mesh per tile would be, so that
// the creatures find the floor in every layout. Built at once when enabled while a dungeon is live.
// Main thread only.
#include "engine/core/CallbackList.h"
#include "engine/dungeon/Dungeon.h"
#include "engine/navigation/NavMeshSurface.h"

namespace WildWeave {

class DungeonNavMesh : public Engine::NavMeshSurface {
public:
    DungeonNavMesh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnActiveDungeonChanged(Engine::Dungeon* dungeon);

    Engine::Subscription _dungeonChanged;
};

} // namespace WildWeave
