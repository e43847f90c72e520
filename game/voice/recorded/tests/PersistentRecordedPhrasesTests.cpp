/*
 * Drives the persistent phrase store through real files, a set clock and a fed microphone, and
 * checks its results, events, log entries and folder content. Most tests follow one path: Make
 * opens a store, Named saves a phrase through it, an operation runs while Await pumps frames, and
 * a second Make reads back what reached the disk. That second store matters, because the first
 * could answer from memory alone. Tests that capture sound also need StartMicrophone before
 * StartRecording, and Hear plus some Frames before the capture is stopped. Refusals are checked
 * without waiting, as they must be ready when the call returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/crypto/Guid.h"
#include "engine/files/BinaryData.h"
#include "engine/tasks/CancellationToken.h"
#include "game/voice/recorded/format/RecordedPhraseFile.h"
#include "game/voice/recorded/tests/RecordedPhrasesFixture.h"

namespace PersistentRecordedPhrasesTests {

namespace fs = std::filesystem;
using RecordedPhrasesTest::RecordedPhrasesFixture;
using Verrin::WildWeave::Voice::RecordedPhrase;
using Verrin::WildWeave::Voice::RecordedPhraseFile;
using Verrin::WildWeave::Voice::RecordedPhraseId;

// Adds shortcuts over the fixture for the steps that the tests repeat. Created and Named wait for
// their saves, so the phrase's file is on disk when they return.
class RecordedPhrasesTest : public RecordedPhrasesFixture {
public:
    // Uses EXPECT and not ASSERT because gtest's fatal asserts can only stand in functions that
    // return void. A failure is recorded with its message, and the code still goes on to Result().
    RecordedPhrase Created() {
        auto task = store->Create();
        EXPECT_TRUE(Await(task));
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << Failure(task);
        return task.Result();
    }
    // Makes two saves, one for the empty new phrase and one for its text. If the second fails, the
    // created phrase comes back without the text, so a later check on the text shows it.
    RecordedPhrase Named(const std::string& text) {
        const RecordedPhrase phrase = Created();
        auto task = store->SetPhrase(phrase.Id, text);
        EXPECT_TRUE(Await(task));
        return task.IsCompletedSuccessfully() ? task.Result() : phrase;
    }
    // Gives the canonical file name. A phrase loaded from a file with another form of its id is
    // not found here.
    fs::path FileOf(const RecordedPhraseId& id) const { return Folder() / (id.ToString() + ".bin"); }
    // Needs a phrase whose Reaction is not null. The buffer holds one float for each of samples(),
    // which fits the single channel that a capture produces.
    static std::vector<float> Samples(const RecordedPhrase& phrase) {
        std::vector<float> samples(static_cast<std::size_t>(phrase.Reaction->samples()));
        phrase.Reaction->GetData(samples, 0);
        return samples;
    }
    bool Logged(Engine::LogType type, const std::string& part) const { return log->Contains(type, part); }
};

TEST_F(RecordedPhrasesTest, AMissingFolderIsAnEmptyStoreAndTheFirstSaveMakesItWithTheCanonicalName) {
    Make();
    EXPECT_EQ(store->Count(), 0);
    // The default configuration allows 1.0 s, and at 16000 samples a second that makes 16000.
    EXPECT_EQ(store->recordingBufferLength(), 16000u);
    // Opening a store must leave the disk alone; the folder appears with the first save.
    EXPECT_FALSE(fs::exists(Folder()));
    int created = 0;
    store->CreatedEvent().Add(Engine::Delegate<void(const RecordedPhrase&)>::FromLambda(&created, [&](const RecordedPhrase&) { ++created; }));
    const RecordedPhrase phrase = Created();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(phrase.Phrase, "");
    EXPECT_EQ(phrase.UtcTimestampCreated, 1'700'000'000);
    const std::string name = phrase.Id.ToString();
    EXPECT_EQ(name.size(), 36u);
    // Parsing the name and printing it in the 'D' form must give the same text back. The 36
    // characters are 32 hex digits and 4 hyphens.
    EXPECT_EQ(name, Engine::Guid::Parse(name).ToString('D'));
    EXPECT_EQ(Files(), std::vector<std::string>{name + ".bin"});
    // Ties the file to the format class: the bytes on disk are exactly what Write gives for the
    // returned phrase.
    EXPECT_EQ(Read(FileOf(phrase.Id)), RecordedPhraseFile::Write(phrase));
}

TEST_F(RecordedPhrasesTest, KeepsPhrasesAcrossStoresInCreationOrderWithEqualTimesInOneSecond) {
    Make();
    const RecordedPhrase first = Named("Hello, Skull!");
    clock->SetUtcUnixSeconds(1'700'000'000); // the frames of the save moved the clock on
    const RecordedPhrase second = Named("second");
    clock->SetUtcUnixSeconds(1'700'000'100);
    const RecordedPhrase third = Named("third");
    EXPECT_EQ(first.UtcTimestampCreated, second.UtcTimestampCreated);
    EXPECT_NE(first.Id, second.Id);

    // Replaces the store, so that everything below comes from the files and not from the first
    // store's memory.
    Make();
    ASSERT_EQ(store->Count(), 3);
    const std::vector<RecordedPhrase> phrases = store->Phrases();
    // Only the last place is checked. The first two phrases share the time 1'700'000'000, so their
    // order is left open, while the third is 100 seconds later.
    EXPECT_EQ(phrases.back().Id, third.Id);
    RecordedPhrase loaded;
    ASSERT_TRUE(store->TryGet(first.Id, loaded));
    EXPECT_EQ(loaded.Phrase, "Hello, Skull!");
    EXPECT_EQ(loaded.UtcTimestampCreated, 1'700'000'000);
    EXPECT_TRUE(loaded.Reaction.IsNull());
}

TEST_F(RecordedPhrasesTest, CreateStopsAtTheLimitAndCreatesNothingThen) {
    Make(Config(2));
    EXPECT_EQ(store->MaximumRecordings(), 2);
    Created();
    Created();
    // No Await here: the refusal has to be in the task already when Create returns.
    auto refused = store->Create();
    ASSERT_TRUE(refused.IsFaulted());
    EXPECT_EQ(Failure(refused), "Maximum reactions reached (2).");
    EXPECT_EQ(store->Count(), 2);
    // Two files for two phrases, so the refused call left nothing on disk either.
    EXPECT_EQ(Files().size(), 2u);
}

TEST_F(RecordedPhrasesTest, MatchesSentencesWhateverTheirCasePunctuationAndBlanks) {
    Make();
    const RecordedPhrase hello = Named("hello skull");
    const RecordedPhrase again = Named("Hello SKULL!");
    const RecordedPhrase dont = Named("don't stop");
    const RecordedPhrase marks = Named("?!...");
    // Each row pairs a spoken sentence with the phrases it must find. Punctuation is dropped and
    // not turned into a blank, so "don't stop" becomes "dont stop". A phrase of marks alone,
    // "?!...", becomes empty and so matches a blank sentence. "hello skulls" finds nothing, since
    // a phrase must match as a whole and not as a beginning.
    const struct {
        const char* sentence;
        std::vector<RecordedPhraseId> matched;
    } cases[] = {
        {"Hello, Skull!", {hello.Id, again.Id}},
        {"HELLO SKULL", {hello.Id, again.Id}},
        {"  hello \t  skull  ", {hello.Id, again.Id}},
        {"hello skulls", {}},
        {"dont stop", {dont.Id}},
        {"don\xE2\x80\x99t stop", {dont.Id}}, // a typographic apostrophe is punctuation too
        {"", {marks.Id}},
        {"   ", {marks.Id}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        // The list starts with one dummy entry, and the ids are gathered from index 1. Were the
        // list cleared first, the first match would land at index 0 and be missed below.
        std::vector<RecordedPhrase> found{RecordedPhrase{}};
        store->TryGetRecordedPhrases(c.sentence, found);
        std::vector<RecordedPhraseId> ids;
        for (std::size_t i = 1; i < found.size(); ++i) ids.push_back(found[i].Id);
        // Both sides are sorted, so the test does not depend on the order in which matches are
        // found.
        std::sort(ids.begin(), ids.end());
        std::vector<RecordedPhraseId> expected = c.matched;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ids, expected) << "appended after what the list held";
    }
    // Letters outside ASCII are lowered too: the UTF-8 capital A with umlaut becomes the small
    // one. The euro sign and the plus vanish, and the blanks left around them shrink to one.
    EXPECT_EQ(Store::NormalizeString("\xC3\x84rger \xE2\x82\xAC 5 + 5"), "\xC3\xA4rger 5 5");
}

TEST_F(RecordedPhrasesTest, LoadsOnlyPhraseFilesDirectlyInTheFolderAndTouchesNothingElse) {
    Make();
    const RecordedPhrase kept = Named("kept");
    const std::string bytes = Read(FileOf(kept.Id));
    const std::string other = Engine::Guid::NewGuid().ToString();
    // The three extra files hold the bytes of a valid phrase, so only their name or place can keep
    // them out: a name that is no id, another extension, and a sub-folder.
    Write(Folder() / "notes.bin", bytes);
    Write(Folder() / (other + ".txt"), bytes);
    Write(Folder() / "sub" / (other + ".bin"), bytes);
    Make();
    EXPECT_EQ(store->Count(), 1);
    // Sorted because the random ids decide where the names fall, and Files() returns its names
    // sorted.
    std::vector<std::string> untouched{kept.Id.ToString() + ".bin", "notes.bin", other + ".txt", "sub/"};
    std::sort(untouched.begin(), untouched.end());
    EXPECT_EQ(Files(), untouched);
    // Passing over foreign files is normal and must not be logged as an error.
    EXPECT_EQ(log->Count(Engine::LogType::Error), 0u);
}

TEST_F(RecordedPhrasesTest, DeleteRecordingWithoutAReactionAndDeleteOfAnUnknownIdChangeNothing) {
    Make();
    const RecordedPhrase phrase = Named("quiet");
    int events = 0;
    store->UpdatedEvent().Add(Engine::Delegate<void(const RecordedPhrase&)>::FromLambda(&events, [&](const RecordedPhrase&) { ++events; }));
    store->DeletedEvent().Add(Engine::Delegate<void(const RecordedPhraseId&)>::FromLambda(&events, [&](const RecordedPhraseId&) { ++events; }));
    // With no reaction to remove there is nothing to save, so the task is complete at once and
    // carries the unchanged phrase.
    auto task = store->DeleteRecording(phrase.Id);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result().Phrase, "quiet");
    store->Delete(RecordedPhraseId::New());
    EXPECT_EQ(events, 0);
    EXPECT_EQ(store->Count(), 1);
    // No microphone runs in this test, yet StartRecording complains about the id. The id is
    // therefore checked before the microphone.
    for (auto refused : {store->SetPhrase(RecordedPhraseId::New(), "x"), store->DeleteRecording(RecordedPhraseId::New()),
                         store->StartRecording(RecordedPhraseId::New(), {})}) {
        ASSERT_TRUE(refused.IsFaulted());
        EXPECT_EQ(Failure(refused), "Given ID is not valid.");
    }
    // StopRecording gives back no task to fault, so calling it with no capture running throws
    // directly.
    EXPECT_THROW(store->StopRecording(false), Engine::InvalidOperationException);
}

// ---- The capture.

TEST_F(RecordedPhrasesTest, CapturesFromTheMicrophoneLevelledAndSavesTheReaction) {
    StartMicrophone();
    Make();
    const RecordedPhrase phrase = Named("listen");
    // 1600 samples are 0.1 s of sound, a sine of height 0.25 around an offset of 0.1. It stays
    // well below full level, so the peak checked later can only come from scaling.
    std::vector<float> heard(1600);
    for (std::size_t i = 0; i < heard.size(); ++i) heard[i] = 0.25f * std::sin(static_cast<float>(i) * 0.05f) + 0.1f;
    auto capture = store->StartRecording(phrase.Id, {});
    EXPECT_TRUE(store->IsRecording());
    Hear(heard);
    Frames(10); // 0.2 s: all of it is in
    store->StopRecording(false);
    ASSERT_TRUE(Await(capture));
    ASSERT_TRUE(capture.IsCompletedSuccessfully()) << Failure(capture);
    EXPECT_FALSE(store->IsRecording());
    const RecordedPhrase recorded = capture.Result();
    ASSERT_FALSE(recorded.Reaction.IsNull());
    EXPECT_EQ(recorded.Reaction->channels(), 1);
    EXPECT_EQ(recorded.Reaction->frequency(), 16000);
    EXPECT_EQ(recorded.Reaction->name(), "listen");
    const std::vector<float> samples = Samples(recorded);
    // At least, not exactly: the capture runs for longer than the sound lasts, so it may hold
    // silence as well.
    ASSERT_GE(samples.size(), heard.size());
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // The loudest sample is brought to 0.99, just under full scale.
    EXPECT_NEAR(peak, 0.99f, 1e-5f);
    // Both ends must be exactly 0, which lets the reaction start and stop without a jump in level.
    EXPECT_EQ(samples.front(), 0.0f);
    EXPECT_EQ(samples.back(), 0.0f);

    // What a new store reads back is the same reaction.
    Make();
    RecordedPhrase loaded;
    ASSERT_TRUE(store->TryGet(phrase.Id, loaded));
    ASSERT_FALSE(loaded.Reaction.IsNull());
    // Compared for exact equality, so saving and loading must keep each float as it is.
    EXPECT_EQ(Samples(loaded), samples);
}

TEST_F(RecordedPhrasesTest, ACaptureEndsByItselfWithTheBufferFullAndSilenceIsNotScaled) {
    StartMicrophone();
    // 0.1 s at 16000 samples a second gives a buffer of 1600, the size expected below.
    Make(Config(5, 0.1f));
    const RecordedPhrase phrase = Named("short");
    auto capture = store->StartRecording(phrase.Id, {});
    // StopRecording is not called; the full buffer has to complete the task.
    ASSERT_TRUE(Await(capture));
    ASSERT_TRUE(capture.IsCompletedSuccessfully()) << Failure(capture);
    const std::vector<float> samples = Samples(capture.Result());
    EXPECT_EQ(samples.size(), 1600u);
    // Silence has a peak of 0, and dividing by it would give values that are not numbers. Those
    // fail this comparison too, because NaN equals nothing.
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return s == 0.0f; }));
}

TEST_F(RecordedPhrasesTest, TheCaptureIsRefusedInOrderAndGuardsItsPhrase) {
    Make();
    const RecordedPhrase phrase = Named("guarded");
    // The phrase exists and no capture is active, so the missing microphone is the only reason
    // left to refuse.
    auto noMic = store->StartRecording(phrase.Id, {});
    ASSERT_TRUE(noMic.IsFaulted());
    EXPECT_EQ(Failure(noMic), "Microphone input not detected.");
    EXPECT_FALSE(store->IsRecording());

    // The store is older than the microphone here, so it has to look for one when a recording
    // starts, not when it is made.
    StartMicrophone();
    auto capture = store->StartRecording(phrase.Id, {});
    // The id is unknown as well, but the message is about the active recording. Together with the
    // other refusals this fixes the order of the checks: active capture, then id, then microphone.
    auto second = store->StartRecording(RecordedPhraseId::New(), {});
    ASSERT_TRUE(second.IsFaulted());
    EXPECT_EQ(Failure(second), "Cannot start a new recording while another recording is still active.");
    // Delete throws while DeleteRecording returns a faulted task. Both must leave the phrase and
    // the running capture as they were.
    EXPECT_THROW(store->Delete(phrase.Id), Engine::InvalidOperationException);
    auto deleteRecording = store->DeleteRecording(phrase.Id);
    ASSERT_TRUE(deleteRecording.IsFaulted());
    EXPECT_EQ(Failure(deleteRecording), "Cannot delete recording while it's being recorded to.");
    EXPECT_EQ(store->Count(), 1);

    // 800 samples are 0.05 s, and five frames are 0.1 s, so there is sound to throw away when the
    // capture is cancelled.
    Hear(std::vector<float>(800, 0.5f));
    Frames(5);
    // Passing true discards the capture: its task ends as canceled, not faulted, and the phrase
    // still has no reaction.
    store->StopRecording(true);
    ASSERT_TRUE(Await(capture));
    EXPECT_TRUE(capture.IsCanceled());
    EXPECT_FALSE(store->IsRecording());
    RecordedPhrase after;
    ASSERT_TRUE(store->TryGet(phrase.Id, after));
    EXPECT_TRUE(after.Reaction.IsNull());

    // The second way to cancel is the caller's token. Starting again here also shows that a
    // cancelled capture leaves the store ready for another.
    Engine::CancellationSource source;
    auto byToken = store->StartRecording(phrase.Id, source.Token());
    Frames(2);
    source.Cancel();
    ASSERT_TRUE(Await(byToken));
    EXPECT_TRUE(byToken.IsCanceled());
    EXPECT_FALSE(store->IsRecording());
}

// A rename while the capture runs is kept: the capture's result carries the new text.
TEST_F(RecordedPhrasesTest, ATextSetDuringTheCaptureIsKept) {
    StartMicrophone();
    Make();
    const RecordedPhrase phrase = Named("old text");
    auto capture = store->StartRecording(phrase.Id, {});
    Hear(std::vector<float>(800, 0.5f));
    Frames(3);
    // This save completes while the capture still runs. The capture must then add its sound to the
    // phrase as it is now; using the phrase from its start would bring back "old text".
    auto renamed = store->SetPhrase(phrase.Id, "new text");
    ASSERT_TRUE(Await(renamed));
    store->StopRecording(false);
    ASSERT_TRUE(Await(capture));
    ASSERT_TRUE(capture.IsCompletedSuccessfully()) << Failure(capture);
    EXPECT_EQ(capture.Result().Phrase, "new text");
    // Reads the file again, since the capture's own save is the last one and could have
    // overwritten the new text.
    Make();
    RecordedPhrase loaded;
    ASSERT_TRUE(store->TryGet(phrase.Id, loaded));
    EXPECT_EQ(loaded.Phrase, "new text");
    EXPECT_FALSE(loaded.Reaction.IsNull());
}

// Deleting everything while a capture runs cancels it: the deleted phrase does not come back.
TEST_F(RecordedPhrasesTest, DeleteAllDuringTheCaptureCancelsIt) {
    StartMicrophone();
    Make();
    const RecordedPhrase phrase = Named("gone");
    auto capture = store->StartRecording(phrase.Id, {});
    Hear(std::vector<float>(800, 0.5f));
    Frames(3);
    // Unlike Delete, which throws for a phrase being recorded, DeleteAll goes through and ends the
    // capture.
    store->DeleteAll();
    ASSERT_TRUE(Await(capture));
    EXPECT_TRUE(capture.IsCanceled());
    EXPECT_FALSE(store->IsRecording());
    EXPECT_EQ(store->Count(), 0);
    // Leaves time for a late save to show itself; a file written by the cancelled capture would
    // appear in Files().
    Frames(5);
    EXPECT_EQ(Files(), std::vector<std::string>{});
}

// ---- Faults of saving, loading, handlers and deleting.

// A save that fails is reported as a failure, and no success is raised.
TEST_F(RecordedPhrasesTest, AFailedSaveFaultsTheTaskAndRaisesNothing) {
    Make();
    const RecordedPhrase phrase = Named("saved");
    int updated = 0;
    store->UpdatedEvent().Add(Engine::Delegate<void(const RecordedPhrase&)>::FromLambda(&updated, [&](const RecordedPhrase&) { ++updated; }));
    // A folder where the file goes: the write cannot replace it.
    fs::remove(FileOf(phrase.Id));
    // The inner folder keeps the blocking one from being empty, so a plain remove of that path
    // fails as well.
    fs::create_directories(FileOf(phrase.Id) / "blocked");
    auto task = store->SetPhrase(phrase.Id, "lost");
    ASSERT_TRUE(Await(task));
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(updated, 0);

    // No folder can be made: Create fails too, and raises nothing.
    fs::remove_all(Folder());
    // With a file at the folder's own path, the folder cannot be created, and so neither can the
    // phrase's file.
    Write(Folder(), "a file where the folder goes");
    int created = 0;
    store->CreatedEvent().Add(Engine::Delegate<void(const RecordedPhrase&)>::FromLambda(&created, [&](const RecordedPhrase&) { ++created; }));
    auto create = store->Create();
    ASSERT_TRUE(Await(create));
    EXPECT_TRUE(create.IsFaulted());
    EXPECT_EQ(created, 0);
}

// A file named by the id in another form keeps its name: its saves and its delete use it, so no
// duplicate is written and no old file is left behind.
TEST_F(RecordedPhrasesTest, AFileUnderANonCanonicalNameIsSavedAndDeletedUnderThatName) {
    Make();
    const RecordedPhrase phrase = Named("renamed");
    // Kept in memory because each round below empties the folder and writes the same phrase under
    // another name.
    const std::string bytes = Read(FileOf(phrase.Id));
    std::string upper = phrase.Id.ToString();
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
    // Three spellings of one id: upper case, in braces, and the 'N' form of 32 digits without
    // hyphens.
    for (const std::string& name : {upper, "{" + phrase.Id.ToString() + "}", phrase.Id._id.ToString('N')}) {
        SCOPED_TRACE(name);
        // Make builds the new store before it lets go of the old one, so the old store is dropped
        // here, before its files are taken away.
        store.reset();
        fs::remove_all(Folder());
        Write(Folder() / (name + ".bin"), bytes);
        Make();
        ASSERT_EQ(store->Count(), 1);
        auto task = store->SetPhrase(phrase.Id, "changed");
        ASSERT_TRUE(Await(task));
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        // A save under the canonical name would show up as a second entry, or in place of the
        // first.
        EXPECT_EQ(Files(), std::vector<std::string>{name + ".bin"});
        store->Delete(phrase.Id);
        EXPECT_EQ(Files(), std::vector<std::string>{});
    }
}

// One handler that throws is logged; the others still hear the event, and the operation succeeds.
TEST_F(RecordedPhrasesTest, AThrowingHandlerDoesNotStopTheOthers) {
    Make();
    // Saved before any handler is added, so its own events count neither in after nor in the log.
    const RecordedPhrase phrase = Named("loud");
    int after = 0;
    store->UpdatedEvent().Add(Engine::Delegate<void(const RecordedPhrase&)>::FromLambda(
        &phrase, [](const RecordedPhrase&) { throw std::runtime_error("handler failed"); }));
    store->UpdatedEvent().Add(Engine::Delegate<void(const RecordedPhrase&)>::FromLambda(&after, [&](const RecordedPhrase&) { ++after; }));
    store->DeletedEvent().Add(Engine::Delegate<void(const RecordedPhraseId&)>::FromLambda(
        &phrase, [](const RecordedPhraseId&) { throw std::runtime_error("handler failed"); }));
    store->DeletedEvent().Add(Engine::Delegate<void(const RecordedPhraseId&)>::FromLambda(&after, [&](const RecordedPhraseId&) { ++after; }));
    auto task = store->SetPhrase(phrase.Id, "louder");
    ASSERT_TRUE(Await(task));
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << Failure(task);
    store->Delete(phrase.Id);
    // One call for the update and one for the delete. The two logged exceptions match the two
    // handlers that throw.
    EXPECT_EQ(after, 2);
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 2u);
}

// A file whose counts are bad is skipped with its reason logged, before anything is allocated for it;
// the other files still load, and the bad ones stay on disk.
TEST_F(RecordedPhrasesTest, BadFilesAreSkippedWithTheirReasonAndTheOthersLoad) {
    Make();
    const RecordedPhrase good = Named("good");
    // Builds the start of a phrase file in the order it is read: magic, creation time, text, then
    // the sample count, frequency and channels. The sample block is left to the caller, so a case
    // can make it too short or leave it out.
    const auto header = [](const std::string& magic, int32_t count, int32_t frequency, int32_t channels) {
        Engine::BinaryWriter out;
        out.WriteString(magic);
        out.WriteInt64(1);
        out.WriteString("bad");
        out.WriteInt32(count);
        out.WriteInt32(frequency);
        out.WriteInt32(channels);
        return out.Take();
    };
    // Four mono samples need 16 bytes as floats, and only 12 follow, enough for three.
    const std::string shortBlock = header("PHRASE", 4, 16000, 1) + std::string(12, '\0');
    // Each row spoils one thing and names a part of the reason to be logged. The row with
    // frequency 0 has its full 16 sample bytes, so that nothing else is wrong with it. The row
    // with the huge channel count has no samples at all and must be refused from its header.
    // Cutting at 12 bytes ends the file after the magic but within the 8-byte time.
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"channels beyond any memory", header("PHRASE", RecordedPhraseFile::MaxSamples, 16000, INT32_MAX), "channel count"},
        {"a frequency of nothing", header("PHRASE", 4, 0, 1) + std::string(16, '\0'), "frequency 0"},
        {"a sample block cut short", shortBlock, "announces 4 samples"},
        {"cut inside the header", shortBlock.substr(0, 12), "the creation time"},
        {"another magic", header("PHRASF", 0, 0, 0), "not a recorded phrase"},
    };
    std::vector<fs::path> bad;
    for (const auto& c : cases) {
        // A proper id as the name makes the store try to read the file; otherwise it would be
        // passed over without a log entry. The paths keep the order of the cases, as the checks
        // below use one index for both.
        bad.push_back(Folder() / (Engine::Guid::NewGuid().ToString() + ".bin"));
        Write(bad.back(), c.bytes);
    }
    Make();
    EXPECT_EQ(store->Count(), 1);
    RecordedPhrase loaded;
    EXPECT_TRUE(store->TryGet(good.Id, loaded));
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        // Two entries are expected for a bad file: an error that names its path and an exception
        // that holds the reason.
        EXPECT_TRUE(Logged(Engine::LogType::Error, "Error while parsing phrase reaction file at: " + bad[i].string() +
                                                       ". File might be corrupted. Ignoring it."));
        EXPECT_TRUE(Logged(Engine::LogType::Exception, cases[i].reason));
        EXPECT_TRUE(fs::exists(bad[i])) << "left on disk";
    }
}

// Saves asked for one after another reach the disk in that order, each waiting for the one before.
TEST_F(RecordedPhrasesTest, SavesReachTheDiskInTheOrderAskedFor) {
    Make();
    const RecordedPhrase phrase = Named("first");
    // Both saves are asked for before either is awaited, so the second is still to be ordered
    // after the first.
    auto second = store->SetPhrase(phrase.Id, "second");
    auto third = store->SetPhrase(phrase.Id, "third");
    ASSERT_TRUE(Await(second));
    ASSERT_TRUE(Await(third));
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_TRUE(third.IsCompletedSuccessfully());
    // Only a new store tells which text was written last; had the saves changed places, "second"
    // would be loaded.
    Make();
    RecordedPhrase loaded;
    ASSERT_TRUE(store->TryGet(phrase.Id, loaded));
    EXPECT_EQ(loaded.Phrase, "third");
}

// DeleteAll deletes the phrase files only, never the folder's other content, and the folder must be
// one of the persistent-data folder's own.
TEST_F(RecordedPhrasesTest, DeleteAllDeletesOnlyThePhraseFiles) {
    // These paths lead to the data folder itself ("", "." and "Recordings/.."), above it (".." and
    // "a/../..") or to an absolute place. DeleteAll works in the configured folder, so the
    // constructor has to refuse them.
    for (const char* path : {"", ".", "..", "a/../..", "/tmp/phrases", "Recordings/.."}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(Make(Store::Configuration{path, 5, 1.0f}), Engine::ArgumentException);
    }
    EXPECT_THROW(Make(Store::Configuration{"Recordings", 5, -1.0f}), Engine::ArgumentException);
    Write(Data() / "Saves" / "progress.dat", "progress");
    Make();
    const RecordedPhrase one = Named("one");
    Named("two");
    // Content that must survive: a file with another name, and one named like a phrase but lying
    // in a sub-folder.
    Write(Folder() / "readme.txt", "mine");
    Write(Folder() / "sub" / (one.Id.ToString() + ".bin"), "mine");
    int all = 0;
    store->DeletedAllEvent().Add(Engine::Action::FromLambda(&all, [&] { ++all; }));
    store->DeleteAll();
    // One event for the whole call, although two phrases were deleted.
    EXPECT_EQ(all, 1);
    EXPECT_EQ(store->Count(), 0);
    EXPECT_EQ(Files(), (std::vector<std::string>{"readme.txt", "sub/"}));
    EXPECT_TRUE(fs::exists(Data() / "Saves" / "progress.dat"));
}

} // namespace PersistentRecordedPhrasesTests
