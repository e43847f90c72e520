/*
 * Keeps an executing flag and multipliers for each input source and feeds the executor from them.
 * Execute and Stop only change that state; sound reaches the device because OnExecutorUpdate,
 * called in each executor pass that raises listeners, queues the sources then executing. One mutex
 * guards the state, as the calls and the passes may come from different threads. Finish listeners
 * are called from Stop, after that mutex is released.
 */
#include "packages/input/haptics/RuntimeHapticAction.h"

namespace Verrin::Input {

RuntimeHapticAction::RuntimeHapticAction(std::shared_ptr<IHapticsExecutor> hapticsExecutor)
    : _hapticsExecutor(std::move(hapticsExecutor)) {
    // A null executor is accepted: the state still works, but no pass ever queues it.
    if (_hapticsExecutor != nullptr)
        _hapticsExecutor->AddOnUpdate(HapticsExecutorEventHandler::From<&RuntimeHapticAction::OnExecutorUpdate>(this));
}

// Removal matches by equality, so the handler is built from the same method and object as in the
// constructor. A threaded executor holds its listener lock while raising, so removal from another
// thread waits for a running callback to return.
RuntimeHapticAction::~RuntimeHapticAction() {
    if (_hapticsExecutor != nullptr)
        _hapticsExecutor->RemoveOnUpdate(
            HapticsExecutorEventHandler::From<&RuntimeHapticAction::OnExecutorUpdate>(this));
}

void RuntimeHapticAction::AddListenerOnFinish(const HapticActionFinishedEventHandler& callback,
                                              InputSource inputSource) {
    _registeredCallbacks.RegisterCallback(callback, inputSource);
}

void RuntimeHapticAction::RemoveListenerOnFinish(const HapticActionFinishedEventHandler& callback,
                                                 InputSource inputSource) {
    _registeredCallbacks.UnregisterCallback(callback, inputSource);
}

// Creates the state on first use, even for a plain read such as IsExecuting. Each source value is
// a key of its own, InputSource::Any included. Entries are never erased, so the reference stays
// valid as long as the action.
RuntimeHapticAction::ExecutedHapticAction& RuntimeHapticAction::GetExecutedHapticAction(InputSource inputSource) {
    auto it = _executedHapticActions.find(inputSource);
    if (it == _executedHapticActions.end())
        it = _executedHapticActions.emplace(inputSource, std::make_unique<ExecutedHapticAction>(inputSource)).first;
    return *it->second;
}

float RuntimeHapticAction::GetAmplitudeMultiplier(InputSource inputSource) {
    std::lock_guard lock(_stateMutex);
    return GetExecutedHapticAction(inputSource).AmplitudeMultiplier();
}

void RuntimeHapticAction::SetAmplitudeMultiplier(InputSource inputSource, float amplitudeMultiplier) {
    std::lock_guard lock(_stateMutex);
    GetExecutedHapticAction(inputSource).SetAmplitudeMultiplier(amplitudeMultiplier);
}

float RuntimeHapticAction::GetFrequencyMultiplier(InputSource inputSource) {
    std::lock_guard lock(_stateMutex);
    return GetExecutedHapticAction(inputSource).FrequencyMultiplier();
}

void RuntimeHapticAction::SetFrequencyMultiplier(InputSource inputSource, float frequencyMultiplier) {
    std::lock_guard lock(_stateMutex);
    GetExecutedHapticAction(inputSource).SetFrequencyMultiplier(frequencyMultiplier);
}

bool RuntimeHapticAction::IsExecuting(InputSource inputSource) {
    std::lock_guard lock(_stateMutex);
    return GetExecutedHapticAction(inputSource).IsExecuting();
}

// Reuses the stored multipliers; on a source where none was ever set, the amplitude is 0.
void RuntimeHapticAction::Execute(InputSource inputSource) {
    std::lock_guard lock(_stateMutex);
    GetExecutedHapticAction(inputSource).Execute();
}

void RuntimeHapticAction::Execute(InputSource inputSource, float amplitudeMultiplier) {
    std::lock_guard lock(_stateMutex);
    // Setting and starting under one lock keeps a pass from seeing the source executing with its
    // old amplitude.
    ExecutedHapticAction& state = GetExecutedHapticAction(inputSource);
    state.SetAmplitudeMultiplier(amplitudeMultiplier);
    state.Execute();
}

void RuntimeHapticAction::Execute(InputSource inputSource, float amplitudeMultiplier, float frequencyMultiplier) {
    std::lock_guard lock(_stateMutex);
    ExecutedHapticAction& state = GetExecutedHapticAction(inputSource);
    state.SetAmplitudeMultiplier(amplitudeMultiplier);
    state.SetFrequencyMultiplier(frequencyMultiplier);
    state.Execute();
}

void RuntimeHapticAction::Stop(InputSource inputSource) {
    {
        // The inner scope frees the mutex before the listeners run. It isn't recursive, so a
        // listener that called Execute or IsExecuting on this action would otherwise lock it
        // twice.
        std::lock_guard lock(_stateMutex);
        ExecutedHapticAction& state = GetExecutedHapticAction(inputSource);
        // Stopping an idle source notifies nobody, so two Stops in a row report one finish.
        if (!state.IsExecuting()) return;
        state.Stop();
    }
    OnHapticActionFinished(inputSource);
}

void RuntimeHapticAction::OnHapticActionFinished(InputSource inputSource) {
    const auto callbacks = _registeredCallbacks.GetCallbacks(inputSource);
    for (const HapticActionFinishedEventHandler& callback : callbacks) callback(*this, inputSource);
}

void RuntimeHapticAction::OnExecutorUpdate(IHapticsExecutor& executor) {
    std::lock_guard lock(_stateMutex);
    for (auto& [source, state] : _executedHapticActions) {
        // QueueExecute carries no duration, so the source is queued again in each pass and falls
        // silent once Stop ends that. The executor may hold its listener lock here and takes its
        // queue lock inside the call, so code holding the state mutex must not add or remove
        // executor listeners.
        if (state->IsExecuting()) executor.QueueExecute(source, state->AmplitudeMultiplier());
    }
}

} // namespace Verrin::Input
