/*
 * Runs an action as a small state machine on _status. Execute starts or updates it, EndAction
 * records a result and Stop returns it to Resting. The _executing flag tells EndAction whether
 * Execute is still on the stack and will return the result itself, or whether _endedOutside must
 * hold it for the next Execute.
 */
#include "engine/behaviour/ActionTask.h"

#include "engine/behaviour/GraphOwner.h"
#include "engine/core/Log.h"
#include "engine/scene/Time.h"

namespace Engine::BT {

Status ActionTask::Execute() {
    if (_endedOutside) {
        _endedOutside = false;
        return _status;
    }
    _executing = true;
    try {
        if (_status != Status::Running) {
            // Set before OnExecute, since EndAction does nothing unless the status is Running.
            _status = Status::Running;
            _startTime = Time::timeAsDouble();
            OnExecute();
        } else {
            OnUpdate();
        }
    } catch (const std::exception& e) {
        Log::Exception(e, owner(), "Action '" + info() + "'");
        // The hook may have ended the action before it threw; that result then stands.
        if (_status == Status::Running) EndAction(false);
    }
    _executing = false;
    return _status;
}

void ActionTask::EndAction(bool success) {
    // A second call changes nothing, so the first result stays and OnStop runs once per execution.
    if (_status != Status::Running) return;
    _status = success ? Status::Success : Status::Failure;
    _endedOutside = !_executing;
    StopRoutines();
    OnStop();
}

void ActionTask::Stop() {
    _endedOutside = false;
    if (_status != Status::Running) {
        _status = Status::Resting;
        return;
    }
    _status = Status::Resting;
    StopRoutines();
    OnStop();
}

float ActionTask::elapsedTime() const {
    return _status == Status::Running ? static_cast<float>(Time::timeAsDouble() - _startTime) : 0.0f;
}

RoutineHandle ActionTask::StartRoutine(Routine routine) {
    if (owner() == nullptr) {
        Log::Error("Action '" + info() + "' has no owner to run a routine on.");
        return nullptr;
    }
    RoutineHandle handle = owner()->StartRoutine(std::move(routine));
    // A routine that is already over when StartRoutine returns needs no later stop.
    if (handle && handle.IsRunning()) _routines.push_back(handle);
    return handle;
}

void ActionTask::StopRoutines() {
    // The list is moved out first, so a change to _routines during the loop cannot disturb it.
    auto routines = std::move(_routines);
    _routines.clear();
    if (GraphOwner* o = owner())
        for (const RoutineHandle& h : routines) o->StopRoutine(h);
}

} // namespace Engine::BT
