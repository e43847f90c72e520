/*
 * Puts gesture node classes into the engine's node type table, keyed by C++ type and named by a
 * prefixed string. RegisterValueNodeTypes is a flat list of calls to the NamespacedNode template,
 * which looks a type up and registers it if it is absent. The table belongs to the engine and is
 * the only state involved, so nothing here is kept between calls. The calls do not depend on one
 * another: their order carries no meaning, and the blank lines merely group them by kind.
 */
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

// T selects the class, while className supplies the text after the prefix: T = PlaneVariableNode
// with "PlaneVariableNode" registers "Verrin.Gestures.PlaneVariableNode". The compiler does not
// compare the two, so a mistyped or swapped string still builds and gives T the wrong name.
template <class T>
void NamespacedNode(const char* className) {
    // The lookup is by type and not by name, so a type that is registered already, even under
    // another name, keeps that entry and className goes unused.
    if (Engine::Graphs::NodeTypes::Get<T>() == nullptr)
        Engine::Graphs::NodeTypes::Register<T>(std::string("Verrin.Gestures.") + className);
}

} // namespace

// Declaring a node class does not add it to the table; a new value node needs its own line in this
// list.
void RegisterValueNodeTypes() {
    NamespacedNode<AbsoluteVariableNode>("AbsoluteVariableNode");
    NamespacedNode<AddFloatVariableNode>("AddFloatVariableNode");
    NamespacedNode<AddVector3VariableNode>("AddVector3VariableNode");
    NamespacedNode<SubtractFloatVariableNode>("SubtractFloatVariableNode");
    NamespacedNode<SubtractVector3VariableNode>("SubtractVector3VariableNode");
    NamespacedNode<MultiplyFloatVariableNode>("MultiplyFloatVariableNode");
    NamespacedNode<MultiplyVectorFloatVariableNode>("MultiplyVectorFloatVariableNode");
    NamespacedNode<DivideVariableNode>("DivideVariableNode");
    NamespacedNode<DifferenceVariableNode>("DifferenceVariableNode");
    NamespacedNode<NegateVariableNode>("NegateVariableNode");
    NamespacedNode<MaxFloatVariableNode>("MaxFloatVariableNode");
    NamespacedNode<MinFloatVariableNode>("MinFloatVariableNode");
    NamespacedNode<LerpFloatVariableNode>("LerpFloatVariableNode");
    NamespacedNode<LerpVector3VariableNode>("LerpVector3VariableNode");
    NamespacedNode<InverseLerpFloatVariableNode>("InverseLerpFloatVariableNode");

    NamespacedNode<VectorMagnitudeNode>("VectorMagnitudeNode");
    NamespacedNode<Vector3NormalizeVariableNode>("Vector3NormalizeVariableNode");
    NamespacedNode<DistanceBetweenVariableNode>("DistanceBetweenVariableNode");
    NamespacedNode<HeightDifferenceVariableNode>("HeightDifferenceVariableNode");
    NamespacedNode<DirectionBetweenVariableNode>("DirectionBetweenVariableNode");
    NamespacedNode<AngleBetweenVariableNode>("AngleBetweenVariableNode");
    NamespacedNode<SignedAngleBetweenVariableNode>("SignedAngleBetweenVariableNode");
    NamespacedNode<DotProductVariableNode>("DotProductVariableNode");
    NamespacedNode<CrossProductVariableNode>("CrossProductVariableNode");
    NamespacedNode<InvertDirectionVariableNode>("InvertDirectionVariableNode");
    NamespacedNode<ProjectOnPlaneVariableNode>("ProjectOnPlaneVariableNode");
    NamespacedNode<ClosestPointOnLineVariableNode>("ClosestPointOnLineVariableNode");

    NamespacedNode<ClosestPointOnPlaneVariableNode>("ClosestPointOnPlaneVariableNode");
    NamespacedNode<PlaneDistanceVariableNode>("PlaneDistanceVariableNode");
    NamespacedNode<PlaneReflectVariableNode>("PlaneReflectVariableNode");
    NamespacedNode<PoseCircularMotionVariableNode>("PoseCircularMotionVariableNode");
    NamespacedNode<PositionRelativeToRayVariableNode>("PositionRelativeToRayVariableNode");
    NamespacedNode<RayAngleVariableNode>("RayAngleVariableNode");
    NamespacedNode<RaysFacingAngleVariableNode>("RaysFacingAngleVariableNode");
    NamespacedNode<RayRayDistanceVariableNode>("RayRayDistanceVariableNode");

    NamespacedNode<ForwardDirectionVariableNode>("ForwardDirectionVariableNode");
    NamespacedNode<BackDirectionVariableNode>("BackDirectionVariableNode");
    NamespacedNode<UpDirectionVariableNode>("UpDirectionVariableNode");
    NamespacedNode<DownDirectionVariableNode>("DownDirectionVariableNode");
    NamespacedNode<RightDirectionVariableNode>("RightDirectionVariableNode");
    NamespacedNode<LeftDirectionVariableNode>("LeftDirectionVariableNode");

    NamespacedNode<PlaneVariableNode>("PlaneVariableNode");
    NamespacedNode<PoseVariableNode>("PoseVariableNode");
    NamespacedNode<RayVariableNode>("RayVariableNode");
    NamespacedNode<HandGestureResemblanceVariableNode>("HandGestureResemblanceVariableNode");
    NamespacedNode<IsDetectedVariableNode>("IsDetectedVariableNode");

    // The strings repeat the class names exactly, even where the pattern varies: two of these end
    // in SplitNode and two begin with Unpack. Making them uniform here alone would change the
    // registered names without changing the classes.
    NamespacedNode<PoseDataSplitNode>("PoseDataSplitNode");
    NamespacedNode<UnpackRayVariableNode>("UnpackRayVariableNode");
    NamespacedNode<UnpackFingerCurlsVariableNode>("UnpackFingerCurlsVariableNode");
    NamespacedNode<Vector3SplitNode>("Vector3SplitNode");
}

} // namespace Verrin::Gestures
