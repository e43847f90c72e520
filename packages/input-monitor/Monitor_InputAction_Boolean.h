#pragma once
// A flat-screen boolean action over one input-system action. The flat screen has no hands: polling
// ignores the source and every change is reported for RightHand. Without an action (an id the flat
// screen does not use) it reads false and never notifies.
#include "engine/di/ITickable.h"
#include "packages/input-monitor/IVanticInputAction.h"
#include "packages/input/actions/Base_InputAction_Boolean.h"

namespace Verrin::Input {

class Monitor_InputAction_Boolean : public Base_InputAction_Boolean,
                                    public IVanticInputAction,
                                    public Engine::DI::ITickable {
public:
    // Not owned: the input-action asset keeps it.
    explicit Monitor_InputAction_Boolean(Engine::InputAction* inputAction = nullptr) : _inputAction(inputAction) {}

    InputSource LastSource() const override { return InputSource::RightHand; }
    bool GetState(InputSource inputSource) const override;
    bool GetDown(InputSource inputSource) const override;
    bool GetUp(InputSource inputSource) const override;
    Engine::InputAction* InputAction() const override { return _inputAction; }
    void Tick() override;

private:
    bool _lastState = false;
    Engine::InputAction* _inputAction;
};

} // namespace Verrin::Input
