// The sentiment word list the game ships, and what a bad list reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/testing/TempFolder.h"
#include "game/voice/intents/SentimentWords.h"

using Verrin::WildWeave::Voice::Intents::LoadSentimentWords;

namespace {

std::filesystem::path Write(const EngineTesting::TempFolder& folder, const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder / name;
    // The temporary stream is closed at the end of this statement, so the text is on file before
    // the path is handed to the loader.
    std::ofstream(path) << text;
    return path;
}

} // namespace

TEST(SentimentWords, TheShippedListLoadsWithSignedValues) {
    const auto words = LoadSentimentWords(std::filesystem::path(WW_VOICE_ASSETS_DIR) / "sentiment-words.json");
    ASSERT_NE(words, nullptr);
    int8_t value = 0;
    ASSERT_TRUE(words->TryGetValue("Thank you", value)) << "cleaned before the look-up";
    // Just the sign is checked, so the shipped values can be tuned without touching this test.
    EXPECT_GT(value, 0);
    ASSERT_TRUE(words->TryGetValue("stupid", value));
    EXPECT_LT(value, 0);
    EXPECT_FALSE(words->Contains("teapot"));
}

TEST(SentimentWords, ABadListIsRefusedNamingWhatIsWrong) {
    const EngineTesting::TempFolder folder("ww-sentiment-words");
    // A missing file has its own exception type, apart from the FormatException that bad content
    // gives.
    EXPECT_THROW(LoadSentimentWords(folder / "no-such-list.json"),
                 Engine::FileNotFoundException);
    // The last member is a fragment the error message must contain; for a bad value that is the
    // offending word in quotes.
    struct Case {
        const char* name;
        const char* text;
        const char* says;
    };
    // One case per rule: text that isn't JSON, a missing "words" key, 200 above the int8_t maximum
    // of 127, a number given as a string, and a fraction.
    for (const Case& bad : {Case{"not-json.json", "{words", "no JSON"}, Case{"no-words.json", R"({"word": {}})", "no \"words\""},
                            Case{"too-big.json", R"({"words": {"great": 200}})", "\"great\""},
                            Case{"not-number.json", R"({"words": {"fine": "1"}})", "\"fine\""},
                            Case{"fraction.json", R"({"words": {"meh": 0.5}})", "\"meh\""}}) {
        SCOPED_TRACE(bad.name);
        try {
            LoadSentimentWords(Write(folder, bad.name, bad.text));
            // Reached when the loader returns without throwing.
            ADD_FAILURE() << "accepted";
        } catch (const Engine::FormatException& error) {
            EXPECT_NE(std::string(error.what()).find(bad.says), std::string::npos) << error.what();
        }
    }
    // Both ends of the int8_t range are accepted; a refusal would throw here and fail the test.
    const auto edges = LoadSentimentWords(Write(folder, "edges.json", R"({"words": {"best": 127, "worst": -128}})"));
    int8_t value = 0;
    ASSERT_TRUE(edges->TryGetValue("worst", value));
    EXPECT_EQ(value, -128);
}
