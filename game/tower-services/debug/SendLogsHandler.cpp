/*
 * Turns a log request into one info line built from the component's three strings. RequestText is
 * const and raises nothing, so the text can also be read without an event.
 */
#include "game/tower-services/debug/SendLogsHandler.h"

#include "engine/core/Log.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave::TowerServices {

using Verrin::Entities::Events::EntityEvents;

std::string SendLogsHandler::RequestText() const {
    // Without an endpoint the text leaves out the file names, even when they are set.
    if (_logEndpoint.empty()) return "Send Logs: no log endpoint is set; nothing would be sent.";
    return "Send Logs: the current log file \"" + _currentLogFile + "\" and the previous log file \"" + _previousLogFile +
           "\" would be sent to " + _logEndpoint + " (this build has no network).";
}

void SendLogsHandler::OnEnable() { EntityEvents::SubscribeTo<&SendLogsHandler::OnSendLogs>(this); }

void SendLogsHandler::OnDisable() { EntityEvents::UnsubscribeFrom<&SendLogsHandler::OnSendLogs>(this); }

void SendLogsHandler::OnSendLogs(SendLogsEvent&) { Engine::Log::Info(RequestText()); }

} // namespace WildWeave::TowerServices
