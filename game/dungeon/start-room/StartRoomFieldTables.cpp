/*
 * Describes the start room's two components and the poster entry to the field table system under
 * their stored names, all in one keyed registration. Stored data refers to these strings, so
 * changing one breaks the link to existing scenes.
 */
#include "game/dungeon/start-room/StartRoomFieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/dungeon/start-room/SilenceSoundFromUserInStartRoom.h"
#include "game/dungeon/start-room/StartRoomTutorialPoster.h"
#include "packages/scene/platforms/PlatformMaskCodec.h"

namespace Verrin::WildWeave::TESSERA {

void RegisterStartRoomFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.TESSERA.StartRoom", [] {
        using Engine::FieldTableBuilder;
        // No fields are listed, because the silencer finds its tile in Awake.
        FieldTableBuilder<SilenceSoundFromUserInStartRoom>("Verrin.WildWeave.TESSERA.SilenceSoundFromUserInStartRoom", "Verrin.WildWeave")
            .Register();
        using P = StartRoomTutorialPoster::TutorialPosters;
        FieldTableBuilder<P>("Verrin.WildWeave.TESSERA.StartRoomTutorialPoster.TutorialPosters", "Verrin.WildWeave")
            .Field("Poster", &P::Poster)
            .Field("Level", &P::Level)
            .Field("PlatformMask", &P::PlatformMask)
            .Register();
        using S = StartRoomTutorialPoster;
        // The list codec handles each element as a P struct, whose three fields are listed in the
        // table above.
        FieldTableBuilder<S>("Verrin.WildWeave.TESSERA.StartRoomTutorialPoster", "Verrin.WildWeave")
            .Field("_tutorialPosters", &S::_tutorialPosters, Engine::Codecs::List(Engine::Codecs::Struct<P>()))
            .Register();
    });
}

} // namespace Verrin::WildWeave::TESSERA
