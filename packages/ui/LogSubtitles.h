#pragma once
// Subtitles for where nothing is drawn: each line is written to the log as "<text> (<duration>s)", the
// duration with one decimal, and the service hands itself back as the line (when a shared_ptr owns it;
// else null). As a line its text is always empty, and setting it or resetting its duration does nothing.
// Main thread only.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "packages/ui/ISubtitle.h"
#include "packages/ui/ISubtitles.h"

namespace Verrin::UI {

class LogSubtitles final : public ISubtitles, public ISubtitle, public std::enable_shared_from_this<LogSubtitles> {
public:
    Engine::Ref<ISubtitle> Add(const std::string& text, float duration) override;

    std::string Text() const override { return {}; }
    void SetText(std::string) override {}
    void ResetDuration() override {}

    // The message written for a line.
    static std::string Message(const std::string& text, float duration);
};

} // namespace Verrin::UI
