#pragma once
// A headset one-axis action. Each tick asks the binding for the left hand, then the right hand; a move
// of more than CHANGED_THRESHOLD is stored and notified, and Any reads the value of the latest such
// change of either hand. Head and None read 0.
#include <array>
#include <functional>

#include "engine/di/ITickable.h"
#include "packages/input/actions/Base_InputAction_Vector1.h"

namespace Verrin::Input {

class OVR_InputAction_Vector1 : public Base_InputAction_Vector1, public Engine::DI::ITickable {
public:
    static constexpr float CHANGED_THRESHOLD = 1e-7f;
    using BindingHandler = std::function<float(InputSource inputSource, float prevState)>;

    explicit OVR_InputAction_Vector1(BindingHandler bindingHandler);

    InputSource LastSource() const override { return _lastSource; }
    float GetState(InputSource inputSource) const override;
    void Tick() override;

private:
    BindingHandler _bindingHandler;
    std::array<float, 2> _lastStates{};
    float _anyState = 0.0f;
    InputSource _lastSource = InputSource::None;
};

} // namespace Verrin::Input
