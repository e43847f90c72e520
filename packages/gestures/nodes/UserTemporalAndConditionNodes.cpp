/*
 * Enters the user, temporal and condition node classes in the engine's node registry, each under a
 * fixed text name. RegisterUserTemporalAndConditionNodes goes through the list once, and the local
 * helper Node skips a class that the registry already has. The only state involved is that
 * registry, reached through the static functions of NodeTypes. Nothing here runs by itself, so the
 * function has to be called before anything relies on it for these names.
 */
#include "packages/gestures/nodes/UserTemporalAndConditionNodes.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/graphs/Node.h"
#include "packages/gestures/nodes/conditions/CompareCondition.h"
#include "packages/gestures/nodes/conditions/HandIsInFrontOfUserConditionNode.h"
#include "packages/gestures/nodes/conditions/IsHandTrackingConditionNode.h"
#include "packages/gestures/nodes/conditions/IsTrackingConditionNode.h"
#include "packages/gestures/nodes/conditions/IsWithinRangeConditionNode.h"
#include "packages/gestures/nodes/conditions/SubGraphConditionNode.h"
#include "packages/gestures/nodes/conditions/SuddenlyStoppedConditionNode.h"
#include "packages/gestures/nodes/temporal/AverageFloatVariable.h"
#include "packages/gestures/nodes/temporal/AverageRayVariable.h"
#include "packages/gestures/nodes/temporal/AverageVector3Variable.h"
#include "packages/gestures/nodes/temporal/AverageVelocityFloatVariableNode.h"
#include "packages/gestures/nodes/temporal/DelayFingerCurlsVariableNode.h"
#include "packages/gestures/nodes/temporal/DelayFloatVariableNode.h"
#include "packages/gestures/nodes/temporal/DelayPoseVariableNode.h"
#include "packages/gestures/nodes/temporal/DelayVector3VariableNode.h"
#include "packages/gestures/nodes/temporal/DirectionAngleSumVariableNode.h"
#include "packages/gestures/nodes/temporal/MaxTemporalFloatVariableNode.h"
#include "packages/gestures/nodes/temporal/MaxVelocityFloatVariableNode.h"
#include "packages/gestures/nodes/temporal/MinMaxTemporalVariableNode.h"
#include "packages/gestures/nodes/temporal/MinTemporalFloatVariableNode.h"
#include "packages/gestures/nodes/temporal/StandardDeviationVariableNode.h"
#include "packages/gestures/nodes/user/ArmSpanNode.h"
#include "packages/gestures/nodes/user/DifferenceBetweenHandsVariableNode.h"
#include "packages/gestures/nodes/user/FingerCurlsNode.h"
#include "packages/gestures/nodes/user/FingerPulpPoseVariableNode.h"
#include "packages/gestures/nodes/user/HandActivityVariableNode.h"
#include "packages/gestures/nodes/user/HandDirectionVariableNode.h"
#include "packages/gestures/nodes/user/HandExtendednessVariableNode.h"
#include "packages/gestures/nodes/user/HandJointCurlAngleVariableNode.h"
#include "packages/gestures/nodes/user/HandJointVariableNode.h"
#include "packages/gestures/nodes/user/HandsMirrorPlaneVariableNode.h"
#include "packages/gestures/nodes/user/MostActiveHandVariableNode.h"
#include "packages/gestures/nodes/user/OppositeHandVariableNode.h"
#include "packages/gestures/nodes/user/ShoulderVariableNode.h"
#include "packages/gestures/nodes/user/UserGazeVariableNode.h"
#include "packages/gestures/nodes/user/UserHandVariableNode.h"
#include "packages/gestures/nodes/user/UserHeadVariableNode.h"
#include "packages/gestures/nodes/user/UserPalmVariableNode.h"
#include "packages/gestures/nodes/user/UserWristVariableNode.h"
#include "packages/gestures/nodes/user/WristToFingersRayVariableNode.h"

