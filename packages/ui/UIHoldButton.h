#pragma once
// A button pressed by holding it. Its select action (a boolean input action) is injected when one is
// bound for it; without one it is pressed by pointing only.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/input/actions/IInputAction_Boolean.h"

namespace Verrin::UI {

class UIHoldButton : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override { in.Optional(_selectAction); }

    // Null when no select action is bound (the headset).
    Input::IInputAction_Boolean* SelectAction() const noexcept { return _selectAction.get(); }

private:
    std::shared_ptr<Input::IInputAction_Boolean> _selectAction;
};

} // namespace Verrin::UI
