// The voice road end to end: a sentence spoken with espeak-ng feeds the microphone stand-in, the gate
// records it, the worker recognises it on its thread, and the road events come on the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/files/Folders.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/speech/testing/SpeechTesting.h"
#include "engine/testing/TempFolder.h"
#include "game/speech/VoskSpeech.h"
#include "game/speech/tests/SpeechRoadFixture.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/speech/SpeechEvents.h"
#include "packages/speech/VoiceUserComponents.h"
#include "packages/ui/ISubtitles.h"

namespace VoskSpeechTests {

using namespace SpeechRoadTest;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Speech::UserFinishedSpeakingEvent;
using Verrin::Speech::UserSpeakingEvent;
using Verrin::Speech::UserSpeakType;
namespace fs = std::filesystem;

namespace {

std::vector<float> ToFloats(const std::vector<uint8_t>& pcm) {
    std::vector<float> out;
    for (std::size_t i = 0; i + 1 < pcm.size(); i += 2)
        out.push_back(static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(pcm[i] | (pcm[i + 1] << 8)))) / 32768.0f);
    return out;
}

class VoskSpeechTest : public SpeechRoadFixture {
public:
    void SetUp() override {
        SpeechRoadFixture::SetUp();
        cache = cacheFolder.path();
        Engine::Folders::SetStreamingAssetsPath(WW_STREAMING_ASSETS_DIR);
        Engine::Folders::SetTemporaryCachePath(cache);
        VoskSpeech::SetLogging(false);
        EntityEvents::SubscribeTo<UserSpeakingEvent>(Speaking::FromLambda(this, [this](UserSpeakingEvent& e) {
            speaking.push_back(e.Sentence);
            onMainThread = onMainThread && Engine::MainThread::IsCurrent();
        }));
        EntityEvents::SubscribeTo<UserFinishedSpeakingEvent>(Finished::FromLambda(this, [this](UserFinishedSpeakingEvent& e) {
            finished.push_back(e);
            onMainThread = onMainThread && Engine::MainThread::IsCurrent();
        }));
    }
    void TearDown() override {
        EntityEvents::UnsubscribeFrom<UserSpeakingEvent>(Speaking::FromLambda(this, [this](UserSpeakingEvent&) {}));
        SpeechRoadFixture::TearDown();
        Engine::Folders::SetTemporaryCachePath({});
        Engine::Folders::SetStreamingAssetsPath({});
    }

    // The road with the speech front end, listening, once its model is loaded.
    void Road() {
        Allow(true, true);
        MakeRoad<VoskSpeech>();
        vosk = object->GetComponent<VoskSpeech>();
        if (factory) vosk->SetRecognizerFactory(factory);
        Wake();
        SpeechMicInput::SetIsActive(true);
        Engine::LogCapture log;
        const bool loaded = Until([&] { return vosk->HasModel() || !vosk->enabled(); }) && vosk->HasModel();
        std::string errors;
        for (const Engine::LogEntry& e : log.Entries()) errors += e.message + "\n";
        ASSERT_TRUE(loaded) << "the model did not load:\n" << errors;
    }

    // Frames (with real time for the worker between them) until `done`, at most 60 s of real time.
    template <class Done>
    bool Until(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1, Frame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    using Speaking = Engine::Delegate<void(UserSpeakingEvent&)>;
    using Finished = Engine::Delegate<void(UserFinishedSpeakingEvent&)>;
    EngineTesting::TempFolder cacheFolder{"ww-vosk-cache"};
    fs::path cache;
    VoskSpeech* vosk = nullptr;
    Verrin::Speech::VoskWriter::RecognizerFactory factory;
    std::vector<std::string> speaking;
    std::vector<UserFinishedSpeakingEvent> finished;
    bool onMainThread = true;
};

} // namespace

// Loudness opens the gate with its pre-roll; the sentence comes back as the finished voice sentence,
// raised on the main thread, and the recording goes back to the pool. The text stays out of the log.
TEST_F(VoskSpeechTest, ASpokenSentenceOpensTheGateByLoudnessAndComesBackAsTheFinishedSentence) {
    Road();
    Engine::LogCapture log;
    Hear(ToFloats(SpeechTest::Speak("make that bigger", 0.3, 0.2)));
    Hear(0.0f, 3.0f);
    ASSERT_TRUE(Until([&] { return !finished.empty(); }));
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].Sentence, "make that bigger");
    EXPECT_EQ(finished[0].Type, UserSpeakType::Voice);
    ASSERT_FALSE(speaking.empty());
    EXPECT_EQ(speaking.back(), "make that bigger") << "the finished sentence once more just before";
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(closed.size(), 1u);
    EXPECT_EQ(vosk->freeRecordings(), 2u);
    EXPECT_EQ(vosk->queuedRecordings(), 0u);
    EXPECT_FALSE(log.Contains(Engine::LogType::Log, "bigger"));
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "bigger"));
}

