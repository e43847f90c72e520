#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/speech/SpeechModel.h"
#include "engine/speech/SpeechRecognizer.h"
#include "engine/speech/testing/SpeechTesting.h"

namespace SpeechRecognizerTests {

using namespace Engine;
using namespace SpeechTest;

namespace {

class SpokenSentence : public ::testing::TestWithParam<const char*> {};

// Sentences of the grammar, spoken by the synthetic voice, come back word for word.
TEST_P(SpokenSentence, ComesBackAsItsText) {
    SpeechModel model = LoadGameModel();
    SpeechRecognizer recognizer(model, 16000.0f);
    const Heard heard = Recognise(recognizer, Speak(GetParam()));
    EXPECT_EQ(heard.sentence, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Grammar, SpokenSentence,
                         ::testing::Values("make this bigger", "give me this", "stop", "make that smaller",
                                           "freeze everything", "throw it away", "open the door", "cast lightning",
                                           "make it rain", "give me everything", "make that lighter"));

class UnknownSentence : public ::testing::TestWithParam<const char*> {};

// What the grammar does not hold is heard as nothing, not as its nearest sentence.
TEST_P(UnknownSentence, IsHeardAsNothing) {
    SpeechModel model = LoadGameModel();
    SpeechRecognizer recognizer(model, 16000.0f);
    const Heard heard = Recognise(recognizer, Speak(GetParam()));
    EXPECT_EQ(heard.sentence, "");
}

INSTANTIATE_TEST_SUITE_P(Outside, UnknownSentence,
                         ::testing::Values("the weather is nice today", "banana", "hello there", "I like pizza",
                                           "what time is it", "how are you", "good morning", "thank you very much"));

TEST(SpeechRecognizer, SilenceEndsNoSegmentAndHasAnEmptyFinalText) {
    SpeechModel model = LoadGameModel();
    SpeechRecognizer recognizer(model, 16000.0f);
    const Heard heard = Recognise(recognizer, Silence(2.0));
    EXPECT_TRUE(heard.segments.empty());
    EXPECT_EQ(recognizer.FinalResult(), R"({"text":""})");
    EXPECT_EQ(recognizer.PartialResult(), R"({"partial":""})");
}

// Digital silence after the last segment (a push-to-talk recording held open after the sentence, or one
// holding no speech at all) adds no word, even over a grammar where a single short word is a sentence.
TEST(SpeechRecognizer, QuietAfterTheLastSegmentAddsNoWord) {
    SpeechModel model(ModelDir(), SpeechGrammar::FromText(R"(#JSGF V1.0;
grammar quiet;
<object> = this | that | it | everything;
<size> = bigger | smaller | heavier | lighter | faster | slower;
public <command> = make <object> <size> | <object> | stop | open the door;
)"));
    std::vector<uint8_t> sentenceThenQuiet = Speak("make that bigger", 0.3, 0.2);
    const std::vector<uint8_t> quiet = Silence(8.0);
    sentenceThenQuiet.insert(sentenceThenQuiet.end(), quiet.begin(), quiet.end());
    struct Case {
        const char* name;
        std::vector<uint8_t> audio;
        std::vector<std::string> segments;
    };
    const Case cases[] = {
        {"half a second of silence", Silence(0.5), {}},
        {"eight seconds of silence", quiet, {}},
        {"a sentence, then eight seconds of silence", sentenceThenQuiet, {"make that bigger"}},
    };
    for (const Case& c : cases) {
        SpeechRecognizer recognizer(model, 16000.0f);
        const Heard heard = Recognise(recognizer, c.audio);
        EXPECT_EQ(heard.segments, c.segments) << c.name;
        EXPECT_EQ(heard.final, "") << c.name;
    }
}

// Two sentences with a pause between: the pause ends the first segment, the final result is the second.
TEST(SpeechRecognizer, APauseEndsASegmentAndTheFinalResultHoldsTheLastOne) {
    SpeechModel model = LoadGameModel();
    SpeechRecognizer recognizer(model, 16000.0f);
    std::vector<uint8_t> audio = Speak("stop", 0.3, 1.2);
    const std::vector<uint8_t> second = Speak("cast lightning", 0.2, 0.0);
    audio.insert(audio.end(), second.begin(), second.end());
    const Heard heard = Recognise(recognizer, audio);
    ASSERT_EQ(heard.segments.size(), 1u);
    EXPECT_EQ(heard.segments[0], "stop");
    EXPECT_EQ(heard.final, "cast lightning");
}

// The partial text grows while the sentence is spoken, always as {"partial": ...}. The live pass
// normalises the channel with the estimate of the segments before, so the decoder has heard one first.
TEST(SpeechRecognizer, PartialResultsShowTheSentenceSoFar) {
    SpeechModel model = LoadGameModel();
    SpeechRecognizer recognizer(model, 16000.0f);
    ASSERT_EQ(Recognise(recognizer, Speak("open the door")).sentence, "open the door");
    const std::vector<uint8_t> audio = Speak("make this bigger", 0.3, 0.0);
    std::vector<std::string> partials;
    for (std::size_t at = 0; at < audio.size(); at += 512) {
        const std::size_t n = std::min<std::size_t>(512, audio.size() - at);
        ASSERT_FALSE(recognizer.FeedWaveform(audio.data() + at, static_cast<int32_t>(n)));
        const std::string text = TextOf(recognizer.PartialResult(), "partial");
        if (!text.empty() && (partials.empty() || partials.back() != text)) partials.push_back(text);
    }
    ASSERT_FALSE(partials.empty());
    EXPECT_EQ(partials.back(), "make this bigger");
    EXPECT_EQ(TextOf(recognizer.FinalResult(), "text"), "make this bigger");
}

// After the final result the recogniser starts afresh; a chunk of any even size is taken.
TEST(SpeechRecognizer, IsFedAgainAfterItsFinalResultInChunksOfAnySize) {
    SpeechModel model = LoadGameModel();
    SpeechRecognizer recognizer(model, 16000.0f);
    EXPECT_EQ(Recognise(recognizer, Speak("stop")).sentence, "stop");
    const std::vector<uint8_t> audio = Speak("cast lightning");
    EXPECT_FALSE(recognizer.FeedWaveform(audio.data(), 0));
    EXPECT_FALSE(recognizer.FeedWaveform(std::span<const uint8_t>()));
    std::string segments;
    for (std::size_t at = 0; at < audio.size();) {
        const std::size_t n = std::min<std::size_t>(at % 3 == 0 ? 6 : 5000, audio.size() - at);
        if (recognizer.FeedWaveform(audio.data() + at, static_cast<int32_t>(n)))
            segments += TextOf(recognizer.SegmentResult(), "text");
        at += n;
    }
    EXPECT_EQ(segments, "cast lightning");  // the tail's silence ended the segment
    EXPECT_EQ(TextOf(recognizer.FinalResult(), "text"), "");
}

TEST(SpeechRecognizer, TheModelMayBeReleasedWhileARecogniserRuns) {
    auto model = std::make_unique<SpeechModel>(LoadGameModel());
    SpeechRecognizer recognizer(*model, 16000.0f);
    model.reset();
    EXPECT_EQ(Recognise(recognizer, Speak("open the door")).sentence, "open the door");
}

TEST(SpeechRecognizer, RefusesBadAudioAndUseAfterRelease) {
    SpeechModel model = LoadGameModel();
    SpeechRecognizer recognizer(model, 16000.0f);
    const uint8_t bytes[3] = {1, 2, 3};
    try {
        recognizer.FeedWaveform(bytes, 3);
        FAIL() << "an odd number of bytes was taken";
    } catch (const ArgumentException& e) {
        EXPECT_NE(std::string(e.what()).find("even number of bytes, not 3"), std::string::npos) << e.what();
    }
    EXPECT_THROW(recognizer.FeedWaveform(bytes, -2), ArgumentOutOfRangeException);
    EXPECT_THROW(recognizer.FeedWaveform(nullptr, 2), ArgumentNullException);
    // Nothing bad was fed in: the recogniser still hears.
    EXPECT_EQ(Recognise(recognizer, Speak("stop")).sentence, "stop");

    recognizer.Dispose();
    EXPECT_THROW(recognizer.FeedWaveform(bytes, 2), ObjectDisposedException);
    EXPECT_THROW(recognizer.FinalResult(), ObjectDisposedException);
    EXPECT_THROW(SpeechRecognizer(model, 8000.0f), ArgumentException);
}

// Two recognisers of one model on two threads at once.
TEST(SpeechRecognizerThreaded, RecognisersOfOneModelRunOnTwoThreadsAtOnce) {
    SpeechModel model = LoadGameModel();
    const std::vector<uint8_t> first = Speak("make everything heavier");
    const std::vector<uint8_t> second = Speak("throw that away");
    std::string heardFirst, heardSecond;
    std::thread a([&] {
        SpeechRecognizer recognizer(model, 16000.0f);
        heardFirst = Recognise(recognizer, first).sentence;
    });
    std::thread b([&] {
        SpeechRecognizer recognizer(model, 16000.0f);
        heardSecond = Recognise(recognizer, second).sentence;
    });
    a.join();
    b.join();
    EXPECT_EQ(heardFirst, "make everything heavier");
    EXPECT_EQ(heardSecond, "throw that away");
}

} // namespace

} // namespace SpeechRecognizerTests
