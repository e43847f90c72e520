// The speech worker on its thread with a scripted recogniser; these run again under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "packages/speech/QueuedRecording.h"
#include "packages/speech/VoskWriter.h"

namespace VoskWriterThreadedTests {

using namespace Verrin::Speech;

namespace {

// What the scripted recognisers did, in order, across threads.
struct Script {
    std::mutex mutex;
    std::vector<std::string> events;
    // A fed chunk whose first byte is 'S' ends a segment named by its second byte; 'X' throws.
    std::atomic<int32_t> bytesFed{0};
    bool failCreation = false;

    void Add(std::string e) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(e));
    }
    std::vector<std::string> Events() {
        std::lock_guard lock(mutex);
        return events;
    }
};

class ScriptedRecognizer final : public ISpeechRecognizer {
public:
    ScriptedRecognizer(std::shared_ptr<Script> script, std::shared_ptr<int> model)
        : _script(std::move(script)), _model(std::move(model)) {}
    ~ScriptedRecognizer() override { _script->Add(std::string("released") + (_model ? " with the model alive" : "")); }

    bool FeedWaveform(const uint8_t* bytes, int32_t length) override {
        _script->bytesFed += length;
        if (bytes[0] == 'X') throw std::runtime_error("decoder failed");
        if (bytes[0] == 'S') {
            _segment = "{\"text\":\"" + std::string(1, static_cast<char>(bytes[1])) + "\"}";
            return true;
        }
        const char name = bytes[1] >= 'a' && bytes[1] <= 'z' ? static_cast<char>(bytes[1]) : '-';
        _partial = "{\"partial\":\"" + std::string(1, name) + "\"}";
        return false;
    }
    const std::string& SegmentResult() override { return _segment; }
    const std::string& PartialResult() override { return _partial; }
    const std::string& FinalResult() override {
        _final = "{\"text\":\"end\"}";
        return _final;
    }

private:
    std::shared_ptr<Script> _script;
    std::shared_ptr<int> _model;
    std::string _segment, _partial, _final;
};

std::vector<uint8_t> Chunk(char kind, char name, int32_t bytes = VoskWriter::ChunkBytes) {
    std::vector<uint8_t> chunk(static_cast<std::size_t>(bytes), 0);
    chunk[0] = static_cast<uint8_t>(kind);
    chunk[1] = static_cast<uint8_t>(name);
    return chunk;
}

class VoskWriterThreadedTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::SetEchoToStderr(false); }

    std::unique_ptr<VoskWriter> MakeWriter() {
        auto model = std::make_shared<int>(0);
        modelAlive = model;
        return std::make_unique<VoskWriter>([script = script, model]() -> std::unique_ptr<ISpeechRecognizer> {
            if (script->failCreation) throw std::runtime_error("no decoder");
            script->Add("created");
            return std::make_unique<ScriptedRecognizer>(script, model);
        });
    }

    static std::shared_ptr<QueuedRecording> Recording() { return std::make_shared<QueuedRecording>(1.0f, 0.0f); }
    static void Append(QueuedRecording& recording, const std::vector<uint8_t>& bytes) {
        recording.AddSamples(bytes.data(), static_cast<int32_t>(bytes.size()));
    }

    // Results until a final one (bounded, so a broken worker fails instead of hanging).
    static std::vector<SpeechResult> UntilFinal(VoskWriter& writer) {
        std::vector<SpeechResult> results;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            SpeechResult r;
            if (writer.Results.TryDequeue(r)) {
                results.push_back(r);
                if (r.final) return results;
            } else {
                std::this_thread::yield();
            }
        }
        ADD_FAILURE() << "no final result";
        return results;
    }

    template <class Condition>
    static bool Eventually(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::yield();
        }
        return true;
    }

    std::shared_ptr<Script> script = std::make_shared<Script>();
    std::weak_ptr<int> modelAlive;
};

} // namespace

// Segments are joined by single blanks, then the last segment; a partial is posted once per change.
TEST_F(VoskWriterThreadedTest, AFinishedRecordingGetsItsPartialsAndOneFinalText) {
    auto writer = MakeWriter();
    auto recording = Recording();
    for (const auto& chunk : {Chunk('P', 'a'), Chunk('S', 'a'), Chunk('P', 'b'), Chunk('S', 'b')}) Append(*recording, chunk);
    recording->SetFinished(1.0);
    writer->EnqueueRecording(recording);
    const std::vector<SpeechResult> results = UntilFinal(*writer);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.back().text, "a b end");
    EXPECT_EQ(results.back().recording, recording);
    std::vector<std::string> partials;
    for (const SpeechResult& r : results)
        if (!r.final) partials.push_back(r.text);
    EXPECT_EQ(partials, (std::vector<std::string>{"a", "a b"})) << "a batch posts its last JSON: the segment ends";
}

// A recogniser that fails still gives the recording back with a final text (what was heard until then),
// and the next recording is recognised as usual.
TEST_F(VoskWriterThreadedTest, AFailureStillPostsAFinalResultAndTheWorkerGoesOn) {
    Engine::Log::SetEchoToStderr(false);
    auto writer = MakeWriter();
    auto broken = Recording();
    Append(*broken, Chunk('S', 'a'));
    Append(*broken, Chunk('X', 'x'));
    broken->SetFinished(1.0);
    auto next = Recording();
    Append(*next, Chunk('S', 'c'));
    next->SetFinished(1.0);
    writer->EnqueueRecording(broken);
    writer->EnqueueRecording(next);
    std::vector<SpeechResult> first = UntilFinal(*writer);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back().recording, broken);
    EXPECT_EQ(first.back().text, "a");
    std::vector<SpeechResult> second = UntilFinal(*writer);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.back().recording, next);
    EXPECT_EQ(second.back().text, "c end");

    script->failCreation = true;
    auto third = Recording();
    third->SetFinished(1.0);
    writer->EnqueueRecording(third);
    std::vector<SpeechResult> failed = UntilFinal(*writer);
    ASSERT_FALSE(failed.empty());
    EXPECT_EQ(failed.back().recording, third);
    EXPECT_EQ(failed.back().text, "") << "no recogniser at all: an empty final text";
}

