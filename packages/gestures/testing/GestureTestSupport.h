#pragma once
// A body history that holds one scripted frame, and a condition node for graphs built in tests: the
// watched hand (the graph's "Hand" parameter) is higher than the node's stored height.
#include <string>

#include "engine/graphs/GraphAsset.h"
#include "engine/graphs/Port.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/IUserHistory.h"

namespace GestureTest {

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

    void SetHandHeight(Verrin::Common::Hand hand, float y) {
        (hand == Verrin::Common::Hand::Left ? frame.LocalLeft : frame.LocalRight).Position.y = y;
    }

    Verrin::Gestures::UserFrame frame = Verrin::Gestures::UserFrame::Identity();
};

using HandParameter = Engine::Graphs::ExposedParameterOf<Verrin::Common::Hand>;

struct HandAboveNode : Engine::Graphs::Node, Verrin::Gestures::IConditionNode {
    struct Above final : Verrin::Gestures::ICondition {
        const HandAboveNode* node = nullptr;
        bool Evaluate(const Verrin::Gestures::UserFrame& frame) override {
            // The parameter is read at each evaluation, so a property set after the compile counts.
            const auto* hand = static_cast<const Verrin::Common::Hand*>(node->graph()->FindParameterByName("Hand")->GetValue());
            const auto& pose = *hand == Verrin::Common::Hand::Left ? frame.LocalLeft : frame.LocalRight;
            return pose.Position.y > node->height;
        }
    };

    float height = 0.0f;
    static inline int processed = 0;
    static void DeclarePorts(Engine::Graphs::PortTable& p) { p.Field("height", &HandAboveNode::height); }
    void Process() override {
        ++processed;
        above.node = this;
    }
    Verrin::Gestures::ICondition* Condition() const override { return const_cast<Above*>(&above); }

    Above above;
};

inline void RegisterTestTypes() {
    Verrin::Gestures::RegisterGestureGraphTypes();
    if (!Engine::Graphs::NodeTypes::Get<HandAboveNode>())
        Engine::Graphs::NodeTypes::Register<HandAboveNode>("GestureTest.HandAboveNode");
    if (!Engine::Graphs::ParameterTypes::IsRegistered<HandParameter>())
        Engine::Graphs::ParameterTypes::Register<HandParameter>("GestureTest.HandParameter");
}

// An enabled graph whose conditions stack holds "hand above height"; with extraOutsideStack, one more
// condition node that never holds sits outside the stack.
inline Engine::Graphs::GraphAsset* HandAboveGraph(float height, bool extraOutsideStack = false) {
    RegisterTestTypes();
    auto* graph = new Engine::Graphs::GraphAsset();
    auto& node = graph->AddNode<HandAboveNode>();
    node.height = height;
    auto stack = std::make_unique<Verrin::Gestures::ConditionsStack>(Engine::Vector2{}, "Conditions");
    stack->nodeGUIDs.push_back(node.GUID());
    graph->AddStackNode(std::move(stack));
    if (extraOutsideStack) graph->AddNode<HandAboveNode>().height = 1000.0f;
    auto parameter = std::make_unique<HandParameter>(Verrin::Common::Hand::Left);
    parameter->name = "Hand";
    graph->AddParameter(std::move(parameter));
    graph->Enable();
    return graph;
}

} // namespace GestureTest
