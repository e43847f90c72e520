/*
 * Lets the spell graphs be wired from small adapter nodes over the gesture package's variables.
 * DeclarePorts ties each stored label to a member, and Process fills the outputs from the inputs.
 * What Process makes are variable and condition objects, not numbers, so inputs must be connected
 * before it runs. Condition nodes hand their result on through Condition().
 */
#pragma once
// Stand-ins for the gesture-graph node classes that the game's spell graphs in assets/graphs name,
// registered under those classes' stored names, for tests that load the graphs while the game's own
// node classes are not registered. RegisterGestureNodeStandIns registers the package's graph types
// first and then a stand-in only for a name nobody registered, so once the real node classes exist
// they are the ones the graphs load with. Ports carry the labels the graphs use:
// - "Verrin.Gestures.UserWristVariableNode": Hand -> Pose, Position (the hand's pose, rig-local);
// - "Verrin.Gestures.UserHeadVariableNode": -> Pose, Position (the head's);
// - "Verrin.Gestures.OppositeHandVariableNode": Hand -> Opposite;
// - "Verrin.Gestures.DistanceBetweenVariableNode": A, B (positions) -> Distance;
// - "Verrin.Gestures.Vector3SplitNode": Vector -> X, Y, Z;
// - "Verrin.Gestures.SubtractFloatVariableNode": A, B -> Out (A - B);
// - "Verrin.Gestures.CompareCondition": A, B (floats), the stored field Function (0 A > B, 1 A < B);
// - "Verrin.Gestures.HandIsInFrontOfUserConditionNode": Hand, in front of the user's chest plane.
#include <cstdint>
#include <memory>

#include "engine/graphs/Node.h"
#include "engine/graphs/Port.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/Position.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/GestureGraphTypes.h"
#include "packages/gestures/ICondition.h"
#include "packages/gestures/conditions/FloatVariableCompareConditionExtensions.h"
#include "packages/gestures/nodes/BehaviorGraphNode.h"
#include "packages/gestures/nodes/MathNode.h"
#include "packages/gestures/nodes/MiscNode.h"
#include "packages/gestures/nodes/UserDataNode.h"
#include "packages/gestures/variables/AsVector3VariableExtensions.h"
#include "packages/gestures/variables/ChestPlaneVariable.h"
#include "packages/gestures/variables/HandPoseVariableExtensions.h"
#include "packages/gestures/variables/OppositeHandVariable.h"
#include "packages/gestures/variables/PlaneDistanceVariable.h"
#include "packages/gestures/variables/PosePositionVariable.h"
#include "packages/gestures/variables/PositionDistanceVariable.h"
#include "packages/gestures/variables/SubtractVariableExtensions.h"
#include "packages/gestures/variables/User.h"
#include "packages/gestures/variables/Vector3ComponentVariable.h"

namespace GestureStandIns {

namespace G = Verrin::Gestures;
using Verrin::Common::Hand;
using Verrin::Common::PoseData;
using Verrin::Common::Position;
using G::ConditionPtr;
using G::VariablePtr;

// The member is called PositionOutput because Position already names the type. Graphs connect by
// the label, so the member can be renamed freely but the string "Position" cannot.
struct UserWristVariableNode final : G::UserDataNode {
    VariablePtr<Hand> HandInput;
    VariablePtr<PoseData> Pose;
    VariablePtr<Position> PositionOutput;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        p.Input("Hand", &UserWristVariableNode::HandInput)
            .Output("Pose", &UserWristVariableNode::Pose)
            .Output("Position", &UserWristVariableNode::PositionOutput);
    }
    void Process() override {
        // Both outputs are built on this one pose variable, so pose and position refer to the same
        // hand.
        auto pose = G::HandPoseVariableExtensions::Pose(HandInput);
        Pose = pose;
        PositionOutput = G::PosePositionVariableExtensions::Position(VariablePtr<PoseData>(pose));
    }
};

struct UserHeadVariableNode final : G::UserDataNode {
    VariablePtr<PoseData> Pose;
    VariablePtr<Position> PositionOutput;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        p.Output("Pose", &UserHeadVariableNode::Pose).Output("Position", &UserHeadVariableNode::PositionOutput);
    }
    void Process() override {
        // Pose has to be set first, since the position on the next line is derived from it.
        Pose = G::User::Head();
        PositionOutput = G::PosePositionVariableExtensions::Position(Pose);
    }
};

struct OppositeHandVariableNode final : G::UserDataNode {
    VariablePtr<Hand> HandInput;
    VariablePtr<Hand> Opposite;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        p.Input("Hand", &OppositeHandVariableNode::HandInput).Output("Opposite", &OppositeHandVariableNode::Opposite);
    }
    // The result wraps the input variable instead of reading a hand now, so one graph can serve
    // whichever hand the input stands for.
    void Process() override { Opposite = std::make_shared<G::OppositeHandVariable>(HandInput); }
};

struct DistanceBetweenVariableNode final : G::MathNode {
    VariablePtr<Position> A, B;
    VariablePtr<float> Distance;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        p.Input("A", &DistanceBetweenVariableNode::A)
            .Input("B", &DistanceBetweenVariableNode::B)
            .Output("Distance", &DistanceBetweenVariableNode::Distance);
    }
    // A distance is the same both ways, so swapping A and B does no harm here, unlike in the
    // subtraction node.
    void Process() override { Distance = G::Vector3DistanceVariableExtensions::DistanceFrom(A, B); }
};

