#pragma once
// The four graph nodes the shipped gather graph (assets/graphs/gather-magic.json) is built of, for
// as long as the gesture-graph node library does not register them itself: each is registered under
// its stored name only when no node type of that name is known, and does what that node does for the
// ports the graph uses. Also the loading of a shipped graph by its file name.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/graphs/Node.h"
#include "engine/graphs/Port.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/GestureAssets.h"
#include "packages/gestures/GestureGraphTypes.h"
#include "packages/gestures/ICondition.h"
#include "packages/gestures/UserFrame.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/conditions/FloatVariableCompareConditionExtensions.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/nodes/BehaviorGraphNode.h"
#include "packages/gestures/nodes/MathNode.h"
#include "packages/gestures/nodes/TemporalNode.h"
#include "packages/gestures/nodes/UserDataNode.h"
#include "packages/gestures/variables/MaxVariableExtensions.h"

namespace CastTest {

using Verrin::Common::Hand;
using Verrin::Gestures::UserFrame;
using Verrin::Gestures::VariablePtr;

// "User Palm": the named hand's velocity in the frame.
struct UserPalmVariableNode final : Verrin::Gestures::UserDataNode {
    VariablePtr<Hand> HandInput;
    VariablePtr<Engine::Vector3> Velocity;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        p.Input("Hand", &UserPalmVariableNode::HandInput).Output("Velocity", &UserPalmVariableNode::Velocity);
    }
    void Process() override {
        Velocity = Verrin::Gestures::Variable::Create([hand = HandInput](const UserFrame& frame) {
            const bool left = Verrin::Gestures::Detail::Input(hand).GetValue(frame) == Hand::Left;
            return (left ? frame.LocalLeft : frame.LocalRight).Velocity.AsVector3();
        });
    }
};

// "Magnitude (Vector3)".
struct VectorMagnitudeNode final : Verrin::Gestures::MathNode {
    VariablePtr<Engine::Vector3> Vector;
    VariablePtr<float> Magnitude;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        p.Input("Vector3", &VectorMagnitudeNode::Vector).Output("Magnitude", &VectorMagnitudeNode::Magnitude);
    }
    void Process() override {
        Magnitude = Verrin::Gestures::Variable::Create(
            [v = Vector](const UserFrame& frame) { return Verrin::Gestures::Detail::Input(v).GetValue(frame).magnitude(); });
    }
};

// "Max (Temporal)": the largest value over the last Duration seconds.
struct MaxTemporalFloatVariableNode final : Verrin::Gestures::TemporalNode {
    VariablePtr<float> Value, Duration, Max;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        p.Input("Value", &MaxTemporalFloatVariableNode::Value)
            .Input("Duration", &MaxTemporalFloatVariableNode::Duration)
            .Output("Max", &MaxTemporalFloatVariableNode::Max);
    }
    void Process() override { Max = Verrin::Gestures::MaxVariableExtensions::Max(Value, Duration); }
};

// "Compare" with its default function, greater than: A > B.
struct CompareCondition final : Verrin::Gestures::BehaviorGraphNode, Verrin::Gestures::IConditionNode {
    VariablePtr<float> A, B;
    static void DeclarePorts(Engine::Graphs::PortTable& p) { p.Input("A", &CompareCondition::A).Input("B", &CompareCondition::B); }
    void Process() override { _condition = Verrin::Gestures::FloatVariableCompareConditionExtensions::IsGreaterThan(A, B); }
    Verrin::Gestures::ConditionPtr Condition() const override { return _condition; }

private:
    Verrin::Gestures::ConditionPtr _condition;
};

template <class T>
void RegisterIfUnknown(const char* storedName) {
    if (Engine::Graphs::NodeTypes::Find(storedName) == nullptr && Engine::Graphs::NodeTypes::Get<T>() == nullptr)
        Engine::Graphs::NodeTypes::Register<T>(storedName);
}

inline void RegisterGatherGraphNodes() {
    Verrin::Gestures::RegisterGestureGraphTypes();
    RegisterIfUnknown<UserPalmVariableNode>("Verrin.Gestures.UserPalmVariableNode");
    RegisterIfUnknown<VectorMagnitudeNode>("Verrin.Gestures.VectorMagnitudeNode");
    RegisterIfUnknown<MaxTemporalFloatVariableNode>("Verrin.Gestures.MaxTemporalFloatVariableNode");
    RegisterIfUnknown<CompareCondition>("Verrin.Gestures.CompareCondition");
}

// Loads a shipped graph; the loaded objects go into `loaded` (the caller destroys them).
inline Verrin::Gestures::BehaviorGraph* LoadShippedGraph(const char* fileName, const char* assetName,
                                                         std::vector<Engine::Object*>& loaded) {
    RegisterGatherGraphNodes();
    Verrin::Common::DataAssetLoader loader;
    Verrin::Gestures::AddGestureAssetTypes(loader);
    const std::vector<Engine::Object*> objects = loader.LoadFiles({std::filesystem::path(WW_GRAPH_ASSETS_DIR) / fileName});
    loaded.insert(loaded.end(), objects.begin(), objects.end());
    auto* graph = Verrin::Common::AssetRegistry::Find<Verrin::Gestures::BehaviorGraph>(assetName);
    if (graph == nullptr) throw std::runtime_error(std::string("the shipped graph ") + fileName + " did not load");
    return graph;
}

} // namespace CastTest
