#pragma once
// Reports how far the right hand is raised on the body history's newest frame ("Right Hand Raised",
// UserDataUtils::GetHandRaisedAmount); always true. NullReferenceException without a history.
#include <memory>

#include "engine/di/Injector.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/gestures/detectors/IDetectorTest.h"

namespace Verrin::Gestures {

class HandRaisedAmountTest final : public IDetectorTest {
public:
    void InjectMembers(Engine::DI::Injector& in) { in(_userHistory); }
    void SetUserHistory(std::shared_ptr<IUserHistory> userHistory) { _userHistory = std::move(userHistory); }

    bool TestState(IDetectionDebugWriter& debugWriter) override;

private:
    std::shared_ptr<IUserHistory> _userHistory;
};

} // namespace Verrin::Gestures
