#pragma once
// One agent action: made afresh for every start (never reused), given its settings and target,
// injected from the agent's container, then started on a behaviour. Constructing it never touches the
// scene; all work starts in OnStart. Every interruption sets Failed, then calls OnInterruption, then
// OnEnd, so OnEnd sees the final status. Elapsed time counts from construction on the scaled game
// clock and keeps running while paused. Main thread only.
#include "engine/di/Injector.h"
#include "packages/ai/actions/ActionStatus.h"

namespace Verrin::AI::Actions {

class BaseAction {
public:
    BaseAction();
    virtual ~BaseAction() = default;
    BaseAction(const BaseAction&) = delete;
    BaseAction& operator=(const BaseAction&) = delete;

    // The agent parts an action reads; derived classes call the base first.
    virtual void InjectMembers(Engine::DI::Injector&) {}

    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnEnd() {}
    virtual void OnInterruption() {}
    virtual void OnPause() {}
    virtual void OnResume() {}

    // OnStart on the first call only.
    void Begin();
    // A final status is returned unchanged; else one OnUpdate and the status it left.
    ActionStatus Execute();
    // Sets Failed or Success whatever the previous status, then OnEnd (again, if called twice).
    void Finish(bool failure);
    // Only from Running.
    void Pause();
    // Only from Paused.
    void Resume();
    // Only from Running or Paused: Failed, OnInterruption, OnEnd.
    void ForceStop();

    ActionStatus CurrentStatus = ActionStatus::Running;
    bool IsRunning() const noexcept { return CurrentStatus == ActionStatus::Running; }
    bool IsPaused() const noexcept { return CurrentStatus == ActionStatus::Paused; }
    bool IsLive() const noexcept { return IsRunning() || IsPaused(); }
    bool Started() const noexcept { return _started; }
    float ElapsedTime() const noexcept;
    bool HasElapsedTime(float duration) const noexcept { return duration <= ElapsedTime(); }

protected:
    float _timeStarted = 0.0f;
    bool _started = false;
};

} // namespace Verrin::AI::Actions
