#pragma once
// The listener side of a boolean action; back-ends derive from it, store each new state and then call
// InvokeOnChange. Order of one change: global OnChange, the source's change listeners, the Any change
// listeners, then the same three for OnDown or OnUp. A change raised for Any itself reaches only the
// Any listeners. A listener's exception ends the notification and reaches the back-end. Main thread only.
#include "engine/core/CallbackList.h"
#include "packages/common/collections/RegisteredCallbacks.h"
#include "packages/input/actions/IInputAction_Boolean.h"

namespace Verrin::Input {

class Base_InputAction_Boolean : public IInputAction_Boolean {
public:
    void SubscribeOnChange(const BooleanInputChangeHandler& handler) override { OnChange.Add(handler); }
    void UnsubscribeOnChange(const BooleanInputChangeHandler& handler) override { OnChange.Remove(handler); }
    void SubscribeOnDown(const BooleanInputEventHandler& handler) override { OnDown.Add(handler); }
    void UnsubscribeOnDown(const BooleanInputEventHandler& handler) override { OnDown.Remove(handler); }
    void SubscribeOnUp(const BooleanInputEventHandler& handler) override { OnUp.Add(handler); }
    void UnsubscribeOnUp(const BooleanInputEventHandler& handler) override { OnUp.Remove(handler); }

    void AddListenerOnChange(const BooleanInputChangeHandler& callback, InputSource inputSource) override {
        _onChangeCallbacks.RegisterCallback(callback, inputSource);
    }
    void RemoveListenerOnChange(const BooleanInputChangeHandler& callback, InputSource inputSource) override {
        _onChangeCallbacks.UnregisterCallback(callback, inputSource);
    }
    void AddListenerOnDown(const BooleanInputEventHandler& callback, InputSource inputSource) override {
        _onDownCallbacks.RegisterCallback(callback, inputSource);
    }
    void RemoveListenerOnDown(const BooleanInputEventHandler& callback, InputSource inputSource) override {
        _onDownCallbacks.UnregisterCallback(callback, inputSource);
    }
    void AddListenerOnUp(const BooleanInputEventHandler& callback, InputSource inputSource) override {
        _onUpCallbacks.RegisterCallback(callback, inputSource);
    }
    void RemoveListenerOnUp(const BooleanInputEventHandler& callback, InputSource inputSource) override {
        _onUpCallbacks.UnregisterCallback(callback, inputSource);
    }

protected:
    Base_InputAction_Boolean() = default;
    Base_InputAction_Boolean(const Base_InputAction_Boolean&) = delete;
    Base_InputAction_Boolean& operator=(const Base_InputAction_Boolean&) = delete;

    void InvokeOnChange(IInputAction_Boolean& sender, InputSource fromSource, bool newState);

private:
    Common::RegisteredCallbacks<InputSource, BooleanInputChangeHandler> _onChangeCallbacks;
    Common::RegisteredCallbacks<InputSource, BooleanInputEventHandler> _onDownCallbacks;
    Common::RegisteredCallbacks<InputSource, BooleanInputEventHandler> _onUpCallbacks;

public:
    Engine::CallbackList<void(IInputAction_Boolean&, InputSource, bool)> OnChange;
    Engine::CallbackList<void(IInputAction_Boolean&, InputSource)> OnDown;
    Engine::CallbackList<void(IInputAction_Boolean&, InputSource)> OnUp;
};

} // namespace Verrin::Input
