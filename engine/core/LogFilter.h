#pragma once
// The engine log's filter level: entries less severe than the level are dropped before any listener
// sees them. Severity rises Log, Warning, Assert, Error, Exception, so the level Log lets everything
// through (the default), Warning drops plain lines, Assert drops warnings too, Error keeps errors and
// exceptions, Exception keeps exceptions only. Any thread.
#include "engine/core/Log.h"

namespace Engine {

class LogFilter {
public:
    static LogType filterLogType() noexcept;
    // ArgumentOutOfRangeException for a value outside the five log types; nothing changes then.
    static void SetFilterLogType(LogType type);
    // Whether an entry of `type` passes the current level.
    static bool Passes(LogType type) noexcept;
};

} // namespace Engine
