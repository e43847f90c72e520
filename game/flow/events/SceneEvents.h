#pragma once
// The scene events, one type per destination: plain values that store their teleport effect (None in
// the default value). Raised on the null entity by whoever wants the scene change; which scene each
// loads is the SceneTransitionManager's table.
#include <cstdint>

#include "engine/core/Handle.h"
#include "game/flow/events/ISceneEvent.h"
#include "game/mural/types/MuralSO.h"
#include "game/voice/IVoiceEvent.h"

namespace Verrin::WildWeave {

struct LoadTowerSceneEvent final : StoredTeleportEffectSceneEvent<LoadTowerSceneEvent> {};

struct LoadCourtyardSceneEvent final : StoredTeleportEffectSceneEvent<LoadCourtyardSceneEvent> {
    LoadCourtyardSceneEvent() = default;
    explicit LoadCourtyardSceneEvent(TeleportEffectType teleportEffect) : StoredTeleportEffectSceneEvent(teleportEffect) {}
};

struct LoadCourtyardMuralSceneEvent final : StoredTeleportEffectSceneEvent<LoadCourtyardMuralSceneEvent> {};
struct LoadCourtyardZoneSceneEvent final : StoredTeleportEffectSceneEvent<LoadCourtyardZoneSceneEvent> {};
struct LoadTrainStopSceneEvent final : StoredTeleportEffectSceneEvent<LoadTrainStopSceneEvent> {};
struct LoadElevatedSceneEvent final : StoredTeleportEffectSceneEvent<LoadElevatedSceneEvent> {};
struct LoadHallwaySceneEvent final : StoredTeleportEffectSceneEvent<LoadHallwaySceneEvent> {};
struct LoadRuzuDivavuzSceneEvent final : StoredTeleportEffectSceneEvent<LoadRuzuDivavuzSceneEvent> {};
struct LoadRuinsSceneEvent final : StoredTeleportEffectSceneEvent<LoadRuinsSceneEvent> {};
struct LoadTheCellSceneEvent final : StoredTeleportEffectSceneEvent<LoadTheCellSceneEvent> {};
struct LoadPassthroughSceneEvent final : StoredTeleportEffectSceneEvent<LoadPassthroughSceneEvent> {};
// The dungeon as a voice command names it; also a voice event, so that an event mapping can name it.
struct LoadDungeonVoiceSceneEvent final : StoredTeleportEffectSceneEvent<LoadDungeonVoiceSceneEvent>,
                                          Voice::IVoiceEvent {};

// A level of a mural's dungeon.
struct LoadDungeonSceneEvent final : StoredTeleportEffectSceneEvent<LoadDungeonSceneEvent> {
    Engine::Handle<MuralSO> Mural;
    int32_t Level = 0;

    LoadDungeonSceneEvent() = default;
    // Level is the smaller of `level` and the mural's MaxLevel (no lower bound); without a mural it is
    // `level`.
    LoadDungeonSceneEvent(MuralSO* mural, int32_t level, TeleportEffectType teleportEffect);
};

// A level of the endless dungeon; Level is its seed.
struct LoadRandomDungeonSceneEvent final : StoredTeleportEffectSceneEvent<LoadRandomDungeonSceneEvent> {
    int32_t Level = 0;

    LoadRandomDungeonSceneEvent() = default;
    LoadRandomDungeonSceneEvent(int32_t level, TeleportEffectType teleportEffect)
        : StoredTeleportEffectSceneEvent(teleportEffect), Level(level) {}

    // A fresh seed in 0 .. 2147483646 from a new generator, with InAndOut, In or None.
    static LoadRandomDungeonSceneEvent RandomLevel();
    static LoadRandomDungeonSceneEvent RandomLevelInEffect();
    static LoadRandomDungeonSceneEvent RandomLevelNoEffect();
};

// The encounter after a mural's last level; always InAndOut when made for a mural.
struct LoadFinalLevelEncounterSceneEvent final : StoredTeleportEffectSceneEvent<LoadFinalLevelEncounterSceneEvent> {
    int32_t MuralID = 0;

    LoadFinalLevelEncounterSceneEvent() = default;
    explicit LoadFinalLevelEncounterSceneEvent(int32_t muralID)
        : StoredTeleportEffectSceneEvent(TeleportEffectType::InAndOut), MuralID(muralID) {}
};

} // namespace Verrin::WildWeave