// Push-to-talk: the recording runs from the press to 1.5 s after the release, with no pre-roll.
TEST_F(VoskSpeechTest, ASentenceSpokenWhilePushToTalkIsHeldComesBackToo) {
    pushToTalk = std::make_shared<InputTest::TestBoolean>();
    micSaveData->SetUsePushToTalkInScreen(true);
    Road();
    const std::vector<float> sentence = ToFloats(SpeechTest::Speak("gather the magic", 0.3, 0.2));
    Hear(sentence);
    Hear(0.0f, 3.0f);
    pushToTalk->Set(Verrin::Input::InputSource::Any, true);
    Seconds(static_cast<float>(sentence.size()) / 16000 + 0.1f);
    pushToTalk->Set(Verrin::Input::InputSource::Any, false);
    ASSERT_TRUE(Until([&] { return !finished.empty(); }));
    EXPECT_EQ(finished[0].Sentence, "gather the magic");
    EXPECT_EQ(finished[0].Type, UserSpeakType::Voice);
    EXPECT_TRUE(onMainThread);
}

#ifndef NDEBUG
TEST_F(VoskSpeechTest, TheDiagnosticSettingLogsTheTextInADebugBuild) {
    Road();
    VoskSpeech::SetLogging(true);
    Engine::LogCapture log;
    Hear(ToFloats(SpeechTest::Speak("make it stop", 0.3, 0.2)));
    Hear(0.0f, 3.0f);
    ASSERT_TRUE(Until([&] { return !finished.empty(); }));
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "[VoskSpeech] "));
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, ",make it stop"));
}
#endif

namespace {

// A recogniser whose final result waits for the test, so recordings pile up behind it.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    std::atomic<int32_t> waits{0}; // final results asked for
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    void Wait() {
        ++waits;
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return open; });
    }
};

class HeldRecognizer final : public Verrin::Speech::ISpeechRecognizer {
public:
    explicit HeldRecognizer(std::shared_ptr<Gate> gate) : _gate(std::move(gate)) {}
    bool FeedWaveform(const uint8_t*, int32_t) override { return false; }
    const std::string& SegmentResult() override { return _json; }
    const std::string& PartialResult() override { return _partial; }
    const std::string& FinalResult() override {
        _gate->Wait();
        return _json;
    }

private:
    std::shared_ptr<Gate> _gate;
    std::string _json = "{\"text\":\"  stop  \"}";
    std::string _partial = "{\"partial\":\"\"}";
};

class ShownSubtitles final : public Verrin::UI::ISubtitles {
public:
    Engine::Ref<Verrin::UI::ISubtitle> Add(const std::string& text, float duration) override {
        lines.emplace_back(text, duration);
        return {};
    }
    std::vector<std::pair<std::string, float>> lines;
};

} // namespace

// With both recordings waiting for the worker, a third is refused: logged for each refused recording,
// shown on screen at most once in 45 s. The final results give both back to the pool.
TEST_F(VoskSpeechTest, RecordingsBeyondThePoolAreRefusedAndTheWarningIsShownOnceInItsCooldown) {
    auto held = std::make_shared<Gate>();
    factory = [held] { return std::make_unique<HeldRecognizer>(held); };
    Road();
    auto subtitles = std::make_shared<ShownSubtitles>();
    vosk->SetSubtitles(subtitles);
    Engine::LogCapture log;
    for (int i = 0; i < 4; ++i) {
        Hear(0.3f, 1.0f);
        Hear(0.0f, 2.0f);
        Seconds(3.0f);
    }
    EXPECT_EQ(closed.size(), 4u);
    EXPECT_EQ(vosk->freeRecordings(), 0u);
    std::size_t refused = 0, late = 0;
    for (const Engine::LogEntry& e : log.Entries()) {
        refused += e.message == "VoskSpeech: max queued recordings reached. Ignoring this recording.";
        late += e.message == "Vosk recording has taken too long. Speech is probably broken.";
    }
    EXPECT_EQ(refused, 2u) << "once per refused recording";
    EXPECT_EQ(late, 2u) << "the two held recordings, once each, past 5 s";
    ASSERT_EQ(subtitles->lines.size(), 1u);
    EXPECT_EQ(subtitles->lines[0].first, VoskSpeech::TooManyRequestsWarning);
    EXPECT_FLOAT_EQ(subtitles->lines[0].second, 15.0f);

    held->Open();
    ASSERT_TRUE(Until([&] { return finished.size() == 2u; }));
    EXPECT_EQ(finished[0].Sentence, "stop") << "trimmed";
    EXPECT_EQ(vosk->freeRecordings(), 2u);

    // Disabling mid-recording stops the worker and gives everything back; the model goes.
    Hear(0.3f, 2.0f);
    Seconds(1.0f);
    ASSERT_TRUE(gate->isWriting());
    ASSERT_EQ(vosk->queuedRecordings(), 1u);
    vosk->SetEnabled(false);
    EXPECT_FALSE(vosk->HasModel());
    EXPECT_EQ(vosk->freeRecordings(), 2u);
    EXPECT_EQ(vosk->queuedRecordings(), 0u);
}

