/*
 * Lets a list of actions or conditions act as one task. ActionList keeps its progress between
 * ticks in _current when sequential and in _results when parallel, and Advance serves both the
 * first run and later updates. ConditionList keeps no progress and checks its items afresh on each
 * call.
 */
#include "engine/behaviour/TaskLists.h"

namespace Engine::BT {

void ActionList::Initialize(GraphOwner& owner, Blackboard& blackboard) {
    ActionTask::Initialize(owner, blackboard);
    for (auto& a : actions)
        if (a) a->Initialize(owner, blackboard);
}

void ActionList::OnExecute() {
    _current = 0;
    _results.assign(actions.size(), Status::Resting);
    Advance();
}

void ActionList::OnUpdate() { Advance(); }

void ActionList::Advance() {
    if (mode == Mode::Sequential) {
        while (_current < actions.size()) {
            ActionTask* a = actions[_current].get();
            const Status s = a == nullptr ? Status::Success : a->Execute();
            // An action can stop this list while it executes; ending the list afterwards would
            // report a result for a run already over.
            if (!isRunning()) return; // stopped from inside
            if (s == Status::Running) return;
            if (s == Status::Failure) {
                EndAction(false);
                return;
            }
            ++_current;
        }
        EndAction(true);
        return;
    }
    bool running = false, failed = false;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // Finished actions are not run again, but an earlier failure still counts: after Success,
        // Running, Failure, the next pass executes only the second and ends the list with failure
        // once it finishes.
        if (_results[i] == Status::Success || _results[i] == Status::Failure) {
            failed |= _results[i] == Status::Failure;
            continue;
        }
        _results[i] = actions[i] ? actions[i]->Execute() : Status::Success;
        if (!isRunning()) return; // stopped from inside
        running |= _results[i] == Status::Running;
        failed |= _results[i] == Status::Failure;
    }
    if (!running) EndAction(!failed);
}

void ActionList::OnStop() {
    for (auto& a : actions)
        if (a) a->Stop();
}

void ConditionList::Initialize(GraphOwner& owner, Blackboard& blackboard) {
    ConditionTask::Initialize(owner, blackboard);
    for (auto& c : conditions)
        if (c) c->Initialize(owner, blackboard);
}

bool ConditionList::OnCheck() {
    bool any = false, counted = false;
    for (auto& c : conditions) {
        if (!c) continue;
        counted = true;
        const bool holds = c->Check();
        if (allTrueRequired && !holds) return false;
        any |= holds;
        if (!allTrueRequired && holds) return true;
    }
    // When any one is enough, a null entry and a false one give false, while a list of only null
    // entries holds.
    return allTrueRequired || !counted || any;
}

} // namespace Engine::BT
