/*
 * Checks opening zip archives from memory, extracting them into a folder, and reading streaming
 * assets through tasks. MakeZip() builds the archives, including names and links meant to be
 * refused. An archive with a bad entry name still opens; ExtractToDirectory() refuses it before
 * writing anything, whereas damaged content is noticed through its CRC-32 during extraction. Asset
 * reads return a task, which the tests drive by stepping frames until it completes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/files/File.h"
#include "engine/files/Folders.h"
#include "engine/files/StreamingAssets.h"
#include "engine/files/ZipArchive.h"
#include "engine/files/tests/FilesTestSupport.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/tasks/Tasks.h"

namespace ZipArchiveTests {

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// One entry for MakeZip(). For a Link, the content is the path the link points at.
struct TestEntry {
    std::string name;
    std::string content;
    // Last and defaulted, so that {"name", "content"} describes a plain file. Inside this struct,
    // File means the entry kind and not the Engine class.
    enum Kind { File, Directory, Link } kind = File;
};

// A zip built in memory with libzip, each entry as given (names are stored as they stand). Files are
// stored uncompressed, so a test can find and spoil their bytes.
std::vector<uint8_t> MakeZip(const std::vector<TestEntry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    // The archive takes over one reference to the buffer and zip_close() releases it. This extra
    // reference keeps the buffer alive so that the finished bytes can be read afterwards.
    zip_source_keep(buffer);
    // ZIP_TRUNCATE starts an empty archive instead of trying to parse the buffer, which has no
    // bytes yet.
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    EXPECT_NE(zip, nullptr);
    for (const TestEntry& e : entries) {
        zip_int64_t index = -1;
        if (e.kind == TestEntry::Directory) {
            index = zip_dir_add(zip, e.name.c_str(), ZIP_FL_ENC_RAW);
        } else {
            // The final 0 tells libzip not to free the data. The content is not copied here but
            // read during zip_close(), so the entries must stay alive until then.
            zip_source_t* content = zip_source_buffer(zip, e.content.data(), e.content.size(), 0);
            index = zip_file_add(zip, e.name.c_str(), content, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE);
            EXPECT_GE(index, 0) << e.name << ": " << zip_strerror(zip);
            zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
            // Zip keeps the Unix mode in the upper 16 bits of the external attributes. S_IFLNK |
            // 0777 is 0xA1FF, stored as 0xA1FF0000, and this is what marks the entry as a link.
            if (e.kind == TestEntry::Link)
                zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                                 static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        }
        EXPECT_GE(index, 0) << e.name;
    }
    // Only this call writes the archive into the buffer; it also frees the zip handle.
    EXPECT_EQ(zip_close(zip), 0);
    std::vector<uint8_t> bytes;
    zip_source_open(buffer);
    // The position at the end gives the size; the read then has to start from 0 again.
    zip_source_seek(buffer, 0, SEEK_END);
    bytes.resize(static_cast<std::size_t>(zip_source_tell(buffer)));
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    // Gives back the reference taken by zip_source_keep().
    zip_source_free(buffer);
    return bytes;
}

// Computed with zlib directly from the text, so the checksums in the archive are compared with an
// independent value. The inner call with Z_NULL returns the starting value for the sum.
uint32_t Crc(const std::string& text) {
    return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(text.data()),
                                       static_cast<uInt>(text.size())));
}

// The order matters: tests use these indices for the archive's entries too. Index 0 is the
// directory, which the loops skip by starting at 1, and index 2 is words.dict.
const std::vector<TestEntry> ModelEntries = {
    {"model/", "", TestEntry::Directory},
    {"model/am/mdef", "phones"},
    {"model/words.dict", "stop S T AA P\n"},
    {"model/am/means", std::string(100000, 'm')},
};

class ZipArchiveTest : public FilesTest::TempFolderFixture {};

TEST_F(ZipArchiveTest, ListsEntriesInOrderWithNamesCrcAndLength) {
    const ZipArchive archive = ZipArchive::FromBytes(MakeZip(ModelEntries));
    ASSERT_EQ(archive.entries().size(), 4u);
    EXPECT_EQ(archive.entries()[0].fullName, "model/");
    EXPECT_TRUE(archive.entries()[0].IsDirectory());
    for (std::size_t i = 1; i < 4; ++i) {
        const ZipArchiveEntry& entry = archive.entries()[i];
        EXPECT_EQ(entry.fullName, ModelEntries[i].name);
        EXPECT_EQ(entry.kind, ZipEntryKind::File);
        EXPECT_EQ(entry.crc32, Crc(ModelEntries[i].content));
        EXPECT_EQ(entry.length, ModelEntries[i].content.size());
    }
    EXPECT_EQ(Crc("123456789"), 0xCBF43926u);  // the zip polynomial's check value
}

TEST_F(ZipArchiveTest, ExtractsIntoTheFolderAndOverwritesWhatIsThere) {
    // Neither of these two folders exists yet; the extraction has to make them.
    const fs::path cache = root / "cache" / "speech";
    const ZipArchive archive = ZipArchive::FromBytes(MakeZip(ModelEntries));
    archive.ExtractToDirectory(cache);
    for (std::size_t i = 1; i < 4; ++i) {
        const fs::path file = cache / ModelEntries[i].name;
        EXPECT_EQ(File::ReadAllText(file), ModelEntries[i].content);
        EXPECT_EQ(ZipArchive::FileCrc32(file), archive.entries()[i].crc32);
    }
    File::WriteAllText(cache / "model/words.dict", "changed");
    // The checksum of a file on disk can be compared with its entry's, which reveals a changed
    // file without extracting anything.
    EXPECT_NE(ZipArchive::FileCrc32(cache / "model/words.dict"), archive.entries()[2].crc32);
    archive.ExtractToDirectory(cache);
    EXPECT_EQ(File::ReadAllText(cache / "model/words.dict"), ModelEntries[2].content);
    // The two entries directly in the folder are "am" and "words.dict"; the count does not go into
    // subfolders.
    EXPECT_EQ(CountEntries(cache / "model"), 2) << "no partial files left beside the entries";
    EXPECT_THROW(ZipArchive::FileCrc32(cache / "missing"), FileNotFoundException);

    // The folder test and recursive delete of the model folder before a fresh extraction.
    EXPECT_TRUE(Directory::Exists(cache / "model"));
    Directory::Delete(cache / "model", true);
    EXPECT_FALSE(Directory::Exists(cache / "model"));
}

// One case for the parameterised test: name becomes part of the test's name, and reason is text
// the error message must contain.
struct BadEntry {
    const char* name;
    TestEntry entry;
    const char* reason;
};

// Joins the temporary-folder fixture with gtest's parameter interface, which TEST_P needs for
// GetParam().
class ZipArchiveBadEntry : public ZipArchiveTest, public ::testing::WithParamInterface<BadEntry> {};

// One bad entry among good ones: nothing is written, inside the folder or out of it.
TEST_P(ZipArchiveBadEntry, RefusesTheWholeArchiveAndWritesNothing) {
    const BadEntry& bad = GetParam();
    // The good entry comes first, so an extraction that checked names one by one while writing
    // would already have left good.txt behind.
    std::vector<TestEntry> entries = {{"good.txt", "fine"}, bad.entry};
    // Not created beforehand, so its absence afterwards shows that not even the target folder was
    // made.
    const fs::path cache = root / "cache";
    const ZipArchive archive = ZipArchive::FromBytes(MakeZip(entries));
    try {
        archive.ExtractToDirectory(cache);
        FAIL() << "extracted";
    } catch (const IOException& e) {
        EXPECT_NE(std::string(e.what()).find(bad.reason), std::string::npos) << e.what();
        // The message has to name the offending entry as well as the reason.
        EXPECT_NE(std::string(e.what()).find(bad.entry.name), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(cache));
    // This is where the climbing names would land: "../x" leaves cache once, and "a/b/../../../x"
    // goes two levels down and three up, which also ends at root/x.
    EXPECT_FALSE(fs::exists(root / "x"));
    EXPECT_FALSE(fs::exists("/x-ww-zip-test"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZipArchiveBadEntry,
    ::testing::Values(BadEntry{"DotDot", {"../x", "out"}, "\"..\" component"},
                      BadEntry{"DotDotInside", {"a/b/../../../x", "out"}, "\"..\" component"},
                      BadEntry{"Absolute", {"/x-ww-zip-test", "out"}, "absolute"},
                      BadEntry{"Backslash", {"..\\x", "out"}, "backslash"},
                      BadEntry{"Link", {"model/link", "/etc/passwd", TestEntry::Link}, "is a link"}),
    [](const auto& info) { return std::string(info.param.name); });

// A link planted in the folder earlier is not followed out of it.
TEST_F(ZipArchiveTest, ALinkInTheFolderIsNotFollowed) {
    const fs::path cache = root / "cache";
    const fs::path outside = root / "outside";
    fs::create_directories(cache);
    fs::create_directories(outside);
    // If the link were followed, "model/words.dict" would be written as outside/words.dict.
    fs::create_directory_symlink(outside, cache / "model");
    const ZipArchive archive = ZipArchive::FromBytes(MakeZip({{"model/words.dict", "x"}}));
    EXPECT_THROW(archive.ExtractToDirectory(cache), IOException);
    EXPECT_FALSE(fs::exists(outside / "words.dict"));

    fs::remove(cache / "model");
    // Now the link is the last component, and its target does not exist. Writing through it would
    // create outside/target.
    fs::create_symlink(outside / "target", cache / "words.dict");
    EXPECT_THROW(ZipArchive::FromBytes(MakeZip({{"words.dict", "x"}})).ExtractToDirectory(cache), IOException);
    EXPECT_FALSE(fs::exists(outside / "target"));

    // Recursive delete takes the link away, not what it points at.
    File::WriteAllText(outside / "kept", "k");
    fs::create_directory_symlink(outside, cache / "inner");
    Directory::Delete(cache, true);
    EXPECT_FALSE(fs::exists(cache));
    EXPECT_EQ(File::ReadAllText(outside / "kept"), "k");
}

// Spoiled content fails its CRC-32, and the file it would replace stays whole.
TEST_F(ZipArchiveTest, ASpoiledEntryKeepsTheOldFile) {
    const fs::path cache = root / "cache";
    fs::create_directories(cache);
    File::WriteAllText(cache / "words.dict", "old words");
    std::vector<uint8_t> bytes = MakeZip({{"words.dict", "NEWWORDSNEWWORDS"}});
    const std::string needle = "NEWWORDS";
    // Finds the first of the two copies of the needle; changing one byte there breaks the checksum
    // but keeps the length. The file name in the zip's headers is lower case, so it cannot match.
    auto at = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
    ASSERT_NE(at, bytes.end());
    *at = 'X';
    // Opening still works, because the archive's structure is intact; the damage shows only when
    // the entry's content is read.
    const ZipArchive archive = ZipArchive::FromBytes(std::move(bytes));
    EXPECT_THROW(archive.ExtractToDirectory(cache), IOException);
    EXPECT_EQ(File::ReadAllText(cache / "words.dict"), "old words");
    EXPECT_EQ(CountEntries(cache), 1);
}

TEST_F(ZipArchiveTest, BytesThatAreNoArchiveAreRefused) {
    EXPECT_THROW(ZipArchive::FromBytes({}), IOException);
    EXPECT_THROW(ZipArchive::FromBytes({'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'}), IOException);
    std::vector<uint8_t> cut = MakeZip(ModelEntries);
    // A zip keeps its central directory at the end, so the first half has the early entries' bytes
    // but no list of entries.
    cut.resize(cut.size() / 2);
    EXPECT_THROW(ZipArchive::FromBytes(std::move(cut)), IOException);
}

TEST_F(ZipArchiveTest, ResolvesEntryPathsInsideTheFolderOnly) {
    const fs::path folder = root / "f";
    EXPECT_EQ(ZipArchive::ResolveEntryPath(folder, "model/am/mdef"), folder / "model" / "am" / "mdef");
    // "." and empty components are dropped, and the next check shows the same for a trailing
    // slash.
    EXPECT_EQ(ZipArchive::ResolveEntryPath(folder, "model/./am//mdef"), folder / "model" / "am" / "mdef");
    EXPECT_EQ(ZipArchive::ResolveEntryPath(folder, "model/"), folder / "model");
    // An empty name and "./" leave no component to write to. "a/.." would stay within the folder
    // but is refused all the same, since ".." is not allowed anywhere in a name.
    for (const char* bad : {"", "/", "./", "..", "a/..", "/etc/passwd", "a\\b"})
        EXPECT_THROW(ZipArchive::ResolveEntryPath(folder, bad), IOException) << bad;
}

// Extends the shared fixture with the streaming-assets path, tasks and application state, which
// the base TearDown does not reset.
class FoldersTest : public FilesTest::TempFolderFixture {
protected:
    void TearDown() override {
        Folders::SetTemporaryCachePath({});
        Folders::SetStreamingAssetsPath({});
        Tasks::Reset();
        Application::Reset();
        // The override replaces the base version, so the shared settings are put back only through
        // this call.
        TempFolderFixture::TearDown();
    }
    template <class T>
    static void StepUntilDone(const Task<T>& task) {
        // Gives up after 5000 steps. Each unfinished one sleeps for at least 1 ms, which allows
        // work on another thread about five seconds or more.
        for (int i = 0; i < 5000 && !task.IsCompleted(); ++i) {
            FrameLoop::Step(0.01f);
            if (!task.IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(task.IsCompleted());
    }
};

TEST_F(FoldersTest, TheTemporaryCacheIsConfigurableAndMadeOnDemand) {
    Folders::SetTemporaryCachePath(root / "cache");
    // Setting the path makes nothing; the folder appears with the temporaryCachePath() call that
    // follows.
    EXPECT_FALSE(fs::exists(root / "cache"));
    EXPECT_EQ(Folders::temporaryCachePath(), root / "cache");
    EXPECT_TRUE(Directory::Exists(root / "cache"));

    const std::string home = (root / "home").string();
    const std::string absolute = (root / "xdg").string();
    const FilesTest::ScopedEnvironment homeSet("HOME", home.c_str());
    // Back to the default. From here the test uses only ConfiguredTemporaryCachePath(), which
    // computes the path without making it, as the last check confirms.
    Folders::SetTemporaryCachePath({});
    {
        const FilesTest::ScopedEnvironment xdg("XDG_CACHE_HOME", absolute.c_str());
        EXPECT_EQ(Folders::ConfiguredTemporaryCachePath(), root / "xdg" / "WildWeave");
    }
    {
        const FilesTest::ScopedEnvironment xdg("XDG_CACHE_HOME", "relative");
        EXPECT_EQ(Folders::ConfiguredTemporaryCachePath(), root / "home" / ".cache" / "WildWeave");
    }
    EXPECT_FALSE(fs::exists(root / "home"));
}

TEST_F(FoldersTest, StreamingAssetsAreReadOnAWorkerByNameInsideTheirFolder) {
    Application::Reset();
    // Checked before a path is set, so this is the default folder's name.
    EXPECT_EQ(Folders::streamingAssetsPath().filename(), "assets");
    Folders::SetStreamingAssetsPath(root / "assets");
    fs::create_directories(root / "assets" / "speech");
    const std::vector<uint8_t> zip = MakeZip(ModelEntries);
    {
        // The inner block closes the stream, so all bytes are written out before the asset is
        // read.
        std::ofstream out(root / "assets" / "speech" / "model.zip", std::ios::binary);
        out.write(reinterpret_cast<const char*>(zip.data()), static_cast<std::streamsize>(zip.size()));
    }
    // Lies just outside the assets folder, where "../secret" would lead. The file exists, so a
    // refusal below is due to the name and not to a missing file.
    File::WriteAllText(root / "secret", "s");

    Task<std::vector<uint8_t>> read = StreamingAssets::ReadAllBytes("speech/model.zip");
    StepUntilDone(read);
    ASSERT_TRUE(read.IsCompletedSuccessfully());
    // Opening the result as an archive needs its final bytes as well, so a read cut short would
    // fail here.
    EXPECT_EQ(ZipArchive::FromBytes(read.Result()).entries().size(), ModelEntries.size());

    Task<std::vector<uint8_t>> missing = StreamingAssets::ReadAllBytes("speech/none.zip");
    StepUntilDone(missing);
    // The call itself returns a task even for a missing file; the error is stored there and thrown
    // by Result().
    EXPECT_THROW(missing.Result(), IOException);
    // Names that climb out, are absolute or are empty give ArgumentException, unlike the
    // IOException for a valid name without a file.
    for (const std::string& bad : std::vector<std::string>{"../secret", (root / "secret").string(), ""}) {
        Task<std::vector<uint8_t>> refused = StreamingAssets::ReadAllBytes(bad);
        StepUntilDone(refused);
        EXPECT_THROW(refused.Result(), ArgumentException) << bad;
    }
}

} // namespace

} // namespace ZipArchiveTests
