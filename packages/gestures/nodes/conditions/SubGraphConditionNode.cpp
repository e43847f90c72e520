#include "packages/gestures/nodes/conditions/SubGraphConditionNode.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/base/Exceptions.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphInstance.h"
#include "packages/gestures/parameters/ExposedVariableParameter.h"

namespace Verrin::Gestures {

namespace {

// The embedded instance, judged with a bound on how deep sub-graphs nest, so that a graph that
// embeds itself (directly or through others) fails instead of compiling instances without end.
class NestedGraphCondition final : public ICondition {
public:
    explicit NestedGraphCondition(std::shared_ptr<BehaviorGraphInstance> instance) : _instance(std::move(instance)) {}

    bool Evaluate(const UserFrame& frame) override {
        // Main thread only, as every graph.
        static int depth = 0;
        if (depth >= SubGraphConditionNode::MaxNesting)
            throw Engine::InvalidOperationException("Sub-graphs nest more than " + std::to_string(SubGraphConditionNode::MaxNesting) +
                                                    " deep: a graph embeds itself.");
        ++depth;
        struct Leave {
            ~Leave() { --depth; }
        } leave;
        return _instance->Evaluate(frame);
    }

private:
    std::shared_ptr<BehaviorGraphInstance> _instance;
};

} // namespace

std::string SubGraphConditionNode::title() const {
    const BehaviorGraph* graph = Graph();
    return graph == nullptr ? std::string(Title) : graph->name();
}

BehaviorGraph* SubGraphConditionNode::Graph() const {
    return _graphKey.empty() ? nullptr : Common::AssetRegistry::Find<BehaviorGraph>(_graphKey);
}

void SubGraphConditionNode::SetGraph(BehaviorGraph* graph) {
    if (graph == nullptr) {
        _graphKey.clear();
        return;
    }
    std::string key = Common::AssetRegistry::KeyOf(graph);
    if (key.empty()) throw Engine::ArgumentException("The embedded graph '" + graph->name() + "' is not a registered asset.", "graph");
    _graphKey = std::move(key);
}

void SubGraphConditionNode::AddDynamicPorts(std::vector<Engine::Graphs::PortInfo>& ports) {
    const BehaviorGraph* graph = Graph();
    const BehaviorGraphAsset* asset = graph == nullptr ? nullptr : graph->GraphAsset();
    if (asset == nullptr) return;
    for (const auto& parameter : asset->exposedParameters()) {
        Engine::Graphs::PortInfo port;
        port.fieldName = ParametersField;
        port.identifier = parameter->guid;
        port.displayName = parameter->name;
        port.direction = Engine::Graphs::PortDirection::Input;
        port.ops = &parameter->valueOps();
        ports.push_back(std::move(port));
    }
}

void SubGraphConditionNode::BeginDynamicInput(std::string_view fieldName) {
    if (fieldName == ParametersField) _parameters.clear();
}

void SubGraphConditionNode::ReceiveDynamicInput(std::string_view fieldName, std::string_view identifier, const void* value,
                                                Engine::TypeId type) {
    if (fieldName != ParametersField) return;
    const Engine::Graphs::PortInfo* port = FindPort(fieldName, identifier);
    if (port == nullptr || port->ops == nullptr || port->ops->type != type) return;
    Engine::Graphs::ValueBox box(*port->ops);
    port->ops->copy(box.get(), value);
    _parameters.emplace_back(std::string(identifier), std::move(box));
}

ConditionPtr SubGraphConditionNode::BuildCondition() {
    BehaviorGraph* graph = Graph();
    if (graph == nullptr)
        throw Engine::NullReferenceException(_graphKey.empty() ? std::string("The sub-graph node has no graph.")
                                                               : "The sub-graph node's graph '" + _graphKey + "' is not loaded.");
    auto instance = std::make_shared<BehaviorGraphInstance>(graph->CreateInstance());
    for (const auto& [guid, value] : _parameters) {
        auto* parameter = dynamic_cast<ExposedVariableParameter<>*>(instance->GraphAsset()->FindParameter(guid));
        if (parameter == nullptr || value.ops()->type != parameter->GetValueType()) continue;
        parameter->ReadPort(value.get());
    }
    return std::make_shared<NestedGraphCondition>(std::move(instance));
}

} // namespace Verrin::Gestures
