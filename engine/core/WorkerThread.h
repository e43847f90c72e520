#pragma once
// One long-lived thread that runs a body until the body returns, for work that waits on its own
// (a queue and a wake event) rather than on the job system. Made idle; Start runs the body on a new
// thread, RequestStop asks it to end (the body reads its stop token between steps, and can wake its
// own waits with a std::stop_callback), Join waits for it. A body that throws is logged and ends the
// run. The destructor asks the thread to stop and joins it, so no thread outlives its owner.
//
// Start, Join and the destructor belong to the owning thread (the body must not destroy its own
// worker); RequestStop, stopRequested and isRunning may be called from any thread, the body's own
// included.
#include <atomic>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

namespace Engine {

class WorkerThread {
public:
    using Body = std::function<void(std::stop_token)>;

    // `name` names the thread for debuggers (the first 15 bytes).
    explicit WorkerThread(std::string name);
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs `body` on a new thread. A body that has returned is joined first. ArgumentNullException for
    // an empty body; InvalidOperationException while a body still runs.
    void Start(Body body);
    void RequestStop() noexcept;
    // Whether the current run was asked to stop (false before the first Start).
    bool stopRequested() const noexcept;
    // Started and its body has not returned yet.
    bool isRunning() const noexcept { return _running.load(std::memory_order_acquire); }
    // Waits for the body to return; nothing when no thread was started. From the worker itself it
    // throws InvalidOperationException.
    void Join();

    const std::string& name() const noexcept { return _name; }

private:
    std::string _name;
    std::atomic<bool> _running{false};
    mutable std::mutex _stopMutex; // guards _stop, which Start replaces while others may ask to stop
    std::stop_source _stop{std::nostopstate};
    std::thread _thread;
};

} // namespace Engine