// An open recording read to its end puts the worker to sleep on its event; appended audio wakes it.
TEST_F(VoskWriterThreadedTest, TheWorkerSleepsOnAnOpenEmptyRecordingUntilAudioComes) {
    auto writer = MakeWriter();
    auto recording = Recording();
    writer->EnqueueRecording(recording);
    ASSERT_TRUE(Eventually([&] { return writer->emptyWaitCount() >= 1; }));
    const int32_t waits = writer->emptyWaitCount();
    EXPECT_LE(waits, 2) << "it waits rather than looking again and again";
    EXPECT_EQ(script->bytesFed.load(), 0);

    Append(*recording, Chunk('S', 'a'));
    writer->Notify();
    ASSERT_TRUE(Eventually([&] { return script->bytesFed.load() == VoskWriter::ChunkBytes; }));
    ASSERT_TRUE(Eventually([&] { return writer->emptyWaitCount() > waits; })) << "asleep again once read";
    recording->SetFinished(2.0);
    writer->Notify();
    const std::vector<SpeechResult> results = UntilFinal(*writer);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.back().text, "a end");
}

// Dispose wakes a worker asleep on an open recording, and the thread has released its recogniser by
// the time Dispose returns; the model goes only after, with the writer.
TEST_F(VoskWriterThreadedTest, DisposeSignalsAndJoinsTheWorkerWhichReleasesItsRecogniserBeforeTheModel) {
    auto writer = MakeWriter();
    auto recording = Recording();
    writer->EnqueueRecording(recording);
    ASSERT_TRUE(Eventually([&] { return writer->emptyWaitCount() >= 1; }));
    writer->Dispose();
    EXPECT_FALSE(writer->threadIsRunning());
    EXPECT_EQ(script->Events(), (std::vector<std::string>{"created", "released with the model alive"}));
    EXPECT_FALSE(modelAlive.expired()) << "the writer still holds the model";
    writer->EnqueueRecording(Recording());
    EXPECT_FALSE(writer->threadIsRunning()) << "no new thread after Dispose";
    writer.reset();
    EXPECT_TRUE(modelAlive.expired());
}

// The main thread appends while the worker reads; every byte is heard once, in order.
TEST_F(VoskWriterThreadedTest, AudioAppendedWhileTheWorkerReadsIsHeardWhole) {
    auto writer = MakeWriter();
    auto recording = std::make_shared<QueuedRecording>(2.0f, 0.0f);
    writer->EnqueueRecording(recording);
    for (int i = 0; i < 100; ++i) {
        Append(*recording, Chunk('P', static_cast<char>('a' + i % 26), 500));
        writer->Notify();
    }
    recording->SetFinished(1.0);
    writer->Notify();
    const std::vector<SpeechResult> results = UntilFinal(*writer);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.back().text, "end");
    EXPECT_EQ(script->bytesFed.load(), 100 * 500);
}

// Its owner wakes a worker asleep on an open recording and disposes it a moment later, again and again:
// every Dispose returns. The worker's hook widens the window between its look for a stop and the
// reset of its wake event, where a stop and its wake-up could be erased and the worker sleep for good. A
// disposal that does not return within a generous bound fails the test; the watcher then wakes the
// worker once more so that the test ends.
TEST_F(VoskWriterThreadedTest, DisposeRightAfterAWakeAlwaysEndsTheWorker) {
    constexpr int32_t Disposals = 3000;
    std::mutex mutex;
    std::condition_variable changed;
    int32_t disposed = 0;
    VoskWriter* disposing = nullptr;
    bool over = false; // all done, or given up

    std::thread owner([&] {
        std::minstd_rand random(58);
        std::uniform_int_distribution<int32_t> delay(0, 100);
        for (int32_t i = 0; i < Disposals; ++i) {
            auto writer = MakeWriter();
            writer->SetReadPassHook([] {
                for (int k = 0; k < 8; ++k) std::this_thread::yield();
            });
            auto recording = Recording();
            writer->EnqueueRecording(recording);
            if (!Eventually([&] { return writer->emptyWaitCount() >= 1; })) break;
            {
                std::lock_guard lock(mutex);
                if (over) break;
                disposing = writer.get();
            }
            writer->Notify();
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(delay(random));
            while (std::chrono::steady_clock::now() < until) {}
            writer->Dispose();
            {
                std::lock_guard lock(mutex);
                disposing = nullptr;
                ++disposed;
            }
            changed.notify_all();
        }
        std::lock_guard lock(mutex);
        over = true;
        changed.notify_all();
    });

    {
        std::unique_lock lock(mutex);
        while (!over) {
            const int32_t before = disposed;
            if (changed.wait_for(lock, std::chrono::seconds(20), [&] { return over || disposed != before; })) continue;
            ADD_FAILURE() << "Dispose " << disposed << " did not return: the worker slept through its stop";
            over = true;
            if (disposing != nullptr) disposing->Notify();
        }
    }
    owner.join();
    EXPECT_EQ(disposed, Disposals);
}

} // namespace VoskWriterThreadedTests
