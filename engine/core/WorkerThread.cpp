/*
 * Runs a caller's body on its own thread, one run at a time. Start sets up a fresh stop source and
 * the running flag before it launches the thread, and the thread clears the flag as its last step.
 * RequestStop and stopRequested share the stop source with Start under a mutex, while Join and the
 * destructor wait on the thread itself.
 */
#include "engine/core/WorkerThread.h"

#include <pthread.h>

#include <exception>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
// The worker whose body runs on this thread; read by Join without touching the thread object, which
// the owner may still be assigning when the body starts.
thread_local const WorkerThread* tCurrentWorker = nullptr;
} // namespace

WorkerThread::WorkerThread(std::string name) : _name(std::move(name)) {}

WorkerThread::~WorkerThread() {
    RequestStop();
    if (_thread.joinable()) _thread.join();
}

void WorkerThread::Start(Body body) {
    if (!body) throw ArgumentNullException("body");
    if (isRunning()) throw InvalidOperationException("The worker thread \"" + _name + "\" is already running.");
    // The last body has returned but its thread is still joinable, and assigning over a joinable
    // std::thread would terminate the program.
    if (_thread.joinable()) _thread.join();
    std::stop_token stop;
    {
        std::lock_guard lock(_stopMutex);
        // A stop request cannot be withdrawn, so each run needs a new source.
        _stop = std::stop_source();
        stop = _stop.get_token();
    }
    // Set before the launch, or a quick body's final false could be overwritten.
    _running.store(true, std::memory_order_release);
    try {
        _thread = std::thread([this, body = std::move(body), stop = std::move(stop)] {
            // Linux refuses thread names over 15 bytes plus the terminator.
            const std::string shortName = _name.substr(0, 15);
            pthread_setname_np(pthread_self(), shortName.c_str());
            tCurrentWorker = this;
            try {
                body(stop);
            } catch (const std::exception& e) {
                Log::Exception(e);
            } catch (...) {
                Log::Exception(std::current_exception());
            }
            _running.store(false, std::memory_order_release);
        });
    } catch (...) {
        _running.store(false, std::memory_order_release);
        throw;
    }
}

void WorkerThread::RequestStop() noexcept {
    std::lock_guard lock(_stopMutex);
    _stop.request_stop();
}

bool WorkerThread::stopRequested() const noexcept {
    std::lock_guard lock(_stopMutex);
    return _stop.stop_requested();
}

void WorkerThread::Join() {
    if (tCurrentWorker == this)
        throw InvalidOperationException("The worker thread \"" + _name + "\" cannot wait for itself.");
    if (_thread.joinable()) _thread.join();
}

} // namespace Engine
