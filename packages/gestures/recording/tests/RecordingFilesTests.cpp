/*
 * Checks how a recording gets its file name and how its bytes reach the disk. SafeLabel reduces
 * console words to a label, FileStem puts the local date before it, and SaveNew stores the bytes
 * as a ".behavior" file in a "Recordings" folder under the given root. The naming tests work on
 * plain values, while the saving tests use a temporary root and compare what is on disk after
 * successes and forced failures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/files/File.h"
#include "engine/files/detail/FileWriteHooks.h"
#include "engine/scene/DateTime.h"
#include "engine/testing/TempFolder.h"
#include "packages/gestures/recording/RecordingFiles.h"

namespace {

namespace fs = std::filesystem;
using Verrin::Gestures::RecordingFiles;

class RecordingFilesTest : public ::testing::Test {
protected:
    // The hook is static state that outlives the fixture, so a throwing one left set would break
    // saves in later tests.
    void TearDown() override { Engine::Detail::FileWriteHooks::Clear(); }
    // Every entry under the root, folders included, relative to it.
    std::vector<std::string> Tree() const {
        std::vector<std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(root.path()))
            entries.push_back(fs::relative(entry.path(), root.path()).string());
        // Directory iteration has no specified order; sorting lets the result be compared with a
        // literal list.
        std::sort(entries.begin(), entries.end());
        return entries;
    }
    const EngineTesting::TempFolder root{"ww-recording-files"};
};

} // namespace

// The words of a console command become part of a file name: only letters, digits, blanks, '-' and '_'
// are left, so nothing can name another folder, a hidden file or a device.
TEST(RecordingFileNameTest, OnlyASafeLabelIsLeftOfTheWords) {
    struct Case {
        std::vector<std::string> words;
        // Null marks the overlong case, whose expected text depends on MaxLabelLength.
        const char* label;
    };
    // Dropped characters leave no blank behind ("a/b\\c" gives "abc"), runs of blanks shrink to
    // one, and a word with nothing left adds no separator: the third word after "hidden C" leaves
    // no trailing blank.
    const Case cases[] = {
        {{"wave", "left"}, "wave left"},
        {{}, ""},
        {{"", "  "}, ""},
        {{"../../etc/passwd"}, "etcpasswd"},
        {{".."}, ""},
        {{"a/b\\c", "~user"}, "abc user"},
        {{"  spaced   out\t"}, "spaced out"},
        {{"x\ny", "\x01nul"}, "xy nul"},
        {{"na\xC3\xAFve", "left-hand_2"}, "nave left-hand_2"},
        {{".hidden", "C:", "*?<>|\""}, "hidden C"},
        {{std::string(100, 'w')}, nullptr},
    };
    for (const Case& c : cases) {
        const std::string label = RecordingFiles::SafeLabel(c.words);
        if (c.label != nullptr)
            EXPECT_EQ(label, c.label);
        else
            EXPECT_EQ(label, std::string(RecordingFiles::MaxLabelLength, 'w'));
    }
}

TEST(RecordingFileNameTest, TheNameIsTheLocalDateThenTheWords) {
    const Engine::DateTime when(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(RecordingFiles::FileStem(when, {"wave", "left"}), "05.03.2024 14.07.09 - wave left");
    EXPECT_EQ(RecordingFiles::FileStem(when), "05.03.2024 14.07.09");
    // A word that reduces to nothing must not leave a dangling " - ".
    EXPECT_EQ(RecordingFiles::FileStem(when, {"/"}), "05.03.2024 14.07.09");
}

// A taken name is never written over: the next free numbered name is used, and when those run out the
// save is refused.
TEST_F(RecordingFilesTest, ASaveNeverReplacesAFileAndNumbersTakenNames) {
    const fs::path first = RecordingFiles::SaveNew(root.path(), "05.03.2024 14.07.09", "first");
    // SaveNew returns a resolved path, so the root is made canonical in case the temporary folder
    // lies behind a symbolic link.
    EXPECT_EQ(first, fs::canonical(root.path()) / "Recordings" / "05.03.2024 14.07.09.behavior");
    const fs::path second = RecordingFiles::SaveNew(root.path(), "05.03.2024 14.07.09", "second");
    EXPECT_EQ(second.filename(), "05.03.2024 14.07.09 (2).behavior");
    EXPECT_EQ(Engine::File::ReadAllText(first), "first");
    EXPECT_EQ(Engine::File::ReadAllText(second), "second");

    // Starts at 3 because the two saves above took the plain name and "(2)"; afterwards
    // MaxNumberedNames files exist.
    for (int n = 3; n <= RecordingFiles::MaxNumberedNames; ++n) RecordingFiles::SaveNew(root.path(), "05.03.2024 14.07.09", "more");
    try {
        RecordingFiles::SaveNew(root.path(), "05.03.2024 14.07.09", "one too many");
        FAIL() << "saved past the numbered names";
    } catch (const Engine::IOException& e) {
        EXPECT_NE(std::string(e.what()).find("are all taken"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Engine::File::ReadAllText(first), "first");
    // The extra one is the "Recordings" folder itself, so the refused save added no entry.
    EXPECT_EQ(Tree().size(), 1u + RecordingFiles::MaxNumberedNames);
}

TEST_F(RecordingFilesTest, ANameThatIsNoPlainFileNameIsRefused) {
    for (const char* stem : {"", ".", "..", "../escape", "a/b", "/abs"}) {
        SCOPED_TRACE(stem);
        EXPECT_THROW(RecordingFiles::SaveNew(root.path(), stem, "x"), Engine::ArgumentException);
    }
    // A refusal may come before or after the folder is made, but no file may appear, not even
    // "escape" directly under the root.
    EXPECT_TRUE(Tree().empty() || Tree() == std::vector<std::string>{"Recordings"});
}

// The file is complete in a temporary file before it takes its name: a failure leaves nothing behind.
TEST_F(RecordingFilesTest, AFailedWriteLeavesNoFileAndNoTemporary) {
    Engine::Detail::FileWriteHooks::SetBeforeCommit([](const fs::path&) { throw Engine::IOException("No space left on device"); });
    EXPECT_THROW(RecordingFiles::SaveNew(root.path(), "cut", std::string(5000, 'x')), Engine::IOException);
    EXPECT_EQ(Tree(), std::vector<std::string>{"Recordings"});

    // Cleared first so that the next exception can only come from the path, not from the hook.
    Engine::Detail::FileWriteHooks::Clear();
    Engine::File::WriteAllText(root / "blocked", "");
    // "blocked" is a file, so no folder can be created beneath it; that failure must surface as an
    // IOException too.
    EXPECT_THROW(RecordingFiles::SaveNew(root / "blocked", "x", "x"), Engine::IOException);
}
