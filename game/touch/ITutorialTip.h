#pragma once
// The tutorial-tip service of touch play: one tip on screen at a time. Showing a tip replaces the one
// shown before; each showing is an instance of its own, so a caller can tell whether the tip it showed
// is still the one on screen before it closes it. Main thread only.
#include <cstdint>

#include "game/touch/TutorialTipSO.h"

namespace WildWeave::Touch {

// One showing of a tip. Equal when they are the same showing; the default instance is no showing.
struct TutorialTipInstance {
    int64_t Id = 0;

    friend constexpr bool operator==(TutorialTipInstance a, TutorialTipInstance b) noexcept { return a.Id == b.Id; }
};

class ITutorialTip {
public:
    virtual ~ITutorialTip() = default;

    // Shows the tip (its text centred when asked) and returns the new showing.
    virtual TutorialTipInstance DisplayTip(const TutorialTipSO& tip, bool playSuccessSound, bool centerAlignText) = 0;
    // The showing on screen now; the default instance when none is.
    virtual TutorialTipInstance CurrentInstance() const = 0;
    // Whether any tip is on screen.
    virtual bool IsBeingDisplayed() const { return !(CurrentInstance() == TutorialTipInstance{}); }
    // Closes the tip on screen, if any.
    virtual void Close(bool playSuccessSound) = 0;

protected:
    ITutorialTip() = default;
    ITutorialTip(const ITutorialTip&) = default;
    ITutorialTip& operator=(const ITutorialTip&) = default;
};

} // namespace WildWeave::Touch
