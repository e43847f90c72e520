#pragma once
// For tests of gesture graphs and their users: a body history that holds one scripted frame, a few
// small node classes standing in for the graph nodes of the game, and a ready graph built from them.
//
// The nodes (registered by RegisterTestTypes under "GestureTest.<name>"):
// - HandPose: the pose of the hand its Hand input names (a reference into the frame);
// - Height: the y of its Vector input;
// - Subtract: A - B;
// - Delay: Value as it was Delay seconds before the judged frame;
// - GreaterThan: a condition node, A > B.
#include <memory>
#include <string>
#include <utility>

#include "engine/graphs/GraphAsset.h"
#include "engine/graphs/Port.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphAsset.h"
#include "packages/gestures/GestureGraphTypes.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/conditions/FloatVariableCompareConditionExtensions.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/nodes/BehaviorGraphNode.h"
#include "packages/gestures/nodes/MathNode.h"
#include "packages/gestures/nodes/SerializedFloatVariable.h"
#include "packages/gestures/nodes/SerializedHandVariable.h"
#include "packages/gestures/nodes/TemporalNode.h"
#include "packages/gestures/nodes/UserDataNode.h"
#include "packages/gestures/parameters/HandVariableParameter.h"
#include "packages/gestures/parameters/VariableParameterNode.h"
#include "packages/gestures/variables/windows/DelayVariable.h"
#include "packages/gestures/variables/ExtractVariableExtensions.h"

namespace GestureTest {

using Verrin::Common::Hand;
using Verrin::Common::PoseData;
using Verrin::Gestures::ConditionPtr;
using Verrin::Gestures::UserFrame;
using Verrin::Gestures::VariablePtr;

class ScriptedUserHistory final : public Verrin::Gestures::IUserHistory {
public:
    ScriptedUserHistory() { frame.UserHistory = this; }
    float CurrentTimestamp() const override { return frame.Timestamp; }
    const Verrin::Gestures::UserFrame& GetFrame(float) const override { return frame; }
    Verrin::Gestures::IUserFrameEnumerator& GetFrames(float, bool) const override {
        return Verrin::Gestures::UserFrameEnumerator::Empty();
    }
    const Verrin::Gestures::UserFrame& GetFrameAt(int32_t) const override { return frame; }
    const Verrin::Gestures::AdditionalFrameDataArray* FindAdditionalData(Engine::TypeId) const override {
        return nullptr;
    }
    float Height() const override { return 1.7f; }

    // A new moment (the rule language caches by timestamp) with the hand at that height.
    void SetHandHeight(Hand hand, float y) {
        (hand == Hand::Left ? frame.LocalLeft : frame.LocalRight).Position.y = y;
        frame.Timestamp += 0.01f;
    }

    Verrin::Gestures::UserFrame frame = Verrin::Gestures::UserFrame::Identity();
};

struct HandPoseNode final : Verrin::Gestures::UserDataNode {
    VariablePtr<Hand> HandInput;
    VariablePtr<PoseData> Pose;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        p.Input("Hand", &HandPoseNode::HandInput).Output("Pose", &HandPoseNode::Pose);
    }
    void Process() override {
        Pose = Verrin::Gestures::Variable::Create([hand = HandInput](const UserFrame& frame) -> const PoseData& {
            return Verrin::Gestures::Detail::Input(hand).GetValue(frame) == Hand::Left ? frame.LocalLeft : frame.LocalRight;
        });
    }
};

struct HeightNode final : Verrin::Gestures::MathNode {
    VariablePtr<Engine::Vector3> Vector;
    VariablePtr<float> Height;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        p.Input("Vector", &HeightNode::Vector).Output("Height", &HeightNode::Height);
    }
    void Process() override {
        Height = Verrin::Gestures::ExtractVariableExtensions::Extract(Vector, [](const Engine::Vector3& v) -> const float& { return v.y; });
    }
};

struct SubtractNode final : Verrin::Gestures::MathNode {
    VariablePtr<float> A, B, Result;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        p.Input("A", &SubtractNode::A).Input("B", &SubtractNode::B).Output("Result", &SubtractNode::Result);
    }
    void Process() override {
        Result = Verrin::Gestures::Variable::Create([a = A, b = B](const UserFrame& frame) {
            const float first = Verrin::Gestures::Detail::Input(a).GetValue(frame);
            return first - Verrin::Gestures::Detail::Input(b).GetValue(frame);
        });
    }
};