namespace Verrin::Gestures {

namespace {

// The template argument chooses the class and the text is passed separately, so the compiler does
// not check that the two match. Aliases are further names for the same class, none by default.
template <class T>
void Node(const char* name, std::vector<std::string> aliases = {}) {
    // The test is by type, not by name. A second call of the whole list therefore registers
    // nothing again, and a class already registered under another name keeps it: the name and
    // aliases given here are then dropped.
    if (Engine::Graphs::NodeTypes::Get<T>() == nullptr) Engine::Graphs::NodeTypes::Register<T>(name, std::move(aliases));
}

} // namespace

// A new node class needs both its include above and a line here; the include alone registers
// nothing. The names are written out by hand, so renaming a C++ class leaves its registered name
// as it was until the text is changed too. Each line tests only its own class, so one that is
// already present does not hold back those after it.
void RegisterUserTemporalAndConditionNodes() {
    Node<ArmSpanNode>("Verrin.Gestures.ArmSpanNode");
    Node<DifferenceBetweenHandsVariableNode>("Verrin.Gestures.DifferenceBetweenHandsVariableNode");
    Node<FingerCurlsNode>("Verrin.Gestures.FingerCurlsNode");
    Node<FingerPulpPoseVariableNode>("Verrin.Gestures.FingerPulpPoseVariableNode");
    Node<HandActivityVariableNode>("Verrin.Gestures.HandActivityVariableNode");
    Node<HandDirectionVariableNode>("Verrin.Gestures.HandDirectionVariableNode");
    Node<HandExtendednessVariableNode>("Verrin.Gestures.HandExtendednessVariableNode");
    Node<HandJointCurlAngleVariableNode>("Verrin.Gestures.HandJointCurlAngleVariableNode");
    Node<HandJointVariableNode>("Verrin.Gestures.HandJointVariableNode");
    Node<HandsMirrorPlaneVariableNode>("Verrin.Gestures.HandsMirrorPlaneVariableNode");
    Node<MostActiveHandVariableNode>("Verrin.Gestures.MostActiveHandVariableNode");
    Node<OppositeHandVariableNode>("Verrin.Gestures.OppositeHandVariableNode");
    Node<ShoulderVariableNode>("Verrin.Gestures.ShoulderVariableNode");
    Node<UserGazeVariableNode>("Verrin.Gestures.UserGazeVariableNode");
    // The right and left hand are separate classes with separate names, though the includes have
    // just UserHandVariableNode.h for them. Includes and registrations therefore do not pair up
    // one to one, and neither line covers for the other.
    Node<RightHandVariableNode>("Verrin.Gestures.RightHandVariableNode");
    Node<LeftHandVariableNode>("Verrin.Gestures.LeftHandVariableNode");
    Node<UserHeadVariableNode>("Verrin.Gestures.UserHeadVariableNode");
    Node<UserPalmVariableNode>("Verrin.Gestures.UserPalmVariableNode");
    Node<UserWristVariableNode>("Verrin.Gestures.UserWristVariableNode");
    Node<WristToFingersRayVariableNode>("Verrin.Gestures.WristToFingersRayVariableNode");
    // These three classes sit in the nested namespace Nodes, and their registered names carry that
    // part as well. AverageVelocityFloatVariableNode just below has neither, so the prefix cannot
    // be made uniform without changing a name.
    Node<Nodes::AverageFloatVariable>("Verrin.Gestures.Nodes.AverageFloatVariable");
    Node<Nodes::AverageRayVariable>("Verrin.Gestures.Nodes.AverageRayVariable");
    Node<Nodes::AverageVector3Variable>("Verrin.Gestures.Nodes.AverageVector3Variable");
    Node<AverageVelocityFloatVariableNode>("Verrin.Gestures.AverageVelocityFloatVariableNode");
    Node<DelayFingerCurlsVariableNode>("Verrin.Gestures.DelayFingerCurlsVariableNode");
    Node<DelayFloatVariableNode>("Verrin.Gestures.DelayFloatVariableNode");
    Node<DelayPoseVariableNode>("Verrin.Gestures.DelayPoseVariableNode");
    Node<DelayVector3VariableNode>("Verrin.Gestures.DelayVector3VariableNode");
    // The one entry with an alias: DirectionalVelocityVariableNode is a second name for this
    // class, not a class listed here. Without the alias this function would leave that name
    // unregistered, and anything that still asks for it would depend on another registration.
    Node<DirectionAngleSumVariableNode>("Verrin.Gestures.DirectionAngleSumVariableNode",
                                        {"Verrin.Gestures.DirectionalVelocityVariableNode"});
    Node<MaxTemporalFloatVariableNode>("Verrin.Gestures.MaxTemporalFloatVariableNode");
    Node<MaxVelocityFloatVariableNode>("Verrin.Gestures.MaxVelocityFloatVariableNode");
    Node<MinMaxTemporalVariableNode>("Verrin.Gestures.MinMaxTemporalVariableNode");
    Node<MinTemporalFloatVariableNode>("Verrin.Gestures.MinTemporalFloatVariableNode");
    Node<StandardDeviationVariableNode>("Verrin.Gestures.StandardDeviationVariableNode");
    // Registered without the ending Node, as the class itself is named; adding it to match the
    // lines below would register a different name.
    Node<CompareCondition>("Verrin.Gestures.CompareCondition");
    Node<HandIsInFrontOfUserConditionNode>("Verrin.Gestures.HandIsInFrontOfUserConditionNode");
    Node<IsHandTrackingConditionNode>("Verrin.Gestures.IsHandTrackingConditionNode");
    Node<IsTrackingConditionNode>("Verrin.Gestures.IsTrackingConditionNode");
    Node<IsWithinRangeConditionNode>("Verrin.Gestures.IsWithinRangeConditionNode");
    Node<SubGraphConditionNode>("Verrin.Gestures.SubGraphConditionNode");
    Node<SuddenlyStoppedConditionNode>("Verrin.Gestures.SuddenlyStoppedConditionNode");
}

} // namespace Verrin::Gestures