struct Vector3SplitNode final : G::MiscNode {
    VariablePtr<Engine::Vector3> Vector;
    VariablePtr<float> X, Y, Z;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        p.Input("Vector", &Vector3SplitNode::Vector)
            .Output("X", &Vector3SplitNode::X)
            .Output("Y", &Vector3SplitNode::Y)
            .Output("Z", &Vector3SplitNode::Z);
    }
    void Process() override {
        // Three separate variables over the same input; a graph may connect just the one it needs.
        X = G::Vector3ComponentExtensions::X(Vector);
        Y = G::Vector3ComponentExtensions::Y(Vector);
        Z = G::Vector3ComponentExtensions::Z(Vector);
    }
};

struct SubtractFloatVariableNode final : G::MathNode {
    VariablePtr<float> A, B, Out;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        p.Input("A", &SubtractFloatVariableNode::A).Input("B", &SubtractFloatVariableNode::B).Output("Out", &SubtractFloatVariableNode::Out);
    }
    // The order matters: A 0.5 and B 0.2 give 0.3, swapped they give -0.3, which turns the outcome
    // of a comparison with zero.
    void Process() override { Out = G::SubtractVariableExtensions::Minus(A, B); }
};

struct CompareCondition final : G::BehaviorGraphNode, G::IConditionNode {
    VariablePtr<float> A, B;
    // A graph that stores no Function keeps 0 and so compares with greater-than.
    int32_t Function = 0;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        p.Input("A", &CompareCondition::A).Input("B", &CompareCondition::B).Field("Function", &CompareCondition::Function);
    }
    void Process() override {
        // Only 1 selects less-than; each other number, 2 or -1 included, falls through to
        // greater-than. With A 0.3 and B 0.5 the condition holds for Function 1 and fails for 0.
        if (Function == 1)
            _condition = G::FloatVariableCompareConditionExtensions::IsLessThan(A, B);
        else
            _condition = G::FloatVariableCompareConditionExtensions::IsGreaterThan(A, B);
    }
    // Null until Process has run, so the condition may be fetched only after the node was
    // processed.
    ConditionPtr Condition() const override { return _condition; }

private:
    ConditionPtr _condition;
};

struct HandIsInFrontOfUserConditionNode final : G::BehaviorGraphNode, G::IConditionNode {
    VariablePtr<Hand> HandInput;
    static void DeclarePorts(Engine::Graphs::PortTable& p) { p.Input("Hand", &HandIsInFrontOfUserConditionNode::HandInput); }
    void Process() override {
        // The hand's position is turned into a plain vector and measured against the chest plane.
        // The distance carries a sign, which is what tells front from behind.
        auto distance = std::make_shared<G::PlaneDistanceVariable>(
            std::make_shared<G::ChestPlaneVariable>(),
            G::AsVector3VariableExtensions::AsVector3(VariablePtr<Position>(G::HandPoseVariableExtensions::Position(HandInput))));
        // A hand 0.3 in front of the plane meets the condition; one 0.1 behind it, at -0.1, does
        // not.
        _condition = G::FloatVariableCompareConditionExtensions::IsGreaterThan(distance, 0.0f);
    }
    ConditionPtr Condition() const override { return _condition; }

private:
    ConditionPtr _condition;
};

template <class T>
void RegisterStandIn(const char* storedName) {
    // Both the name and the type must be free. The first check leaves a name to the class that
    // already has it, the second keeps T from being registered twice under different names.
    // Together they make repeated calls harmless: the second call finds the name and does nothing.
    if (Engine::Graphs::NodeTypes::Find(storedName) == nullptr && Engine::Graphs::NodeTypes::Get<T>() == nullptr)
        Engine::Graphs::NodeTypes::Register<T>(storedName);
}

// The names are checked at the moment of the call, so real node classes have to be registered
// before it to take precedence, and graphs loaded after it. It is inline so that several test
// sources can include this header without duplicate definitions.
inline void RegisterGestureNodeStandIns() {
    Verrin::Gestures::RegisterGestureGraphTypes();
    RegisterStandIn<UserWristVariableNode>("Verrin.Gestures.UserWristVariableNode");
    RegisterStandIn<UserHeadVariableNode>("Verrin.Gestures.UserHeadVariableNode");
    RegisterStandIn<OppositeHandVariableNode>("Verrin.Gestures.OppositeHandVariableNode");
    RegisterStandIn<DistanceBetweenVariableNode>("Verrin.Gestures.DistanceBetweenVariableNode");
    RegisterStandIn<Vector3SplitNode>("Verrin.Gestures.Vector3SplitNode");
    RegisterStandIn<SubtractFloatVariableNode>("Verrin.Gestures.SubtractFloatVariableNode");
    RegisterStandIn<CompareCondition>("Verrin.Gestures.CompareCondition");
    RegisterStandIn<HandIsInFrontOfUserConditionNode>("Verrin.Gestures.HandIsInFrontOfUserConditionNode");
}

} // namespace GestureStandIns
