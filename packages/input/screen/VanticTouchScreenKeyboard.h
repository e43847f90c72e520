#pragma once
// The on-screen keyboard over the platform's touch keyboard (ASCII layout, single line, 256
// characters). Ids count up for the whole process and are never reused; the container's tick turns the
// platform keyboard's end (cancelled or done) into the matching event.
#include <cstdint>
#include <memory>

#include "engine/core/CallbackList.h"
#include "engine/di/ITickable.h"
#include "packages/input/screen/IOnScreenKeyboard.h"

namespace Engine {
class TouchScreenKeyboard;
}

namespace Verrin::Input {

class VanticTouchScreenKeyboard final : public IOnScreenKeyboard, public Engine::DI::ITickable {
public:
    VanticTouchScreenKeyboard();
    ~VanticTouchScreenKeyboard() override;

    void SubscribeDismissedEvent(const OnScreenKeyboardEventHandler& handler) override { DismissedEvent.Add(handler); }
    void UnsubscribeDismissedEvent(const OnScreenKeyboardEventHandler& handler) override {
        DismissedEvent.Remove(handler);
    }
    void SubscribeCanceledEvent(const OnScreenKeyboardEventHandler& handler) override { CanceledEvent.Add(handler); }
    void UnsubscribeCanceledEvent(const OnScreenKeyboardEventHandler& handler) override {
        CanceledEvent.Remove(handler);
    }
    void SubscribeSubmittedEvent(const OnScreenKeyboardSubmittedHandler& handler) override {
        SubmittedEvent.Add(handler);
    }
    void UnsubscribeSubmittedEvent(const OnScreenKeyboardSubmittedHandler& handler) override {
        SubmittedEvent.Remove(handler);
    }
    bool IsSupported() const override;
    bool SimulatesOSInput() const override { return _simulatesOSInput; }
    bool IsOpen() const override;
    // description and screenArea are not used by the platform keyboard.
    int32_t Show(const std::string& startText, const std::string& description, ScreenRectInt screenArea) override;
    // A negative id closes whatever is open; Dismissed carries the id given.
    bool Close(int32_t id) override;
    void Tick() override;

private:
    std::shared_ptr<Engine::TouchScreenKeyboard> _keyboard;
    int32_t _currentId = -1;
    Engine::CallbackList<void(int32_t)> DismissedEvent;
    Engine::CallbackList<void(int32_t)> CanceledEvent;
    Engine::CallbackList<void(int32_t, const std::string&)> SubmittedEvent;
    bool _simulatesOSInput = false;
};

} // namespace Verrin::Input
