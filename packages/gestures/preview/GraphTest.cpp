/*
 * Evaluates a graph and the right palm on the same user frame, so the result and the drawn axes
 * belong together. The palm variable is built once in the constructor and evaluated anew on each
 * update. Injection or SetUserHistory has to supply the history first.
 */
#include "packages/gestures/preview/GraphTest.h"

#include "engine/core/Debug.h"
#include "engine/di/Injector.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/variables/hands/HandPoseVariableExtensions.h"
#include "packages/gestures/variables/transforms/TransformByPoseVariable.h"
#include "packages/gestures/variables/user/User.h"

namespace Verrin::Gestures {

using Engine::Vector3;

GraphTest::GraphTest()
    : _palm(TransformByPoseVariableExtensions::TransformedBy(HandPoseVariableExtensions::Palm(Common::Hand::Right), User::PlaySpace())) {}

void GraphTest::InjectMembers(Engine::DI::Injector& injector) { injector(_userHistory); }

void GraphTest::EvaluateAndDraw() {
    if (!_userHistory) return;
    const UserFrame& frame = _userHistory->GetFrame(0.0f);
    BehaviorGraph* graph = _behaviorGraph.Get();
    // The result is written on every evaluated frame, so removing the graph resets it to false.
    _isDetected = graph != nullptr && graph->Evaluate(frame);

    const Common::PoseData palm = _palm->GetValue(frame);
    const Vector3 position = palm.Position;
    // The unit axis is rotated first and then scaled, which makes the line exactly AxisLength
    // long.
    Engine::Debug::DrawLine(position, position + palm.Rotation * Vector3::forward() * AxisLength, Engine::Color(0, 0, 1, 1));
    Engine::Debug::DrawLine(position, position + palm.Rotation * Vector3::up() * AxisLength, Engine::Color(0, 1, 0, 1));
    Engine::Debug::DrawLine(position, position + palm.Rotation * Vector3::right() * AxisLength, Engine::Color(1, 0, 0, 1));
}

} // namespace Verrin::Gestures
