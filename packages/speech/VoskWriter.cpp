/*
 * Turns queued recordings into text on a worker thread that the first EnqueueRecording starts. Run
 * takes one recording at a time and hands it to Recognise, which makes a recogniser, feeds it the
 * samples as they arrive and posts to Results. The queue, the running flag and the wake event are
 * what the two threads share here. One event serves for new recordings, new samples and stopping,
 * so after each wake the worker looks again at all it may have been woken for.
 */
#include "packages/speech/VoskWriter.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/ProfilerMarker.h"
#include "engine/speech/SpeechModel.h"
#include "engine/speech/SpeechRecognizer.h"

namespace Verrin::Speech {

namespace {

const Engine::ProfilerMarker CreateRecognizerMarker("VoskSpeech.CreateRecognizer");
const Engine::ProfilerMarker ReadLoopMarker("VoskSpeech.ReadLoop");
const Engine::ProfilerMarker AcceptWaveformMarker("VoskSpeech.AcceptWaveform");
const Engine::ProfilerMarker FinalResultMarker("VoskSpeech.FinalResult");

class EngineRecognizer final : public ISpeechRecognizer {
public:
    EngineRecognizer(std::shared_ptr<const Engine::SpeechModel> model)
        : _model(std::move(model)), _recognizer(*_model, Engine::SpeechModel::SampleRate) {}
    bool FeedWaveform(const uint8_t* bytes, int32_t length) override { return _recognizer.FeedWaveform(bytes, length); }
    const std::string& SegmentResult() override { return _recognizer.SegmentResult(); }
    const std::string& PartialResult() override { return _recognizer.PartialResult(); }
    const std::string& FinalResult() override { return _recognizer.FinalResult(); }

private:
    // Declared before the recogniser that is built from it: members are constructed in this order
    // and destroyed in reverse, so the model is there for the recogniser's whole life.
    std::shared_ptr<const Engine::SpeechModel> _model;
    Engine::SpeechRecognizer _recognizer;
};

// The string member `key` of a result; FormatException for another shape.
std::string TextOf(const std::string& json, const char* key) {
    // With exceptions turned off, malformed JSON parses to a discarded value, which is not an
    // object, so it ends in the same FormatException as a missing member.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object() || !parsed.contains(key) || !parsed[key].is_string())
        throw Engine::FormatException(std::string("the recogniser's result has no text member \"") + key + "\"");
    return parsed[key].get<std::string>();
}

// Joins with one space, so "hey" and then "you" give "hey you". An empty word adds nothing, not
// even the space.
void AppendWord(std::string& builder, const std::string& word) {
    if (word.empty()) return;
    // isspace is undefined for negative values, which the bytes of non-ASCII UTF-8 text can be
    // where char is signed; hence the cast.
    if (!builder.empty() && !std::isspace(static_cast<unsigned char>(builder.back()))) builder += ' ';
    builder += word;
}

} // namespace

VoskWriter::VoskWriter(std::shared_ptr<const Engine::SpeechModel> model) {
    if (model == nullptr) throw Engine::ArgumentNullException("model");
    // The factory shares ownership of the model and so does each recogniser it makes, so the
    // caller may let go of its own pointer.
    _factory = [model = std::move(model)] { return std::make_unique<EngineRecognizer>(model); };
}

VoskWriter::VoskWriter(RecognizerFactory factory) : _factory(std::move(factory)) {
    if (!_factory) throw Engine::ArgumentNullException("factory");
}

VoskWriter::~VoskWriter() { Dispose(); }

void VoskWriter::EnqueueRecording(std::shared_ptr<QueuedRecording> recording) {
    if (recording == nullptr) throw Engine::ArgumentNullException("recording");
    if (_disposed) return;
    // The recording goes into the queue before the event is set; the other way round, the worker
    // could wake, find nothing and sleep on.
    _queuedRecordings.Enqueue(std::move(recording));
    if (!_thread.isRunning()) {
        // Set before the thread starts, since Run returns at once when it finds the flag false.
        _threadIsRunning.store(true, std::memory_order_release);
        _thread.Start([this](std::stop_token stop) { Run(stop); });
    }
    _threadWait.Set();
}

void VoskWriter::SetReadPassHook(std::function<void()> hook) {
    // The worker reads the hook without a lock, so it may only change while no thread runs.
    if (_thread.isRunning()) throw Engine::InvalidOperationException("the speech worker has started");
    _readPassHook = std::move(hook);
}

void VoskWriter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // The flag is cleared before the event is set, so a worker woken here finds the stop when it
    // looks. Join comes last, because a worker still asleep would never end.
    _threadIsRunning.store(false, std::memory_order_release);
    _thread.RequestStop();
    _threadWait.Set();
    _thread.Join();
}

