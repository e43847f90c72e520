/*
 * Tells listeners about one change in two rounds, first change and then down or up; the Any
 * listeners are given the real source, not Any.
 */
#include "packages/input/actions/Base_InputAction_Boolean.h"

#include "packages/input/actions/InputListeners.h"

namespace Verrin::Input {

void Base_InputAction_Boolean::InvokeOnChange(IInputAction_Boolean& sender, InputSource fromSource, bool newState) {
    const bool fromAny = fromSource == InputSource::Any;
    if (!fromAny) OnChange.Invoke(sender, fromSource, newState);
    Detail::CallEach(_onChangeCallbacks.GetCallbacks(fromSource), sender, fromSource, newState);
    if (!fromAny) Detail::CallEach(_onChangeCallbacks.GetCallbacks(InputSource::Any), sender, fromSource, newState);

    // The choice rests on newState alone, with no comparison to the previous state: two calls with
    // true raise OnDown twice.
    auto& global = newState ? OnDown : OnUp;
    auto& perSource = newState ? _onDownCallbacks : _onUpCallbacks;
    if (!fromAny) global.Invoke(sender, fromSource);
    Detail::CallEach(perSource.GetCallbacks(fromSource), sender, fromSource);
    if (!fromAny) Detail::CallEach(perSource.GetCallbacks(InputSource::Any), sender, fromSource);
}

} // namespace Verrin::Input
