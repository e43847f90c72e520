/*
 * Ties the stored field names to the DistanceCulling members that hold them, and lists
 * DisableOutOfSight as a type without fields. Both tables are built inside one callback handed to
 * RegisterOnce under a single key.
 */
#include "game/ruins/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/ruins/DisableOutOfSight.h"
#include "game/ruins/DistanceCulling.h"
#include "packages/scene/platforms/PlatformMaskCodec.h"

namespace Verrin::WildWeave::Ruins {

void RegisterRuinsFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Ruins", [] {
        using Engine::FieldTableBuilder;
        using C = DistanceCulling;
        // The quoted name is separate from the C++ member: renaming a member leaves it unchanged.
        FieldTableBuilder<C>("Verrin.WildWeave.Ruins.DistanceCulling", "WildWeave")
            .Field("_PlatformMask", &C::_PlatformMask)
            .Field("_Parents", &C::_Parents)
            .Field("_HideDistance", &C::_HideDistance)
            .Field("_AppearDistandce", &C::_AppearDistandce)
            .Field("_ChecksPerSec", &C::_ChecksPerSec)
            .Register();
        FieldTableBuilder<DisableOutOfSight>("Verrin.WildWeave.Ruins.DisableOutOfSight", "WildWeave").Register();
    });
}

} // namespace Verrin::WildWeave::Ruins
