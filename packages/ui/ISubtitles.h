#pragma once
// The subtitle service: short lines of text shown in front of the player, the newest at the bottom. The
// game's one display is bound by the UI installer; LogSubtitles writes lines to the log instead.
// Main thread only.
#include <string>

#include "engine/core/Ref.h"
#include "packages/ui/ISubtitle.h"

namespace Verrin::UI {

class ISubtitles {
public:
    virtual ~ISubtitles() = default;

    // Shows `text` (rich-text markup allowed) for `duration` seconds of game time once it has come in;
    // the line, or null when nothing is shown (an empty text). See SubtitlesExtensions for a duration
    // that follows the text's length.
    virtual Engine::Ref<ISubtitle> Add(const std::string& text, float duration) = 0;

protected:
    ISubtitles() = default;
    ISubtitles(const ISubtitles&) = default;
    ISubtitles& operator=(const ISubtitles&) = default;
};

} // namespace Verrin::UI
