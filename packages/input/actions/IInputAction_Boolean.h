#pragma once
// A button-like action. Global events hear every source; listeners are kept per source (Any hears
// them all). Polling reads what the back-end stored in its latest update.
#include "engine/base/Delegate.h"
#include "packages/input/actions/IInputAction.h"

namespace Verrin::Input {

class IInputAction_Boolean;

using BooleanInputChangeHandler =
    Engine::Delegate<void(IInputAction_Boolean& sender, InputSource fromSource, bool newState)>;
using BooleanInputEventHandler = Engine::Delegate<void(IInputAction_Boolean& sender, InputSource fromSource)>;

class IInputAction_Boolean : public IInputAction {
public:
    virtual void SubscribeOnChange(const BooleanInputChangeHandler& handler) = 0;
    virtual void UnsubscribeOnChange(const BooleanInputChangeHandler& handler) = 0;
    virtual void SubscribeOnDown(const BooleanInputEventHandler& handler) = 0;
    virtual void UnsubscribeOnDown(const BooleanInputEventHandler& handler) = 0;
    virtual void SubscribeOnUp(const BooleanInputEventHandler& handler) = 0;
    virtual void UnsubscribeOnUp(const BooleanInputEventHandler& handler) = 0;
    virtual void AddListenerOnChange(const BooleanInputChangeHandler& callback, InputSource inputSource) = 0;
    virtual void RemoveListenerOnChange(const BooleanInputChangeHandler& callback, InputSource inputSource) = 0;
    virtual void AddListenerOnDown(const BooleanInputEventHandler& callback, InputSource inputSource) = 0;
    virtual void RemoveListenerOnDown(const BooleanInputEventHandler& callback, InputSource inputSource) = 0;
    virtual void AddListenerOnUp(const BooleanInputEventHandler& callback, InputSource inputSource) = 0;
    virtual void RemoveListenerOnUp(const BooleanInputEventHandler& callback, InputSource inputSource) = 0;
    // Held now / became held / became released in the back-end's latest update.
    virtual bool GetState(InputSource inputSource) const = 0;
    virtual bool GetDown(InputSource inputSource) const = 0;
    virtual bool GetUp(InputSource inputSource) const = 0;
};

} // namespace Verrin::Input
