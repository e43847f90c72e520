/*
 * Runs haptics passes on a dedicated thread, started by Initialize or by the first accepted
 * haptic. Each pass sleeps, measures its delta, takes a waiting pause request, raises the
 * listeners, mixes the queue, drives the back-end and drops spent entries. Other threads reach it
 * through atomics and short locks. Setting the exit flag, interrupting the clock and joining, in
 * that order, end the thread for good.
 */
#include "packages/input/haptics/ThreadedHapticsExecutor.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"

namespace Verrin::Input {

namespace {
constexpr float ThreadedMutedMultiplier = 0.0001f;
}

ThreadedHapticsExecutor::~ThreadedHapticsExecutor() {
    // The back-end's guard has joined the thread already; nothing starts one without a guard.
    EndPassThread();
}

bool ThreadedHapticsExecutor::IsPaused() const { return _isPaused.load() || _pauseRequested.load(); }

void ThreadedHapticsExecutor::SetIsPaused(bool paused) {
    // Shares the lock with the pass that turns a request into a pause, so a resume lands wholly
    // before or after that step and can't leave a stale pause behind.
    std::lock_guard lock(_pauseMutex);
    if (paused) {
        _pauseRequested = true;
    } else {
        _pauseRequested = false;
        _isPaused = false;
    }
}

void ThreadedHapticsExecutor::SetAmplitudeMultiplier(float multiplier) {
    // Must precede the clamp: std::max(NaN, 0.0f) would return NaN. A finite -0.5 passes, is
    // stored as 0 and mutes.
    if (!HapticsQueue::AcceptsMultiplier(multiplier)) return;
    const float stored = std::max(multiplier, 0.0f);
    // Relaxed order is enough, as no other data is published through this value.
    _amplitudeMultiplier.store(stored, std::memory_order_relaxed);
    if (stored <= ThreadedMutedMultiplier) ResetHaptics(InputSource::Any);
}

void ThreadedHapticsExecutor::AddOnUpdate(const HapticsExecutorEventHandler& handler) {
    std::lock_guard lock(_listenersMutex);
    _onUpdateListeners.push_back(handler);
}

void ThreadedHapticsExecutor::RemoveOnUpdate(const HapticsExecutorEventHandler& handler) {
    // The pass holds this lock while raising listeners, so once removal returns on another thread
    // the handler is no longer running.
    std::lock_guard lock(_listenersMutex);
    auto it = std::find(_onUpdateListeners.begin(), _onUpdateListeners.end(), handler);
    if (it != _onUpdateListeners.end()) _onUpdateListeners.erase(it);
}

void ThreadedHapticsExecutor::QueueExecute(InputSource inputSource, float amplitude) {
    AddToQueue(inputSource, 0.0f, amplitude);
}

void ThreadedHapticsExecutor::QueueExecuteDuration(InputSource inputSource, float durationInSeconds,
                                                   float amplitude) {
    AddToQueue(inputSource, durationInSeconds, amplitude);
}

void ThreadedHapticsExecutor::AddToQueue(InputSource inputSource, float durationInSeconds, float amplitude) {
    if (!HapticsQueue::Accepts(amplitude, durationInSeconds)) return;
    // The decision is made under the queue lock and the logging done after it, so a slow log never
    // holds up a pass.
    bool logFull = false;
    {
        std::lock_guard lock(_queueMutex);
        if (_hapticsQueue.Add(ExecutedHaptic(inputSource, amplitude, durationInSeconds))) {
            _queueFullLogged = false;
        } else if (!_queueFullLogged) {
            _queueFullLogged = logFull = true;
        }
    }
    if (logFull) Engine::Log::Warning("Haptics queue is full; further haptics are dropped until it drains.");
    // Runs for a full queue too, so a thread that ended by a failure is replaced and the queue can
    // drain.
    StartUpdateLoopThread();
}

std::vector<ThreadedHapticsExecutor::ExecutedHaptic> ThreadedHapticsExecutor::QueuedHaptics() const {
    std::lock_guard lock(_queueMutex);
    return _hapticsQueue.Entries();
}

void ThreadedHapticsExecutor::Initialize() { StartUpdateLoopThread(); }

void ThreadedHapticsExecutor::Dispose() {
    // The thread is ended first, so OnDispose can release what the drives use without a pass still
    // running, unless Dispose was called from the pass thread itself.
    EndPassThread();
    OnDispose();
}

void ThreadedHapticsExecutor::SetPassClock(std::shared_ptr<IHapticsPassClock> clock) {
    if (!clock) throw Engine::ArgumentNullException("clock");
    // A start sets the alive flag under this same lock, so no thread can start between the check
    // and the swap.
    std::lock_guard lock(_threadMutex);
    if (_threadAlive.load())
        throw Engine::InvalidOperationException("The pass clock can only be replaced while no pass thread runs.");
    _clock = std::move(clock);
}

void ThreadedHapticsExecutor::EndPassThread() {
    // Set before the interrupt: a woken pass thread tests the flag straight after its sleep and
    // would otherwise go on. It is never cleared, which is what bars later starts.
    _exit = true;
    {
        std::lock_guard lock(_threadMutex);
        _clock->Interrupt();
    }
    StopThread();
}

void ThreadedHapticsExecutor::StartUpdateLoopThread() {
    // A cheap test without the lock, as each queued haptic comes through here. Listeners queueing
    // on the pass thread return at this point.
    if (_threadAlive.load() || _exit.load()) return;
    if (!_guarded.load())
        throw Engine::InvalidOperationException(
            "A threaded haptics back-end keeps a PassThreadGuard as its last member; without one no pass thread starts.");
    std::lock_guard lock(_threadMutex);
    // Tested again under the lock: two callers may both have passed the first test, or the exit
    // flag may have been set meanwhile.
    if (_threadAlive.load() || _exit.load()) return;
    // A thread that ended (by a failure) is joined before its successor starts.
    if (_updateLoopThread.joinable() && _updateLoopThread.get_id() != std::this_thread::get_id())
        _updateLoopThread.join();
    // Set before the thread exists; set afterwards, it could overwrite the false written by a
    // thread that ended quickly.
    _threadAlive = true;
    // The lambda holds its own shared pointer, so the clock outlives the loop that uses it.
    _updateLoopThread = std::thread([this, clock = _clock] { UpdateLoop(*clock); });
}

void ThreadedHapticsExecutor::StopThread() {
    std::thread thread;
    {
        std::lock_guard lock(_threadMutex);
        // Moved out so the join happens without the thread lock, and a second call finds nothing
        // to join.
        thread = std::move(_updateLoopThread);
    }
    if (!thread.joinable()) return;
    // A thread can't join itself, so a stop from inside a pass detaches; the loop then leaves at
    // its next exit check.
    if (thread.get_id() == std::this_thread::get_id()) {
        thread.detach();
        return;
    }
    thread.join();
}

void ThreadedHapticsExecutor::UpdateLoop(IHapticsPassClock& clock) {
    // An exception leaving a thread's function would terminate the process; here it is logged and
    // ends the thread.
    try {
        RunPasses(clock);
    } catch (const std::exception& e) {
        Engine::Log::Exception(e);
    } catch (...) {
        Engine::Log::Exception(std::current_exception());
    }
    // From here on the next queued haptic may start a successor, unless the exit flag is set.
    _threadAlive = false;
}

void ThreadedHapticsExecutor::RunPasses(IHapticsPassClock& clock) {
    double previousPass = 0.0;
    bool first = true;
    while (!_exit.load()) {
        const int frequency = UpdateFrequency();
        // Integer division: 320 passes a second gives 3 ms, and anything above 1000 gives 0. The
        // frequency is read afresh in each pass.
        if (frequency > 0) clock.Sleep(std::chrono::milliseconds(1000 / frequency));
        if (_exit.load()) break;
        const double now = clock.Now();
        // Subtracted as doubles and narrowed after, keeping small deltas exact on a large clock
        // value: 100.0 then 100.125 gives 0.125.
        const float deltaTime = first ? 0.0f : static_cast<float>(now - previousPass);
        previousPass = now;
        first = false;
        SetDeltaTime(deltaTime);

        bool pauseTaken = false;
        {
            std::lock_guard lock(_pauseMutex);
            if (_pauseRequested.load()) {
                _pauseRequested = false;
                _isPaused = true;
                pauseTaken = true;
            }
        }
        // Done on the pass thread with the pause lock released, so a slow device doesn't block
        // SetIsPaused.
        if (pauseTaken) ResetHaptics(InputSource::Any);
        // pauseTaken counts by itself: a resume may already have cleared _isPaused, yet the pass
        // that reset the sources still skips driving.
        if (pauseTaken || _isPaused.load() || AmplitudeMultiplier() <= ThreadedMutedMultiplier) {
            // Skipped passes still age the queue, so it neither piles up nor bursts out on resume.
            {
                std::lock_guard lock(_queueMutex);
                _hapticsQueue.Age(deltaTime);
            }
            _pass.Skip();
            continue;
        }
        {
            std::lock_guard lock(_listenersMutex);
            HapticsPass::RaiseListeners(_onUpdateListeners, *this);
        }
        const auto reset = [this](InputSource source) { ResetHaptics(source); };
        bool queueEmpty = false;
        {
            // Mixing into the pass's own state lets the drive below run without this lock.
            std::lock_guard lock(_queueMutex);
            queueEmpty = _hapticsQueue.Empty();
            if (!queueEmpty) _hapticsQueue.Mix(deltaTime, _pass.Mixed());
        }
        if (queueEmpty) {
            _pass.Finish(false, reset);
            continue;
        }
        // The multiplier is read again, so a change made by a listener applies to this pass.
        _pass.Drive(AmplitudeMultiplier(), [this](InputSource source, float amplitude) { ExecuteInternal(source, amplitude); });
        {
            std::lock_guard lock(_queueMutex);
            _hapticsQueue.DropSpent();
        }
        _pass.Finish(true, reset);
    }
}

} // namespace Verrin::Input