TEST_F(VoskSpeechTest, AMissingModelArchiveIsLoggedAndDisablesTheComponent) {
    Allow(true, true);
    MakeRoad<VoskSpeech>();
    vosk = object->GetComponent<VoskSpeech>();
    vosk->SetModelZipPath("vosk/missing.zip");
    Engine::LogCapture log;
    Wake();
    ASSERT_TRUE(Until([&] { return !vosk->enabled(); }));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Failed to load Vosk model: "));
    EXPECT_FALSE(vosk->HasModel());
}

// Nothing is read before the capture runs: without consent the model stays unread (nothing extracted),
// and once the player consents it is read and loaded.
TEST_F(VoskSpeechTest, TheModelIsReadOnlyOnceTheCaptureRuns) {
    Allow(true, false);
    MakeRoad<VoskSpeech>();
    vosk = object->GetComponent<VoskSpeech>();
    Wake();
    for (int i = 0; i < 20; ++i) {
        Frames(1, Frame);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(vosk->HasModel());
    EXPECT_FALSE(fs::exists(cache / "vosk")) << "the archive was not even read";

    Allow(true, true);
    ASSERT_TRUE(Until([&] { return vosk->HasModel() || !vosk->enabled(); }));
    EXPECT_TRUE(vosk->HasModel());
    EXPECT_TRUE(fs::exists(cache / "vosk" / "model" / "grammar.jsgf"));
}

// The archive is extracted into the cache once; a later start reuses it.
TEST_F(VoskSpeechTest, TheModelIsExtractedIntoTheCacheAndReusedAtTheNextStart) {
    Road();
    const fs::path grammar = cache / "vosk" / "model" / "grammar.jsgf";
    ASSERT_TRUE(fs::exists(grammar));
    const auto written = fs::last_write_time(grammar);
    Engine::Object::DestroyImmediate(object);
    object = nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Road();
    EXPECT_EQ(fs::last_write_time(grammar), written);
}

// A worker that fails on a recording the gate still writes gives it back at once: the rest of that
// recording is dropped, nothing is raised for it, and the next one is taken as usual.
TEST_F(VoskSpeechTest, AFailedRecognitionGivesTheRecordingBackEvenWhileTheGateStillWrites) {
    auto fail = std::make_shared<std::atomic<bool>>(true);
    factory = [fail]() -> std::unique_ptr<Verrin::Speech::ISpeechRecognizer> {
        if (fail->load()) throw std::runtime_error("no decoder");
        auto held = std::make_shared<Gate>();
        held->Open();
        return std::make_unique<HeldRecognizer>(held);
    };
    Road();
    Engine::LogCapture log;
    Hear(0.3f, 3.0f);
    ASSERT_TRUE(Until([&] { return log.Contains(Engine::LogType::Error, "recognition of a recording failed"); }));
    ASSERT_TRUE(Until([&] { return vosk->freeRecordings() == 2u && vosk->queuedRecordings() == 0u; }));
    EXPECT_TRUE(gate->isWriting()) << "the failed recording is back while the gate still writes";
    fail->store(false);
    Hear(0.0f, 2.0f);
    ASSERT_TRUE(Until([&] { return !gate->isWriting(); }));
    EXPECT_EQ(vosk->freeRecordings(), 2u) << "the rest of it was dropped, not taken as a new recording";
    EXPECT_TRUE(finished.empty());
    Hear(0.3f, 1.0f);
    Hear(0.0f, 2.0f);
    ASSERT_TRUE(Until([&] { return !finished.empty(); }));
    EXPECT_EQ(finished[0].Sentence, "stop");
    EXPECT_EQ(vosk->freeRecordings(), 2u);
}

// Holding U on a keyboard refuses the recording that begins meanwhile, as a full pool would (with the
// warning); letting go lets the next recording through.
TEST_F(VoskSpeechTest, HoldingUOnTheKeyboardRefusesTheRecordingThatBegins) {
    auto held = std::make_shared<Gate>();
    held->Open();
    factory = [held] { return std::make_unique<HeldRecognizer>(held); };
    Engine::InputSystem::Reset();
    Engine::Keyboard& keyboard = Engine::InputSystem::AddDevice<Engine::Keyboard>();
    Road();
    auto subtitles = std::make_shared<ShownSubtitles>();
    vosk->SetSubtitles(subtitles);
    Engine::LogCapture log;
    keyboard.SetKey(Engine::Key::U, true);
    Hear(0.3f, 1.0f);
    Hear(0.0f, 2.0f);
    Seconds(3.0f);
    EXPECT_EQ(closed.size(), 1u) << "the gate recorded";
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "VoskSpeech: max queued recordings reached. Ignoring this recording."));
    EXPECT_EQ(subtitles->lines.size(), 1u);
    EXPECT_EQ(vosk->freeRecordings(), 2u) << "nothing was taken from the pool";
    EXPECT_EQ(vosk->queuedRecordings(), 0u);

    keyboard.SetKey(Engine::Key::U, false);
    Hear(0.3f, 1.0f);
    Hear(0.0f, 2.0f);
    ASSERT_TRUE(Until([&] { return !finished.empty(); }));
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].Sentence, "stop");
    Engine::InputSystem::Reset();
}

