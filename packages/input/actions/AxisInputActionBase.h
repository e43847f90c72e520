#pragma once
// The listener side shared by the one- and two-axis actions: a global OnChange (raised also for Any)
// and per-source listeners, the Any listeners after the source's own unless the change is for Any.
#include "engine/core/CallbackList.h"
#include "packages/common/collections/RegisteredCallbacks.h"
#include "packages/input/actions/InputListeners.h"
#include "packages/input/actions/InputSource.h"

namespace Verrin::Input::Detail {

template <class TContract>
class AxisInputActionBase : public TContract {
public:
    using Value = typename TContract::Value;
    using ChangeHandler = typename TContract::ChangeHandler;

    void SubscribeOnChange(const ChangeHandler& handler) override { OnChange.Add(handler); }
    void UnsubscribeOnChange(const ChangeHandler& handler) override { OnChange.Remove(handler); }
    void AddListenerOnChange(const ChangeHandler& callback, InputSource inputSource) override {
        _onChangeCallbacks.RegisterCallback(callback, inputSource);
    }
    void RemoveListenerOnChange(const ChangeHandler& callback, InputSource inputSource) override {
        _onChangeCallbacks.UnregisterCallback(callback, inputSource);
    }

    Engine::CallbackList<void(TContract&, InputSource, Value)> OnChange;

protected:
    AxisInputActionBase() = default;
    AxisInputActionBase(const AxisInputActionBase&) = delete;
    AxisInputActionBase& operator=(const AxisInputActionBase&) = delete;

    void InvokeOnChange(TContract& sender, InputSource fromSource, Value newState) {
        OnChange.Invoke(sender, fromSource, newState);
        CallEach(_onChangeCallbacks.GetCallbacks(fromSource), sender, fromSource, newState);
        if (fromSource != InputSource::Any)
            CallEach(_onChangeCallbacks.GetCallbacks(InputSource::Any), sender, fromSource, newState);
    }

private:
    Common::RegisteredCallbacks<InputSource, ChangeHandler> _onChangeCallbacks;
};

} // namespace Verrin::Input::Detail
