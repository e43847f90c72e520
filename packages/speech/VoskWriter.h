#pragma once
// The speech worker: one thread that takes recordings in the order they were queued, feeds each to a
// recogniser of its own in 512-byte chunks while the main thread still appends to it, and posts the
// texts to Results: partial texts (the finished segments so far and the segment being heard) while it
// reads, then one final text when the recording is finished and read to its end.
//
// Every recording it takes gets exactly one final result, also when its recogniser fails (the text
// heard until then, possibly empty; the failure is logged without the text), so the main thread always
// gets the recording back. A recording that is open and read to its end makes the worker wait on its
// wake event (Notify) rather than spin. Dispose asks the thread to stop, wakes it and joins it; the
// thread releases its recogniser before it ends, so once Dispose returns no recogniser is left and the
// model may go.
//
// Thread: the constructor, EnqueueRecording, Notify, Dispose and the destructor on the main thread;
// Results is drained by the main thread. The recogniser factory runs on the worker.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>

#include "engine/core/ConcurrentQueue.h"
#include "engine/core/ManualResetEvent.h"
#include "engine/core/WorkerThread.h"
#include "packages/speech/QueuedRecording.h"

namespace Engine {
class SpeechModel;
}

namespace Verrin::Speech {

// What the worker needs of a recogniser: 16-bit mono PCM in, JSON texts out ({"text"}, {"partial"}).
class ISpeechRecognizer {
public:
    virtual ~ISpeechRecognizer() = default;
    virtual bool FeedWaveform(const uint8_t* bytes, int32_t length) = 0;
    virtual const std::string& SegmentResult() = 0;
    virtual const std::string& PartialResult() = 0;
    virtual const std::string& FinalResult() = 0;
};

struct SpeechResult {
    std::shared_ptr<QueuedRecording> recording;
    std::string text;
    bool final = false;
};

class VoskWriter {
public:
    using RecognizerFactory = std::function<std::unique_ptr<ISpeechRecognizer>()>;

    static constexpr int32_t ChunkBytes = 512;

    // Recognisers over `model` at 16,000 Hz. ArgumentNullException for a null model.
    explicit VoskWriter(std::shared_ptr<const Engine::SpeechModel> model);
    // Recognisers from `factory` (a test's scripted one). ArgumentNullException for an empty factory.
    explicit VoskWriter(RecognizerFactory factory);
    ~VoskWriter();
    VoskWriter(const VoskWriter&) = delete;
    VoskWriter& operator=(const VoskWriter&) = delete;

    // Queues the recording and wakes the worker, starting its thread with the first one. Ignored after
    // Dispose. ArgumentNullException for null.
    void EnqueueRecording(std::shared_ptr<QueuedRecording> recording);
    // Wakes the worker: samples were appended or a recording was finished.
    void Notify() { _threadWait.Set(); }
    void Dispose();

    bool threadIsRunning() const noexcept { return _thread.isRunning(); }
    bool disposed() const noexcept { return _disposed; }
    // Times the worker went to sleep on an open recording it had read to its end.
    int32_t emptyWaitCount() const noexcept { return _emptyWaits.load(std::memory_order_acquire); }

    // Worker in, main thread out, in the order produced.
    Engine::ConcurrentQueue<SpeechResult> Results;

    // Pause after each partial result when positive (milliseconds); a diagnostic.
    inline static std::atomic<int32_t> Sleep{0};

    // Test seam: runs on the worker at the head of each pass over a recording, after its look for a
    // stop and before it resets its wake event, the window a stop signalled meanwhile must survive.
    // InvalidOperationException once the thread has started.
    void SetReadPassHook(std::function<void()> hook);

private:
    void Run(std::stop_token stop);
    void Recognise(const std::shared_ptr<QueuedRecording>& recording);
    bool running() const noexcept { return _threadIsRunning.load(std::memory_order_acquire); }

    RecognizerFactory _factory;
    std::function<void()> _readPassHook;
    Engine::ConcurrentQueue<std::shared_ptr<QueuedRecording>> _queuedRecordings;
    Engine::ManualResetEvent _threadWait;
    std::atomic<bool> _threadIsRunning{false};
    std::atomic<int32_t> _emptyWaits{0};
    bool _disposed = false;
    // Worker only.
    uint8_t _tempBuffer[ChunkBytes] = {};
    std::string _transcriptionBuilder;
    Engine::WorkerThread _thread{"speech worker"};
};

} // namespace Verrin::Speech
