#pragma once
// A two-axis action (sticks, mouse deltas).
#include "engine/base/Delegate.h"
#include "engine/math/Vector2.h"
#include "packages/input/actions/IInputAction.h"

namespace Verrin::Input {

class IInputAction_Vector2;

using Vector2InputChangeHandler =
    Engine::Delegate<void(IInputAction_Vector2& sender, InputSource fromSource, Engine::Vector2 newState)>;

class IInputAction_Vector2 : public IInputAction {
public:
    using Value = Engine::Vector2;
    using ChangeHandler = Vector2InputChangeHandler;

    virtual void SubscribeOnChange(const Vector2InputChangeHandler& handler) = 0;
    virtual void UnsubscribeOnChange(const Vector2InputChangeHandler& handler) = 0;
    virtual void AddListenerOnChange(const Vector2InputChangeHandler& callback, InputSource inputSource) = 0;
    virtual void RemoveListenerOnChange(const Vector2InputChangeHandler& callback, InputSource inputSource) = 0;
    virtual Engine::Vector2 GetState(InputSource inputSource) const = 0;
};

} // namespace Verrin::Input
