#pragma once
// Behaviour trees: each tick the root is executed; once it ends (success or failure) the tree is reset
// and, with `repeat`, starts over at the next tick.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/behaviour/ActionTask.h"
#include "engine/behaviour/ConditionTask.h"
#include "engine/behaviour/Graph.h"

namespace Engine::BT {

class BTNode : public Node {
public:
    Status status() const noexcept { return _status; }
    Status Execute();
    // Stops whatever runs below this node; the status goes back to Resting.
    virtual void Reset() { _status = Status::Resting; }

protected:
    virtual Status OnExecute() = 0;

private:
    Status _status = Status::Resting;
};

// Runs its action; a node without one fails.
class ActionNode : public BTNode {
public:
    std::shared_ptr<ActionTask> action;
    void Reset() override;
    void InitializeTasks(GraphOwner& owner, Blackboard& blackboard) override;

protected:
    Status OnExecute() override;
};

// Success when its condition holds; failure otherwise or without one.
class ConditionNode : public BTNode {
public:
    std::shared_ptr<ConditionTask> condition;
    void InitializeTasks(GraphOwner& owner, Blackboard& blackboard) override;

protected:
    Status OnExecute() override;
};

// A dynamic composite starts every tick from its first child, so an earlier branch that becomes
// ready (a condition now true) takes over: the later child that was running is reset once the earlier
// one has run this tick.
class Composite : public BTNode {
public:
    std::vector<BTNode*> children;
    bool dynamic = false;
    Composite& Add(BTNode& child) {
        children.push_back(&child);
        return *this;
    }
    void Reset() override;

protected:
    std::size_t _current = 0;
};

// Children in order until one fails (failure) or all succeeded (success).
class Sequencer : public Composite {
protected:
    Status OnExecute() override;
};

// Children in order until one succeeds (success) or all failed (failure).
class Selector : public Composite {
protected:
    Status OnExecute() override;
};

class BehaviourTree;

// Runs another tree, made by `makeTree`, one instance per owner, sharing the owner's blackboard.
class SubTree : public BTNode, public INestedGraphNode {
public:
    std::function<std::unique_ptr<BehaviourTree>()> makeTree;
    Graph* GetInstance(GraphOwner& owner) override;
    void Reset() override;

protected:
    Status OnExecute() override;

private:
    std::map<const GraphOwner*, std::unique_ptr<BehaviourTree>> _instances;
};

class BehaviourTree : public Graph {
public:
    BTNode* primeNode = nullptr;
    bool repeat = true;
    // The root's status after the latest tick.
    Status rootStatus() const noexcept { return _rootStatus; }
    // One execution of the root (also what a SubTree does each tick).
    Status ExecuteRoot();

protected:
    void OnGraphStarted() override {}
    void OnGraphUpdate() override;
    void OnGraphStopped() override;

private:
    Status _rootStatus = Status::Resting;
};

} // namespace Engine::BT
