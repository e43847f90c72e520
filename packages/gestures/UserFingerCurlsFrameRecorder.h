#pragma once
// Writes both hands' finger curls into the newest frame's record each frame. It runs in the late step
// (ahead of ordinary late components), after the container's tick appended this engine frame's frame,
// so the record belongs to the frame appended in the same engine frame. A hand whose curls are not
// valid leaves that slot's curls as they were; IsValid says whether either hand was. Does nothing
// until both services are handed over.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/input/hand-tracking/IFingerCurlsInput.h"

namespace Verrin::Gestures {

class UserFingerCurlsFrameRecorder : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int ExecutionOrder = -1000;

    void InjectMembers(Engine::DI::Injector& in) override {
        in(_userHistory);
        in(_fingerCurlsInput);
    }
    void SetServices(std::shared_ptr<IRecordableUserHistory> history, std::shared_ptr<Input::IFingerCurlsInput> input) {
        _userHistory = std::move(history);
        _fingerCurlsInput = std::move(input);
    }
    // One frame's work; LateUpdate calls it.
    void Record();

protected:
    void LateUpdate() override { Record(); }

private:
    std::shared_ptr<IRecordableUserHistory> _userHistory;
    std::shared_ptr<Input::IFingerCurlsInput> _fingerCurlsInput;
};

} // namespace Verrin::Gestures
