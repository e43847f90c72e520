#pragma once
// For tests of gesture-graph nodes: nodes built in code into a graph that one processing pass runs,
// as a compile does, so that a test reads what the nodes built from their output fields. The graph
// goes with the fixture (or earlier with the engine's objects).
#include <string>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/graphs/GraphProcessor.h"
#include "packages/gestures/BehaviorGraphAsset.h"

namespace GestureTest {

class NodeGraph {
public:
    NodeGraph() : _graph(new Verrin::Gestures::BehaviorGraphAsset()) {}
    ~NodeGraph() {
        if (Verrin::Gestures::BehaviorGraphAsset* graph = _graph.Get()) Engine::Object::DestroyImmediate(graph);
    }
    NodeGraph(const NodeGraph&) = delete;
    NodeGraph& operator=(const NodeGraph&) = delete;

    template <class T>
    T& Add(std::string guid = {}) {
        return graph().AddNode<T>(std::move(guid));
    }
    void Connect(const Engine::Graphs::Node& from, std::string fromField, const Engine::Graphs::Node& to, std::string toField) {
        graph().Connect(from, std::move(fromField), to, std::move(toField));
    }
    // Enables the graph and runs one pass over every node.
    void Process() {
        graph().Enable();
        Engine::Graphs::GraphProcessor(graph()).Run();
    }
    Verrin::Gestures::BehaviorGraphAsset& graph() const { return *_graph.Get(); }

private:
    Engine::Handle<Verrin::Gestures::BehaviorGraphAsset> _graph;
};

} // namespace GestureTest
