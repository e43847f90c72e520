/*
 * Collects the gate's audio in pooled recordings, feeds them to the speech worker and raises the
 * worker's texts from Update. Awake has to find the gate before OnEnable can subscribe to it. The
 * model moves through stages that Update polls: the archive read, the set-up task, then the
 * writer. Pool, queue and worker pass the same recordings around by shared pointer. A null _writer
 * means both "not ready" and "stopped": audio is dropped and no text is raised.
 */
#include "game/speech/VoskSpeech.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <sstream>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/files/Folders.h"
#include "engine/files/StreamingAssets.h"
#include "engine/files/ZipArchive.h"
#include "engine/input/InputDevices.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/speech/SpeechModel.h"
#include "engine/tasks/Tasks.h"
#include "game/speech/MicInput.h"
#include "game/speech/SpeechMicInput.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/speech/SpeechEvents.h"
#include "packages/speech/SpeechModelArchive.h"
#include "packages/ui/ISubtitles.h"

namespace Verrin::WildWeave::Speech {

using Verrin::Speech::QueuedRecording;
using Verrin::Speech::SpeechModelArchive;
using Verrin::Speech::SpeechResult;
using Verrin::Speech::VoskWriter;

namespace {

// For " hi " the range is 1 to 3, since base() points one past the last non-blank character. In an
// all-blank text begin lands at the end and end at the start, so the comparison gives an empty
// string instead of an inverted range.
std::string Trim(const std::string& text) {
    // The unsigned char matters: std::isspace is undefined for negative values, which UTF-8 bytes
    // above 127 become where char is signed.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), blank);
    auto end = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return begin < end ? std::string(begin, end) : std::string();
}

struct VoskSpeechStaticState {
    bool logging = false;
};

VoskSpeechStaticState& VoskSpeechStatics() {
    return Engine::EngineState::Get<VoskSpeechStaticState>(Engine::TeardownRank::LiveObjects);
}

} // namespace

bool VoskSpeech::Logging() noexcept { return VoskSpeechStatics().logging; }

void VoskSpeech::SetLogging(bool value) noexcept { VoskSpeechStatics().logging = value; }

VoskSpeech::VoskSpeech() {
    // The local static registers the type on the first construction only; the comma operator
    // supplies the bool that initialises it.
    static const bool registered = (Engine::ComponentTypes::Register<VoskSpeech>(&VoskSpeech::CopyFields), true);
    (void)registered;
}

// Copies settings only. Pool, writer, gate handle and subscription belong to each component and
// are built by its own callbacks. A new editor setting needs a line here.
void VoskSpeech::CopyFields(const VoskSpeech& from, VoskSpeech& to) {
    to._modelZipPath = from._modelZipPath;
    to._maxQueuedRecordings = from._maxQueuedRecordings;
    to._maxQueueDurationBeforeError = from._maxQueueDurationBeforeError;
    to._voskTooManyRequestsCooldown = from._voskTooManyRequestsCooldown;
}

void VoskSpeech::InjectMembers(Engine::DI::Injector& in) { in.Optional(_subtitlesService); }

UI::ISubtitles* VoskSpeech::Subtitles() {
    if (_subtitles == nullptr && !_subtitlesLookedUp) {
        // Set before the attempt, so a failed lookup is not repeated and later calls return null;
        // callers must test for it.
        _subtitlesLookedUp = true;
        try {
            _subtitles = _subtitlesService.Value();
        } catch (const std::exception&) {
            // Not injected (a scene without the UI installer): no on-screen warning.
        }
    }
    return _subtitles.get();
}

void VoskSpeech::SetMaxQueuedRecordings(int32_t count) {
    if (count < 1) throw Engine::ArgumentOutOfRangeException("count", "at least one recording");
    _maxQueuedRecordings = count;
    // With a recording out the count is only stored. Rebuilding then would overfill the pool: two
    // new recordings plus the returning one make three.
    if (_queuedRecordings.empty() && _currentRecording == nullptr) MakePool();
}

void VoskSpeech::Awake() {
    _speechMicInput = Engine::Handle<SpeechMicInput>(sceneObject().GetComponent<SpeechMicInput>());
    MakePool();
}

void VoskSpeech::MakePool() {
    const SpeechMicInput* gate = _speechMicInput.Get();
    const float longest = gate != nullptr ? gate->MaxRecordDuration() : 10.0f;
    // Without a gate these stand in for its default figures: 0.5 s detection + 0.5 s + 0.25 s
    // slack = 1.25 s.
    const float preRoll = gate != nullptr ? gate->MaxPreRollDuration() : 1.25f;
    _recordingPool.clear();
    for (int32_t i = 0; i < _maxQueuedRecordings; ++i) _recordingPool.push_back(std::make_shared<QueuedRecording>(longest, preRoll));
}

void VoskSpeech::Subscribe(bool subscribe) {
    SpeechMicInput* gate = _speechMicInput.Get();
    // The flag makes a repeated call harmless, so no callback is added twice.
    if (gate == nullptr || subscribe == _subscribed) return;
    _subscribed = subscribe;
    const auto write = Engine::Delegate<void(const std::vector<uint8_t>&, int32_t)>::From<&VoskSpeech::OnWriteSampleEvent>(this);
    const auto finished = Engine::Action::From<&VoskSpeech::OnFinishedWriting>(this);
    if (subscribe) {
        gate->WriteSampleEvent.Add(write);
        gate->FinishedWritingEvent.Add(finished);
    } else {
        gate->WriteSampleEvent.Remove(write);
        gate->FinishedWritingEvent.Remove(finished);
    }
}

void VoskSpeech::OnEnable() { Subscribe(true); }

void VoskSpeech::Start() { RequestModelOnceCapturing(); }

// The model is only ever used on a recording, and there is none before the capture runs (permission,
// consent and a device): a game that never listens never reads it.
void VoskSpeech::RequestModelOnceCapturing() {
    if (_modelRequested || !MicInput::IsRecording()) return;
    _modelRequested = true;
    _modelRead = Engine::StreamingAssets::ReadAllBytes(_modelZipPath);
}

void VoskSpeech::SetUpModel(std::vector<uint8_t> bytes) {
    // The archive's check, its extraction and the model's load (the acoustic model, the dictionary and
    // the grammar: a few hundred milliseconds) run on a worker; the first frames do not wait for them.
    const auto cacheFolder = Engine::Folders::temporaryCachePath() / SpeechModelArchive::CacheFolderName;
    // The lambda owns the bytes and the folder path and does not touch the component, which may
    // therefore drop the task while it runs. It is mutable so that the bytes can be moved into the
    // archive, not copied.
    _modelSetUp = Engine::Tasks::RunOnWorker([bytes = std::move(bytes), cacheFolder]() mutable {
        const Engine::ZipArchive archive = Engine::ZipArchive::FromBytes(std::move(bytes));
        const auto modelFolder = SpeechModelArchive::Install(archive, cacheFolder);
        return std::make_shared<const Engine::SpeechModel>(modelFolder);
    });
}

void VoskSpeech::FinishModelSetUp() {
    // Taken out of the member before Result can throw, so Update does not find the same finished
    // task again next frame.
    Engine::Task<std::shared_ptr<const Engine::SpeechModel>> setUp = std::move(_modelSetUp);
    _modelSetUp = {};
    try {
        std::shared_ptr<const Engine::SpeechModel> model = setUp.Result();
        _model = model;
        // Even with a factory set, the model must have loaded for this line to be reached.
        _writer = _recognizerFactory ? std::make_unique<VoskWriter>(_recognizerFactory) : std::make_unique<VoskWriter>(model);
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, this);
    }
}

