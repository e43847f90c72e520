#pragma once
// The scene component that runs a graph: it starts the graph in its Start (after the components
// that run earlier, such as injectors, have started), ticks it once per frame in Update, stops it when
// disabled or destroyed and starts it again when enabled anew.
#include <memory>

#include "engine/behaviour/BehaviourTree.h"
#include "engine/behaviour/Blackboard.h"
#include "engine/behaviour/StateMachine.h"
#include "engine/scene/SceneComponent.h"

namespace Engine::BT {

class GraphOwner : public SceneComponent {
public:
    // Replaces the graph (a running one is stopped first; the new one starts when the owner runs). A
    // graph holds its tasks' state, so it serves one owner: one running elsewhere is refused with
    // InvalidOperationException.
    void SetGraph(std::shared_ptr<Graph> graph);
    Graph* graph() const noexcept { return _graph.get(); }
    Blackboard& blackboard() noexcept { return _blackboard; }

    // Start the graph in Start (default) or only when asked.
    bool startOnStart = true;
    void StartBehaviour();
    void StopBehaviour();
    bool isRunning() const noexcept { return _graph && _graph->isRunning(); }

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Graph> _graph;
    Blackboard _blackboard;
    bool _wanted = false;
};

class BehaviourTreeOwner : public GraphOwner {
public:
    BehaviourTree* behaviour() const noexcept { return dynamic_cast<BehaviourTree*>(graph()); }
};

class FSMOwner : public GraphOwner {
public:
    StateMachine* behaviour() const noexcept { return dynamic_cast<StateMachine*>(graph()); }
};

} // namespace Engine::BT