namespace {

// Where a listener stops the road while the front end raises a final text, and how.
enum class StopFrom { FinalResult, Speaking, FinishedSpeaking };
struct StopCase {
    const char* name;
    StopFrom from;
    bool deactivateObject; // else disable the component
    std::size_t finishedRaised;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class VoskSpeechStopTest : public VoskSpeechTest, public ::testing::WithParamInterface<StopCase> {};

} // namespace

// Two final texts come in one frame; a listener of the first stops the road. The front end raises
// nothing more (the second text included), the worker and model are gone and both recordings are back.
TEST_P(VoskSpeechStopTest, AListenerThatStopsTheRoadWhileAFinalTextIsRaisedEndsTheRaising) {
    auto held = std::make_shared<Gate>();
    factory = [held] { return std::make_unique<HeldRecognizer>(held); };
    Road();
    const StopCase& c = GetParam();
    int32_t stops = 0;
    const auto stop = [this, &c, &stops] {
        ++stops;
        if (c.deactivateObject) object->SetActive(false);
        else vosk->SetEnabled(false);
    };
    if (c.from == StopFrom::FinalResult)
        vosk->FinalResultEvent.Add(Engine::Delegate<void(const std::string&)>::FromLambda(this, [&stop](const std::string&) { stop(); }));
    else if (c.from == StopFrom::Speaking)
        EntityEvents::SubscribeTo<UserSpeakingEvent>(Speaking::FromLambda(&stops, [&stop](UserSpeakingEvent&) { stop(); }));
    else
        EntityEvents::SubscribeTo<UserFinishedSpeakingEvent>(Finished::FromLambda(&stops, [&stop](UserFinishedSpeakingEvent&) { stop(); }));
    for (int i = 0; i < 2; ++i) {
        Hear(0.3f, 1.0f);
        Hear(0.0f, 2.0f);
        Seconds(3.0f);
    }
    ASSERT_EQ(closed.size(), 2u);
    ASSERT_EQ(vosk->freeRecordings(), 0u);
    // Once the worker holds the first final text, a frame takes the partial before it (blank: nothing is
    // raised); then both final texts and the second partial wait for the same frame.
    const auto settled = [](auto done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        return done();
    };
    ASSERT_TRUE(settled([&] { return held->waits.load() == 1; }));
    Frames(1, Frame);
    ASSERT_TRUE(vosk->writer()->Results.IsEmpty());
    held->Open();
    ASSERT_TRUE(settled([&] { return vosk->writer()->Results.Count() == 3u; }));

    Frames(1, Frame);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(finished.size(), c.finishedRaised);
    EXPECT_FALSE(vosk->HasModel());
    EXPECT_EQ(vosk->writer(), nullptr);
    EXPECT_EQ(vosk->freeRecordings(), 2u);
    EXPECT_EQ(vosk->queuedRecordings(), 0u);
    Frames(2, Frame);
    EXPECT_EQ(stops, 1);
}

INSTANTIATE_TEST_SUITE_P(Stops, VoskSpeechStopTest,
                         ::testing::Values(StopCase{"DisableOnFinalResult", StopFrom::FinalResult, false, 0},
                                           StopCase{"DeactivateOnFinalResult", StopFrom::FinalResult, true, 0},
                                           StopCase{"DisableOnSpeaking", StopFrom::Speaking, false, 0},
                                           StopCase{"DisableOnFinishedSpeaking", StopFrom::FinishedSpeaking, false, 1},
                                           StopCase{"DeactivateOnFinishedSpeaking", StopFrom::FinishedSpeaking, true, 1}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

} // namespace VoskSpeechTests