void VoskSpeech::OnWriteSampleEvent(const std::vector<uint8_t>& samples, int32_t count) {
    // A gate recording already under way when the writer appears is taken up at its next buffer,
    // without its beginning.
    if (_writer == nullptr) return;
    if (_currentRecording == nullptr) {
        if (_ignoreRecording) return;
        // Holding U on a keyboard refuses the recording as a full pool would: a developer's test of
        // the refusal path.
        const Engine::Keyboard* keyboard = Engine::Keyboard::current();
        if (_recordingPool.empty() || (keyboard != nullptr && keyboard->key(Engine::Key::U).isPressed())) {
            Engine::Log::Error("VoskSpeech: max queued recordings reached. Ignoring this recording.", this);
            const double now = Engine::Time::realtimeSinceStartupAsDouble();
            // Limits the subtitle, not the log. With the 45 s default, a warning at 100 s silences
            // those up to 145 s.
            if (now > _voskTooManyRequestsCooldownTime) {
                _voskTooManyRequestsCooldownTime = now + _voskTooManyRequestsCooldown;
                if (UI::ISubtitles* subtitles = Subtitles()) subtitles->Add(TooManyRequestsWarning, TooManyRequestsWarningDuration);
            }
            // Holds until the gate closes this recording. Otherwise each further buffer would log
            // again, and a slot freed midway would start a recording in mid-sentence.
            _ignoreRecording = true;
            return;
        }
        _currentRecording = _recordingPool.back();
        _recordingPool.pop_back();
        _queuedRecordings.push_back(_currentRecording);
        // Queued while still empty, so the worker can recognise during speech; hence the Notify
        // after every buffer.
        _writer->EnqueueRecording(_currentRecording);
    }
    // A negative count adds nothing, and one beyond the buffer adds only what the buffer holds.
    _currentRecording->AddSamples(samples.data(), std::clamp<int32_t>(count, 0, static_cast<int32_t>(samples.size())));
    _writer->Notify();
}

