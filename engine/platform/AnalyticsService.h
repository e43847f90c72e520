#pragma once
// The engine's analytics service as a recording stand-in. It starts asynchronously with an environment
// name, then opens and closes data collection; events (a name and typed parameters, or a bare name) are
// recorded with their time, and marked sent only while collection runs. Nothing leaves the machine.
//
// Start-up completes a scripted number of frames after it was asked for (1 unless set: during the next
// frame), or fails with a scripted message. Collection, recording and the user id need a started
// service: before that they throw InvalidOperationException.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/scene/CustomYieldInstruction.h"

namespace Engine {

using AnalyticsValue = std::variant<bool, int32_t, float, std::string>;

struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, AnalyticsValue>> parameters;

    AnalyticsEvent() = default;
    explicit AnalyticsEvent(std::string eventName) : name(std::move(eventName)) {}
    // A second value under the same key replaces the first.
    AnalyticsEvent& Add(std::string key, AnalyticsValue value);
    const AnalyticsValue* Find(std::string_view key) const;
};

struct RecordedAnalyticsEvent {
    AnalyticsEvent event;
    bool sent = false;
    double realtime = 0.0;
    int32_t frame = 0;
};

// The start-up in progress; a routine can wait on it.
class AnalyticsInitialization final : public CustomYieldInstruction {
public:
    bool isDone();
    bool succeeded();
    // The failure's message, empty on success.
    const std::string& error();
    bool keepWaiting() override { return !isDone(); }
};

class AnalyticsService {
public:
    // Starts the service (a started service answers at once; a start in progress is shared). An empty
    // environment throws ArgumentException.
    static std::shared_ptr<AnalyticsInitialization> InitializeAsync(std::string environment);
    static bool isInitialized();
    static const std::string& environment();

    static void StartDataCollection();
    static void StopDataCollection();
    static bool isCollecting();

    static void RecordEvent(AnalyticsEvent event);
    static void RecordEvent(std::string name) { RecordEvent(AnalyticsEvent(std::move(name))); }
    static const std::string& userId();

    // Everything recorded, in order, and what of it was sent.
    static const std::vector<RecordedAnalyticsEvent>& events();
    static std::vector<AnalyticsEvent> sentEvents();
    static void ClearEvents();

    // Script the start-up: frames until it completes (0: at once), a failure message, the user id.
    static void SetInitializationFrames(int frames);
    static void SetInitializationFailure(std::string message);
    static void SetUserId(std::string id);

    static void Reset();

private:
    friend class AnalyticsInitialization;
    static void Poll();
};

} // namespace Engine
