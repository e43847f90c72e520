/*
 * Turns each message or exception into a LogEntry and sends it through one gate, Write, which
 * drops it when logging is off or its severity is below the filter. What passes is echoed to
 * stderr if echo is on, then handed to the listeners. The switches and the filter are process-wide
 * atomics, so any thread may read them while another sets them. LogCapture is one such listener:
 * it stores entries between its construction and destruction, and so sees only what passed the
 * gate.
 */
#include "engine/core/Log.h"
#include "engine/core/LogFilter.h"

#include <atomic>
#include <cstdio>

#include "engine/base/Exceptions.h"
#include "engine/core/CallbackList.h"
#include "engine/core/MainThread.h"
#include "engine/core/Object.h"

namespace Engine {

namespace {
// Built on first use and destroyed at exit in reverse order of construction. The job scheduler and
// the engine state's owner call Log::AddListener in their constructors so that this list exists
// first and outlives them.
CallbackList<void(const LogEntry&)>& Listeners() {
    static CallbackList<void(const LogEntry&)> listeners;
    return listeners;
}
std::atomic<bool> g_echo{true};
std::atomic<bool> g_enabled{true};
std::atomic<LogType> g_filter{LogType::Log};

// Rank by severity: the log types' own numbering is not in that order.
int Severity(LogType type) noexcept {
    switch (type) {
    case LogType::Log: return 0;
    case LogType::Warning: return 1;
    case LogType::Assert: return 2;
    case LogType::Error: return 3;
    case LogType::Exception: return 4;
    }
    // Reached only by a value outside the enumerators; it ranks with Exception, so no filter
    // setting drops it.
    return 4;
}

LogEntry Make(LogType type, const std::string& message, const Object* context) {
    LogEntry entry;
    entry.type = type;
    entry.message = message;
    if (context != nullptr) {
        // The name may be changed by the main thread at any time; other threads take only the id, which
        // never changes.
        if (MainThread::IsCurrent()) entry.contextName = context->name();
        entry.contextInstanceId = context->GetInstanceID();
    }
    return entry;
}
} // namespace

const char* ToString(LogType type) noexcept {
    switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Log::Info(const std::string& message, const Object* context) { Write(Make(LogType::Log, message, context)); }
void Log::Warning(const std::string& message, const Object* context) { Write(Make(LogType::Warning, message, context)); }
void Log::Error(const std::string& message, const Object* context) { Write(Make(LogType::Error, message, context)); }

void Log::Exception(const std::exception& exception, const Object* context, const std::string& stackTrace) {
    LogEntry entry = Make(LogType::Exception, exception.what(), context);
    entry.stackTrace = stackTrace;
    Write(std::move(entry));
}

// Rethrowing is the way to get at the object behind the pointer: a std::exception goes to the
// overload above with its message, anything else is logged as unknown. A null pointer logs
// nothing, as rethrowing null is undefined.
void Log::Exception(std::exception_ptr exception, const Object* context) {
    try {
        if (exception) std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        Exception(e, context);
    } catch (...) {
        Write(Make(LogType::Exception, "unknown exception", context));
    }
}

void Log::Write(LogEntry entry) {
    if (!g_enabled.load() || !LogFilter::Passes(entry.type)) return;
    if (g_echo.load()) {
        // The name suffix appears only when a name was recorded, as in "[Error] message (Name)".
        // The joined string is a temporary that lives until fprintf returns, which keeps its
        // c_str() valid.
        std::fprintf(stderr, "[%s] %s%s%s\n", ToString(entry.type), entry.message.c_str(),
                     entry.contextName.empty() ? "" : " (", entry.contextName.empty() ? "" : (entry.contextName + ")").c_str());
    }
    // A failing listener must not stop the others, nor recurse into the log.
    Listeners().InvokeGuarded([](const std::exception& e) { std::fprintf(stderr, "[Log] listener failed: %s\n", e.what()); },
                              entry);
}

void Log::AddListener(const LogListener& listener) { Listeners().Add(listener); }
Subscription Log::Subscribe(const LogListener& listener) { return Listeners().Subscribe(listener); }
void Log::RemoveListener(const LogListener& listener) { Listeners().Remove(listener); }
void Log::SetEchoToStderr(bool echo) { g_echo.store(echo); }
bool Log::Enabled() { return g_enabled.load(); }
void Log::SetEnabled(bool enabled) { g_enabled.store(enabled); }

// The listener refers to this object by address, so the destructor builds the same member and
// pointer pair to take it off again.
LogCapture::LogCapture() { Log::AddListener(LogListener::From<&LogCapture::OnEntry>(this)); }
LogCapture::~LogCapture() { Log::RemoveListener(LogListener::From<&LogCapture::OnEntry>(this)); }

void LogCapture::OnEntry(const LogEntry& entry) {
    std::lock_guard lock(_mutex);
    _entries.push_back(entry);
}

// Returns a copy made under the lock, so the caller can walk it while other threads go on logging.
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

std::size_t LogCapture::Count(LogType type) const {
    std::lock_guard lock(_mutex);
    std::size_t n = 0;
    for (const auto& e : _entries)
        if (e.type == type) ++n;
    return n;
}

// The match is a case-sensitive substring search; an empty messagePart matches any entry of the
// given type.
bool LogCapture::Contains(LogType type, const std::string& messagePart) const {
    std::lock_guard lock(_mutex);
    for (const auto& e : _entries)
        if (e.type == type && e.message.find(messagePart) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

LogType LogFilter::filterLogType() noexcept { return g_filter.load(); }

void LogFilter::SetFilterLogType(LogType type) {
    // The bounds use the enum's own numbering, not severity. The throw comes before the store, so
    // a rejected value leaves the current filter in place.
    const auto value = static_cast<int>(type);
    if (value < static_cast<int>(LogType::Error) || value > static_cast<int>(LogType::Exception))
        throw ArgumentOutOfRangeException("type", "Not a log type: " + std::to_string(value));
    g_filter.store(type);
}

// With the filter at Warning (1), Log (0) is dropped while Assert (2) passes; at the initial Log
// (0) everything passes.
bool LogFilter::Passes(LogType type) noexcept { return Severity(type) >= Severity(g_filter.load()); }

} // namespace Engine
