#pragma once
// State machines: one current state at a time, plus concurrent states that run beside it. Each tick
// the concurrent states run, then the current state, then its transitions in order: one with a
// condition fires when the condition holds, one without fires once the state's actions have ended.
#include <memory>
#include <vector>

#include "engine/behaviour/Graph.h"
#include "engine/behaviour/TaskLists.h"

namespace Engine::BT {

class FSMState : public Node {
public:
    struct Transition {
        std::unique_ptr<ConditionTask> condition; // may be empty
        FSMState* target = nullptr;
    };
    std::vector<Transition> transitions;
    Transition& AddTransition(FSMState& target, std::unique_ptr<ConditionTask> condition = nullptr) {
        transitions.push_back(Transition{std::move(condition), &target});
        return transitions.back();
    }

    void InitializeTasks(GraphOwner& owner, Blackboard& blackboard) override;
    virtual void Enter() {}
    // Running while the state has work left.
    virtual Status Update() { return Status::Success; }
    virtual void Exit() {}
};

// Runs its actions (in parallel by default) from entering until they end or the state is left.
class ActionState : public FSMState {
public:
    ActionState() { actionList.mode = ActionList::Mode::Parallel; }
    ActionList actionList;
    void InitializeTasks(GraphOwner& owner, Blackboard& blackboard) override;
    void Enter() override;
    Status Update() override;
    void Exit() override;

private:
    Status _status = Status::Resting;
};

// Runs beside the current state from the machine's start: its actions run until they end, and once
// its conditions (all of them; a non-empty list) hold it finishes and stops its actions.
class ConcurrentState : public Node {
public:
    ConcurrentState() { actionList.mode = ActionList::Mode::Parallel; }
    ActionList actionList;
    ConditionList conditionList;
    bool finished() const noexcept { return _finished; }
    void InitializeTasks(GraphOwner& owner, Blackboard& blackboard) override;
    void Begin();
    void Update();
    void End();

private:
    bool _finished = false;
};

class StateMachine : public Graph {
public:
    FSMState* startState = nullptr;
    FSMState* currentState() const noexcept { return _current; }
    FSMState* previousState() const noexcept { return _previous; }
    // Leaves the current state and enters `state` at once (while running).
    void SwitchState(FSMState& state);

protected:
    void OnGraphStarted() override;
    void OnGraphUpdate() override;
    void OnGraphStopped() override;

private:
    FSMState* _current = nullptr;
    FSMState* _previous = nullptr;
};

} // namespace Engine::BT
