#include "packages/gestures/nodes/ValueNodeTypes.h"

#include <string>

#include "engine/graphs/Node.h"
#include "packages/gestures/nodes/ArithmeticNodes.h"
#include "packages/gestures/nodes/DirectionNodes.h"
#include "packages/gestures/nodes/PlaneAndRayNodes.h"
#include "packages/gestures/nodes/UnpackNodes.h"
#include "packages/gestures/nodes/ValueNodes.h"
#include "packages/gestures/nodes/VectorNodes.h"

namespace Verrin::Gestures {

namespace {

template <class T>
void Node(const char* className) {
    if (Engine::Graphs::NodeTypes::Get<T>() == nullptr)
        Engine::Graphs::NodeTypes::Register<T>(std::string("Verrin.Gestures.") + className);
}

} // namespace

void RegisterValueNodeTypes() {
    Node<AbsoluteVariableNode>("AbsoluteVariableNode");
    Node<AddFloatVariableNode>("AddFloatVariableNode");
    Node<AddVector3VariableNode>("AddVector3VariableNode");
    Node<SubtractFloatVariableNode>("SubtractFloatVariableNode");
    Node<SubtractVector3VariableNode>("SubtractVector3VariableNode");
    Node<MultiplyFloatVariableNode>("MultiplyFloatVariableNode");
    Node<MultiplyVectorFloatVariableNode>("MultiplyVectorFloatVariableNode");
    Node<DivideVariableNode>("DivideVariableNode");
    Node<DifferenceVariableNode>("DifferenceVariableNode");
    Node<NegateVariableNode>("NegateVariableNode");
    Node<MaxFloatVariableNode>("MaxFloatVariableNode");
    Node<MinFloatVariableNode>("MinFloatVariableNode");
    Node<LerpFloatVariableNode>("LerpFloatVariableNode");
    Node<LerpVector3VariableNode>("LerpVector3VariableNode");
    Node<InverseLerpFloatVariableNode>("InverseLerpFloatVariableNode");

    Node<VectorMagnitudeNode>("VectorMagnitudeNode");
    Node<Vector3NormalizeVariableNode>("Vector3NormalizeVariableNode");
    Node<DistanceBetweenVariableNode>("DistanceBetweenVariableNode");
    Node<HeightDifferenceVariableNode>("HeightDifferenceVariableNode");
    Node<DirectionBetweenVariableNode>("DirectionBetweenVariableNode");
    Node<AngleBetweenVariableNode>("AngleBetweenVariableNode");
    Node<SignedAngleBetweenVariableNode>("SignedAngleBetweenVariableNode");
    Node<DotProductVariableNode>("DotProductVariableNode");
    Node<CrossProductVariableNode>("CrossProductVariableNode");
    Node<InvertDirectionVariableNode>("InvertDirectionVariableNode");
    Node<ProjectOnPlaneVariableNode>("ProjectOnPlaneVariableNode");
    Node<ClosestPointOnLineVariableNode>("ClosestPointOnLineVariableNode");

    Node<ClosestPointOnPlaneVariableNode>("ClosestPointOnPlaneVariableNode");
    Node<PlaneDistanceVariableNode>("PlaneDistanceVariableNode");
    Node<PlaneReflectVariableNode>("PlaneReflectVariableNode");
    Node<PoseCircularMotionVariableNode>("PoseCircularMotionVariableNode");
    Node<PositionRelativeToRayVariableNode>("PositionRelativeToRayVariableNode");
    Node<RayAngleVariableNode>("RayAngleVariableNode");
    Node<RaysFacingAngleVariableNode>("RaysFacingAngleVariableNode");
    Node<RayRayDistanceVariableNode>("RayRayDistanceVariableNode");

    Node<ForwardDirectionVariableNode>("ForwardDirectionVariableNode");
    Node<BackDirectionVariableNode>("BackDirectionVariableNode");
    Node<UpDirectionVariableNode>("UpDirectionVariableNode");
    Node<DownDirectionVariableNode>("DownDirectionVariableNode");
    Node<RightDirectionVariableNode>("RightDirectionVariableNode");
    Node<LeftDirectionVariableNode>("LeftDirectionVariableNode");

    Node<PlaneVariableNode>("PlaneVariableNode");
    Node<PoseVariableNode>("PoseVariableNode");
    Node<RayVariableNode>("RayVariableNode");
    Node<HandGestureResemblanceVariableNode>("HandGestureResemblanceVariableNode");
    Node<IsDetectedVariableNode>("IsDetectedVariableNode");

    Node<PoseDataSplitNode>("PoseDataSplitNode");
    Node<UnpackRayVariableNode>("UnpackRayVariableNode");
    Node<UnpackFingerCurlsVariableNode>("UnpackFingerCurlsVariableNode");
    Node<Vector3SplitNode>("Vector3SplitNode");
}

} // namespace Verrin::Gestures
