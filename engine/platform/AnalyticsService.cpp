/*
 * Runs the analytics service as one state object held by EngineState, moving it from idle through
 * starting to started or failed by comparing frame numbers. Nothing advances the phase in the
 * background: Poll does it when somebody asks, so a start-up that is due takes effect at the next
 * query that polls. The initialization handle stores no result; it reads the shared state and uses
 * its own address to tell whether it is still the current one. A recorded event updates the latest
 * event and the counts, then goes to each live recorder.
 */
#include "engine/platform/AnalyticsService.h"

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"
#include "engine/scene/Time.h"

namespace Engine {

namespace {

// Poll turns Starting into Started or Failed. Idle and Failed accept a new start; Started lasts
// until Reset.
enum class Phase { Idle, Starting, Started, Failed };

struct ServiceState {
    Phase phase = Phase::Idle;
    std::string environment;
    // The first frame in which Poll may finish the start: asked for in frame 10 with frames at 1,
    // it is 11.
    int32_t readyFrame = 0;
    int frames = 1;
    // The scripted message, kept apart from error, which is what a start really reported. It
    // outlives a failed start, so a retry fails too until the script is emptied.
    std::string failure;
    std::string error;
    bool collecting = false;
    std::string userId = "local-user";
    uint64_t recorded = 0;
    uint64_t sent = 0;
    std::optional<RecordedAnalyticsEvent> last;
    // The handle of the latest start. A handle that is not this one has been superseded.
    std::shared_ptr<AnalyticsInitialization> pending;
};

// The recorders stand outside ServiceState so that Reset can replace the service as a whole and
// leave them attached.
struct State {
    ServiceState service;
    // The test's: attached while they live.
    std::vector<std::weak_ptr<AnalyticsRecorder>> recorders;
};

// A service: the scene content that reports as it goes goes first.
State& S() { return EngineState::Get<State>(TeardownRank::Services); }
ServiceState& A() { return S().service; }

void RequireStarted(const char* what) {
    // Called for its polling, not its result: without it, a start due in this frame would still
    // read as Starting and the caller would be refused.
    AnalyticsService::isInitialized();
    if (A().phase != Phase::Started)
        throw InvalidOperationException(std::string("The analytics service is not initialised; cannot ") + what + ".");
}

} // namespace

// A linear search keeps the parameters in the order they were first added; a replaced value keeps
// its place. Returns the event itself so that calls can be chained.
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

// Returns a pointer into the parameter list, or null when the key is absent. Adding a new key can
// move the list's storage, so don't hold the pointer across Add.
const AnalyticsValue* AnalyticsEvent::Find(std::string_view key) const {
    for (const auto& [k, v] : parameters)
        if (k == key) return &v;
    return nullptr;
}

bool AnalyticsInitialization::isDone() {
    WW_ASSERT_MAIN_THREAD("AnalyticsInitialization::isDone");
    AnalyticsService::Poll();
    // The last test covers a handle left behind by Reset or by a later start: it counts as done,
    // so a routine waiting on it does not wait forever.
    return A().phase == Phase::Started || A().phase == Phase::Failed || A().pending.get() != this;
}
bool AnalyticsInitialization::succeeded() {
    WW_ASSERT_MAIN_THREAD("AnalyticsInitialization::succeeded");
    return isDone() && A().phase == Phase::Started;
}
const std::string& AnalyticsInitialization::error() {
    WW_ASSERT_MAIN_THREAD("AnalyticsInitialization::error");
    AnalyticsService::Poll();
    return A().error;
}

// The failure script is read when the start completes, not when it was asked for, so a message set
// in between still decides the outcome.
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
    WW_ASSERT_MAIN_THREAD("AnalyticsService::InitializeAsync");
    if (environment.empty()) throw ArgumentException("The analytics environment needs a name.", "environment");
    ServiceState& s = A();
    // Settle a start that is already due. If it turns out to have failed, this call begins a new
    // one instead of handing back the failed handle.
    Poll();
    // The environment passed here is dropped; the one from the first call stays.
    if (s.phase == Phase::Starting || s.phase == Phase::Started) return s.pending;
    s.phase = Phase::Starting;
    s.environment = std::move(environment);
    s.error.clear();
    s.readyFrame = Time::frameCount() + s.frames;
    s.pending = std::make_shared<AnalyticsInitialization>();
    // Lets a start of 0 frames finish inside this call: asked for in frame 7, readyFrame is 7 as
    // well, and Poll holds back only while the frame count is below it.
    Poll();
    return s.pending;
}

bool AnalyticsService::isInitialized() {
    WW_ASSERT_MAIN_THREAD("AnalyticsService::isInitialized");
    Poll();
    return A().phase == Phase::Started;
}
const std::string& AnalyticsService::environment() {
    WW_ASSERT_MAIN_THREAD("AnalyticsService::environment");
    return A().environment;
}

