#pragma once
// A flat-screen one-axis action over one input-system action: polling reads the action's value now
// (0 without an action); a tick notifies a move of more than ChangedThreshold since the last notified
// value, for RightHand.
#include "engine/di/ITickable.h"
#include "packages/input/actions/Base_InputAction_Vector1.h"

namespace Engine {
class InputAction;
}

namespace Verrin::Input {

class Monitor_InputAction_Vector1 : public Base_InputAction_Vector1, public Engine::DI::ITickable {
public:
    static constexpr float ChangedThreshold = 1e-7f;

    explicit Monitor_InputAction_Vector1(Engine::InputAction* inputAction = nullptr) : _inputAction(inputAction) {}

    InputSource LastSource() const override { return InputSource::RightHand; }
    float GetState(InputSource inputSource) const override;
    void Tick() override;

private:
    Engine::InputAction* _inputAction;
    float _lastState = 0.0f;
};

} // namespace Verrin::Input
