#pragma once
// A detector test over a condition: the condition is built on the first TestState, which is also
// when the test registers what it watches with the writer, and judged on the body history's newest
// frame on every call. A build that throws leaves no condition, and the next call builds again.
// NullReferenceException without a history. Main thread only.
#include <memory>

#include "engine/di/Injector.h"
#include "packages/gestures/ICondition.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/gestures/detectors/IDetectorTest.h"

namespace Verrin::Gestures {

class ConditionDetectorTest : public IDetectorTest {
public:
    void InjectMembers(Engine::DI::Injector& in) { in(_userHistory); }
    void SetUserHistory(std::shared_ptr<IUserHistory> userHistory) { _userHistory = std::move(userHistory); }

    bool TestState(IDetectionDebugWriter& debugWriter) override;

protected:
    ConditionDetectorTest() = default;
    ConditionDetectorTest(const ConditionDetectorTest&) = delete;
    ConditionDetectorTest& operator=(const ConditionDetectorTest&) = delete;

    // The condition judged; called once, on the first TestState.
    virtual ConditionPtr BuildCondition(IDetectionDebugWriter& debugWriter) = 0;

    std::shared_ptr<IUserHistory> _userHistory;

private:
    ConditionPtr _condition;
};

} // namespace Verrin::Gestures
