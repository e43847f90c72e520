#pragma once
// Writes both hands' tracked joints into the newest frame's record each frame. It runs in the late
// step (ahead of ordinary late components), after the container's tick appended this engine frame's
// frame, so the record belongs to the frame appended in the same engine frame. Joints are copied only
// for a hand whose data is valid; Scale is the larger of the two hands' root scales, read either way;
// IsValid says whether either hand was valid. Does nothing until both services are handed over.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"

namespace Verrin::Gestures {

class UserHandTrackingFrameRecorder : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int ExecutionOrder = -1000;

    void InjectMembers(Engine::DI::Injector& in) override {
        in(_userHistory);
        in(_handTrackingInput);
    }
    void SetServices(std::shared_ptr<IRecordableUserHistory> history, std::shared_ptr<Input::IHandTrackingInput> input) {
        _userHistory = std::move(history);
        _handTrackingInput = std::move(input);
    }
    // One frame's work; LateUpdate calls it.
    void Record();

protected:
    void LateUpdate() override { Record(); }

private:
    std::shared_ptr<IRecordableUserHistory> _userHistory;
    std::shared_ptr<Input::IHandTrackingInput> _handTrackingInput;
};

} // namespace Verrin::Gestures