void AnalyticsService::StartDataCollection() {
    WW_ASSERT_MAIN_THREAD("AnalyticsService::StartDataCollection");
    RequireStarted("start data collection");
    A().collecting = true;
}
void AnalyticsService::StopDataCollection() {
    WW_ASSERT_MAIN_THREAD("AnalyticsService::StopDataCollection");
    RequireStarted("stop data collection");
    A().collecting = false;
}
bool AnalyticsService::isCollecting() {
    WW_ASSERT_MAIN_THREAD("AnalyticsService::isCollecting");
    return A().collecting;
}

AnalyticsRecorder::AnalyticsRecorder(std::size_t capacity) : _capacity(capacity) {
    WW_ASSERT_MAIN_THREAD("AnalyticsRecorder::AnalyticsRecorder");
    // Add removes the front event whenever the size equals the capacity; with 0 it would pop from
    // an empty deque.
    if (capacity == 0) throw ArgumentOutOfRangeException("capacity", "A recorder keeps at least one event.");
}

std::vector<AnalyticsEvent> AnalyticsRecorder::sentEvents() const {
    WW_ASSERT_MAIN_THREAD("AnalyticsRecorder::sentEvents");
    std::vector<AnalyticsEvent> out;
    for (const auto& e : _events)
        if (e.sent) out.push_back(e.event);
    return out;
}

void AnalyticsRecorder::Clear() {
    WW_ASSERT_MAIN_THREAD("AnalyticsRecorder::Clear");
    _events.clear();
    _dropped = 0;
}

// Makes room before appending, so the size never passes the capacity. With a capacity of 2, adding
// A, B and C leaves B and C, with one dropped.
void AnalyticsRecorder::Add(const RecordedAnalyticsEvent& recorded) {
    if (_events.size() == _capacity) {
        _events.pop_front();
        ++_dropped;
    }
    _events.push_back(recorded);
}

void AnalyticsService::RecordEvent(AnalyticsEvent event) {
    WW_ASSERT_MAIN_THREAD("AnalyticsService::RecordEvent");
    // Checked before the phase, so a nameless event throws ArgumentException even when the service
    // has not started.
    if (event.name.empty()) throw ArgumentException("An analytics event needs a name.", "event");
    RequireStarted("record an event");
    State& s = S();
    ServiceState& a = s.service;
    // Whether the event counts as sent is fixed here, from the collecting flag at this moment;
    // starting collection later does not change it.
    a.last = RecordedAnalyticsEvent{std::move(event), a.collecting, Time::realtimeSinceStartupAsDouble(), Time::frameCount()};
    ++a.recorded;
    if (a.collecting) ++a.sent;
    // Expired recorders are pruned only here, so the entry of a released one stays in the list
    // until the next event.
    std::erase_if(s.recorders, [](const std::weak_ptr<AnalyticsRecorder>& r) { return r.expired(); });
    for (const auto& weak : s.recorders)
        if (auto recorder = weak.lock()) recorder->Add(*a.last);
}

const std::string& AnalyticsService::userId() {
    WW_ASSERT_MAIN_THREAD("AnalyticsService::userId");
    RequireStarted("read the user id");
    return A().userId;
}

uint64_t AnalyticsService::recordedEventCount() {
    WW_ASSERT_MAIN_THREAD("AnalyticsService::recordedEventCount");
    return A().recorded;
}
uint64_t AnalyticsService::sentEventCount() {
    WW_ASSERT_MAIN_THREAD("AnalyticsService::sentEventCount");
    return A().sent;
}
const std::optional<RecordedAnalyticsEvent>& AnalyticsService::lastEvent() {
    WW_ASSERT_MAIN_THREAD("AnalyticsService::lastEvent");
    return A().last;
}

// The service keeps only a weak pointer, so a caller that discards the result detaches the
// recorder at once. A capacity of 0 throws from the constructor, before anything is added to the
// list.
std::shared_ptr<AnalyticsRecorder> AnalyticsService::AttachRecorder(std::size_t capacity) {
    WW_ASSERT_MAIN_THREAD("AnalyticsService::AttachRecorder");
    auto recorder = std::make_shared<AnalyticsRecorder>(capacity);
    S().recorders.push_back(recorder);
    return recorder;
}

void AnalyticsService::SetInitializationFrames(int frames) {
    WW_ASSERT_MAIN_THREAD("AnalyticsService::SetInitializationFrames");
    if (frames < 0) throw ArgumentOutOfRangeException("frames", "Start-up takes 0 or more frames.");
    // Takes effect at the next start: one in progress has its ready frame worked out already.
    A().frames = frames;
}
void AnalyticsService::SetInitializationFailure(std::string message) {
    WW_ASSERT_MAIN_THREAD("AnalyticsService::SetInitializationFailure");
    A().failure = std::move(message);
}
void AnalyticsService::SetUserId(std::string id) {
    WW_ASSERT_MAIN_THREAD("AnalyticsService::SetUserId");
    A().userId = std::move(id);
}
// Also puts the script back (1 frame, no failure, the default user id) and clears the pending
// handle, which makes handles still held elsewhere report done.
void AnalyticsService::Reset() {
    WW_ASSERT_MAIN_THREAD("AnalyticsService::Reset");
    A() = ServiceState{};
}

} // namespace Engine
