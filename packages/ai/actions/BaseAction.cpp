/*
 * Drives an action's life cycle: the entry points check and change CurrentStatus, then call the
 * virtual hooks that derived actions override. The status is written before the hook runs, so a
 * hook sees the new state.
 */
#include "packages/ai/actions/BaseAction.h"

#include "engine/scene/Time.h"

namespace Verrin::AI::Actions {

BaseAction::BaseAction() : _timeStarted(Engine::Time::time()) {}

void BaseAction::Begin() {
    if (_started) return;
    // Set before OnStart, so a nested Begin call cannot start the action twice.
    _started = true;
    OnStart();
}

ActionStatus BaseAction::Execute() {
    // A paused action also returns here, without an OnUpdate.
    if (CurrentStatus != ActionStatus::Running) return CurrentStatus;
    OnUpdate();
    return CurrentStatus;
}

void BaseAction::Finish(bool failure) {
    CurrentStatus = failure ? ActionStatus::Failed : ActionStatus::Success;
    OnEnd();
}

void BaseAction::Pause() {
    if (CurrentStatus != ActionStatus::Running) return;
    CurrentStatus = ActionStatus::Paused;
    OnPause();
}

void BaseAction::Resume() {
    if (CurrentStatus != ActionStatus::Paused) return;
    CurrentStatus = ActionStatus::Running;
    OnResume();
}

void BaseAction::ForceStop() {
    // An action that has already ended is left alone, so its OnEnd is not run again.
    if (!IsLive()) return;
    CurrentStatus = ActionStatus::Failed;
    OnInterruption();
    OnEnd();
}

float BaseAction::ElapsedTime() const noexcept { return Engine::Time::time() - _timeStarted; }

} // namespace Verrin::AI::Actions
