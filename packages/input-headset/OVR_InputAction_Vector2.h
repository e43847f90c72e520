#pragma once
// A headset two-axis action (thumbsticks): as the one-axis action, a change being a squared move of
// more than CHANGED_THRESHOLD.
#include <array>
#include <functional>

#include "engine/di/ITickable.h"
#include "engine/math/Vector2.h"
#include "packages/input/actions/Base_InputAction_Vector2.h"

namespace Verrin::Input {

class OVR_InputAction_Vector2 : public Base_InputAction_Vector2, public Engine::DI::ITickable {
public:
    static constexpr float CHANGED_THRESHOLD = 1e-7f;
    using BindingHandler = std::function<Engine::Vector2(InputSource inputSource, Engine::Vector2 prevState)>;

    explicit OVR_InputAction_Vector2(BindingHandler bindingHandler);

    InputSource LastSource() const override { return _lastSource; }
    Engine::Vector2 GetState(InputSource inputSource) const override;
    void Tick() override;

private:
    BindingHandler _bindingHandler;
    std::array<Engine::Vector2, 2> _lastStates{};
    Engine::Vector2 _anyState;
    InputSource _lastSource = InputSource::None;
};

} // namespace Verrin::Input
