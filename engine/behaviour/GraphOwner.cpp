/*
 * Starts, ticks and stops one graph for a scene component, with _wanted recording that the graph
 * was asked for, so that swapping the graph or enabling the owner again can start it.
 */
#include "engine/behaviour/GraphOwner.h"

namespace Engine::BT {

void GraphOwner::SetGraph(std::shared_ptr<Graph> graph) {
    if (graph && graph != _graph && graph->isRunning())
        throw InvalidOperationException("The graph runs on another owner; each owner needs a graph of its own.");
    if (_graph) _graph->Stop();
    _graph = std::move(graph);
    if (_wanted && isActiveAndEnabled() && _graph) _graph->Start(*this, _blackboard);
}

void GraphOwner::StartBehaviour() {
    _wanted = true;
    if (_graph && isActiveAndEnabled()) _graph->Start(*this, _blackboard);
}

void GraphOwner::StopBehaviour() {
    _wanted = false;
    if (_graph) _graph->Stop();
}

void GraphOwner::Start() {
    if (startOnStart) StartBehaviour();
}

void GraphOwner::Update() {
    if (_graph) _graph->Tick();
}

void GraphOwner::OnEnable() {
    if (started() && _wanted && _graph) _graph->Start(*this, _blackboard);
}

// _wanted stays set, so OnEnable can start the graph again; StopBehaviour clears it.
void GraphOwner::OnDisable() {
    if (_graph) _graph->Stop();
}

void GraphOwner::OnDestroy() {
    if (_graph) _graph->Stop();
}

} // namespace Engine::BT