void VoskSpeech::OnFinishedWriting() {
    // Cleared even when no recording is current, because this is where a refused one ends.
    _ignoreRecording = false;
    if (_currentRecording == nullptr) return;
    // Uses the same unscaled clock as the timeout in Update, and is set before Notify so that the
    // woken worker finds the recording finished.
    _currentRecording->SetFinished(Engine::Time::unscaledTimeAsDouble());
    _currentRecording = nullptr;
    if (_writer != nullptr) _writer->Notify();
}

// The argument must not refer to an element of _queuedRecordings, since the erase shifts or
// destroys those.
void VoskSpeech::ReturnToPool(const std::shared_ptr<QueuedRecording>& recording) {
    _queuedRecordings.erase(std::remove(_queuedRecordings.begin(), _queuedRecordings.end(), recording), _queuedRecordings.end());
    if (recording == _currentRecording) {
        // The worker gave up on a recording the gate still writes: the rest of it is dropped.
        _currentRecording = nullptr;
        _ignoreRecording = true;
    }
    recording->Reset();
    // A recording returned twice must not enter twice, or two gate recordings would share one
    // buffer.
    if (std::find(_recordingPool.begin(), _recordingPool.end(), recording) == _recordingPool.end()) _recordingPool.push_back(recording);
}

void VoskSpeech::Update() {
    RequestModelOnceCapturing();
    if (_modelRead.IsValid() && _modelRead.IsCompleted()) {
        Engine::Task<std::vector<uint8_t>> read = std::move(_modelRead);
        _modelRead = {};
        if (!read.IsCompletedSuccessfully()) {
            std::string error = "unknown error";
            try {
                std::rethrow_exception(read.Exception());
            } catch (const std::exception& e) {
                error = e.what();
            } catch (...) {
            }
            Engine::Log::Error("Failed to load Vosk model: " + error, this);
            SetEnabled(false);
            return;
        }
        SetUpModel(read.Result());
    }
    if (_modelSetUp.IsValid() && _modelSetUp.IsCompleted()) FinishModelSetUp();

    const double now = Engine::Time::unscaledTimeAsDouble();
    // Walks backwards so that erasing is simple: erasing B from A, B, C yields C, and the next
    // decrement lands on A.
    for (auto it = _queuedRecordings.end(); it != _queuedRecordings.begin();) {
        --it;
        // Only closed recordings are timed. With the 5 s default, one closed at 20 s is reported
        // once the clock passes 25 s.
        if ((*it)->IsFinished() && now > (*it)->TimeFinished() + _maxQueueDurationBeforeError) {
            Engine::Log::Error("Vosk recording has taken too long. Speech is probably broken.", this);
            // Leaving the queue keeps the error from repeating each frame. The recording is not
            // pooled here, as the worker may still hold it; a final result arriving later returns
            // it.
            it = _queuedRecordings.erase(it);
        }
    }
    if (_writer == nullptr) return;
    // Every text is taken before any is raised: a listener may stop the road, and stopping it releases
    // the worker and its queue. Nothing more is raised once it has.
    _drained.clear();
    SpeechResult result;
    while (_writer->Results.TryDequeue(result)) {
        if (result.final) {
#ifndef NDEBUG
            if (Logging()) {
                std::ostringstream line;
                // The classic locale keeps a dot as the decimal mark, so the commas only separate
                // fields.
                line.imbue(std::locale::classic());
                line << "[VoskSpeech] " << result.recording->ClipDuration() << ","
                     << (now - result.recording->TimeFinished()) << "," << result.text;
                Engine::Log::Info(line.str(), this);
            }
#endif
            // Comes after the log line, which reads the recording's times, because returning it
            // resets it.
            ReturnToPool(result.recording);
        }
        _drained.push_back(std::move(result));
    }
    // OnDisable resets _writer, so a null one after a callback shows that a listener stopped the
    // component. OnDisable leaves _drained alone, which keeps the loop's references valid.
    const auto stopped = [this] { return _writer == nullptr; };
    using Entities::Events::EntityEvents;
    for (const SpeechResult& r : _drained) {
        if (r.final) {
            FinalResultEvent.InvokeGuarded([this](const std::exception& e) { Engine::Log::Exception(e, this); }, r.text);
            if (stopped()) break;
        }
        const std::string t = Trim(r.text);
        if (t.empty()) continue;
        if (r.final) {
            EntityEvents::Invoke(Verrin::Speech::UserSpeakingEvent{t});
            if (stopped()) break;
            EntityEvents::Invoke(Verrin::Speech::UserFinishedSpeakingEvent{t, Verrin::Speech::UserSpeakType::Voice});
            if (stopped()) break;
        } else if (t != _lastResult) {
            _lastResult = t;
            EntityEvents::Invoke(Verrin::Speech::UserSpeakingEvent{t});
            if (stopped()) break;
        }
    }
    _drained.clear();
}

void VoskSpeech::OnDisable() {
    // Unsubscribing comes first so the gate cannot deliver audio during the teardown.
    Subscribe(false);
    _modelRead = {};
    _modelSetUp = {}; // a set-up still running ends on its worker and is dropped
    if (_writer != nullptr) {
        _writer->Dispose(); // signals, joins; the worker's recogniser is gone once it returns
        SpeechResult result;
        // The worker has been joined, so nothing can be added while the leftover texts are
        // discarded.
        while (_writer->Results.TryDequeue(result)) {}
    }
    _writer.reset();
    _model.reset();
    // Iterates over a copy because ReturnToPool erases from the queue itself.
    for (const auto& recording : std::vector(_queuedRecordings)) ReturnToPool(recording);
    _currentRecording = nullptr;
    // ReturnToPool sets this flag for a recording still being written. With the gate unsubscribed,
    // OnFinishedWriting will not clear it, and the next recording would be ignored.
    _ignoreRecording = false;
}

} // namespace Verrin::WildWeave::Speech
