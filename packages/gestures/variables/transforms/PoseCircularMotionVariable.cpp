/*
 * Fits a circle through three positions picked while walking back through a pose's history.
 * Compute takes the first position and calls FindTurn twice on one enumerator, so the second
 * search goes on where the first stopped, with the velocity found there as its new reference.
 */
#include "packages/gestures/variables/transforms/PoseCircularMotionVariable.h"

#include <utility>

#include "engine/math/Vector3.h"
#include "packages/common/math/VerrinMathGeometry.h"
#include "packages/gestures/IUserFrameEnumerator.h"
#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

namespace {

// Gives the walk back however the computation ends.
class Walk {
public:
    explicit Walk(IUserFrameEnumerator& frames) : _frames(&frames) {}
    ~Walk() { _frames->Dispose(); }
    // A copy would dispose the same enumerator twice.
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    IUserFrameEnumerator& operator*() const { return *_frames; }

private:
    IUserFrameEnumerator* _frames; // frame-local
};

// Advances to the next turning point; false when the walk ends or the frames per point run out.
bool FindTurn(IUserFrameEnumerator& frames, IVariable<Common::PoseData>& pose, Common::Position& point,
              Common::Direction& velocity) {
    // The count starts afresh for each point, giving 1 + 41 + 41 = 83 frames at most.
    for (int32_t examined = 0; examined < PoseCircularMotionVariable::MaxFramesPerPoint; ++examined) {
        if (!frames.MoveNext()) return false;
        const Common::PoseData& current = pose.GetValue(frames.Current());
        // Measured against the last point's velocity, not the previous frame's, so small turns add
        // up: at 10 degrees a frame, the 11th frame gives exactly 110 and fails, the 12th gives
        // 120 and passes.
        if (Common::Direction::Angle(current.Velocity, velocity) > PoseCircularMotionVariable::TurnAngle) {
            point = current.Position;
            velocity = current.Velocity;
            return true;
        }
    }
    return false;
}

} // namespace

PoseCircularMotionVariable::PoseCircularMotionVariable(VariablePtr<Common::PoseData> pose) : _pose(std::move(pose)) {}

Common::RayData PoseCircularMotionVariable::Compute(const UserFrame& frame) {
    IVariable<Common::PoseData>& pose = Detail::Input(_pose);
    const Walk walk(frame.GetFrames(0.0f, true));
    IUserFrameEnumerator& frames = *walk;
    if (!frames.MoveNext()) return {};
    const Common::PoseData& first = pose.GetValue(frames.Current());
    // Copied before the walk goes on, since evaluating the pose on another frame may overwrite
    // what first refers to.
    const Common::Position p0 = first.Position;
    Common::Direction velocity = first.Velocity;
    Common::Position p1;
    Common::Position p2;
    // The second search runs only if the first succeeded.
    if (!FindTurn(frames, pose, p1, velocity) || !FindTurn(frames, pose, p2, velocity)) return {};

    Engine::Vector3 centre;
    float radius = 0.0f;
    Engine::Vector3 axis;
    // Collinear points (a swing back and forth along a line) make no circle.
    if (!Common::VerrinMathGeometry::CircleFrom3Points(p0, p1, p2, centre, radius, axis)) return {};
    // The axis has unit length, so scaling stores the radius: axis (0, 1, 0) and radius 0.3 give
    // (0, 0.3, 0).
    return Common::RayData(centre, axis * radius);
}

std::shared_ptr<PoseCircularMotionVariable> PoseCircularMotionVariableExtensions::CircularMotion(
    VariableArgument<Common::PoseData> pose) {
    return std::make_shared<PoseCircularMotionVariable>(std::move(pose).Take());
}

} // namespace Verrin::Gestures
