/*
 * Logs each line and returns the service itself as that line.
 */
#include "packages/ui/LogSubtitles.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace Verrin::UI {

std::string LogSubtitles::Message(const std::string& text, float duration) {
    char seconds[48];
    // Even the most negative float fits: 46 characters and the terminator. "Hi" with 1.5 gives "Hi
    // (1.5s)".
    std::snprintf(seconds, sizeof seconds, " (%.1fs)", static_cast<double>(duration));
    return text + seconds;
}

Engine::Ref<ISubtitle> LogSubtitles::Add(const std::string& text, float duration) {
    Engine::Log::Info(Message(text, duration));
    const std::shared_ptr<LogSubtitles> self = weak_from_this().lock();
    if (self == nullptr) return {};
    return Engine::Ref<ISubtitle>(self);
}

} // namespace Verrin::UI