void VoskWriter::Run(std::stop_token) {
    _transcriptionBuilder.clear();
    while (running()) {
        std::shared_ptr<QueuedRecording> recording;
        for (;;) {
            // Reset before the look, so a recording queued at any moment wakes the wait.
            _threadWait.Reset();
            if (_queuedRecordings.TryDequeue(recording)) break;
            if (!running()) return;
            _threadWait.Wait();
        }
        if (!running()) return;
        Recognise(recording);
    }
}

void VoskWriter::Recognise(const std::shared_ptr<QueuedRecording>& recording) {
    std::unique_ptr<ISpeechRecognizer> recognizer;
    _transcriptionBuilder.clear();
    try {
        {
            auto scope = CreateRecognizerMarker.Auto();
            recognizer = _factory();
        }
        if (recognizer == nullptr) throw Engine::InvalidOperationException("no recogniser was made");
        auto readLoop = ReadLoopMarker.Auto();
        int32_t offset = 0;
        std::string previousJson;
        while (running()) {
            if (_readPassHook) _readPassHook();
            // Reset before the look, so samples appended meanwhile wake the wait below; and look for a
            // stop again after it, since the reset erases the wake-up of a stop signalled just before.
            _threadWait.Reset();
            if (!running()) break;
            // Read before Count: when this is true no samples can follow, so the count read next
            // is the final one. In the other order, samples added between the two reads could be
            // lost.
            const bool finished = recording->IsFinished();
            // Clearing the lowest bit leaves half a sample for a later pass: 513 unread bytes
            // count as 512. A single byte left in a finished recording counts as 0 and ends the
            // loop.
            int32_t available = (recording->Count() - offset) & ~1; // whole samples
            if (available <= 0) {
                if (finished) break;
                _emptyWaits.fetch_add(1, std::memory_order_acq_rel);
                _threadWait.Wait();
                continue;
            }
            const std::string* json = nullptr;
            bool segmentEnd = false;
            // Feeds what was there when the pass began, so 1300 bytes go as 512, 512 and 276. Only
            // the last partial text of the pass is posted, but a segment end leaves the loop at
            // once so that its text is not passed over.
            while (available > 0 && running()) {
                const int32_t n = std::min(ChunkBytes, available);
                recording->CopyTo(_tempBuffer, offset, n);
                bool ended = false;
                {
                    auto feed = AcceptWaveformMarker.Auto();
                    ended = recognizer->FeedWaveform(_tempBuffer, n);
                }
                offset += n;
                available -= n;
                if (ended) {
                    json = &recognizer->SegmentResult();
                    segmentEnd = true;
                    break;
                }
                json = &recognizer->PartialResult();
                if (const int32_t pause = Sleep.load(); pause > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause));
            }
            // An unchanged partial result is not posted again. A segment end always is, since the
            // same words spoken twice are two segments.
            if (json != nullptr && (segmentEnd || *json != previousJson)) {
                const std::string text = TextOf(*json, segmentEnd ? "text" : "partial");
                // Built before the segment is appended, or its words would appear twice. With "hey
                // you" finished and "stop" being heard, the text shown is "hey you stop".
                std::string shown = _transcriptionBuilder.empty() ? text : _transcriptionBuilder + " " + text;
                Results.Enqueue({recording, std::move(shown), false});
                // Partial texts stay out of the builder, because the next result states the same
                // segment anew.
                if (segmentEnd) AppendWord(_transcriptionBuilder, text);
                previousJson = *json;
            }
        }
        auto final = FinalResultMarker.Auto();
        // Adds what was heard after the last segment end. A stop leads here too, so the text so
        // far is still completed.
        AppendWord(_transcriptionBuilder, TextOf(recognizer->FinalResult(), "text"));
    } catch (const std::exception& e) {
        // The recognised words stay out of the log.
        Engine::Log::Error(std::string("Speech worker: recognition of a recording failed: ") + e.what());
    } catch (...) {
        Engine::Log::Error("Speech worker: recognition of a recording failed");
    }
    // Released before the final result is posted, so whoever receives that result knows the
    // recording's recogniser is gone.
    recognizer.reset();
    Results.Enqueue({recording, _transcriptionBuilder, true});
}

} // namespace Verrin::Speech
