#include "engine/camera/RenderThread.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <stop_token>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerThread.h"
#include "engine/scene/Time.h"

namespace Engine {

namespace {

thread_local bool tOnRenderThread = false;

struct QueuedItem {
    RenderStreamItem record;
    RenderPluginEvent callback = nullptr;
};

// The queue between the main thread and the render thread. Everything below `mutex` is shared; the
// callbacks run with it unlocked, so an event may take as long as it likes without stalling issuing.
struct RenderThreadState {
    std::mutex mutex;
    std::condition_variable wake; // the queue has items, or the thread is asked to stop
    std::condition_variable idle; // the queue ran dry and no item is being carried out
    std::deque<QueuedItem> queue;
    bool carrying = false;
    std::vector<RenderStreamItem> done; // the stream log of `logFrame`
    int32_t logFrame = -1;               // main thread only
    // Started by the first item, so that rendering without native work runs no thread.
    std::unique_ptr<WorkerThread> thread;

    ~RenderThreadState() {
        if (!thread) return;
        {
            std::lock_guard lock(mutex);
            thread->RequestStop();
        }
        wake.notify_all();
        thread->Join();
    }

    void Loop(std::stop_token stop) {
        tOnRenderThread = true;
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stop.stop_requested() || !queue.empty(); });
            // Asked to stop, it still carries out what was issued before.
            if (queue.empty()) return;
            QueuedItem item = std::move(queue.front());
            queue.pop_front();
            carrying = true;
            lock.unlock();
            if (item.callback != nullptr) {
                try {
                    item.callback(item.record.eventId);
                } catch (...) {
                    Log::Exception(std::current_exception());
                }
            }
            item.record.thread = std::this_thread::get_id();
            lock.lock();
            done.push_back(std::move(item.record));
            carrying = false;
            if (queue.empty()) idle.notify_all();
        }
    }

    void WaitIdle() {
        std::unique_lock lock(mutex);
        idle.wait(lock, [&] { return queue.empty() && !carrying; });
    }

    void Push(QueuedItem item) {
        // The log holds one frame: the first item of a new frame waits for the last frame's to finish.
        const int32_t frame = Time::frameCount();
        if (frame != logFrame) {
            WaitIdle();
            std::lock_guard lock(mutex);
            done.clear();
            logFrame = frame;
        }
        item.record.frame = frame;
        if (!thread) {
            thread = std::make_unique<WorkerThread>("RenderThread");
            thread->Start([this](std::stop_token stop) { Loop(stop); });
        }
        {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(item));
        }
        wake.notify_one();
    }
};

RenderThreadState& RT() { return EngineState::Get<RenderThreadState>(TeardownRank::Services); }

void RefuseOnRenderThread(const char* what) {
    if (tOnRenderThread)
        throw InvalidOperationException(std::string(what) + " cannot be called from the render thread.");
}

} // namespace

void RenderThread::Flush() {
    RefuseOnRenderThread("RenderThread::Flush");
    RT().WaitIdle();
}

std::vector<RenderStreamItem> RenderThread::stream() {
    RefuseOnRenderThread("RenderThread::stream");
    RenderThreadState& rt = RT();
    rt.WaitIdle();
    std::lock_guard lock(rt.mutex);
    if (rt.logFrame != Time::frameCount()) return {};
    return rt.done;
}

bool RenderThread::IsCurrent() noexcept { return tOnRenderThread; }

void Detail::IssueCommandBufferRun(const std::string& bufferName) {
    RefuseOnRenderThread("A command buffer");
    QueuedItem item;
    item.record.kind = RenderStreamItemKind::CommandBuffer;
    item.record.bufferName = bufferName;
    RT().Push(std::move(item));
}

void Detail::IssuePluginEvent(RenderPluginEvent callback, int32_t eventId, const std::string& bufferName) {
    RefuseOnRenderThread("A plugin event");
    QueuedItem item;
    item.record.kind = RenderStreamItemKind::PluginEvent;
    item.record.bufferName = bufferName;
    item.record.eventId = eventId;
    item.callback = callback;
    RT().Push(std::move(item));
}

} // namespace Engine
