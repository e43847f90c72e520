#pragma once
// The engine's analytics service as a stand-in. It starts asynchronously with an environment name, then
// opens and closes data collection; events (a name and typed parameters, or a bare name) are recorded
// with their time, and count as sent only while collection runs. Nothing leaves the machine, and, as a
// real service, it keeps no history: only counts and the latest event. A test that wants the events
// attaches a recorder, which keeps a bounded history while it lives.
//
// Start-up completes a scripted number of frames after it was asked for (1 unless set: during the next
// frame), or fails with a scripted message. Collection, recording and the user id need a started
// service: before that they throw InvalidOperationException.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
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

// The events recorded while it is attached, oldest first: the newest `capacity` of them; older ones are
// dropped and counted. Main thread only.
class AnalyticsRecorder {
public:
    static constexpr std::size_t DefaultCapacity = 1024;

    // Capacity 0 throws ArgumentOutOfRangeException.
    explicit AnalyticsRecorder(std::size_t capacity = DefaultCapacity);

    std::size_t capacity() const noexcept { return _capacity; }
    const std::deque<RecordedAnalyticsEvent>& events() const noexcept { return _events; }
    // The kept events that were sent.
    std::vector<AnalyticsEvent> sentEvents() const;
    // Events that no longer fitted, since it was made or cleared.
    std::size_t dropped() const noexcept { return _dropped; }
    void Clear();

private:
    friend class AnalyticsService;
    void Add(const RecordedAnalyticsEvent& recorded);

    std::size_t _capacity;
    std::deque<RecordedAnalyticsEvent> _events;
    std::size_t _dropped = 0;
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

    // Counts since the service was made or reset, and the latest event recorded.
    static uint64_t recordedEventCount();
    static uint64_t sentEventCount();
    static const std::optional<RecordedAnalyticsEvent>& lastEvent();

    // Hands every event recorded from now on to the recorder while the returned pointer (or a copy) lives.
    // Several may be attached; Reset keeps them. Capacity 0 throws ArgumentOutOfRangeException.
    static std::shared_ptr<AnalyticsRecorder> AttachRecorder(std::size_t capacity = AnalyticsRecorder::DefaultCapacity);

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
