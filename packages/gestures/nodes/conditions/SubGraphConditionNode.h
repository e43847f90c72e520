#pragma once
// "Conditions/Sub Graph": another gesture graph embedded as one condition. Each compile makes a new
// instance of the embedded graph (BehaviorGraph::CreateInstance) and puts the values arriving on the
// node's parameter ports into the instance's exposed parameters of the same GUID, stored as they are
// (no world-space conversion). A parameter port left unconnected keeps the embedded graph's own value;
// a value that matches no variable parameter of the instance is ignored. The instance follows the
// embedded graph's disable state and lives as long as the compiled condition that holds it.
//
// The embedded graph is editor data, stored as the key it is registered under (AssetRegistry) in the
// field "Graph", so that clones find it again. Its parameter ports are built when the holding graph is
// enabled, one input per exposed parameter of the embedded graph in its parameter order (field
// "Parameters", the parameter's GUID as identifier, its name as label, its value type as the port's),
// so the embedded graph must be loaded first. Enabling fails with GraphLoadException, naming the
// graphs, when the key names no loaded gesture graph, one registered but not loaded yet (a graph
// later in the loader's files), or a graph that embeds the holder again, directly or through others
// (a graph may embed another more than once along different ways, a diamond). Without an embedded
// graph there are no ports, and the compile fails with NullReferenceException. A loop made after the
// holder was enabled (SetGraph without enabling again) is found by the compile, when it enables the
// instance it makes (GraphLoadException out of the evaluation); as a last guard, an evaluation also
// fails with InvalidOperationException once sub-graphs nest MaxNesting deep.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/graphs/Port.h"
#include "engine/graphs/ValueOps.h"
#include "packages/gestures/nodes/conditions/ConditionNode.h"

namespace Verrin::Gestures {

class BehaviorGraph;

class SubGraphConditionNode final : public ConditionNode {
public:
    static constexpr const char* ParametersField = "Parameters";
    static constexpr int MaxNesting = 16;
    static constexpr const char* MenuPath = "Conditions/Sub Graph";
    // The title of a node without an embedded graph.
    static constexpr const char* Title = "Sub Graph";
    // The embedded graph's name, or Title without one.
    std::string title() const;

    // The registered graph named by the stored key; null without one.
    BehaviorGraph* Graph() const;
    const std::string& graphKey() const noexcept { return _graphKey; }
    // Editor data: ArgumentException for a graph that is not a registered asset. The holding graph
    // must be enabled again to get the new graph's ports.
    void SetGraph(BehaviorGraph* graph);

    // The values gathered for the last compile, by parameter GUID.
    const std::vector<std::pair<std::string, Engine::Graphs::ValueBox>>& Parameters() const noexcept { return _parameters; }

    static void DeclarePorts(Engine::Graphs::PortTable& ports) { ports.Field("Graph", &SubGraphConditionNode::_graphKey); }

protected:
    void AddDynamicPorts(std::vector<Engine::Graphs::PortInfo>& ports) override;
    void BeginDynamicInput(std::string_view fieldName) override;
    void ReceiveDynamicInput(std::string_view fieldName, std::string_view identifier, const void* value,
                             Engine::TypeId type) override;
    ConditionPtr BuildCondition() override;

private:
    void CheckEmbedding(const Engine::Graphs::GraphAsset& holder, const BehaviorGraph* graph) const;

    std::string _graphKey;
    std::vector<std::pair<std::string, Engine::Graphs::ValueBox>> _parameters;
};

} // namespace Verrin::Gestures
