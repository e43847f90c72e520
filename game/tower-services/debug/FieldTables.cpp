/*
 * Registers the debug components' field tables in one RegisterOnce block, each under the full
 * class name that scene files look it up by; DebugUnlockHandler is registered without fields.
 */
#include "engine/scene/data/FieldTable.h"
#include "game/tower-services/debug/DebugUnlockHandler.h"
#include "game/tower-services/debug/ResetProgressManager.h"
#include "game/tower-services/debug/SendLogsHandler.h"

namespace WildWeave::TowerServices {

void RegisterDebugFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.TowerServices.Debug", [] {
        Engine::FieldTableBuilder<DebugUnlockHandler>("WildWeave.TowerServices.DebugUnlockHandler", "WildWeave").Register();
        // The field pointers reach private members, which compiles because SendLogsHandler and
        // ResetProgressManager name RegisterDebugFieldTables as a friend; renaming the function
        // means changing both headers.
        Engine::FieldTableBuilder<SendLogsHandler>("WildWeave.TowerServices.SendLogsHandler", "WildWeave")
            .Field("_logEndpoint", &SendLogsHandler::_logEndpoint)
            .Field("_currentLogFile", &SendLogsHandler::_currentLogFile)
            .Field("_previousLogFile", &SendLogsHandler::_previousLogFile)
            .Register();
        Engine::FieldTableBuilder<ResetProgressManager>("WildWeave.TowerServices.ResetProgressManager", "WildWeave")
            .Field("_progressPreferenceKeys", &ResetProgressManager::_progressPreferenceKeys)
            .Register();
    });
}

} // namespace WildWeave::TowerServices
