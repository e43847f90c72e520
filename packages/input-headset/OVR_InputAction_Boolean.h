#pragma once
// A headset boolean action. Each tick asks the binding for the left hand, then the right hand, and
// notifies every change, so a down or an up is seen from the tick that found it until the next one.
// Polling with Any combines the hands; Head and None read false.
#include <array>
#include <functional>

#include "engine/di/ITickable.h"
#include "packages/input/actions/Base_InputAction_Boolean.h"

namespace Verrin::Input {

class OVR_InputAction_Boolean : public Base_InputAction_Boolean, public Engine::DI::ITickable {
public:
    // The hand's new state, given its state so far.
    using BindingHandler = std::function<bool(InputSource inputSource, bool prevState)>;

    explicit OVR_InputAction_Boolean(BindingHandler bindingHandler);

    InputSource LastSource() const override { return _lastInputSource; }
    bool GetState(InputSource inputSource) const override;
    bool GetDown(InputSource inputSource) const override;
    bool GetUp(InputSource inputSource) const override;
    void Tick() override;

private:
    BindingHandler _bindingHandler;
    std::array<bool, 2> _prevStates{};
    std::array<bool, 2> _latestStates{};
    InputSource _lastInputSource = InputSource::None;
};

} // namespace Verrin::Input
