/*
 * Implements the whole keyboard interface without state, so code that takes an IOnScreenKeyboard
 * can call it unconditionally where there is none to show.
 */
#pragma once
// No on-screen keyboard: unsupported, never open, Show gives -1, Close false, no events.
#include "packages/input/screen/IOnScreenKeyboard.h"

namespace Verrin::Input {

class EmptyOnScreenKeyboard final : public IOnScreenKeyboard {
public:
    // Handlers are discarded, not stored: no id is ever handed out, so there is no end to report
    // and nothing to unsubscribe.
    void SubscribeDismissedEvent(const OnScreenKeyboardEventHandler&) override {}
    void UnsubscribeDismissedEvent(const OnScreenKeyboardEventHandler&) override {}
    void SubscribeCanceledEvent(const OnScreenKeyboardEventHandler&) override {}
    void UnsubscribeCanceledEvent(const OnScreenKeyboardEventHandler&) override {}
    void SubscribeSubmittedEvent(const OnScreenKeyboardSubmittedHandler&) override {}
    void UnsubscribeSubmittedEvent(const OnScreenKeyboardSubmittedHandler&) override {}
    bool IsSupported() const override { return false; }
    bool SimulatesOSInput() const override { return false; }
    bool IsOpen() const override { return false; }
    int32_t Show(const std::string&, const std::string&, ScreenRectInt) override { return -1; }
    // Refuses even a negative id, since nothing can be open.
    bool Close(int32_t) override { return false; }
};

} // namespace Verrin::Input
