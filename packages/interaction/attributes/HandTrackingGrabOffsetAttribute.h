#pragma once
// A grab offset that counts only while hands are tracked: enabled when the component is and the left
// hand's tracking level is above None (the left hand decides for both).
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"
#include "packages/interaction/attributes/GrabOffsetAttribute.h"

namespace Verrin::Interaction::Attributes {

class HandTrackingGrabOffsetAttribute : public GrabOffsetAttribute, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override { in(_handTrackingInput); }

    bool IsEnabled() const override {
        return GrabOffsetAttribute::IsEnabled() && _handTrackingInput != nullptr &&
               _handTrackingInput->GetTrackingLevel(Input::InputSource::LeftHand) > Input::HandTrackingLevel::None;
    }

    void SetHandTrackingInput(std::shared_ptr<Input::IHandTrackingInput> input) {
        _handTrackingInput = std::move(input);
    }

private:
    std::shared_ptr<Input::IHandTrackingInput> _handTrackingInput;
};

} // namespace Verrin::Interaction::Attributes
