/*
 * Walks a graph's nodes and passes the tasks it finds to the container, which fills their injected
 * members. Node kinds are told apart by dynamic_cast, since each kind keeps its tasks in a
 * different place. InjectBehaviourTree also enters nested graphs and walks the lists of tree nodes
 * to any depth, while InjectStateMachine covers one machine's action states. Both finish with the
 * concurrent states.
 */
#include "engine/behaviour/TaskInjection.h"

#include "engine/behaviour/BehaviourTree.h"
#include "engine/behaviour/GraphOwner.h"
#include "engine/behaviour/StateMachine.h"
#include "engine/behaviour/TaskLists.h"
#include "engine/di/Injector.h"

namespace Engine::BT {

namespace {

void InjectTransitions(const FSMState& state, DI::DiContainer& container) {
    // The const reference covers the transition but not the condition behind its pointer, so the
    // condition can still be injected.
    for (const FSMState::Transition& t : state.transitions) {
        if (!t.condition) continue;
        TaskInjection::InjectTask(*t.condition, container);
        // One level deep here.
        if (auto* list = dynamic_cast<ConditionList*>(t.condition.get()))
            for (auto& c : list->conditions)
                if (c) TaskInjection::InjectTask(*c, container);
    }
}


// Injects direct items only; an item that is itself a list is injected as one task.
void InjectListItems(const ActionList& list, DI::DiContainer& container) {
    for (auto& a : list.actions)
        if (a) TaskInjection::InjectTask(*a, container);
}

void InjectConcurrentStates(const Graph& graph, DI::DiContainer& container) {
    for (const auto& node : graph.allNodes())
        if (auto* c = dynamic_cast<ConcurrentState*>(node.get())) {
            InjectListItems(c->actionList, container);
            for (auto& condition : c->conditionList.conditions)
                if (condition) TaskInjection::InjectTask(*condition, container);
        }
}

// Lists are walked to any depth and never injected themselves.
void InjectCondition(ConditionTask& condition, DI::DiContainer& container) {
    if (auto* list = dynamic_cast<ConditionList*>(&condition)) {
        for (auto& c : list->conditions)
            if (c) InjectCondition(*c, container);
        return;
    }
    TaskInjection::InjectTask(condition, container);
}

void InjectAction(ActionTask& action, DI::DiContainer& container) {
    if (auto* list = dynamic_cast<ActionList*>(&action)) {
        for (auto& a : list->actions)
            if (a) InjectAction(*a, container);
        return;
    }
    TaskInjection::InjectTask(action, container);
}

// The node kinds are tested one after another rather than as alternatives, so a node that is both
// a state and a holder of a nested graph gets both treatments.
void WalkTree(Graph& graph, GraphOwner& owner, DI::DiContainer& container) {
    for (const auto& node : graph.allNodes()) {
        Node* n = node.get();
        if (auto* state = dynamic_cast<FSMState*>(n)) {
            if (auto* actionState = dynamic_cast<ActionState*>(state)) InjectListItems(actionState->actionList, container);
            InjectTransitions(*state, container);
        }
        if (auto* nested = dynamic_cast<INestedGraphNode*>(n)) {
            // A nested graph has an instance per owner, and that instance is the one walked; a
            // null one is skipped.
            if (Graph* instance = nested->GetInstance(owner)) WalkTree(*instance, owner, container);
        }
        if (auto* c = dynamic_cast<ConditionNode*>(n)) {
            if (c->condition) InjectCondition(*c->condition, container);
        }
        if (auto* a = dynamic_cast<ActionNode*>(n)) {
            if (a->action) InjectAction(*a->action, container);
        }
    }
    // ConcurrentState derives from Node and not from FSMState, so the state branch above does not
    // reach its tasks.
    InjectConcurrentStates(graph, container);
}

} // namespace

void TaskInjection::InjectTask(TaskBase& task, DI::DiContainer& container) { container.Inject(task); }

void TaskInjection::InjectBehaviourTree(Graph& graph, GraphOwner& owner, DI::DiContainer& container) {
    WalkTree(graph, owner, container);
}

void TaskInjection::InjectStateMachine(StateMachine& machine, DI::DiContainer& container) {
    for (const auto& node : machine.allNodes())
        if (auto* state = dynamic_cast<ActionState*>(node.get())) {
            InjectListItems(state->actionList, container);
            InjectTransitions(*state, container);
        }
    InjectConcurrentStates(machine, container);
}

} // namespace Engine::BT
