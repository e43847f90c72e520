#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/speech/SpeechModel.h"
#include "engine/speech/SpeechRecognizer.h"
#include "engine/speech/detail/SearchHistory.h"
#include "engine/speech/testing/SpeechTesting.h"

namespace SearchHistoryTests {

namespace {

// The library ends its searches' frames here: twice a searched frame in each of the two passes, which
// search the speech and a little of the quiet around it (so more frame ends than the audio's frames of
// 10 ms), and the words moved into the history make the sentence again.
TEST(SearchHistory, TheLibrarysFrameEndsReachItAndTheSentenceComesBack) {
    Engine::SpeechModel model = SpeechTest::LoadGameModel();
    Engine::SpeechRecognizer recognizer(model, 16000.0f);
    for (const char* sentence : {"make everything heavier", "stop", "give me everything"}) {
        const std::vector<uint8_t> audio = SpeechTest::Speak(sentence);
        const std::uint64_t frames = audio.size() / 2 / 160;
        const std::uint64_t before = Engine::Detail::SearchHistory::FrameEnds();
        EXPECT_EQ(SpeechTest::Recognise(recognizer, audio).sentence, sentence);
        EXPECT_GE(Engine::Detail::SearchHistory::FrameEnds() - before, frames) << sentence;
    }
}

} // namespace

} // namespace SearchHistoryTests
