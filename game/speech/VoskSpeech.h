#pragma once
// The speech front end: takes the voice gate's recordings (the gate on the same object), hands them to
// the speech worker and raises its texts on the main thread: UserSpeakingEvent for the text so far,
// then for a finished recording UserSpeakingEvent and UserFinishedSpeakingEvent (type Voice) with the
// trimmed sentence. Empty or blank texts raise nothing; a partial equal to the last one raised is not
// raised again.
//
// The model: once the capture runs (MicInput::IsRecording, looked at from Start on, each Update), the
// archive "vosk/model.zip" of the streaming assets is read, then, on a worker,
// checked against the folder "vosk" of the temporary cache and extracted when an entry differs
// (SpeechModelArchive), and loaded from its folder "model"; the first Update after that makes the
// speech worker. Until then HasModel is false and audio is dropped. An unreadable archive disables the
// component; a failed set-up (logged when it ends) leaves it without a model.
//
// Recordings come from a pool of `_maxQueuedRecordings`, each sized for the gate's longest recording
// plus its pre-roll; a gate recording when the pool is empty is refused (logged once per recording, an
// on-screen warning at most every 45 s), and so is one that begins while U is held on a keyboard (the
// developer's test of that path). Each goes back to the pool with its final result.
//
// Disabling stops the worker (signals it, joins it; its recogniser goes with it), then releases the
// model; the recordings still queued go back to the pool.
// A listener may stop the road (disable this component or deactivate its object) from any of the
// texts' callbacks: the frame's texts were all taken first (their recordings back in the pool), and
// nothing more is raised once it has stopped.
//
// Recognised text is logged only while Logging is set, and never in a release build.
// Main thread only; the worker is VoskWriter's.
// A failed recognition of a recording the gate still writes gives the recording back at once; the rest
// of that recording is dropped until the gate closes it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/di/Lazy.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/tasks/Task.h"
#include "packages/speech/VoskWriter.h"

namespace Engine {
class SpeechModel;
}
namespace Verrin::UI {
class ISubtitles;
}

namespace Verrin::WildWeave::Speech {

class SpeechMicInput;

class VoskSpeech : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr const char* TooManyRequestsWarning =
        "<color=#fcba03ff><b>Warning</b></color><color=#a8a8a8ff>: Device is struggling to keep up with the number of "
        "voice interactions.\nDevice might be overheating or environment might be too noisy.</color>";
    static constexpr float TooManyRequestsWarningDuration = 15.0f;

    VoskSpeech();
    static void CopyFields(const VoskSpeech& from, VoskSpeech& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetModelZipPath(std::string path) { _modelZipPath = std::move(path); }
    // ArgumentOutOfRangeException below 1. The pool is made again while no recording is out.
    void SetMaxQueuedRecordings(int32_t count);
    void SetSubtitles(std::shared_ptr<UI::ISubtitles> subtitles) { _subtitles = std::move(subtitles); }
    // The worker's recognisers from `factory` instead of the model (diagnostics and tests); set before
    // the model is loaded.
    void SetRecognizerFactory(Verrin::Speech::VoskWriter::RecognizerFactory factory) { _recognizerFactory = std::move(factory); }

    bool HasModel() const noexcept { return _model != nullptr || _writer != nullptr; }
    const Verrin::Speech::VoskWriter* writer() const noexcept { return _writer.get(); }
    std::size_t freeRecordings() const noexcept { return _recordingPool.size(); }
    std::size_t queuedRecordings() const noexcept { return _queuedRecordings.size(); }
    // The queued recordings the gate has closed, waiting for their final result.
    std::size_t finishedRecordings() const noexcept {
        std::size_t finished = 0;
        for (const auto& recording : _queuedRecordings) finished += recording->IsFinished() ? 1 : 0;
        return finished;
    }

    // Called with every final text, blank ones too; a subscriber that throws is logged.
    Engine::CallbackList<void(const std::string&)> FinalResultEvent;

    // Diagnostic: log each final text with its timing (debug builds only). Kept in the engine's state.
    static bool Logging() noexcept;
    static void SetLogging(bool value) noexcept;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // The gate's callbacks.
    void OnWriteSampleEvent(const std::vector<uint8_t>& samples, int32_t count);
    void OnFinishedWriting();

private:
    void SetUpModel(std::vector<uint8_t> archive);
    void FinishModelSetUp();
    void RequestModelOnceCapturing();
    void MakePool();
    UI::ISubtitles* Subtitles();
    void ReturnToPool(const std::shared_ptr<Verrin::Speech::QueuedRecording>& recording);
    void Subscribe(bool subscribe);

    std::string _modelZipPath = "vosk/model.zip";
    int32_t _maxQueuedRecordings = 2;
    float _maxQueueDurationBeforeError = 5.0f;
    float _voskTooManyRequestsCooldown = 45.0f;
    Engine::Handle<SpeechMicInput> _speechMicInput;
    std::shared_ptr<UI::ISubtitles> _subtitles;
    // Taken at first use: the display is a copy of its template, made once the scene is there.
    Engine::DI::Lazy<UI::ISubtitles> _subtitlesService;
    bool _subtitlesLookedUp = false;
    std::shared_ptr<const Engine::SpeechModel> _model;
    std::unique_ptr<Verrin::Speech::VoskWriter> _writer;
    Verrin::Speech::VoskWriter::RecognizerFactory _recognizerFactory;
    std::string _lastResult;
    double _voskTooManyRequestsCooldownTime = 0;
    std::vector<std::shared_ptr<Verrin::Speech::QueuedRecording>> _recordingPool;
    std::shared_ptr<Verrin::Speech::QueuedRecording> _currentRecording;
    bool _ignoreRecording = false;
    std::vector<std::shared_ptr<Verrin::Speech::QueuedRecording>> _queuedRecordings;
    std::vector<Verrin::Speech::SpeechResult> _drained; // the frame's texts while they are raised
    Engine::Task<std::vector<uint8_t>> _modelRead;
    Engine::Task<std::shared_ptr<const Engine::SpeechModel>> _modelSetUp;
    bool _modelRequested = false; // once per component, as Start is
    bool _subscribed = false;
};

} // namespace Verrin::WildWeave::Speech
