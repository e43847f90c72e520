/*
 * Keeps a behavior graph together with the one graph asset it owns, evaluates it as a condition on
 * a frame, and loads it from JSON. The condition is built from the asset on the first Evaluate and
 * kept until the asset is replaced or the graph is destroyed.
 */
#include "packages/gestures/BehaviorGraph.h"

#include <nlohmann/json.hpp>

#include "engine/graphs/GraphLoadException.h"
#include "packages/gestures/GestureGraphTypes.h"

namespace Verrin::Gestures {

// Takes ownership of the new asset and destroys the old one. Passing the asset already held must
// do nothing, or it would be destroyed while still in use.
void BehaviorGraph::SetGraphAsset(BehaviorGraphAsset* graphAsset) {
    BehaviorGraphAsset* previous = _graphAsset.Get();
    if (previous == graphAsset) return;
    // Dropped before the old asset is destroyed, since it was built from that asset.
    _condition = nullptr;
    _graphAsset = graphAsset;
    if (graphAsset != nullptr) graphAsset->SetParentAsset(this);
    if (previous != nullptr) Engine::Object::DestroyImmediate(previous);
}

BehaviorGraphInstance BehaviorGraph::CreateInstance() const {
    const BehaviorGraphAsset* graph = _graphAsset.Get();
    if (graph == nullptr) throw Engine::InvalidOperationException("The behavior graph '" + name() + "' has no graph asset.");
    return BehaviorGraphInstance(*this, *graph->CloneGraph());
}

bool BehaviorGraph::Evaluate(const UserFrame& frame) {
    BehaviorGraphAsset* graph = _graphAsset.Get();
    if (graph == nullptr) return false;
    // Built even when the graph is forced disabled, so an error in building shows on the first
    // Evaluate either way.
    if (!_condition) _condition = graph->BuildCondition();
    if (IsForcedDisabled()) return false;
    return _condition->Evaluate(frame);
}

// Also when the asset is freed without the engine's destroy (a plain delete, a stack object).
BehaviorGraph::~BehaviorGraph() { OnObjectDestroy(); }

void BehaviorGraph::OnObjectDestroy() {
    _condition = nullptr;
    if (BehaviorGraphAsset* graph = _graphAsset.Get()) Engine::Object::DestroyImmediate(graph);
}

void from_json(const nlohmann::json& json, BehaviorGraph& graph) {
    graph.SetForceDisable(json.value("forceDisable", false));
    auto stored = json.find("graph");
    if (stored == json.end()) throw Engine::Graphs::GraphLoadException("Behavior graph '" + graph.name() + "' has no \"graph\".");
    RegisterGestureGraphTypes();
    Engine::Graphs::GraphAsset* loaded =
        Engine::Graphs::GraphAsset::Load(*stored, graph.name(), BehaviorGraphAsset::StoredTypeName);
    auto* asset = dynamic_cast<BehaviorGraphAsset*>(loaded);
    if (asset == nullptr) {
        // No graph owns the loaded asset yet, so it has to be destroyed here before the throw.
        Engine::Object::DestroyImmediate(loaded);
        throw Engine::Graphs::GraphLoadException("Graph '" + graph.name() + "': the graph class is not a gesture graph.");
    }
    graph.SetGraphAsset(asset);
}

} // namespace Verrin::Gestures
