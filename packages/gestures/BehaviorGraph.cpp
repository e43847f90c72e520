#include "packages/gestures/BehaviorGraph.h"

#include "engine/base/Exceptions.h"

namespace Verrin::Gestures {

void RegisterGestureGraphTypes() {
    Engine::Graphs::RegisterBuiltInTypes();
    if (!Engine::Graphs::StackNodeTypes::IsRegistered<ConditionsStack>())
        Engine::Graphs::StackNodeTypes::Register<ConditionsStack>("Verrin.Gestures.ConditionsStack");
}

namespace Detail {

void CompiledGraph::Compile(Engine::Graphs::GraphAsset& graph) {
    if (_processor && &_processor->graph() == &graph)
        _processor->UpdateComputeOrder();
    else
        _processor = std::make_unique<Engine::Graphs::GraphProcessor>(graph);
    // One pass builds each node's condition; the conditions do the per-frame work from then on.
    _processor->Run();
    _conditions.clear();
    for (const auto& stack : graph.stackNodes()) {
        if (dynamic_cast<const ConditionsStack*>(stack.get()) == nullptr) continue;
        for (const std::string& guid : stack->nodeGUIDs)
            if (auto* node = dynamic_cast<IConditionNode*>(graph.FindNode(guid)))
                if (ICondition* condition = node->Condition()) _conditions.push_back(condition);
        break;
    }
    _compiled = true;
}

bool CompiledGraph::Evaluate(const UserFrame& frame) {
    for (ICondition* condition : _conditions)
        if (!condition->Evaluate(frame)) {
            _wasLastDetected = false;
            return false;
        }
    _wasLastDetected = true;
    return true;
}

} // namespace Detail

void BehaviorGraph::SetGraphAsset(Engine::Graphs::GraphAsset* graphAsset) {
    _graphAsset = graphAsset;
    _condition = Detail::CompiledGraph();
}

BehaviorGraphInstance BehaviorGraph::CreateInstance() const {
    Engine::Graphs::GraphAsset* graph = _graphAsset.Get();
    if (graph == nullptr) throw Engine::InvalidOperationException("The behavior graph has no graph asset.");
    RegisterGestureGraphTypes(); // the clone is read back from the stored form
    return BehaviorGraphInstance(*this, graph->CreateInstance());
}

bool BehaviorGraph::Evaluate(const UserFrame& frame) {
    Engine::Graphs::GraphAsset* graph = _graphAsset.Get();
    if (graph == nullptr) return false;
    if (!_condition.IsCompiled()) _condition.Compile(*graph);
    if (IsForcedDisabled()) return false;
    return _condition.Evaluate(frame);
}

BehaviorGraphInstance::BehaviorGraphInstance(const BehaviorGraph& parentGraph, Engine::Graphs::GraphInstance graph)
    : _parentGraph(&parentGraph), _graph(std::move(graph)) {}

bool BehaviorGraphInstance::Evaluate(const UserFrame& frame) {
    Engine::Graphs::GraphAsset* graph = _graph.graph();
    if (graph == nullptr) return false;
    if (!_condition.IsCompiled()) _condition.Compile(*graph);
    if (IsForcedDisabled()) return false;
    return _condition.Evaluate(frame);
}

void BehaviorGraphInstance::Destroy() {
    _condition = Detail::CompiledGraph();
    _graph.Destroy();
}

void BehaviorGraphInstance::DestroyImmediate() {
    _condition = Detail::CompiledGraph();
    _graph.DestroyImmediate();
}

} // namespace Verrin::Gestures
