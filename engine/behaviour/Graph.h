#pragma once
// The graphs of the behaviour runtime: behaviour trees and state machines ("BT" covers both). A graph
// owns its nodes; a GraphOwner scene component runs one graph and ticks it once per frame.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/behaviour/Blackboard.h"
#include "engine/behaviour/Status.h"

namespace Engine::BT {

class Graph;
class GraphOwner;

class Node {
public:
    Node() = default;
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    Graph* graph() const noexcept { return _graph; }

    // Gives the node's tasks their owner and blackboard (when the graph starts).
    virtual void InitializeTasks(GraphOwner& /*owner*/, Blackboard& /*blackboard*/) {}

private:
    friend class Graph;
    Graph* _graph = nullptr;
};

// A node that runs another graph: one instance per owner, made on first request.
class INestedGraphNode {
public:
    virtual ~INestedGraphNode() = default;
    virtual Graph* GetInstance(GraphOwner& owner) = 0;
};

class Graph {
public:
    Graph() = default;
    virtual ~Graph() = default;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    template <class T, class... Args>
    T& AddNode(Args&&... args) {
        auto node = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *node;
        node->_graph = this;
        _nodes.push_back(std::move(node));
        return ref;
    }
    const std::vector<std::unique_ptr<Node>>& allNodes() const noexcept { return _nodes; }

    // Initialises every task, then begins. Starting a running graph does nothing.
    void Start(GraphOwner& owner, Blackboard& blackboard);
    // One step; nothing while the graph is not running.
    void Tick();
    // Stops what runs; nothing while the graph is not running.
    void Stop();
    bool isRunning() const noexcept { return _running; }
    GraphOwner* owner() const noexcept { return _owner; }
    Blackboard* blackboard() const noexcept { return _blackboard; }

protected:
    virtual void OnGraphStarted() = 0;
    virtual void OnGraphUpdate() = 0;
    virtual void OnGraphStopped() = 0;
    // A graph that has ended by itself (a tree that does not repeat).
    void Finish() { Stop(); }

private:
    std::vector<std::unique_ptr<Node>> _nodes;
    GraphOwner* _owner = nullptr;
    Blackboard* _blackboard = nullptr;
    bool _running = false;
};

} // namespace Engine::BT
