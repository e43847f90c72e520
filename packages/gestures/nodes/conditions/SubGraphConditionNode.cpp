#include "packages/gestures/nodes/conditions/SubGraphConditionNode.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/graphs/GraphLoadException.h"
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

// Whether the registered graph found under `key` is the one `holder` belongs to: its own graph, the
// graph it is a clone for, or, while the loader reads it (before the graph is handed its asset), the
// graph whose key the asset is named after.
bool IsHolder(const BehaviorGraph& graph, const std::string& key, const Engine::Graphs::GraphAsset& holder) {
    if (graph.GraphAsset() == &holder) return true;
    if (const auto* own = dynamic_cast<const BehaviorGraphAsset*>(&holder); own != nullptr && own->ParentAsset() == &graph) return true;
    return graph.GraphAsset() == nullptr && !holder.name().empty() && key == holder.name();
}

std::string Joined(const std::vector<std::string>& keys, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < keys.size(); ++i) text += (i == from ? "'" : " -> '") + keys[i] + "'";
    return text;
}

// Follows embedded graphs depth first from the holder's sub-graph node, looking for a way back.
class EmbeddingWalk {
public:
    EmbeddingWalk(const Engine::Graphs::GraphAsset& holder, std::string holderLabel) : _holder(holder), _path{std::move(holderLabel)} {}

    // Why the graph under `key` cannot be embedded (a loop of sub-graphs), or empty. A graph that is
    // missing further down is its own embedder's fault and is left to that graph.
    std::string Follow(const std::string& key) {
        const auto* graph = Common::AssetRegistry::Find<BehaviorGraph>(key);
        if (graph == nullptr) return {};
        if (IsHolder(*graph, key, _holder)) {
            std::vector<std::string> loop = _path;
            loop.push_back(key);
            return "embeds a graph that embeds it again: " + Joined(loop, 0);
        }
        if (auto on = std::find(_onPath.begin(), _onPath.end(), graph); on != _onPath.end()) {
            std::vector<std::string> loop = _path;
            loop.push_back(key);
            return "embeds '" + _path[1] + "', below which sub-graphs embed each other: " +
                   Joined(loop, static_cast<std::size_t>(on - _onPath.begin()) + 1);
        }
        // A graph met again through another way down (a diamond) was already found sound.
        const BehaviorGraphAsset* asset = graph->GraphAsset();
        if (asset == nullptr || std::find(_sound.begin(), _sound.end(), graph) != _sound.end()) return {};
        _path.push_back(key);
        _onPath.push_back(graph);
        for (const auto& node : asset->nodes())
            if (const auto* sub = dynamic_cast<const SubGraphConditionNode*>(node.get()); sub != nullptr && !sub->graphKey().empty())
                if (std::string fault = Follow(sub->graphKey()); !fault.empty()) return fault;
        _path.pop_back();
        _onPath.pop_back();
        _sound.push_back(graph);
        return {};
    }

private:
    const Engine::Graphs::GraphAsset& _holder;
    std::vector<std::string> _path; // the holder, then the keys walked down to the graph being followed
    std::vector<const BehaviorGraph*> _onPath;
    std::vector<const BehaviorGraph*> _sound;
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
    if (const Engine::Graphs::GraphAsset* holder = this->graph(); holder != nullptr && !_graphKey.empty()) CheckEmbedding(*holder, graph);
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

void SubGraphConditionNode::CheckEmbedding(const Engine::Graphs::GraphAsset& holder, const BehaviorGraph* graph) const {
    std::string label = holder.name();
    if (const auto* own = dynamic_cast<const BehaviorGraphAsset*>(&holder); label.empty() && own != nullptr && own->ParentAsset() != nullptr)
        label = own->ParentAsset()->name();
    if (label.empty()) label = "(unnamed)";
    auto fail = [&](const std::string& what) {
        throw Engine::Graphs::GraphLoadException("Graph '" + label + "': node '" + GUID() + "' (" + nodeType().storedName + ") " + what + ".");
    };
    if (graph == nullptr) fail("embeds '" + _graphKey + "', which is not a loaded gesture graph");
    if (std::string fault = EmbeddingWalk(holder, label).Follow(_graphKey); !fault.empty()) fail(fault);
    if (graph->GraphAsset() == nullptr)
        fail("embeds '" + _graphKey + "', which is not loaded yet (an embedded graph is loaded before the graphs that embed it)");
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
