/*
 * Runs one current state plus the concurrent states beside it, driven by the graph's start, update
 * and stop hooks. Each move to a new state goes through SwitchState, which exits the old state,
 * records it as previous and enters the new one. Tasks may switch states or stop the machine from
 * inside a call, so the update checks for both after running them.
 */
#include "engine/behaviour/StateMachine.h"

namespace Engine::BT {

void FSMState::InitializeTasks(GraphOwner& owner, Blackboard& blackboard) {
    for (Transition& t : transitions)
        if (t.condition) t.condition->Initialize(owner, blackboard);
}

void ActionState::InitializeTasks(GraphOwner& owner, Blackboard& blackboard) {
    FSMState::InitializeTasks(owner, blackboard);
    actionList.Initialize(owner, blackboard);
}

void ActionState::Enter() { _status = actionList.Execute(); }

Status ActionState::Update() {
    // A list that has ended is not executed again; its kept status still lets a transition without
    // a condition fire.
    if (_status == Status::Running) _status = actionList.Execute();
    return _status;
}

void ActionState::Exit() {
    actionList.Stop();
    _status = Status::Resting;
}

void ConcurrentState::InitializeTasks(GraphOwner& owner, Blackboard& blackboard) {
    actionList.Initialize(owner, blackboard);
    conditionList.Initialize(owner, blackboard);
}

void ConcurrentState::Begin() {
    _finished = false;
    actionList.Execute();
}

void ConcurrentState::Update() {
    if (_finished) return;
    if (actionList.isRunning()) actionList.Execute();
    // An empty condition list would hold at once and end the state, so it is ruled out first.
    if (!conditionList.conditions.empty() && conditionList.Check()) End();
}

void ConcurrentState::End() {
    _finished = true;
    actionList.Stop();
}

void StateMachine::SwitchState(FSMState& state) {
    if (!isRunning()) return;
    if (_current) _current->Exit();
    _previous = _current;
    _current = &state;
    _current->Enter();
}

void StateMachine::OnGraphStarted() {
    _current = nullptr;
    _previous = nullptr;
    for (const auto& node : allNodes())
        if (auto* c = dynamic_cast<ConcurrentState*>(node.get())) c->Begin();
    if (startState) SwitchState(*startState);
}

void StateMachine::OnGraphUpdate() {
    // Any task may stop the machine (its owner was disabled); nothing more runs then.
    for (const auto& node : allNodes()) {
        if (auto* c = dynamic_cast<ConcurrentState*>(node.get())) c->Update();
        if (!isRunning()) return;
    }
    FSMState* state = _current;
    if (state == nullptr) return;
    const Status status = state->Update();
    // The update may have switched states or stopped the machine, and then this status belongs to
    // a state already left.
    if (!isRunning() || _current != state) return;
    for (FSMState::Transition& t : state->transitions) {
        if (t.target == nullptr) continue;
        const bool fires = t.condition ? t.condition->Check() : status != Status::Running;
        if (!isRunning() || _current != state) return;
        if (fires) {
            SwitchState(*t.target);
            return;
        }
    }
}

void StateMachine::OnGraphStopped() {
    for (const auto& node : allNodes())
        if (auto* c = dynamic_cast<ConcurrentState*>(node.get())) c->End();
    if (_current) _current->Exit();
    // The state left by the stop stays readable as previousState until the next start.
    _previous = _current;
    _current = nullptr;
}

} // namespace Engine::BT
