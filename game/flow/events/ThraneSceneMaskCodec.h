/*
 * Teaches the engine's field codec how to store a ThraneSceneMask, through one table that pairs a
 * name with each enumerator, the combined values Fortress (20) and TeleportScenes (2016) included.
 */
#pragma once
// ThraneSceneMask in scene and template files: the flag names ("Tower", "Courtyard", ..., "All"),
// one or a list.
#include "engine/scene/data/FieldCodec.h"
#include "game/flow/events/ThraneScene.h"

template <>
struct Engine::CodecOf<Verrin::WildWeave::ThraneSceneMask> {
    static ValueCodec<Verrin::WildWeave::ThraneSceneMask> Make() {
        using M = Verrin::WildWeave::ThraneSceneMask;
        // The names come from this table, not from the enum, so a new flag needs a row here as
        // well. They are also the text in stored files: renaming one cuts off data written with
        // it.
        return Codecs::Flags<M>({{"None", M::None},
                                 {"Tower", M::Tower},
                                 {"Courtyard", M::Courtyard},
                                 {"ObserverFortress", M::ObserverFortress},
                                 {"InfinityFortress", M::InfinityFortress},
                                 {"Elevated", M::Elevated},
                                 {"Hallway", M::Hallway},
                                 {"RuzuDivavuz", M::RuzuDivavuz},
                                 {"Ruins", M::Ruins},
                                 {"TheCell", M::TheCell},
                                 {"Passthrough", M::Passthrough},
                                 {"Fortress", M::Fortress},
                                 {"TeleportScenes", M::TeleportScenes},
                                 {"All", M::All}});
    }
};
