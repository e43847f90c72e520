#include "engine/audio/detail/AudioFilters.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioFilterReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioThread.h"
#include "engine/core/EngineState.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/WorkerThread.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneComponentStopNotice.h"
#include "engine/scene/SceneObject.h"

namespace Engine::Detail {

namespace {

// One filter as the audio thread calls it. `call` is held for each call; stopping the filter clears
// `live` and then takes `call`, so it waits out a call that is running and none starts after it.
struct FilterSlot {
    std::mutex call;
    std::atomic<bool> live{true};
    IAudioFilterReader* filter = nullptr; // read only under `call` while live
};

struct FilterBlock {
    std::vector<float> samples;
    std::vector<std::shared_ptr<FilterSlot>> filters;
};

void NoticeStop(SceneComponent& component) noexcept;

void StopSlot(FilterSlot& slot, std::thread::id audioThread) noexcept {
    slot.live.store(false, std::memory_order_release);
    // From inside a call (a filter disabling something on the audio thread) there is nothing to wait for.
    if (std::this_thread::get_id() == audioThread) return;
    const std::lock_guard wait(slot.call);
}

struct FilterState {
    FilterState() { SetSceneComponentStopNotice(&NoticeStop); }
    ~FilterState() {
        SetSceneComponentStopNotice(nullptr);
        // The filters still known stop before the thread finishes what it was handed.
        for (Known& k : known) StopSlot(*k.slot, thread.load());
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        worker.Join();
    }

    void Run(std::stop_token) {
        for (;;) {
            std::unique_ptr<FilterBlock> block;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [this] { return stopping || head < queue.size(); });
                if (head == queue.size()) return;
                block = std::move(queue[head++]);
                // Emptied lists keep their room, so steady frames allocate nothing.
                if (head == queue.size()) {
                    queue.clear();
                    head = 0;
                }
            }
            const std::span<float> data(block->samples);
            for (const std::shared_ptr<FilterSlot>& slot : block->filters) {
                const std::lock_guard call(slot->call);
                if (!slot->live.load(std::memory_order_acquire)) continue;
                try {
                    slot->filter->OnAudioFilterRead(data, Audio::outputChannels);
                } catch (...) {
                    Log::Exception(std::current_exception());
                }
            }
            block->filters.clear();
            {
                const std::lock_guard lock(mutex);
                spare.push_back(std::move(block));
                ++done;
            }
            changed.notify_all();
        }
    }

    // Main thread: the filters known, and the current source's.
    struct Known {
        Handle<SceneComponent> component;
        std::shared_ptr<FilterSlot> slot;
    };
    std::vector<Known> known;
    std::vector<std::shared_ptr<FilterSlot>> current;
    std::vector<std::unique_ptr<FilterBlock>> made; // this step's, handed over by Flush

    // Shared with the thread, under `mutex`.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::unique_ptr<FilterBlock>> queue; // from `head` on: handed over, not taken yet
    std::size_t head = 0;
    std::vector<std::unique_ptr<FilterBlock>> spare;
    bool stopping = false;
    int64_t queued = 0;
    int64_t done = 0;
    std::atomic<std::thread::id> thread{};

    WorkerThread worker{"Audio"};
};

// A list of live components: released before the scene content, which the end of the program frees
// without disabling it first, so the thread is done with every filter by then.
FilterState& FilterS() { return EngineState::Get<FilterState>(TeardownRank::LiveObjects); }

void NoticeStop(SceneComponent& component) noexcept {
    FilterState& s = FilterS();
    for (std::size_t i = 0; i < s.known.size();) {
        FilterState::Known& k = s.known[i];
        // One gone without a notice (freed by a reset) goes too.
        if (k.component.Get() == &component || k.component.IsNull()) {
            StopSlot(*k.slot, s.thread.load());
            s.known.erase(s.known.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

const std::shared_ptr<FilterSlot>& SlotFor(FilterState& s, SceneComponent& component, IAudioFilterReader& filter) {
    for (const FilterState::Known& k : s.known)
        if (k.component.Get() == &component) return k.slot;
    auto slot = std::make_shared<FilterSlot>();
    slot->filter = &filter;
    s.known.push_back({Handle<SceneComponent>(&component), std::move(slot)});
    return s.known.back().slot;
}

} // namespace

void AudioFilters::MakeBlocks(AudioSource& source, float dt, bool listenerPaused) {
    if (!source.isPlaying() || (listenerPaused && !source._ignoreListenerPause) || !(dt > 0.0f)) return;
    FilterState& s = FilterS();
    s.current.clear();
    const SceneObject& object = source.sceneObject();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        auto* component = dynamic_cast<SceneComponent*>(&object.GetComponentAtIndex(i));
        if (component == nullptr || !component->isActiveAndEnabled()) continue;
        if (auto* filter = dynamic_cast<IAudioFilterReader*>(component)) s.current.push_back(SlotFor(s, *component, *filter));
    }
    if (s.current.empty()) {
        source._filterFrames = 0.0;
        return;
    }
    constexpr auto frames = static_cast<double>(AudioThread::blockFrames);
    const double total = source._filterFrames + static_cast<double>(dt) * Audio::outputSampleRate;
    const auto count = static_cast<int64_t>(std::floor(total / frames));
    if (count > 0) source.ReadAhead(dt);
    for (int64_t k = 0; k < count; ++k) {
        std::unique_ptr<FilterBlock> block;
        {
            const std::lock_guard lock(s.mutex);
            if (!s.spare.empty()) {
                block = std::move(s.spare.back());
                s.spare.pop_back();
            }
        }
        if (!block) block = std::make_unique<FilterBlock>();
        block->samples.resize(static_cast<std::size_t>(AudioThread::blockFrames * Audio::outputChannels));
        // The first block may begin in the time played before this step, which its carry stands for.
        source.FillFilterBlock(block->samples, static_cast<double>(k) * frames - source._filterFrames);
        block->filters = s.current;
        s.made.push_back(std::move(block));
    }
    source._filterFrames = total - static_cast<double>(count) * frames;
}

void AudioFilters::Flush() {
    FilterState& s = FilterS();
    if (s.made.empty()) return;
    if (!s.worker.isRunning()) {
        s.worker.Start([&s](std::stop_token token) {
            s.thread.store(std::this_thread::get_id());
            s.Run(std::move(token));
        });
    }
    {
        const std::lock_guard lock(s.mutex);
        for (auto& block : s.made) s.queue.push_back(std::move(block));
        s.queued += static_cast<int64_t>(s.made.size());
    }
    s.made.clear();
    s.changed.notify_all();
}

void AudioFilters::Reset() {
    FilterState& s = FilterS();
    for (FilterState::Known& k : s.known) StopSlot(*k.slot, s.thread.load());
    s.known.clear();
    s.current.clear();
}

} // namespace Engine::Detail

namespace Engine {

void AudioThread::WaitForBlocks() {
    WW_ASSERT_MAIN_THREAD("AudioThread::WaitForBlocks");
    Detail::FilterState& s = Detail::FilterS();
    std::unique_lock lock(s.mutex);
    s.changed.wait(lock, [&s] { return s.done == s.queued; });
}

int64_t AudioThread::blocksQueued() {
    Detail::FilterState& s = Detail::FilterS();
    const std::lock_guard lock(s.mutex);
    return s.queued;
}

int64_t AudioThread::blocksDone() {
    Detail::FilterState& s = Detail::FilterS();
    const std::lock_guard lock(s.mutex);
    return s.done;
}

} // namespace Engine
