#pragma once
// Answers SendLogsEvent while enabled (After band). This build has no network: the request is kept as
// a log line naming the current and the previous log file and the endpoint they would go to
// (`_logEndpoint`, a setting of the scene file). Main thread only.
#include <string>

#include "engine/scene/SceneComponent.h"
#include "game/tower-services/debug/DebugEvents.h"
#include "game/tower-services/debug/FieldTables.h"

namespace WildWeave::TowerServices {


class SendLogsHandler : public Engine::SceneComponent {
public:
    // Editor data.
    void SetLogEndpoint(std::string endpoint) { _logEndpoint = std::move(endpoint); }
    void SetLogFiles(std::string current, std::string previous) {
        _currentLogFile = std::move(current);
        _previousLogFile = std::move(previous);
    }
    // The line logged for a request.
    std::string RequestText() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterDebugFieldTables();
    void OnSendLogs(SendLogsEvent& request);

    std::string _logEndpoint;
    std::string _currentLogFile;
    std::string _previousLogFile;
};

} // namespace WildWeave::TowerServices
