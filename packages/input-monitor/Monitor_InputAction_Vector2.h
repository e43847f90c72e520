#pragma once
// A flat-screen two-axis action over one input-system action: as the one-axis action, a change being a
// squared move of more than ChangedThreshold.
#include "engine/di/ITickable.h"
#include "engine/math/Vector2.h"
#include "packages/input/actions/Base_InputAction_Vector2.h"

namespace Engine {
class InputAction;
}

namespace Verrin::Input {

class Monitor_InputAction_Vector2 : public Base_InputAction_Vector2, public Engine::DI::ITickable {
public:
    static constexpr float ChangedThreshold = 1e-7f;

    explicit Monitor_InputAction_Vector2(Engine::InputAction* inputAction = nullptr) : _inputAction(inputAction) {}

    InputSource LastSource() const override { return InputSource::RightHand; }
    Engine::Vector2 GetState(InputSource inputSource) const override;
    void Tick() override;

private:
    Engine::InputAction* _inputAction;
    Engine::Vector2 _lastState;
};

} // namespace Verrin::Input
