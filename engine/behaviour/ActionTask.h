#pragma once
// An action: executed by its node or state each tick until it ends with success or failure, or until
// the graph stops it.
//
//   first Execute   OnExecute (may end the action at once with EndAction)
//   later Execute   OnUpdate, while running
//   EndAction       the routines it started stop, then OnStop; the status is its result
//   Stop            while running: the routines stop, then OnStop; the status goes back to Resting
// An action ended between executions (by a routine or a callback) reports that result at its next
// Execute, once; executing an ended action after that starts it again. An exception from OnExecute or
// OnUpdate is logged with the task's info and ends the action as a failure.
#include <vector>

#include "engine/behaviour/Status.h"
#include "engine/behaviour/TaskBase.h"
#include "engine/scene/Routine.h"

namespace Engine::BT {

class ActionTask : public TaskBase {
public:
    Status Execute();
    void Stop();
    void EndAction(bool success = true);

    Status status() const noexcept { return _status; }
    bool isRunning() const noexcept { return _status == Status::Running; }
    // Scaled seconds since the current execution began.
    float elapsedTime() const;

    // Runs a routine on the owner for this execution; it stops when the action ends or is stopped.
    // A null handle (and an error logged) when the owner cannot run routines.
    RoutineHandle StartRoutine(Routine routine);

protected:
    virtual void OnExecute() {}
    virtual void OnUpdate() {}
    virtual void OnStop() {}

private:
    void StopRoutines();
    Status _status = Status::Resting;
    bool _executing = false;
    bool _endedOutside = false;
    double _startTime = 0.0;
    std::vector<RoutineHandle> _routines;
};

} // namespace Engine::BT
