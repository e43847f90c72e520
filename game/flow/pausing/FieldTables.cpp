/*
 * Registers field tables for the pause components and the time-scale installer under their full
 * type names. The shared base comes first and carries the platform mask; the focus and
 * system-pause handlers name it as their base instead of listing the mask again.
 */
#include "game/flow/pausing/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/flow/pausing/ApplicationFocusPauseHandler.h"
#include "game/flow/pausing/ApplicationOnPausePausingHandler.h"
#include "game/flow/pausing/HMDRemovedPauseHandler.h"
#include "game/flow/pausing/PlatformPauseKeySource.h"
#include "game/flow/pausing/TimeScaleInstaller.h"
#include "packages/scene/platforms/PlatformMaskCodec.h"

namespace Verrin::WildWeave {

void RegisterFlowPausingFieldTables() {
    // The name identifies this group of tables, so calling the function again does not register
    // them twice.
    Engine::FieldTables::RegisterOnce("WildWeave.Flow.Pausing", [] {
        Engine::FieldTableBuilder<PlatformPauseKeySource>("Verrin.WildWeave.PlatformPauseKeySource", "WildWeave")
            .Field("_platformMask", &PlatformPauseKeySource::_platformMask)
            .Register();
        Engine::FieldTableBuilder<ApplicationFocusPauseHandler>("Verrin.WildWeave.ApplicationFocusPauseHandler", "WildWeave")
            .Base<PlatformPauseKeySource>()
            .Register();
        Engine::FieldTableBuilder<ApplicationOnPausePausingHandler>("Verrin.WildWeave.ApplicationOnPausePausingHandler", "WildWeave")
            .Base<PlatformPauseKeySource>()
            .Register();
        Engine::FieldTableBuilder<HMDRemovedPauseHandler>("Verrin.WildWeave.HMDRemovedPauseHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<TimeScaleInstaller>("Verrin.WildWeave.TimeScaleInstaller", "WildWeave").Register();
    });
}

} // namespace Verrin::WildWeave
