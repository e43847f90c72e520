#include "engine/platform/AnalyticsService.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/Time.h"

namespace Engine {

namespace {

enum class Phase { Idle, Starting, Started, Failed };

struct ServiceState {
    Phase phase = Phase::Idle;
    std::string environment;
    int32_t readyFrame = 0;
    int frames = 1;
    std::string failure;
    std::string error;
    bool collecting = false;
    std::string userId = "local-user";
    std::vector<RecordedAnalyticsEvent> events;
    std::shared_ptr<AnalyticsInitialization> pending;
};

ServiceState& A() {
    static ServiceState state;
    return state;
}

void RequireStarted(const char* what) {
    AnalyticsService::isInitialized();
    if (A().phase != Phase::Started)
        throw InvalidOperationException(std::string("The analytics service is not initialised; cannot ") + what + ".");
}

} // namespace

AnalyticsEvent& AnalyticsEvent::Add(std::string key, AnalyticsValue value) {
    for (auto& [k, v] : parameters) {
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    }
    parameters.emplace_back(std::move(key), std::move(value));
    return *this;
}

const AnalyticsValue* AnalyticsEvent::Find(std::string_view key) const {
    for (const auto& [k, v] : parameters)
        if (k == key) return &v;
    return nullptr;
}

bool AnalyticsInitialization::isDone() {
    AnalyticsService::Poll();
    return A().phase == Phase::Started || A().phase == Phase::Failed || A().pending.get() != this;
}
bool AnalyticsInitialization::succeeded() { return isDone() && A().phase == Phase::Started; }
const std::string& AnalyticsInitialization::error() {
    AnalyticsService::Poll();
    return A().error;
}

void AnalyticsService::Poll() {
    ServiceState& s = A();
    if (s.phase != Phase::Starting || Time::frameCount() < s.readyFrame) return;
    if (s.failure.empty()) {
        s.phase = Phase::Started;
    } else {
        s.phase = Phase::Failed;
        s.error = s.failure;
    }
}

std::shared_ptr<AnalyticsInitialization> AnalyticsService::InitializeAsync(std::string environment) {
    if (environment.empty()) throw ArgumentException("The analytics environment needs a name.", "environment");
    ServiceState& s = A();
    Poll();
    if (s.phase == Phase::Starting || s.phase == Phase::Started) return s.pending;
    s.phase = Phase::Starting;
    s.environment = std::move(environment);
    s.error.clear();
    s.readyFrame = Time::frameCount() + s.frames;
    s.pending = std::make_shared<AnalyticsInitialization>();
    Poll();
    return s.pending;
}

bool AnalyticsService::isInitialized() {
    Poll();
    return A().phase == Phase::Started;
}
const std::string& AnalyticsService::environment() { return A().environment; }

void AnalyticsService::StartDataCollection() {
    RequireStarted("start data collection");
    A().collecting = true;
}
void AnalyticsService::StopDataCollection() {
    RequireStarted("stop data collection");
    A().collecting = false;
}
bool AnalyticsService::isCollecting() { return A().collecting; }

void AnalyticsService::RecordEvent(AnalyticsEvent event) {
    if (event.name.empty()) throw ArgumentException("An analytics event needs a name.", "event");
    RequireStarted("record an event");
    A().events.push_back({std::move(event), A().collecting, Time::realtimeSinceStartupAsDouble(), Time::frameCount()});
}

const std::string& AnalyticsService::userId() {
    RequireStarted("read the user id");
    return A().userId;
}

const std::vector<RecordedAnalyticsEvent>& AnalyticsService::events() { return A().events; }
std::vector<AnalyticsEvent> AnalyticsService::sentEvents() {
    std::vector<AnalyticsEvent> out;
    for (const auto& e : A().events)
        if (e.sent) out.push_back(e.event);
    return out;
}
void AnalyticsService::ClearEvents() { A().events.clear(); }

void AnalyticsService::SetInitializationFrames(int frames) {
    if (frames < 0) throw ArgumentOutOfRangeException("frames", "Start-up takes 0 or more frames.");
    A().frames = frames;
}
void AnalyticsService::SetInitializationFailure(std::string message) { A().failure = std::move(message); }
void AnalyticsService::SetUserId(std::string id) { A().userId = std::move(id); }
void AnalyticsService::Reset() { A() = ServiceState{}; }

} // namespace Engine
