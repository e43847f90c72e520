/*
 * Binds three stored field names to the grab handler's members, under a key that keeps repeated
 * calls from registering them twice.
 */
#include "game/desktop/telekinesis/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/desktop/telekinesis/TelekinesisDesktopGrabHandler.h"

namespace WildWeave {

void RegisterDesktopTelekinesisFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.DesktopTelekinesis", [] {
        using G = TelekinesisDesktopGrabHandler;
        // These members are private; the handler's friend declaration for this function makes them
        // reachable.
        Engine::FieldTableBuilder<G>("WildWeave.TelekinesisDesktopGrabHandler", "WildWeave")
            .Field("_coneCastLayerMask", &G::_coneCastLayerMask)
            .Field("_grabDistanceMultiplier", &G::_grabDistanceMultiplier)
            .Field("_rotationMultiplier", &G::_rotationMultiplier)
            .Register();
    });
}

} // namespace WildWeave
