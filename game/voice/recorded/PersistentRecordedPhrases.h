#pragma once
// The recorded-phrases store: every phrase in memory, one file each ("<id>.bin", RecordedPhraseFile)
// in a folder under the persistent-data folder, read once when the store is made.
//
// Loading takes the files directly in the folder whose name ends ".bin" and whose base name is a GUID
// in any usual form (other files and sub-folders are not touched). A file that cannot be read is
// logged with the reason, left on disk and not loaded; the others still load. A phrase loaded under a
// name that is not the canonical one keeps that file: its saves and its delete use it. A second file of
// an id already loaded is logged and left alone.
//
// Saving builds the whole file in memory and writes it atomically on a worker; saves (and deletes that
// follow a pending save) reach the disk in the order asked for.
//
// The capture (StartRecording) polls MicInput once a frame into a buffer sized once for
// MaxRecordingDuration, until StopRecording or the buffer is full; then the samples are scaled so the
// loudest has magnitude 0.99 (not when it is at or below 1e-9), the first and last set to 0, and they
// become a new 1-channel, 16 kHz clip replacing the previous reaction. Refusals, in this order:
// "Cannot start a new recording while another recording is still active.", "Given ID is not valid.",
// "Microphone input not detected.". Cancelled (StopRecording(true), the token, DeleteAll, the phrase
// gone, the store disposed) it leaves the phrase as it was. A text set while the capture runs is
// kept. A capture that got no sample fails (InvalidOperationException) and keeps the old reaction.
//
// DeleteAll deletes only the phrase files in the folder, never the folder itself or anything else
// in it. The store owns its clips: a replaced or deleted reaction is released, and Dispose releases
// them all.
//
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/di/IDisposable.h"
#include "engine/di/Interfaces.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "game/voice/recorded/IRecordedPhrases.h"

namespace Verrin::WildWeave::Voice {

class PersistentRecordedPhrases final : public IRecordedPhrases, public Engine::DI::IDisposable {
public:
    using DiInterfaces = Engine::DI::Interfaces<IRecordedPhrases, Engine::DI::IDisposable>;

    struct Configuration {
        // The folder, relative to the persistent-data folder: a non-empty path inside it.
        std::string RecordingPath;
        int32_t MaxRecordings = 0;
        // Seconds.
        float MaxRecordingDuration = 0;
    };

    // ArgumentException for a RecordingPath that is empty, absolute or leaves the persistent-data
    // folder, or a MaxRecordingDuration that is negative or not finite. Reads the folder.
    explicit PersistentRecordedPhrases(Configuration configuration);
    ~PersistentRecordedPhrases() override;
    PersistentRecordedPhrases(const PersistentRecordedPhrases&) = delete;
    PersistentRecordedPhrases& operator=(const PersistentRecordedPhrases&) = delete;

    std::vector<RecordedPhrase> Phrases() const override;
    int32_t Count() const override { return static_cast<int32_t>(_recordedPhrases.size()); }
    int32_t MaximumRecordings() const override { return _maxRecordings; }
    bool IsRecording() const override { return _isRecording; }

    PhraseEvent& CreatedEvent() override { return _createdEvent; }
    PhraseEvent& UpdatedEvent() override { return _updatedEvent; }
    IdEvent& DeletedEvent() override { return _deletedEvent; }
    AllEvent& DeletedAllEvent() override { return _deletedAllEvent; }

    Engine::Task<RecordedPhrase> Create() override;
    bool TryGet(const RecordedPhraseId& id, RecordedPhrase& phrase) const override;
    Engine::Task<RecordedPhrase> SetPhrase(const RecordedPhraseId& id, std::string text) override;
    Engine::Task<RecordedPhrase> StartRecording(const RecordedPhraseId& id, Engine::CancellationToken token) override;
    void StopRecording(bool cancel) override;
    Engine::Task<RecordedPhrase> DeleteRecording(const RecordedPhraseId& id) override;
    void Delete(const RecordedPhraseId& id) override;
    void DeleteAll() override;
    void TryGetRecordedPhrases(std::string_view text, std::vector<RecordedPhrase>& phrases) const override;

    // Releases every clip and cancels a running capture; the store holds no phrase afterwards.
    void Dispose() override;

    const std::filesystem::path& recordingsPath() const noexcept { return _recordingsPath; }
    std::size_t recordingBufferLength() const noexcept { return _recordingBuffer.size(); }
    // Lower case, no punctuation or symbols, trimmed, one blank between words.
    static std::string NormalizeString(std::string_view text);

private:
    void LoadRecordingsFromDisk();
    std::filesystem::path GetFilePath(const RecordedPhraseId& id) const;
    Engine::Task<> SaveRecording(const RecordedPhrase& phrase);
    void DeleteFile(const RecordedPhraseId& id);
    // The operations' bodies, with their arguments copied into the frame.
    Engine::Task<RecordedPhrase> CreateTask();
    Engine::Task<RecordedPhrase> SetPhraseTask(RecordedPhraseId id, std::string text);
    Engine::Task<RecordedPhrase> CaptureTask(RecordedPhraseId id, Engine::CancellationToken token);
    Engine::Task<RecordedPhrase> DeleteRecordingTask(RecordedPhraseId id);
    void ResetCapture();
    void Store(const RecordedPhrase& phrase) { _recordedPhrases.insert_or_assign(phrase.Id, phrase); }
    static void Release(RecordedPhrase& phrase);
    template <class List, class... Args>
    static void Raise(const List& list, const Args&... args);

    std::filesystem::path _recordingsPath;
    int32_t _maxRecordings = 0;
    PhraseEvent _createdEvent;
    PhraseEvent _updatedEvent;
    IdEvent _deletedEvent;
    AllEvent _deletedAllEvent;

    bool _isRecording = false;
    RecordedPhraseId _recordingClipId;
    bool _recordingStopRequested = false;
    int32_t _recordingStopMicPosition = 0;
    std::vector<float> _recordingBuffer;

    std::unordered_map<RecordedPhraseId, RecordedPhrase> _recordedPhrases;
    // Phrases loaded from a file under another name than the canonical one.
    std::unordered_map<RecordedPhraseId, std::filesystem::path> _loadedPaths;
    // The latest save; the next save and a delete of a file wait for it.
    Engine::Task<> _lastSave;
    // Expires with the store, so that a capture or save resumed after it ends touches nothing.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace Verrin::WildWeave::Voice
