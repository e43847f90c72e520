#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/files/File.h"
#include "engine/files/Folders.h"
#include "engine/base/Exceptions.h"
#include "engine/files/detail/FileWriteHooks.h"
#include "engine/files/tests/FilesTestSupport.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class FileTest : public FilesTest::TempFolderFixture {};

} // namespace

TEST_F(FileTest, PersistentDataFolderIsConfigurableAndMadeOnDemand) {
    EXPECT_FALSE(fs::exists(root / "persistent"));
    EXPECT_EQ(Folders::persistentDataPath(), root / "persistent");
    EXPECT_TRUE(Directory::Exists(root / "persistent"));

    Folders::SetPersistentDataPath({});
    EXPECT_EQ(Folders::DefaultPersistentDataPath().filename(), "WildWeave");

    // A file where the folder should be is reported, not papered over.
    File::WriteAllText(root / "blocked", "x");
    Folders::SetPersistentDataPath(root / "blocked" / "inner");
    EXPECT_THROW(Folders::persistentDataPath(), IOException);
}

// XDG_DATA_HOME counts only as an absolute path; a relative one is invalid and the home folder's
// default is used.
TEST_F(FileTest, TheDefaultFolderTakesXdgDataHomeOnlyWhenItIsAbsolute) {
    const std::string home = (root / "home").string();
    const std::string absolute = (root / "data").string();
    struct Case {
        const char* xdg;
        fs::path expected;
    };
    const Case cases[] = {
        {absolute.c_str(), root / "data" / "WildWeave"},
        {"relative/data", root / "home" / ".local" / "share" / "WildWeave"},
        {"./data", root / "home" / ".local" / "share" / "WildWeave"},
        {"", root / "home" / ".local" / "share" / "WildWeave"},
        {nullptr, root / "home" / ".local" / "share" / "WildWeave"},
    };
    const FilesTest::ScopedEnvironment homeSet("HOME", home.c_str());
    Folders::SetPersistentDataPath({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg != nullptr ? c.xdg : "(unset)");
        const FilesTest::ScopedEnvironment xdgSet("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(Folders::DefaultPersistentDataPath(), c.expected);
        EXPECT_EQ(Folders::ConfiguredPersistentDataPath(), c.expected);
    }
    EXPECT_FALSE(fs::exists(root / "home")) << "asking for the path makes nothing";
}

TEST_F(FileTest, TextRoundTripReplaceAndDelete) {
    const fs::path folder = Folders::persistentDataPath() / "Saves";
    EXPECT_FALSE(Directory::Exists(folder));
    Directory::CreateDirectory(folder);
    Directory::CreateDirectory(folder);  // again: nothing happens
    const fs::path path = folder / "0123456789abcdef01.dat";

    std::string text = "left over";
    EXPECT_FALSE(File::TryReadAllText(path, text));
    EXPECT_TRUE(text.empty());
    EXPECT_THROW(File::ReadAllText(path), FileNotFoundException);

    const std::string content = std::string("line one\nzwei \xC3\xBC\n") + std::string(1, '\0') + "tail";
    File::WriteAllText(path, content);
    EXPECT_TRUE(File::Exists(path));
    EXPECT_EQ(File::ReadAllText(path), content);
    File::WriteAllText(path, "short");
    EXPECT_EQ(File::ReadAllText(path), "short");
    File::WriteAllText(path, "");
    EXPECT_EQ(File::ReadAllText(path), "");
    // Only the file itself is left: no temporary files beside it.
    EXPECT_EQ(CountEntries(folder), 1);

    File::Delete(path);
    EXPECT_FALSE(File::Exists(path));
    File::Delete(path);  // missing: no error
    Directory::Delete(folder);
    EXPECT_FALSE(Directory::Exists(folder));
}

TEST_F(FileTest, BadPathsGiveClearErrors) {
    const fs::path base = Folders::persistentDataPath();
    try {
        File::WriteAllText(base / "missing" / "a.txt", "x");
        FAIL() << "wrote into a missing folder";
    } catch (const DirectoryNotFoundException& e) {
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos);
    }
    Directory::CreateDirectory(base / "sub");
    File::WriteAllText(base / "sub" / "f.txt", "x");
    EXPECT_THROW(File::WriteAllText(base / "sub", "x"), IOException);
    EXPECT_THROW(File::ReadAllText(base / "sub"), IOException);
    EXPECT_THROW(File::Delete(base / "sub"), IOException);
    EXPECT_THROW(Directory::Delete(base / "sub"), IOException);  // not empty
    EXPECT_THROW(Directory::Delete(base / "nope"), DirectoryNotFoundException);
    Directory::Delete(base / "sub", true);
    EXPECT_FALSE(Directory::Exists(base / "sub"));
}

TEST_F(FileTest, WriteFailingBeforeCommitKeepsTheOldFileWhole) {
    const fs::path folder = Folders::persistentDataPath();
    const fs::path path = folder / "record.dat";
    const std::string old(100000, 'o');
    File::WriteAllText(path, old);

    fs::path seenTemporary;
    Detail::FileWriteHooks::SetBeforeCommit([&](const fs::path& temporary) {
        seenTemporary = temporary;
        EXPECT_EQ(fs::file_size(temporary), 5u);  // the new text is complete on disk...
        throw std::runtime_error("power cut");   // ...but never replaces the old one
    });
    EXPECT_THROW(File::WriteAllText(path, "newer"), std::runtime_error);
    EXPECT_EQ(File::ReadAllText(path), old);
    EXPECT_FALSE(seenTemporary.empty());
    EXPECT_FALSE(fs::exists(seenTemporary));
    EXPECT_EQ(seenTemporary.parent_path(), folder);  // the rename stays on one file system
    EXPECT_EQ(CountEntries(folder), 1);

    Detail::FileWriteHooks::Clear();
    File::WriteAllText(path, "newer");
    EXPECT_EQ(File::ReadAllText(path), "newer");
}

TEST_F(FileTest, ProcessKilledMidWriteLeavesTheOldFileWhole) {
    const fs::path path = Folders::persistentDataPath() / "record.dat";
    File::WriteAllText(path, "old content");

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Detail::FileWriteHooks::SetBeforeCommit([](const fs::path&) { ::_exit(7); });
        File::WriteAllText(path, std::string(50000, 'n'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 7);

    EXPECT_EQ(File::ReadAllText(path), "old content");
    // The next write still succeeds; the dead run's temporary is only a stray hidden file.
    File::WriteAllText(path, "after");
    EXPECT_EQ(File::ReadAllText(path), "after");
}
