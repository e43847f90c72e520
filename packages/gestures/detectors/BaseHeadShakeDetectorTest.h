#pragma once
// A head swung to and fro about one of its axes (a nod, a shake), judged over the body history's last
// CheckDuration seconds up to its newest frame, oldest first.
//
// Each frame's head forward (GetHeadForward) is compared with the previous frame's by the signed
// angle about the head's own RotationAxis; a frame whose whole rotation from the previous frame is
// more than 1/0.9 of that angle counts 0 (the head turned mostly about other axes), as does the
// first frame. Angles of one sign add up to a swing; an angle of the other sign ends it: the ended
// swing counts as a shake when it is above MIN_HEAD_SHAKE_DISTANCE degrees and differs from the
// swing before it by less than MAX_HEAD_SHAKE_DISTANCE_DIFFERENCE of itself. So a swing is judged
// only when the next begins, the first never counts, and two shakes take three swings of like size
// and the start of a fourth.
//
// True when at least MinimumShakes were counted, unless the frames younger than half of
// CheckDuration (by the history's CurrentTimestamp) moved less than MinVelocity degrees per frame on
// average; with no such frame the speed does not reject. No state is kept between calls: each one
// scans the window again. Allocates nothing. NullReferenceException without a history.
#include <cstdint>
#include <memory>

#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/gestures/UserFrame.h"
#include "packages/gestures/detectors/IDetectorTest.h"

namespace Verrin::Gestures {

class BaseHeadShakeDetectorTest : public IDetectorTest {
public:
    static constexpr float MIN_HEAD_SHAKE_DISTANCE = 2.0f;
    static constexpr float MAX_HEAD_SHAKE_DISTANCE_DIFFERENCE = 0.2f;

    void InjectMembers(Engine::DI::Injector& in) { in(UserHistory); }
    void SetUserHistory(std::shared_ptr<IUserHistory> userHistory) { UserHistory = std::move(userHistory); }

    // The writer is not used.
    bool TestState(IDetectionDebugWriter& debugWriter) override;
    bool GetState() const;

protected:
    BaseHeadShakeDetectorTest() = default;

    // Seconds looked back.
    virtual float CheckDuration() const = 0;
    virtual int32_t MinimumShakes() const = 0;
    // Degrees per frame.
    virtual float MinVelocity() const = 0;
    // The axis of the swing in the head's own space.
    virtual Engine::Vector3 RotationAxis() const = 0;
    // The head's forward direction with only the swing's part of its rotation.
    virtual Engine::Vector3 GetHeadForward(const UserFrame& frame) const = 0;

    std::shared_ptr<IUserHistory> UserHistory;
};

} // namespace Verrin::Gestures
