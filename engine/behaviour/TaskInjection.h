#pragma once
// The injection walk over a graph's tasks, run before its owner starts: the container fills every
// task's inject members (TaskBase::InjectMembers). Empty slots are skipped.
//
// InjectBehaviourTree, on any graph: every action state's actions and its transitions' conditions
// (a condition list there: its conditions, one level deep); for a node holding a nested graph, that
// graph's instance for the owner (made when missing), walked the same way; a tree's condition node's
// condition and action node's action, where lists are walked to any depth and never injected
// themselves; then every concurrent state's actions and conditions.
// InjectStateMachine: every action state's actions and transitions as above, then the concurrent
// states.
namespace Engine::DI {
class DiContainer;
}

namespace Engine::BT {

class Graph;
class GraphOwner;
class StateMachine;
class TaskBase;

struct TaskInjection {
    static void InjectBehaviourTree(Graph& graph, GraphOwner& owner, DI::DiContainer& container);
    static void InjectStateMachine(StateMachine& machine, DI::DiContainer& container);
    static void InjectTask(TaskBase& task, DI::DiContainer& container);
};

} // namespace Engine::BT
