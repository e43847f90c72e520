#pragma once
// One line shown by the subtitle service. A line that has ended may be handed out again for a later
// line (its object goes back to a pool), so a holder that keeps one past its end may see it reused.
// Main thread only.
#include <string>

namespace Verrin::UI {

class ISubtitle {
public:
    virtual ~ISubtitle() = default;

    // The line's text (markup included); empty for a line that shows nothing.
    virtual std::string Text() const = 0;
    // Replaces the text; the line's height follows it from the next frame.
    virtual void SetText(std::string text) = 0;
    // A line that is displayed, or already leaving, is displayed again for its whole duration from now;
    // a line still coming in is unchanged.
    virtual void ResetDuration() = 0;

protected:
    ISubtitle() = default;
    ISubtitle(const ISubtitle&) = default;
    ISubtitle& operator=(const ISubtitle&) = default;
};

} // namespace Verrin::UI
