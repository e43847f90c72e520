/*
 * Names the authored fields of the tile, doorway and runtime dungeon components and ties each to a
 * getter and a setter. All of it runs inside one registration guarded by the name
 * "Engine.Dungeon". Values that the generator works out during a run have no entry here.
 */
#include "engine/dungeon/DungeonFieldTables.h"

#include <cstdint>

#include "engine/dungeon/Doorway.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/dungeon/Tile.h"
#include "engine/core/TypeRegistry.h"
#include "engine/dungeon/IDungeonObjectInstantiator.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/scene/data/RefCodec.h"

namespace Engine {

void RegisterDungeonFieldTables() {
    // The hook's interface is registered ahead of the tables because the last one has a field of
    // that type. It is tested for first, since it may already be registered elsewhere.
    FieldTables::RegisterOnce("Engine.Dungeon", [] {
        // The instantiation hook is named by a component that implements it.
        if (!TypeRegistry::IsRegistered(TypeId::Of<IDungeonObjectInstantiator>()))
            TypeBuilder<IDungeonObjectInstantiator>("Engine.IDungeonObjectInstantiator", "Engine").Interface().Register();
        FieldTableBuilder<Tile>("Engine.Tile")
            .Field("boundsCenter", &Tile::boundsCenter, &Tile::SetBoundsCenter)
            .Field("boundsSize", &Tile::boundsSize, &Tile::SetBoundsSize)
            .Register();
        // The tile, the connected doorway and the lock key are left out: the generator writes them
        // when it places a dungeon, so they are not authored data.
        FieldTableBuilder<Doorway>("Engine.Doorway")
            .Field("socketSize", &Doorway::socketSize, &Doorway::SetSocketSize)
            .Field("blockers", &Doorway::blockers, &Doorway::SetBlockers)
            .Field("connectors", &Doorway::connectors, &Doorway::SetConnectors)
            .Register();
        // Most of these settings live in the component's generator, so the lambdas forward to it;
        // generateOnStart alone belongs to the component itself. The flow is read as a handle but
        // set as a pointer, so a flow that is gone reaches the setter as null.
        FieldTableBuilder<RuntimeDungeon>("Engine.RuntimeDungeon")
            .Field(
                "dungeonFlow", [](const RuntimeDungeon& d) { return d.generator().dungeonFlow(); },
                [](RuntimeDungeon& d, Handle<DungeonFlow> flow) { d.generator().SetDungeonFlow(flow.Get()); })
            .Field(
                "seed", [](const RuntimeDungeon& d) { return d.generator().seed(); },
                [](RuntimeDungeon& d, int32_t seed) { d.generator().SetSeed(seed); })
            .Field(
                "shouldRandomizeSeed", [](const RuntimeDungeon& d) { return d.generator().shouldRandomizeSeed(); },
                [](RuntimeDungeon& d, bool value) { d.generator().SetShouldRandomizeSeed(value); })
            .Field(
                "maxAttemptCount", [](const RuntimeDungeon& d) { return d.generator().maxAttemptCount(); },
                [](RuntimeDungeon& d, int32_t count) { d.generator().SetMaxAttemptCount(count); })
            .Field("generateOnStart", &RuntimeDungeon::generateOnStart, &RuntimeDungeon::SetGenerateOnStart)
            .Field(
                "instantiator", [](const RuntimeDungeon& d) { return d.generator().instantiator(); },
                [](RuntimeDungeon& d, Ref<IDungeonObjectInstantiator> hook) { d.generator().SetInstantiator(std::move(hook)); })
            .Register();
    });
}

} // namespace Engine
