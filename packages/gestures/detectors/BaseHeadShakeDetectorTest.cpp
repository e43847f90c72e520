/*
 * Counts head swings in one pass over the body history's window, without storing the frames.
 * TestState forwards to GetState, which turns each pair of neighbouring frames into one signed
 * angle. That angle feeds two tallies: the swing now being summed, which yields shakes when the
 * direction reverses, and the average speed of the recent frames, which can veto the result at the
 * end. Subclasses supply the axis, the forward vector and the limits.
 */
#include "packages/gestures/detectors/BaseHeadShakeDetectorTest.h"

#include <cmath>
#include <limits>

#include "engine/base/Exceptions.h"
#include "engine/math/Quaternion.h"
#include "packages/gestures/IUserFrameEnumerator.h"

namespace Verrin::Gestures {

using Engine::Quaternion;
using Engine::Vector3;

namespace {

// Gives the walk back however the scan ends.
class Walk {
public:
    explicit Walk(IUserFrameEnumerator& frames) : _frames(&frames) {}
    ~Walk() { _frames->Dispose(); }
    // A copy would dispose the same enumerator a second time.
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    IUserFrameEnumerator& operator*() const { return *_frames; }

private:
    IUserFrameEnumerator* _frames; // frame-local
};

} // namespace

bool BaseHeadShakeDetectorTest::TestState(IDetectionDebugWriter&) { return GetState(); }

bool BaseHeadShakeDetectorTest::GetState() const {
    if (!UserHistory) throw Engine::NullReferenceException("The head test has no body history.");
    const float checkDuration = CheckDuration();
    const float now = UserHistory->CurrentTimestamp();
    const Vector3 rotationAxis = RotationAxis();

    Vector3 previousForward = Vector3::zero();
    Quaternion previousRotation = Quaternion::identity();
    float swing = 0.0f;
    // With infinity as its predecessor the first ended swing fails the likeness test, whatever its
    // size.
    float lastSwing = std::numeric_limits<float>::infinity();
    // If the head starts with a negative angle, an empty swing ends first and lastSwing becomes 0;
    // the first real swing then differs by its whole size and still does not count.
    bool positive = true;
    int32_t shakes = 0;
    int32_t recentFrames = 0;
    float recentAngleSum = 0.0f;

    const Walk walk(UserHistory->GetFrames(checkDuration, false));
    IUserFrameEnumerator& frames = *walk;
    while (frames.MoveNext()) {
        const UserFrame& frame = frames.Current();
        const Quaternion rotation = frame.LocalHead.Rotation;
        const Vector3 forward = GetHeadForward(frame);
        const Vector3 axis = rotation * rotationAxis;
        float angle = Vector3::SignedAngle(previousForward, forward, axis);
        const float turn = Quaternion::Angle(previousRotation, rotation);
        if (0.9f * turn > std::fabs(angle)) angle = 0.0f;

        if (angle != 0.0f) {
            if ((angle > 0.0f) == positive) {
                swing += std::fabs(angle);
            } else {
                // The tolerance scales with the swing just ended: 10 degrees after 9 differs by 1,
                // less than 2, and counts; 10 after 7 differs by 3 and does not.
                if (swing > MIN_HEAD_SHAKE_DISTANCE &&
                    std::fabs(swing - lastSwing) < MAX_HEAD_SHAKE_DISTANCE_DIFFERENCE * swing)
                    ++shakes;
                lastSwing = swing;
                // The reversing angle itself is not added: +3, +3, -4, -4 ends a swing of 6 and
                // leaves the new one at 4.
                swing = 0.0f;
                positive = !positive;
            }
        }
        // Frames whose angle was set to 0 are counted here too, so turning about other axes lowers
        // the average.
        if (now - frame.Timestamp < checkDuration * 0.5f) {
            ++recentFrames;
            recentAngleSum += std::fabs(angle);
        }
        previousForward = forward;
        previousRotation = rotation;
    }

    // Without a recent frame the speed rejects nothing.
    if (recentFrames > 0 && recentAngleSum / static_cast<float>(recentFrames) < MinVelocity()) return false;
    return shakes >= MinimumShakes();
}

} // namespace Verrin::Gestures
