#pragma once
// The circle a pose is moving along, estimated from three of its past positions at which its direction
// of motion had turned: a ray from the circle's centre along its axis, as long as its radius.
//
// Walks back from the evaluated frame (its GetFrames(0, true): from the frame itself when it is the
// newest of its engine frame, otherwise from the newest frame strictly older), reading the pose on
// each frame. The first frame gives p0 and the reference velocity; p1 is the position at the first
// later-examined frame whose velocity is more than 110 degrees from the reference, which then becomes
// that frame's velocity, and p2 is found the same way. Each search examines at most
// MaxFramesPerPoint frames, so one computation reads at most 83 frames however long the history is.
// A pose circling at a steady speed has turned its motion by more than 110 degrees a little over
// 0.3 of a turn later, so the three points lie that far apart round the circle; a circle of more than
// about 134 frames per turn finds no turn in time.
//
// The all-zero ray when there is no frame, when either turn is not found, or when the three points
// lie on one line (a pose swinging back and forth): those have no circle. The axis is the unit
// vector along (p1 - p0) x (p2 - p0). The walk is given back when it ends, also when the pose throws;
// the pose's own cache ends on the last frame read, not the evaluated one.
#include <cstdint>
#include <memory>

#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/RayData.h"
#include "packages/gestures/variables/BaseVariable.h"
#include "packages/gestures/variables/VariableArgument.h"

namespace Verrin::Gestures {

class PoseCircularMotionVariable : public BaseVariable<Common::RayData> {
public:
    static constexpr int32_t MaxFramesPerPoint = 41;
    // A velocity turned by more than this from the reference marks a turning point (degrees).
    static constexpr float TurnAngle = 110.0f;

    explicit PoseCircularMotionVariable(VariablePtr<Common::PoseData> pose);

protected:
    Common::RayData Compute(const UserFrame& frame) override;

private:
    VariablePtr<Common::PoseData> _pose;
};

struct PoseCircularMotionVariableExtensions {
    // The pose may be a fixed one, wrapped in a constant (which never moves, so has no circle).
    static std::shared_ptr<PoseCircularMotionVariable> CircularMotion(VariableArgument<Common::PoseData> pose);
};

} // namespace Verrin::Gestures
