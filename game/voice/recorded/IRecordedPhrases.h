#pragma once
// The store of recorded phrases: phrases typed by the player, each with a reaction recorded from the
// microphone, kept across runs, and the phrases a spoken sentence matches.
//
// The asynchronous operations report every refusal and failure through their task (faulted, or
// cancelled for a cancelled capture), never at the call; StopRecording and Delete throw at the call.
// An operation that changes a phrase writes its file, and only when the write succeeded raises its
// event and completes with the new record; a failed write faults the task and raises nothing. The
// record in memory is changed before the write either way. Handlers run in the order added; one that
// throws is logged and the others still run.
//
// Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/CallbackList.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "game/voice/recorded/format/RecordedPhrase.h"

namespace Verrin::WildWeave::Voice {

class IRecordedPhrases {
public:
    using PhraseEvent = Engine::CallbackList<void(const RecordedPhrase&)>;
    using IdEvent = Engine::CallbackList<void(const RecordedPhraseId&)>;
    using AllEvent = Engine::CallbackList<void()>;

    virtual ~IRecordedPhrases() = default;

    // Every stored phrase by ascending creation time, sorted now (later changes do not reach the copy);
    // the order among equal times is unspecified.
    virtual std::vector<RecordedPhrase> Phrases() const = 0;

    virtual int32_t Count() const = 0;
    virtual int32_t MaximumRecordings() const = 0;
    virtual bool IsRecording() const = 0;

    // After Create saved the new phrase.
    virtual PhraseEvent& CreatedEvent() = 0;
    // After SetPhrase, StartRecording or DeleteRecording saved a changed phrase.
    virtual PhraseEvent& UpdatedEvent() = 0;
    // After Delete removed a phrase.
    virtual IdEvent& DeletedEvent() = 0;
    // After DeleteAll.
    virtual AllEvent& DeletedAllEvent() = 0;

    // A new phrase with empty text and no reaction. Fails "Maximum reactions reached ({0})." at the limit.
    virtual Engine::Task<RecordedPhrase> Create() = 0;
    virtual bool TryGet(const RecordedPhraseId& id, RecordedPhrase& phrase) const = 0;
    // Replaces the text (null-free: an empty text is kept as empty). Fails "Given ID is not valid.".
    virtual Engine::Task<RecordedPhrase> SetPhrase(const RecordedPhraseId& id, std::string text) = 0;
    // Captures a new reaction from the microphone until StopRecording or the capture's longest
    // duration; see PersistentRecordedPhrases for the refusals.
    virtual Engine::Task<RecordedPhrase> StartRecording(const RecordedPhraseId& id, Engine::CancellationToken token) = 0;
    // Ends the running capture, keeping (false) or discarding (true) it. InvalidOperationException
    // "Cannot stop recording because there is no recording active." without one.
    virtual void StopRecording(bool cancel) = 0;
    // Removes only the reaction; a phrase without one completes unchanged, with nothing saved or raised.
    virtual Engine::Task<RecordedPhrase> DeleteRecording(const RecordedPhraseId& id) = 0;
    // Removes the phrase and its file; an unknown id does nothing. InvalidOperationException "Cannot
    // delete recording while it's being recorded to." for the phrase being captured.
    virtual void Delete(const RecordedPhraseId& id) = 0;
    // Removes every phrase and their files, and cancels a running capture.
    virtual void DeleteAll() = 0;
    // Appends (without clearing) every phrase whose text matches `text`: both lower-cased, without
    // punctuation and symbols, trimmed and with white-space runs made one blank, then equal.
    virtual void TryGetRecordedPhrases(std::string_view text, std::vector<RecordedPhrase>& phrases) const = 0;
};

} // namespace Verrin::WildWeave::Voice
