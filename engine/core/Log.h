#pragma once
// The engine log: info, warning, error and exception entries, each with an optional context object and
// stack text. Listeners see every entry; tests capture entries with LogCapture.
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/base/Delegate.h"

namespace Engine {

class Object;

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* ToString(LogType type) noexcept;

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
    std::string stackTrace;
    // The context object's name and instance id at the time of logging (0 when there was none). Entries
    // written off the main thread carry the id only: the name belongs to the main thread.
    std::string contextName;
    int32_t contextInstanceId = 0;
};

using LogListener = Delegate<void(const LogEntry&)>;

class Log {
public:
    static void Info(const std::string& message, const Object* context = nullptr);
    static void Warning(const std::string& message, const Object* context = nullptr);
    static void Error(const std::string& message, const Object* context = nullptr);
    static void Exception(const std::exception& exception, const Object* context = nullptr,
                          const std::string& stackTrace = {});
    // For an exception caught as `catch (...)`.
    static void Exception(std::exception_ptr exception, const Object* context = nullptr);
    static void Write(LogEntry entry);

    // Listeners run on the thread that logs. Removing one waits for entries being delivered to it on
    // other threads, so a listener may be destroyed once RemoveListener (or its Subscription) returns.
    static void AddListener(const LogListener& listener);
    static void RemoveListener(const LogListener& listener);
    static Subscription Subscribe(const LogListener& listener);

    // Entries also go to standard error while this is on (the default outside tests).
    static void SetEchoToStderr(bool echo);
    static bool Enabled();
    static void SetEnabled(bool enabled);
};

// Records every entry written while it lives; entries still reach the other listeners.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::size_t Count(LogType type) const;
    bool Contains(LogType type, const std::string& messagePart) const;
    void Clear();

private:
    void OnEntry(const LogEntry& entry);
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

} // namespace Engine
