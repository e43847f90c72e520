/*
 * Keeps the phrases in a map and each one in a file of its own. An operation checks its
 * conditions, changes the map, awaits the save and then raises its event. Saves, and deletes made
 * while one is pending, are chained through _lastSave, so the disk sees them in the order of the
 * calls. A capture copies microphone samples into one shared buffer frame by frame, so only one
 * can run at a time. Coroutines hold a weak pointer to _alive and test it after waiting, because
 * the store may be gone by then.
 */
#include "game/voice/recorded/PersistentRecordedPhrases.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/base/Exceptions.h"
#include "engine/crypto/Guid.h"
#include "engine/core/Log.h"
#include "engine/files/File.h"
#include "engine/files/Folders.h"
#include "engine/scene/DateTime.h"
#include "engine/tasks/Tasks.h"
#include "engine/text/Unicode.h"
#include "game/speech/MicInput.h"
#include "game/voice/recorded/format/RecordedPhraseFile.h"

namespace Verrin::WildWeave::Voice {

namespace {

namespace fs = std::filesystem;
using Speech::MicInput;

// A valid file is far smaller: 2 channels of the longest reaction and a text.
constexpr std::size_t MaxFileBytes = 32u << 20;

// Judges the normalised path, not the text as given: "a/../b" becomes "b" and passes, while "a/.."
// becomes "." and "a/../.." becomes "..", and both are refused. The normalised form is what is
// returned.
std::filesystem::path CheckedFolder(const std::string& relative) {
    const fs::path path(relative);
    const fs::path normal = path.lexically_normal();
    const bool inside = !relative.empty() && path.is_relative() && !path.has_root_name() && !normal.empty() &&
                        normal != "." && *normal.begin() != "..";
    if (!inside)
        throw Engine::ArgumentException("The recordings folder must be a sub-folder of the persistent-data folder: '" +
                                            relative + "'.",
                                        "RecordingPath");
    return normal;
}

// Accepts a name made of a GUID and ".bin", and writes id only on success.
bool IsPhraseFileName(const fs::path& file, Engine::Guid& id) {
    if (file.extension() != ".bin") return false;
    const std::optional<Engine::Guid> parsed = Engine::Guid::TryParse(file.stem().string());
    if (!parsed) return false;
    id = *parsed;
    return true;
}

std::string ReadPrefix(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Engine::IOException("Could not open '" + path.string() + "'.");
    // No more than the file holds: most phrases are a few kilobytes.
    std::error_code sizeError;
    // If the size cannot be read, the buffer takes the full limit instead, and the count of bytes
    // really read trims it below.
    const std::uintmax_t size = fs::file_size(path, sizeError);
    std::string bytes(sizeError ? MaxFileBytes : static_cast<std::size_t>(std::min<std::uintmax_t>(size, MaxFileBytes)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Reaching the end early sets the stream's end and fail flags but not bad, so a file shorter
    // than expected is no error here.
    if (in.bad()) throw Engine::IOException("Could not read '" + path.string() + "'.");
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// A range test on the enum's numbers: it relies on the punctuation and symbol categories lying
// together between these two.
bool IsRemoved(const Engine::UnicodeCategory category) {
    const auto c = static_cast<int32_t>(category);
    return c >= static_cast<int32_t>(Engine::UnicodeCategory::ConnectorPunctuation) &&
           c <= static_cast<int32_t>(Engine::UnicodeCategory::OtherSymbol);
}

// Not a coroutine: the worker's closure owns its copies, apart from any coroutine frame.
Engine::Task<> WriteOnWorker(const std::string& path, const std::string& bytes) {
    return Engine::Tasks::RunOnWorker([path, bytes] { Engine::File::WriteAllText(path, bytes); });
}

// Waits for the save before it (whatever its end), then writes the file atomically on a worker.
Engine::Task<> WriteAfter(Engine::Task<> previous, std::string path, std::string bytes) {
    // The first save has no task before it. A failure of the earlier save is swallowed because it
    // belongs to that save's own caller and must not keep this one from being written.
    if (previous.IsValid() && !previous.IsCompleted()) {
        try {
            co_await previous;
        } catch (...) {
        }
    }
    co_await WriteOnWorker(path, bytes);
}

// Logs a failure instead of passing it on, so DeleteAll continues with its next file and Delete
// still raises its event.
void DeleteNow(const fs::path& path) {
    try {
        Engine::File::Delete(path);
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
    }
}

// Deleting at once could let a write still under way finish afterwards and bring the file back.
// The path is taken by value because the coroutine outlives the call.
Engine::Task<> DeleteAfter(Engine::Task<> previous, fs::path path) {
    try {
        co_await previous;
    } catch (...) {
    }
    DeleteNow(path);
}

} // namespace

PersistentRecordedPhrases::PersistentRecordedPhrases(Configuration configuration)
    : _maxRecordings(configuration.MaxRecordings) {
    const fs::path relative = CheckedFolder(configuration.RecordingPath);
    // Negative, infinite and NaN durations are refused before the conversion to a buffer size,
    // where they would have no meaningful result.
    if (!std::isfinite(configuration.MaxRecordingDuration) || configuration.MaxRecordingDuration < 0)
        throw Engine::ArgumentOutOfRangeException("MaxRecordingDuration", "The longest capture must be a finite number of seconds, 0 or more.");
    _recordingsPath = Engine::Folders::persistentDataPath() / relative;
    // Allocated once and reused by each capture; its size is what limits a capture. At 16000
    // samples a second, for example, 2.5 seconds would make 40000 samples.
    _recordingBuffer.resize(static_cast<std::size_t>(configuration.MaxRecordingDuration * static_cast<float>(MicInput::SampleFrequency)));
    LoadRecordingsFromDisk();
}

PersistentRecordedPhrases::~PersistentRecordedPhrases() { Dispose(); }

// A running capture is told to cancel, which it does at its next frame. The clips are destroyed
// but the files stay on disk.
void PersistentRecordedPhrases::Dispose() {
    if (_isRecording) {
        _recordingStopRequested = true;
        _recordingStopMicPosition = -1;
    }
    for (auto& [id, phrase] : _recordedPhrases) Release(phrase);
    _recordedPhrases.clear();
    _loadedPaths.clear();
}

void PersistentRecordedPhrases::LoadRecordingsFromDisk() {
    _recordedPhrases.clear();
    _loadedPaths.clear();
    std::error_code error;
    // A missing folder is simply an empty store; the first save creates it.
    if (!fs::is_directory(_recordingsPath, error)) return;
    for (fs::directory_iterator it(_recordingsPath, error), end; !error && it != end; it.increment(error)) {
        const fs::path path = it->path();
        Engine::Guid guid;
        std::error_code typeError;
        // Has its own error code, because the loop ends on the other one: a single unreadable
        // entry must not stop the listing.
        if (!it->is_regular_file(typeError) || !IsPhraseFileName(path.filename(), guid)) continue;
        const RecordedPhraseId id(guid);
        // Two file names can spell the same id. The first one listed wins, and the other file is
        // left untouched.
        if (_recordedPhrases.contains(id)) {
            Engine::Log::Warning("Ignoring phrase reaction file at: " + path.string() + ": its phrase was loaded from another file.");
            continue;
        }
        // Caught per file, so one damaged recording costs only itself.
        try {
            const RecordedPhraseFile::Contents contents = RecordedPhraseFile::Read(ReadPrefix(path));
            RecordedPhrase phrase{id, contents.Phrase, Engine::Handle<Engine::AudioClip>(RecordedPhraseFile::MakeClip(contents)),
                                  contents.UtcTimestampCreated};
            Store(phrase);
            // A name spelled differently from the id's own text is remembered, so that later saves
            // and deletes reach this file instead of a second one beside it.
            if (path.filename() != id.ToString() + ".bin") _loadedPaths.emplace(id, path);
        } catch (const std::exception& failure) {
            Engine::Log::Error("Error while parsing phrase reaction file at: " + path.string() +
                               ". File might be corrupted. Ignoring it.");
            Engine::Log::Exception(failure);
        }
    }
    if (error) Engine::Log::Error("Could not list the recorded phrases in " + _recordingsPath.string() + ": " + error.message());
}

fs::path PersistentRecordedPhrases::GetFilePath(const RecordedPhraseId& id) const {
    const auto loaded = _loadedPaths.find(id);
    return loaded != _loadedPaths.end() ? loaded->second : _recordingsPath / (id.ToString() + ".bin");
}

std::vector<RecordedPhrase> PersistentRecordedPhrases::Phrases() const {
    std::vector<RecordedPhrase> phrases;
    phrases.reserve(_recordedPhrases.size());
    // The copies carry the store's clip handles, so a clip the store releases later is gone for
    // them too.
    for (const auto& [id, phrase] : _recordedPhrases) phrases.push_back(phrase);
    std::sort(phrases.begin(), phrases.end(), [](const RecordedPhrase& a, const RecordedPhrase& b) { return a.CompareTo(b) < 0; });
    return phrases;
}

bool PersistentRecordedPhrases::TryGet(const RecordedPhraseId& id, RecordedPhrase& phrase) const {
    const auto found = _recordedPhrases.find(id);
    if (found == _recordedPhrases.end()) return false;
    phrase = found->second;
    return true;
}

// Keeps a handler's exception out of the calling coroutine, where it would fault a task whose save
// had succeeded.
template <class List, class... Args>
void PersistentRecordedPhrases::Raise(const List& list, const Args&... args) {
    list.InvokeGuarded([](const std::exception& error) { Engine::Log::Exception(error); }, args...);
}

// Clears the handle only in the record passed in. A caller that works on a copy must Store it
// afterwards, or have erased the map's entry, so that the map keeps no handle to a destroyed clip.
void PersistentRecordedPhrases::Release(RecordedPhrase& phrase) {
    if (Engine::AudioClip* clip = phrase.Reaction.Get()) Engine::Object::Destroy(clip);
    phrase.Reaction = {};
}

Engine::Task<> PersistentRecordedPhrases::SaveRecording(const RecordedPhrase& phrase) {
    Engine::Directory::CreateDirectory(_recordingsPath);
    // The bytes are made now, from the record as passed, so later changes do not leak into this
    // write.
    std::string bytes = RecordedPhraseFile::Write(phrase);
    Engine::Task<> write = WriteAfter(_lastSave, GetFilePath(phrase.Id).string(), std::move(bytes));
    // The new save becomes the one the next has to wait for. A Create followed at once by
    // SetPhrase therefore writes the empty text first and the new text last.
    _lastSave = write;
    return write;
}

void PersistentRecordedPhrases::DeleteFile(const RecordedPhraseId& id) {
    // Looked up before the erase below, which forgets where a differently named file lies.
    const fs::path path = GetFilePath(id);
    _loadedPaths.erase(id);
    if (_lastSave.IsValid() && !_lastSave.IsCompleted()) _lastSave = DeleteAfter(_lastSave, path);
    else DeleteNow(path);
}

Engine::Task<RecordedPhrase> PersistentRecordedPhrases::Create() { return CreateTask(); }

Engine::Task<RecordedPhrase> PersistentRecordedPhrases::CreateTask() {
    const std::weak_ptr<int> alive = _alive;
    // Refused before anything is stored, so a failed Create leaves neither a record nor a file.
    if (Count() >= _maxRecordings) throw Engine::InvalidOperationException(fmt::format("Maximum reactions reached ({0}).", _maxRecordings));
    const RecordedPhrase phrase{RecordedPhraseId::New(), std::string(), {}, Engine::DateTime::UtcNow().ToUnixSeconds()};
    Store(phrase);
    co_await SaveRecording(phrase);
    // The store may have been destroyed during the save, and the event belongs to it.
    if (alive.expired()) throw Engine::OperationCanceledException();
    Raise(_createdEvent, phrase);
    co_return phrase;
}

Engine::Task<RecordedPhrase> PersistentRecordedPhrases::SetPhrase(const RecordedPhraseId& id, std::string text) {
    return SetPhraseTask(id, std::move(text));
}

// The id is taken by value because the caller's reference may not live as long as the coroutine.
Engine::Task<RecordedPhrase> PersistentRecordedPhrases::SetPhraseTask(RecordedPhraseId id, std::string text) {
    const std::weak_ptr<int> alive = _alive;
    const auto found = _recordedPhrases.find(id);
    if (found == _recordedPhrases.end()) throw Engine::InvalidOperationException("Given ID is not valid.");
    // Works on a copy: the map can change during the save, and a reference into it might not
    // survive that.
    RecordedPhrase phrase = found->second;
    phrase.Phrase = std::move(text);
    Store(phrase);
    co_await SaveRecording(phrase);
    if (alive.expired()) throw Engine::OperationCanceledException();
    Raise(_updatedEvent, phrase);
    co_return phrase;
}

Engine::Task<RecordedPhrase> PersistentRecordedPhrases::StartRecording(const RecordedPhraseId& id, Engine::CancellationToken token) {
    return CaptureTask(id, std::move(token));
}

void PersistentRecordedPhrases::ResetCapture() {
    _isRecording = false;
    _recordingClipId = {};
    _recordingStopRequested = false;
    _recordingStopMicPosition = 0;
}

// Each frame copies the samples that arrived since the last one, until a stop, a cancellation or a
// full buffer. The result is levelled, made into a clip, stored and saved.
Engine::Task<RecordedPhrase> PersistentRecordedPhrases::CaptureTask(RecordedPhraseId id, Engine::CancellationToken token) {
    const std::weak_ptr<int> alive = _alive;
    if (_isRecording) throw Engine::InvalidOperationException("Cannot start a new recording while another recording is still active.");
    if (!_recordedPhrases.contains(id)) throw Engine::InvalidOperationException("Given ID is not valid.");
    if (!MicInput::IsRecording()) throw Engine::InvalidOperationException("Microphone input not detected.");
    // Set only past the refusals. The reset guard does not exist yet when they throw, so a refused
    // second capture leaves the running one's state alone.
    _isRecording = true;
    _recordingClipId = id;
    // Whatever ends the capture, also the frame's destruction, unless the store went first.
    struct Reset {
        PersistentRecordedPhrases* store;
        std::weak_ptr<int> alive;
        ~Reset() {
            if (!alive.expired()) store->ResetCapture();
        }
    } reset{this, alive};

    const std::size_t length = _recordingBuffer.size();
    int32_t previous = MicInput::Position();
    std::size_t written = 0;
    for (;;) {
        co_await Engine::Tasks::NextFrame(token);
        // The life check comes first, since the fields after it belong to the store. A stop
        // position of -1 means discard.
        if (alive.expired() || (_recordingStopRequested && _recordingStopMicPosition == -1)) throw Engine::OperationCanceledException();
        // After a stop, the position noted by StopRecording is used, so sound that arrived between
        // that call and this frame is left out.
        const int32_t read = _recordingStopRequested ? _recordingStopMicPosition : MicInput::Position();
        // The microphone buffer is a ring. If it held 1000 samples, going from 950 to 30 would
        // give an end of 1030 and so 80 new samples, starting at 950.
        const int32_t end = read < previous ? MicInput::SampleCount + read : read;
        // Cut to the room left, so the last copy fills the buffer exactly and ends the loop.
        const std::size_t count = std::min(static_cast<std::size_t>(end - previous), length - written);
        if (count >= 1) {
            MicInput::GetData(std::span<float>(_recordingBuffer).subspan(written, count), previous);
            written += count;
            previous = read;
        }
        // Tested after the copy, so the samples up to the stop are kept.
        if (_recordingStopRequested || written >= length) break;
    }

    // A phrase deleted meanwhile stays deleted.
    const auto found = _recordedPhrases.find(id);
    if (found == _recordedPhrases.end()) throw Engine::OperationCanceledException();
    // Reached when the stop came before any new sample, or when the longest duration leaves the
    // buffer without room.
    if (written == 0) throw Engine::InvalidOperationException("The capture ended before the microphone delivered any audio.");
    const std::span<float> samples = std::span<float>(_recordingBuffer).first(written);
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::fabs(sample));
    // Scales the loudest sample to 0.99: with a peak of 0.5 the factor is 1.98, and a sample of
    // -0.25 becomes -0.495. Near silence is left as it is, which also avoids a division by zero.
    if (peak > 1e-9f)
        for (float& sample : samples) sample *= 0.99f / peak;
    // Starting and ending at zero avoids a click at either end. A lone sample is spared, as it
    // would be all there is.
    if (written > 1) samples.front() = samples.back() = 0.0f;

    // The record as it is now: a text set during the capture is kept.
    RecordedPhrase phrase = found->second;
    // The old reaction is destroyed only now, so a capture that was cancelled or brought nothing
    // leaves it in place.
    Release(phrase);
    Engine::AudioClip* clip = Engine::AudioClip::Create(phrase.Phrase, static_cast<int32_t>(written), 1, MicInput::SampleFrequency);
    clip->SetData(samples, 0);
    phrase.Reaction = Engine::Handle<Engine::AudioClip>(clip);
    Store(phrase);
    // The reset guard is still in force, so another capture is refused until this save has ended.
    co_await SaveRecording(phrase);
    if (alive.expired()) throw Engine::OperationCanceledException();
    Raise(_updatedEvent, phrase);
    co_return phrase;
}

// Only leaves a request; the capture acts on it at its next frame, and its task completes later
// still.
void PersistentRecordedPhrases::StopRecording(bool cancel) {
    if (!_isRecording) throw Engine::InvalidOperationException("Cannot stop recording because there is no recording active.");
    _recordingStopRequested = true;
    _recordingStopMicPosition = cancel ? -1 : MicInput::Position();
}

Engine::Task<RecordedPhrase> PersistentRecordedPhrases::DeleteRecording(const RecordedPhraseId& id) { return DeleteRecordingTask(id); }

Engine::Task<RecordedPhrase> PersistentRecordedPhrases::DeleteRecordingTask(RecordedPhraseId id) {
    const std::weak_ptr<int> alive = _alive;
    const auto found = _recordedPhrases.find(id);
    if (found == _recordedPhrases.end()) throw Engine::InvalidOperationException("Given ID is not valid.");
    if (_isRecording && _recordingClipId == id) throw Engine::InvalidOperationException("Cannot delete recording while it's being recorded to.");
    RecordedPhrase phrase = found->second;
    if (phrase.Reaction.Get() == nullptr) co_return phrase;
    // The phrase's file is not deleted but overwritten by the save, now without audio.
    Release(phrase);
    Store(phrase);
    co_await SaveRecording(phrase);
    if (alive.expired()) throw Engine::OperationCanceledException();
    Raise(_updatedEvent, phrase);
    co_return phrase;
}

void PersistentRecordedPhrases::Delete(const RecordedPhraseId& id) {
    if (_isRecording && _recordingClipId == id) throw Engine::InvalidOperationException("Cannot delete recording while it's being recorded to.");
    const auto found = _recordedPhrases.find(id);
    if (found == _recordedPhrases.end()) return;
    // A copy keeps the clip handle within reach once the entry is erased.
    RecordedPhrase removed = found->second;
    _recordedPhrases.erase(found);
    Release(removed);
    // May only queue the deletion behind a running save; the event below does not wait for it.
    DeleteFile(id);
    Raise(_deletedEvent, id);
}

void PersistentRecordedPhrases::DeleteAll() {
    if (_isRecording) {
        _recordingStopRequested = true;
        _recordingStopMicPosition = -1;
    }
    for (auto& [id, phrase] : _recordedPhrases) Release(phrase);
    _recordedPhrases.clear();
    // Only the phrase files: the folder may hold anything else.
    std::vector<fs::path> files;
    std::error_code error;
    // The names are gathered first, so the folder is not changed while it is being listed. Going
    // by the folder rather than the map also reaches files that could not be loaded.
    for (fs::directory_iterator it(_recordingsPath, error), end; !error && it != end; it.increment(error)) {
        Engine::Guid guid;
        std::error_code typeError;
        if (it->is_regular_file(typeError) && IsPhraseFileName(it->path().filename(), guid)) files.push_back(it->path());
    }
    // No folder means nothing was ever saved, which is not worth an error.
    if (error && error != std::errc::no_such_file_or_directory)
        Engine::Log::Error("Could not list the recorded phrases in " + _recordingsPath.string() + ": " + error.message());
    _loadedPaths.clear();
    for (const fs::path& file : files) {
        // Each queued deletion waits for the one before it, behind the pending save.
        if (_lastSave.IsValid() && !_lastSave.IsCompleted()) _lastSave = DeleteAfter(_lastSave, file);
        else DeleteNow(file);
    }
    Raise(_deletedAllEvent);
}

// "  Hello,  WORLD! " becomes "hello world", "don't" becomes "dont", and in "rock & roll" the
// blanks on both sides of the removed sign merge into one.
std::string PersistentRecordedPhrases::NormalizeString(std::string_view text) {
    const std::u16string lower = Engine::Unicode::Utf8ToUtf16(Engine::Unicode::ToLowerInvariant(text));
    std::u16string kept;
    kept.reserve(lower.size());
    for (std::size_t i = 0; i < lower.size();) {
        const char16_t unit = lower[i];
        // A surrogate without its partner is treated as a single unit, so broken text cannot read
        // past the end.
        const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < lower.size() && lower[i + 1] >= 0xDC00 && lower[i + 1] <= 0xDFFF;
        // The units D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
        const char32_t codePoint = pair ? 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (lower[i + 1] - 0xDC00) : unit;
        const std::size_t units = pair ? 2 : 1;
        if (!IsRemoved(Engine::Unicode::GetUnicodeCategory(codePoint))) kept.append(lower, i, units);
        i += units;
    }
    std::u16string out;
    out.reserve(kept.size());
    bool blank = false;
    // Trimmed after the removal, because dropping a sign can bare a blank at the end, as in "hello
    // !".
    for (const char16_t unit : Engine::Unicode::Trim(std::u16string_view(kept))) {
        if (Engine::Unicode::IsWhiteSpace(unit)) {
            blank = true;
            continue;
        }
        // A blank is written only once another character follows, so a run of white space gives
        // one.
        if (blank) out.push_back(u' ');
        blank = false;
        out.push_back(unit);
    }
    return Engine::Unicode::Utf16ToUtf8(out);
}

void PersistentRecordedPhrases::TryGetRecordedPhrases(std::string_view text, std::vector<RecordedPhrase>& phrases) const {
    // Normalised once for the whole search. Text made only of punctuation becomes empty and equals
    // phrases whose own text normalises to empty.
    const std::string wanted = NormalizeString(text);
    for (const auto& [id, phrase] : _recordedPhrases)
        if (NormalizeString(phrase.Phrase) == wanted) phrases.push_back(phrase);
}

} // namespace Verrin::WildWeave::Voice
