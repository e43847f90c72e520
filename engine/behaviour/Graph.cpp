/*
 * Guards a graph's life cycle with one flag, so repeated starts or stops have no effect.
 */
#include "engine/behaviour/Graph.h"

namespace Engine::BT {

void Graph::Start(GraphOwner& owner, Blackboard& blackboard) {
    if (_running) return;
    _owner = &owner;
    _blackboard = &blackboard;
    // Tasks are initialised before OnGraphStarted, which may therefore use them.
    for (auto& node : _nodes) node->InitializeTasks(owner, blackboard);
    _running = true;
    OnGraphStarted();
}

void Graph::Tick() {
    if (_running) OnGraphUpdate();
}

void Graph::Stop() {
    if (!_running) return;
    // Cleared first, so a Stop made from within the hook returns at once.
    _running = false;
    OnGraphStopped();
}

} // namespace Engine::BT
