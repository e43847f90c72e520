#pragma once
// A one-axis action (triggers, scroll distance).
#include "engine/base/Delegate.h"
#include "packages/input/actions/IInputAction.h"

namespace Verrin::Input {

class IInputAction_Vector1;

using Vector1InputChangeHandler =
    Engine::Delegate<void(IInputAction_Vector1& sender, InputSource fromSource, float newState)>;

class IInputAction_Vector1 : public IInputAction {
public:
    using Value = float;
    using ChangeHandler = Vector1InputChangeHandler;

    virtual void SubscribeOnChange(const Vector1InputChangeHandler& handler) = 0;
    virtual void UnsubscribeOnChange(const Vector1InputChangeHandler& handler) = 0;
    virtual void AddListenerOnChange(const Vector1InputChangeHandler& callback, InputSource inputSource) = 0;
    virtual void RemoveListenerOnChange(const Vector1InputChangeHandler& callback, InputSource inputSource) = 0;
    virtual float GetState(InputSource inputSource) const = 0;
};

} // namespace Verrin::Input
