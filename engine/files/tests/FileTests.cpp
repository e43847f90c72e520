/*
 * Checks the folder settings, the text and byte file calls, and the write path that fills a
 * temporary file before moving it into place. The fixture points the persistent folder below a
 * fresh root, but the folder itself appears only once Folders::persistentDataPath() is called, so
 * tests that write there call it first. Functions set through Detail::FileWriteHooks run between
 * the finished temporary and the move, which lets a test fail, kill or race a write at exactly
 * that moment. Hooks, folder settings and environment variables are shared by the whole process,
 * so the fixture and ScopedEnvironment put them back after use.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/files/BinaryAsset.h"
#include "engine/files/File.h"
#include "engine/files/Folders.h"
#include "engine/base/Exceptions.h"
#include "engine/files/detail/FileWriteHooks.h"
#include "engine/files/tests/FilesTestSupport.h"

namespace FileTests {

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class FileTest : public FilesTest::TempFolderFixture {};

} // namespace

TEST_F(FileTest, PersistentDataFolderIsConfigurableAndMadeOnDemand) {
    EXPECT_FALSE(fs::exists(root / "persistent"));
    EXPECT_EQ(Folders::persistentDataPath(), root / "persistent");
    EXPECT_TRUE(Directory::Exists(root / "persistent"));

    // An empty path drops the configured folder. Only the last component of the default is
    // compared, because the rest depends on the environment the tests run in.
    Folders::SetPersistentDataPath({});
    EXPECT_EQ(Folders::DefaultPersistentDataPath().filename(), "WildWeave");

    // A file where the folder should be is reported, not papered over.
    File::WriteAllText(root / "blocked", "x");
    // A regular file sits where a parent folder is needed. Setting such a path is accepted; the
    // error comes only when the folder is asked for and has to be made.
    Folders::SetPersistentDataPath(root / "blocked" / "inner");
    EXPECT_THROW(Folders::persistentDataPath(), IOException);
}

// XDG_DATA_HOME counts only as an absolute path; a relative one is invalid and the home folder's
// default is used.
TEST_F(FileTest, TheDefaultFolderTakesXdgDataHomeOnlyWhenItIsAbsolute) {
    const std::string home = (root / "home").string();
    // Kept in a named string because the table below holds only the pointer from c_str().
    const std::string absolute = (root / "data").string();
    struct Case {
        // Null means the variable is unset, which is a separate case from one set to an empty
        // string.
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
    // With HOME pointed below root, the fallback cases have a known result: "relative/data" is
    // ignored and gives root/home/.local/share/WildWeave.
    const FilesTest::ScopedEnvironment homeSet("HOME", home.c_str());
    // Drops the folder set by the fixture; otherwise ConfiguredPersistentDataPath() would answer
    // root/persistent in each case.
    Folders::SetPersistentDataPath({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg != nullptr ? c.xdg : "(unset)");
        // Lives for one pass of the loop, so the earlier value is back before the next case
        // starts.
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

    // Filled beforehand to show that a failed read empties the output instead of leaving it alone.
    std::string text = "left over";
    EXPECT_FALSE(File::TryReadAllText(path, text));
    EXPECT_TRUE(text.empty());
    EXPECT_THROW(File::ReadAllText(path), FileNotFoundException);

    // Line breaks, a two-byte UTF-8 character and a zero byte must all come back unchanged. The
    // zero is added as its own string because a plain literal would end there and lose "tail".
    const std::string content = std::string("line one\nzwei \xC3\xBC\n") + std::string(1, '\0') + "tail";
    File::WriteAllText(path, content);
    EXPECT_TRUE(File::Exists(path));
    EXPECT_EQ(File::ReadAllText(path), content);
    // A shorter text follows a longer one, so old bytes left at the end would show in the
    // comparison.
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
    // Caught by hand rather than with EXPECT_THROW so that the message can be checked for the
    // folder's name.
    try {
        File::WriteAllText(base / "missing" / "a.txt", "x");
        FAIL() << "wrote into a missing folder";
    } catch (const DirectoryNotFoundException& e) {
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos);
    }
    Directory::CreateDirectory(base / "sub");
    File::WriteAllText(base / "sub" / "f.txt", "x");
    // The target is a directory here, so the file calls must fail and leave it in place.
    EXPECT_THROW(File::WriteAllText(base / "sub", "x"), IOException);
    EXPECT_THROW(File::ReadAllText(base / "sub"), IOException);
    EXPECT_THROW(File::Delete(base / "sub"), IOException);
    EXPECT_THROW(Directory::Delete(base / "sub"), IOException);  // not empty
    EXPECT_THROW(Directory::Delete(base / "nope"), DirectoryNotFoundException);
    // With true the delete is recursive and takes f.txt along; the same call without it was
    // refused above.
    Directory::Delete(base / "sub", true);
    EXPECT_FALSE(Directory::Exists(base / "sub"));
}

TEST_F(FileTest, WriteFailingBeforeCommitKeepsTheOldFileWhole) {
    const fs::path folder = Folders::persistentDataPath();
    const fs::path path = folder / "record.dat";
    // Far longer than the replacement, so a truncated or partly overwritten file could not pass
    // for the old one.
    const std::string old(100000, 'o');
    File::WriteAllText(path, old);

    fs::path seenTemporary;
    // Gets the temporary's path once its content is written: "newer" is 5 bytes, hence the size
    // expected.
    Detail::FileWriteHooks::SetBeforeCommit([&](const fs::path& temporary) {
        seenTemporary = temporary;
        EXPECT_EQ(fs::file_size(temporary), 5u);  // the new text is complete on disk...
        throw std::runtime_error("power cut");   // ...but never replaces the old one
    });
    // The hook's own exception type reaches the caller, and the temporary is removed on the way
    // out.
    EXPECT_THROW(File::WriteAllText(path, "newer"), std::runtime_error);
    EXPECT_EQ(File::ReadAllText(path), old);
    EXPECT_FALSE(seenTemporary.empty());
    EXPECT_FALSE(fs::exists(seenTemporary));
    EXPECT_EQ(seenTemporary.parent_path(), folder);  // the rename stays on one file system
    EXPECT_EQ(CountEntries(folder), 1);

    // Left in place, the hook would make the next write throw as well.
    Detail::FileWriteHooks::Clear();
    File::WriteAllText(path, "newer");
    EXPECT_EQ(File::ReadAllText(path), "newer");
}

TEST_F(FileTest, ProcessKilledMidWriteLeavesTheOldFileWhole) {
    const fs::path path = Folders::persistentDataPath() / "record.dat";
    File::WriteAllText(path, "old content");

    // The child gets its own copy of the process, so the hook it sets does not affect the parent.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // _exit() runs no destructors or exit handlers, so the child cleans up neither its
        // temporary nor the test folder that the parent still uses.
        Detail::FileWriteHooks::SetBeforeCommit([](const fs::path&) { ::_exit(7); });
        File::WriteAllText(path, std::string(50000, 'n'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // 7 proves that the child ended inside the hook; 0 would mean that the write ran to its end.
    ASSERT_EQ(WEXITSTATUS(status), 7);

    EXPECT_EQ(File::ReadAllText(path), "old content");
    // The next write still succeeds; the dead run's temporary is only a stray hidden file.
    File::WriteAllText(path, "after");
    EXPECT_EQ(File::ReadAllText(path), "after");
}

// The temporary cache follows XDG_CACHE_HOME like the data folder follows XDG_DATA_HOME; both it and
// the application-data folder can be pointed elsewhere and are made when asked for.
TEST_F(FileTest, TheCacheAndDataFoldersAreConfigurableAndMadeOnDemand) {
    const std::string home = (root / "home").string();
    const std::string cache = (root / "cache").string();
    const FilesTest::ScopedEnvironment homeSet("HOME", home.c_str());
    {
        const FilesTest::ScopedEnvironment xdgSet("XDG_CACHE_HOME", cache.c_str());
        EXPECT_EQ(Folders::DefaultTemporaryCachePath(), root / "cache" / "WildWeave");
    }
    {
        const FilesTest::ScopedEnvironment xdgSet("XDG_CACHE_HOME", "relative/cache");
        EXPECT_EQ(Folders::DefaultTemporaryCachePath(), root / "home" / ".cache" / "WildWeave");
    }
    // The default data folder follows the working directory, and the HOME set above does not
    // change it.
    EXPECT_EQ(Folders::DefaultDataPath(), fs::current_path() / "Data");

    Folders::SetTemporaryCachePath(root / "tmpcache");
    Folders::SetDataPath(root / "appdata");
    // Asking for a path also makes its folder, which the two Exists checks below depend on.
    EXPECT_EQ(Folders::temporaryCachePath(), root / "tmpcache");
    EXPECT_EQ(Folders::dataPath(), root / "appdata");
    EXPECT_TRUE(Directory::Exists(root / "tmpcache"));
    EXPECT_TRUE(Directory::Exists(root / "appdata"));

    File::WriteAllText(root / "blocked", "x");
    Folders::SetTemporaryCachePath(root / "blocked" / "inner");
    EXPECT_THROW(Folders::temporaryCachePath(), IOException);
}

TEST_F(FileTest, CreatingANewFileNeverReplacesOneAndLeavesNoTemporaryBehind) {
    const fs::path folder = Folders::persistentDataPath();
    const fs::path path = folder / "take.bin";
    // The length is given because the literal contains zero bytes; with "body" the content is 8
    // bytes, well under the read limit of 100.
    const std::string bytes = std::string("\x02\0\0\0", 4) + "body";
    EXPECT_TRUE(File::TryCreateNew(path, bytes));
    EXPECT_EQ(File::ReadAllBytes(path, 100), bytes);

    // A taken name is an ordinary outcome and gives false, while a missing folder or a directory
    // as the target throws, as checked further down.
    EXPECT_FALSE(File::TryCreateNew(path, "other"));
    EXPECT_EQ(File::ReadAllBytes(path, 100), bytes);
    // A dangling link is a taken name too: nothing is written through it.
    fs::create_symlink(folder / "nowhere", folder / "link.bin");
    EXPECT_FALSE(File::TryCreateNew(folder / "link.bin", "other"));
    EXPECT_FALSE(fs::exists(folder / "nowhere"));
    // The two entries are take.bin and the dangling link, which is listed even though its target
    // does not exist.
    EXPECT_EQ(CountEntries(folder), 2);

    EXPECT_THROW(File::TryCreateNew(folder / "missing" / "a.bin", "x"), DirectoryNotFoundException);
    EXPECT_THROW(File::TryCreateNew(folder, "x"), IOException);

    // A write cut off before the file is put in place leaves neither the file nor its temporary.
    Detail::FileWriteHooks::SetBeforeCommit([](const fs::path&) { throw IOException("No space left on device"); });
    EXPECT_THROW(File::TryCreateNew(folder / "cut.bin", bytes), IOException);
    EXPECT_FALSE(fs::exists(folder / "cut.bin"));
    EXPECT_EQ(CountEntries(folder), 2);
}

// Another writer taking the name between the check and the move loses nothing of theirs.
TEST_F(FileTest, CreatingANewFileLosesARaceWithoutReplacingTheWinner) {
    const fs::path path = Folders::persistentDataPath() / "race.bin";
    Detail::FileWriteHooks::SetBeforeCommit([&](const fs::path&) {
        // Cleared first, so that the nested write below does not enter this hook again.
        Detail::FileWriteHooks::Clear();
        File::WriteAllText(path, "winner");
    });
    // The name was free when the call began, so the final move itself has to refuse a name taken
    // since. The count of 1 below shows that the loser's temporary is gone too.
    EXPECT_FALSE(File::TryCreateNew(path, "loser"));
    EXPECT_EQ(File::ReadAllText(path), "winner");
    EXPECT_EQ(CountEntries(path.parent_path()), 1);
}

TEST_F(FileTest, ReadingBytesRefusesAFileLongerThanTheLimit) {
    const fs::path path = Folders::persistentDataPath() / "big.bin";
    File::WriteAllText(path, std::string(10000, 'b'));
    // The limit is inclusive: 10000 bytes pass with a limit of 10000 and fail with 9999.
    EXPECT_EQ(File::ReadAllBytes(path, 10000).size(), 10000u);
    try {
        File::ReadAllBytes(path, 9999);
        FAIL() << "read past the limit";
    } catch (const IOException& e) {
        EXPECT_NE(std::string(e.what()).find("longer than 9999 bytes"), std::string::npos) << e.what();
    }
    EXPECT_THROW(File::ReadAllBytes(path.parent_path() / "none.bin", 10), FileNotFoundException);
    File::WriteAllText(path, "");
    // An empty file fits even a limit of 0.
    EXPECT_EQ(File::ReadAllBytes(path, 0), "");
}

} // namespace FileTests

namespace FileTests {

TEST_F(FileTest, ABinaryAssetHoldsAFilesBytesUnderItsNameAndRefusesOneTooLong) {
    const fs::path path = root / "crypt-room.probegrid";
    // Built with its length because the second byte is zero and would otherwise end the string
    // after one byte.
    const std::string bytes("\x01\x00\xff\x7f", 4);
    File::WriteAllText(path, bytes);
    // The asset's name is the file name without folder and extension. The limit of 4 equals the
    // file's size, so the limit of 3 used below is one byte short.
    BinaryAsset* asset = BinaryAsset::FromFile(path, 4);
    EXPECT_EQ(asset->name(), "crypt-room");
    EXPECT_EQ(asset->bytes(), bytes) << "zero and high bytes survive";
    Object::DestroyImmediate(asset);
    EXPECT_THROW(BinaryAsset::FromFile(path, 3), IOException);
    EXPECT_THROW(BinaryAsset::FromFile(root / "missing.probegrid", 16), FileNotFoundException);
}

} // namespace FileTests
