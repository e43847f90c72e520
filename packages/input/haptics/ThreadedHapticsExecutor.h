#pragma once
// An executor whose passes run on a thread of its own, 1000 / UpdateFrequency ms of sleep apart. Each
// pass's DeltaTime is measured when the pass starts (after its sleep), as the time since the previous
// pass (0 for a thread's first): the same delta ages the queue and is what the drives of that pass see.
//
// Locks: the listener list and the queue each have one; listeners run under the listener lock and take
// the queue lock when they queue, so the only nesting is listeners, then queue. The device is never
// called with the queue lock held: ExecuteInternal and ResetHaptics may queue or read the queue. The
// flags, the multiplier and DeltaTime are atomics. ExecuteInternal runs on the pass thread; ResetHaptics
// on the pass thread and on the main thread.
//
// The pass thread calls the back-end's overrides, so it must end before the back-end is destroyed: the
// concrete back-end keeps a PassThreadGuard as its last member, whose destruction (the first thing after
// the back-end's destructor body) ends and joins the thread. Without a guard no pass thread starts.
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "packages/input/haptics/HapticsPass.h"
#include "packages/input/haptics/HapticsPassClock.h"
#include "packages/input/haptics/HapticsQueue.h"
#include "packages/input/haptics/IHapticsExecutor.h"

namespace Verrin::Input {

class ThreadedHapticsExecutor : public IHapticsExecutor,
                                public Engine::DI::IInitializable,
                                public Engine::DI::IDisposable {
public:
    using ExecutedHaptic = Verrin::Input::ExecutedHaptic;

    ThreadedHapticsExecutor() = default;
    ThreadedHapticsExecutor(const ThreadedHapticsExecutor&) = delete;
    ThreadedHapticsExecutor& operator=(const ThreadedHapticsExecutor&) = delete;
    ~ThreadedHapticsExecutor() override;

    // True from the pause request on, before the pass thread has taken it.
    bool IsPaused() const override;
    // A pause is taken by the next pass (which resets every source); a resume clears the pause and any
    // request still waiting at once, so the later call wins.
    void SetIsPaused(bool paused) override;
    float DeltaTime() const override { return _deltaTime.load(std::memory_order_relaxed); }
    float AmplitudeMultiplier() const override { return _amplitudeMultiplier.load(std::memory_order_relaxed); }
    // Negative values are stored as 0; 0.0001 or less resets every source at once. A value that is not a
    // finite number is refused with an error, keeping the multiplier as it was.
    void SetAmplitudeMultiplier(float multiplier) override;
    void AddOnUpdate(const HapticsExecutorEventHandler& handler) override;
    void RemoveOnUpdate(const HapticsExecutorEventHandler& handler) override;
    void QueueExecute(InputSource inputSource, float amplitude) override;
    void QueueExecuteDuration(InputSource inputSource, float durationInSeconds, float amplitude) override;
    void ResetHaptics(InputSource) override {}

    // Starts the pass thread. InvalidOperationException when the back-end keeps no PassThreadGuard.
    void Initialize() override;
    // Ends the pass thread after its current pass and joins it (unless called from it), then OnDispose.
    // Later queueing starts no new thread.
    void Dispose() override;

    // Replaces the steady clock the passes are measured and paced with. Only while no pass thread runs
    // (InvalidOperationException otherwise); null is an ArgumentNullException.
    void SetPassClock(std::shared_ptr<IHapticsPassClock> clock);

    bool IsThreadRunning() const noexcept { return _threadAlive.load(); }
    // A copy taken under the queue lock. An entry whose time ran out in a pass stays until that pass has
    // driven it.
    std::vector<ExecutedHaptic> QueuedHaptics() const;

protected:
    // Kept by the concrete back-end as its last member (see above).
    class PassThreadGuard {
    public:
        explicit PassThreadGuard(ThreadedHapticsExecutor& executor) noexcept : _executor(executor) {
            _executor._guarded = true;
        }
        ~PassThreadGuard() { _executor.EndPassThread(); }
        PassThreadGuard(const PassThreadGuard&) = delete;
        PassThreadGuard& operator=(const PassThreadGuard&) = delete;

    private:
        ThreadedHapticsExecutor& _executor;
    };

    virtual void OnDispose() {}
    virtual void ExecuteInternal(InputSource inputSource, float amplitude) = 0;
    void SetDeltaTime(float deltaTime) { _deltaTime.store(deltaTime, std::memory_order_relaxed); }
    // Starts a pass thread when none is running (also after one ended by a failure).
    // InvalidOperationException when the back-end keeps no PassThreadGuard.
    void StartUpdateLoopThread();
    void AddToQueue(InputSource inputSource, float durationInSeconds, float amplitude);

private:
    void UpdateLoop(IHapticsPassClock& clock);
    void RunPasses(IHapticsPassClock& clock);
    // Ends the pass thread for good and joins it (unless called from it).
    void EndPassThread();
    void StopThread();

    HapticsPass _pass;
    HapticsQueue _hapticsQueue;
    mutable std::mutex _queueMutex;
    bool _queueFullLogged = false;

    std::vector<HapticsExecutorEventHandler> _onUpdateListeners;
    // Recursive: a listener may subscribe or unsubscribe from inside its call.
    std::recursive_mutex _listenersMutex;

    std::mutex _threadMutex;
    std::thread _updateLoopThread;
    std::atomic<bool> _threadAlive{false};
    std::atomic<bool> _guarded{false};
    // Set only while no pass thread runs.
    std::shared_ptr<IHapticsPassClock> _clock = std::make_shared<SteadyHapticsPassClock>();

    std::atomic<bool> _exit{false};
    // Taking a request and resuming are one step each, so neither undoes the other halfway.
    mutable std::mutex _pauseMutex;
    std::atomic<bool> _pauseRequested{false};
    std::atomic<bool> _isPaused{false};
    std::atomic<float> _amplitudeMultiplier{1.0f};
    std::atomic<float> _deltaTime{0.0f};
};

} // namespace Verrin::Input
