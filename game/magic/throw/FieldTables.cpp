/*
 * Registers the four stored limits of WildWeaveThrow under its type name, so that they can be
 * reached by their field names.
 */
#include "game/magic/throw/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/magic/throw/WildWeaveThrow.h"

namespace WildWeave {

void RegisterThrowFieldTables() {
    // The key "WildWeave.Throw" identifies this registration, so a repeated call does not build
    // the table again.
    Engine::FieldTables::RegisterOnce("WildWeave.Throw", [] {
        using T = WildWeaveThrow;
        Engine::FieldTableBuilder<T>("WildWeave.WildWeaveThrow", "WildWeave")
            .Field("_minimumSpeed", &T::_minimumSpeed)
            .Field("_maxDurationBetweenTwoHanded", &T::_maxDurationBetweenTwoHanded)
            .Field("_maxAngleBetweenTwoHanded", &T::_maxAngleBetweenTwoHanded)
            .Field("_maxDistanceBetweenTwoHanded", &T::_maxDistanceBetweenTwoHanded)
            .CopyFromFields()
            .Register();
    });
}

} // namespace WildWeave
