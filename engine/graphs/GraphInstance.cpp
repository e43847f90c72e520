/*
 * Ties one cloned graph to the processor that evaluates it and decides when the clone dies. Public
 * calls reach the clone through Graph(), which throws once it is gone, and Evaluate builds the
 * processor lazily. Moving hands over both, leaving the source empty.
 */
#include "engine/graphs/GraphInstance.h"

namespace Engine::Graphs {

GraphInstance::GraphInstance(GraphAsset& clone, const GraphAsset* parent)
    : _graph(&clone), _parent(const_cast<GraphAsset*>(parent)) {}

GraphInstance::GraphInstance(GraphInstance&& other) noexcept
    : _graph(other._graph), _parent(other._parent), _processor(std::move(other._processor)) {
    // Emptied so that the source's destructor finds no graph and leaves the moved clone alive.
    other._graph = nullptr;
    other._parent = nullptr;
}

GraphInstance& GraphInstance::operator=(GraphInstance&& other) noexcept {
    if (this != &other) {
        DestroyImmediate();
        _graph = other._graph;
        _parent = other._parent;
        _processor = std::move(other._processor);
        other._graph = nullptr;
        other._parent = nullptr;
    }
    return *this;
}

// The clone belongs to the instance: one that was not destroyed goes with it.
GraphInstance::~GraphInstance() { DestroyImmediate(); }

GraphAsset& GraphInstance::Graph() const {
    GraphAsset* graph = _graph.Get();
    if (graph == nullptr) throw ObjectDisposedException("The graph instance's graph has been destroyed.");
    return *graph;
}

void GraphInstance::Evaluate() {
    GraphAsset& graph = Graph();
    if (!_processor || &_processor->graph() != &graph) _processor = std::make_unique<GraphProcessor>(graph);
    _processor->Run();
}

void GraphInstance::Destroy() {
    if (GraphAsset* graph = _graph.Get()) Object::Destroy(graph);
}

void GraphInstance::DestroyImmediate() {
    // The processor holds raw pointers into the graph, its nodes and their ports, so it goes
    // first.
    _processor.reset();
    if (GraphAsset* graph = _graph.Get()) Object::DestroyImmediate(graph);
}

} // namespace Engine::Graphs
