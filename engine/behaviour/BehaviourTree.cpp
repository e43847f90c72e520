/*
 * Executes a tree by recursive calls from `primeNode`, with each node recording the status its
 * OnExecute returns. Composites remember a running child in `_current` and resume there at the
 * next tick, or at child 0 when dynamic. Reset follows the same links down to stop actions and
 * clear those positions.
 */
#include "engine/behaviour/BehaviourTree.h"

#include "engine/behaviour/GraphOwner.h"

namespace Engine::BT {

namespace {
// A child may stop the whole graph (its owner was disabled); nothing after it runs then.
bool GraphStopped(const Node& node) { return node.graph() != nullptr && !node.graph()->isRunning(); }
} // namespace

Status BTNode::Execute() {
    _status = OnExecute();
    return _status;
}

Status ActionNode::OnExecute() { return action ? action->Execute() : Status::Failure; }

void ActionNode::Reset() {
    if (action) action->Stop();
    BTNode::Reset();
}

void ActionNode::InitializeTasks(GraphOwner& owner, Blackboard& blackboard) {
    if (action) action->Initialize(owner, blackboard);
}

Status ConditionNode::OnExecute() { return condition && condition->Check() ? Status::Success : Status::Failure; }

void ConditionNode::InitializeTasks(GraphOwner& owner, Blackboard& blackboard) {
    if (condition) condition->Initialize(owner, blackboard);
}

void Composite::Reset() {
    for (BTNode* child : children) child->Reset();
    _current = 0;
    BTNode::Reset();
}

Status Sequencer::OnExecute() {
    for (std::size_t i = dynamic ? 0 : _current; i < children.size(); ++i) {
        const Status s = children[i]->Execute();
        // Stopping the graph has already reset the nodes. Leaving before `_current` is written
        // keeps that state, and returning Resting keeps the recorded status in line with it.
        if (GraphStopped(*this)) return Status::Resting;
        if (s == Status::Success) continue;
        // Happens only in a dynamic pass: with `_current` at 2, child 0 failing or running now
        // resets child 2, which was still running. A static pass starts at `_current`, so `i` is
        // never below it.
        if (i < _current) children[_current]->Reset();
        if (s == Status::Running) {
            _current = i;
            return Status::Running;
        }
        _current = 0;
        return Status::Failure;
    }
    _current = 0;
    return Status::Success;
}

Status Selector::OnExecute() {
    for (std::size_t i = dynamic ? 0 : _current; i < children.size(); ++i) {
        const Status s = children[i]->Execute();
        if (GraphStopped(*this)) return Status::Resting;
        if (s == Status::Failure) continue;
        // The same takeover as in Sequencer, here triggered by an earlier child that succeeds or
        // runs.
        if (i < _current) children[_current]->Reset();
        if (s == Status::Running) {
            _current = i;
            return Status::Running;
        }
        _current = 0;
        return Status::Success;
    }
    _current = 0;
    return Status::Failure;
}

Graph* SubTree::GetInstance(GraphOwner& owner) {
    auto& instance = _instances[&owner];
    if (!instance && makeTree) instance = makeTree();
    return instance.get();
}

Status SubTree::OnExecute() {
    GraphOwner* owner = graph() == nullptr ? nullptr : graph()->owner();
    if (owner == nullptr) return Status::Failure;
    auto* tree = static_cast<BehaviourTree*>(GetInstance(*owner));
    if (tree == nullptr) return Status::Failure;
    // Start gives the tasks their owner and blackboard, so it has to come before the first
    // execution. ExecuteRoot bypasses OnGraphUpdate, so the inner tree's `repeat` has no effect
    // here and it stays running until Reset.
    if (!tree->isRunning()) tree->Start(*owner, *graph()->blackboard());
    return tree->ExecuteRoot();
}

void SubTree::Reset() {
    for (auto& [owner, tree] : _instances)
        if (tree) {
            // Stop does nothing on an instance that is not running, so its nodes are reset
            // explicitly.
            if (tree->primeNode) tree->primeNode->Reset();
            tree->Stop();
        }
    BTNode::Reset();
}

Status BehaviourTree::ExecuteRoot() {
    // Stored separately because the root's own status returns to Resting when it is reset.
    _rootStatus = primeNode ? primeNode->Execute() : Status::Failure;
    return _rootStatus;
}

void BehaviourTree::OnGraphUpdate() {
    const Status s = ExecuteRoot();
    // If a task stopped the graph during this tick, OnGraphStopped has already done the reset.
    if (s == Status::Running || !isRunning()) return;
    if (primeNode) primeNode->Reset();
    if (!repeat) Finish();
}

void BehaviourTree::OnGraphStopped() {
    if (primeNode) primeNode->Reset();
}

} // namespace Engine::BT
