/*
 * Checks how a SpeechModel is built from a folder and a grammar, and which error refuses a bad
 * one. The folder cases assemble a model folder out of links under the process's WorkDir(), leave
 * one piece out and look for a telling part of the message. The grammar cases run against the
 * installed model and vary only the grammar text. Both kinds go through MessageOf, which turns the
 * expected exception into its text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/base/Exceptions.h"
#include "engine/speech/SpeechModel.h"
#include "engine/speech/testing/SpeechTesting.h"

namespace SpeechModelTests {

using namespace Engine;
using namespace SpeechTest;
namespace fs = std::filesystem;

namespace {

// A model folder of links to the installed model's files, with what a case leaves out or adds.
fs::path LinkedModelFolder(const std::string& name, bool acoustic, bool dictionary) {
    const fs::path folder = WorkDir() / name;
    // A folder left under the same name must go first, since creating a link throws where one
    // already exists.
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (acoustic) fs::create_directory_symlink(ModelDir() / "en-us", folder / "en-us");
    if (dictionary) fs::create_symlink(ModelDir() / "cmudict-en-us.dict", folder / "cmudict-en-us.dict");
    return folder;
}

class SpeechModelTest : public ::testing::Test {
protected:
    // Removes the links but not the installed model, as remove_all does not follow symlinks. The
    // error_code overload keeps a failed cleanup from throwing.
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(WorkDir(), ignored);
    }
};

// E is named by the caller and the action's type is deduced. With another std::exception, or none,
// the test is marked failed and the empty text returned makes the caller's search fail too.
template <class E>
std::string MessageOf(auto&& action) {
    try {
        action();
    } catch (const E& e) {
        return e.what();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "another error: " << e.what();
        return {};
    }
    ADD_FAILURE() << "no error";
    return {};
}

TEST_F(SpeechModelTest, LoadsTheGrammarFromItsFolder) {
    const fs::path folder = LinkedModelFolder("with-grammar", true, true);
    fs::copy_file(GrammarPath(), folder / SpeechModel::GrammarFileName);
    SpeechModel model(folder);
    EXPECT_EQ(model.folder(), folder);
    SpeechRecognizer recognizer(model, 16000.0f);
    // Speak removes WorkDir() only when it is empty, so the model folder in it survives this call.
    EXPECT_EQ(Recognise(recognizer, Speak("make it rain")).sentence, "make it rain");
}

TEST_F(SpeechModelTest, AMissingFolderOrFileIsNamed) {
    EXPECT_NE(MessageOf<DirectoryNotFoundException>([] { SpeechModel(WorkDir() / "nowhere", SpeechGrammar::FromFile(GrammarPath())); })
                  .find("nowhere"),
              std::string::npos);
    EXPECT_NE(MessageOf<DirectoryNotFoundException>([] { SpeechModel(WorkDir() / "nowhere"); }).find("nowhere"),
              std::string::npos);
    // Loaded outside the lambdas, so a missing grammar file cannot pass for the
    // FileNotFoundException expected of the model folder.
    const SpeechGrammar grammar = SpeechGrammar::FromFile(GrammarPath());
    EXPECT_NE(MessageOf<FileNotFoundException>([&] { SpeechModel(LinkedModelFolder("no-acoustic", false, true), grammar); })
                  .find("no acoustic model"),
              std::string::npos);
    EXPECT_NE(MessageOf<FileNotFoundException>([&] { SpeechModel(LinkedModelFolder("no-dict", true, false), grammar); })
                  .find("no \"*.dict\" dictionary"),
              std::string::npos);
    EXPECT_NE(MessageOf<FileNotFoundException>([] { SpeechModel(LinkedModelFolder("no-grammar", true, true)); })
                  .find("grammar.jsgf"),
              std::string::npos);
}

// The name becomes the test's suffix, so it must be unique and hold only letters, digits or
// underscores.
struct BadGrammar {
    const char* name;
    const char* text;
    const char* messagePart;
};

class SpeechModelBadGrammar : public ::testing::TestWithParam<BadGrammar> {};

TEST_P(SpeechModelBadGrammar, IsRefusedWithItsReason) {
    const BadGrammar& bad = GetParam();
#if defined(__SANITIZE_ADDRESS__)
    // The system's JSGF parser leaks its tokens on a syntax error; that is not ours to mend.
    __lsan::ScopedDisabler libraryLeaks;
#endif
    // Parsing the text and building the model both happen inside the action, so the refusal may
    // come from either step.
    const std::string message = MessageOf<ArgumentException>(
        [&] { SpeechModel(ModelDir(), SpeechGrammar::FromText(bad.text)); });
    EXPECT_NE(message.find(bad.messagePart), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpeechModelBadGrammar,
    ::testing::Values(
        BadGrammar{"NotJsgf", "make this bigger", "does not parse"},
        BadGrammar{"UnclosedAlternative", "#JSGF V1.0;\ngrammar g;\npublic <a> = make (this | that bigger;\n",
                   "does not parse"},
        BadGrammar{"NoPublicRule", "#JSGF V1.0;\ngrammar g;\n<a> = stop;\n", "has 0 public rules"},
        BadGrammar{"TwoPublicRules", "#JSGF V1.0;\ngrammar g;\npublic <a> = stop;\npublic <b> = go;\n",
                   "has 2 public rules"},
        BadGrammar{"UnknownWord", "#JSGF V1.0;\ngrammar g;\npublic <a> = make this zzyzzqx;\n", "zzyzzqx"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace SpeechModelTests
