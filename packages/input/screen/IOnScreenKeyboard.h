#pragma once
// An on-screen text keyboard. Show returns an id (-1 when none could be shown); exactly one of
// Submitted, Canceled or Dismissed follows with that id, unless a later Show replaces the keyboard.
#include <cstdint>
#include <string>

#include "engine/base/Delegate.h"

namespace Verrin::Input {

// A rectangle on screen in pixels.
struct ScreenRectInt {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

using OnScreenKeyboardEventHandler = Engine::Delegate<void(int32_t id)>;
using OnScreenKeyboardSubmittedHandler = Engine::Delegate<void(int32_t id, const std::string& text)>;

class IOnScreenKeyboard {
public:
    virtual ~IOnScreenKeyboard() = default;
    virtual void SubscribeDismissedEvent(const OnScreenKeyboardEventHandler& handler) = 0;
    virtual void UnsubscribeDismissedEvent(const OnScreenKeyboardEventHandler& handler) = 0;
    virtual void SubscribeCanceledEvent(const OnScreenKeyboardEventHandler& handler) = 0;
    virtual void UnsubscribeCanceledEvent(const OnScreenKeyboardEventHandler& handler) = 0;
    virtual void SubscribeSubmittedEvent(const OnScreenKeyboardSubmittedHandler& handler) = 0;
    virtual void UnsubscribeSubmittedEvent(const OnScreenKeyboardSubmittedHandler& handler) = 0;
    virtual bool IsSupported() const = 0;
    // The keyboard feeds its keys to the platform as if typed.
    virtual bool SimulatesOSInput() const = 0;
    virtual bool IsOpen() const = 0;
    virtual int32_t Show(const std::string& startText, const std::string& description, ScreenRectInt screenArea) = 0;
    virtual bool Close(int32_t id) = 0;
};

} // namespace Verrin::Input