struct DelayNode final : Verrin::Gestures::TemporalNode {
    VariablePtr<float> Value, Delay, Delayed;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        p.Input("Value", &DelayNode::Value).Input("Delay", &DelayNode::Delay).Output("Delayed", &DelayNode::Delayed);
    }
    void Process() override { Delayed = Verrin::Gestures::DelayVariableExtensions::Delay(Value, Delay); }
};

struct GreaterThanNode final : Verrin::Gestures::BehaviorGraphNode, Verrin::Gestures::IConditionNode {
    VariablePtr<float> A, B;
    static inline int processed = 0;
    static void DeclarePorts(Engine::Graphs::PortTable& p) { p.Input("A", &GreaterThanNode::A).Input("B", &GreaterThanNode::B); }
    void Process() override {
        ++processed;
        _condition = Verrin::Gestures::FloatVariableCompareConditionExtensions::IsGreaterThan(A, B);
    }
    ConditionPtr Condition() const override { return _condition; }

private:
    ConditionPtr _condition;
};

inline void RegisterTestTypes() {
    Verrin::Gestures::RegisterGestureGraphTypes();
    using Engine::Graphs::NodeTypes;
    if (NodeTypes::Get<HandPoseNode>() != nullptr) return;
    NodeTypes::Register<HandPoseNode>("GestureTest.HandPose");
    NodeTypes::Register<HeightNode>("GestureTest.Height");
    NodeTypes::Register<SubtractNode>("GestureTest.Subtract");
    NodeTypes::Register<DelayNode>("GestureTest.Delay");
    NodeTypes::Register<GreaterThanNode>("GestureTest.GreaterThan");
}

// A parameter node reading or writing the parameter.
inline Verrin::Gestures::VariableParameterNode& AddParameterNode(Engine::Graphs::GraphAsset& graph,
                                                                 const Engine::Graphs::ExposedParameter& parameter,
                                                                 Engine::Graphs::ParameterAccessor access) {
    auto& node = graph.AddNode<Verrin::Gestures::VariableParameterNode>();
    node.parameterGUID = parameter.guid;
    node.accessor = static_cast<int32_t>(access);
    return node;
}

// An enabled graph whose conditions stack holds "the hand named by the "Hand" parameter (default
// Left) is higher than height"; with extraOutsideStack, a condition that never holds sits outside the
// stack. The pose reaches the height node through the pose-to-vector adaptor.
inline Verrin::Gestures::BehaviorGraphAsset* HandAboveGraphAsset(float height, bool extraOutsideStack = false) {
    RegisterTestTypes();
    auto* graph = new Verrin::Gestures::BehaviorGraphAsset();
    auto parameter = std::make_shared<Verrin::Gestures::HandVariableParameter>(Hand::Left);
    parameter->name = "Hand";
    graph->AddParameter(parameter);
    auto& hand = AddParameterNode(*graph, *parameter, Engine::Graphs::ParameterAccessor::Get);
    auto& pose = graph->AddNode<HandPoseNode>("pose");
    auto& y = graph->AddNode<HeightNode>("height");
    auto& above = graph->AddNode<GreaterThanNode>("above");
    above.TypeIn<Verrin::Gestures::SerializedFloatVariable>("B", height);
    graph->Connect(hand, "output", pose, "Hand");
    graph->Connect(pose, "Pose", y, "Vector");
    graph->Connect(y, "Height", above, "A");
    if (extraOutsideStack) {
        auto& never = graph->AddNode<GreaterThanNode>("never");
        never.TypeIn<Verrin::Gestures::SerializedFloatVariable>("B", 1000.0f);
        graph->Connect(y, "Height", never, "A");
    }
    graph->Enable();
    graph->conditionsStack()->nodeGUIDs.push_back(above.GUID());
    return graph;
}

// The same graph as the data asset that owns it (destroy the asset with Object::DestroyImmediate).
inline Verrin::Gestures::BehaviorGraph* HandAboveGraph(float height, bool extraOutsideStack = false) {
    auto* graph = new Verrin::Gestures::BehaviorGraph("Hand Above");
    graph->SetGraphAsset(HandAboveGraphAsset(height, extraOutsideStack));
    return graph;
}

} // namespace GestureTest
