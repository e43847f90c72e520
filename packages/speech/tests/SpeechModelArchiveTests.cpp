/*
 * Tests how a speech model archive is unpacked into a cache folder, with small zips built in
 * memory instead of a real model. MakeZip turns a list of entries into an archive, the fixture
 * gives each test its own cache folder under a temporary root, and the tests drive IsExtracted and
 * Install against it. The checks look at the disk afterwards: what was reused, what was written
 * anew, and what outside the cache stayed untouched.
 */
#include <gtest/gtest.h>

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/files/ZipArchive.h"
#include "engine/testing/TempFolder.h"
#include "packages/speech/SpeechModelArchive.h"

using Verrin::Speech::SpeechModelArchive;
namespace fs = std::filesystem;

namespace {

// One archive member. For a directory the content is ignored and the name ends in a slash.
struct Entry {
    std::string name;
    std::string content;
    bool directory = false;
};

// A zip made in memory, names stored as they stand.
Engine::ZipArchive MakeZip(const std::vector<Entry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    // zip_close gives up the archive's reference to the source. This extra one keeps the finished
    // bytes readable afterwards and is dropped by zip_source_free below.
    zip_source_keep(buffer);
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    for (const Entry& e : entries) {
        if (e.directory) {
            // libzip returns the index of the new entry or -1, so 0 is a success: the first entry
            // gets it.
            EXPECT_GE(zip_dir_add(zip, e.name.c_str(), ZIP_FL_ENC_RAW), 0);
        } else {
            // The last argument 0 means libzip neither copies nor frees the data. It reads the
            // strings when the archive is closed, so the entries must live until zip_close.
            zip_source_t* content = zip_source_buffer(zip, e.content.data(), e.content.size(), 0);
            EXPECT_GE(zip_file_add(zip, e.name.c_str(), content, ZIP_FL_ENC_RAW), 0) << e.name;
        }
    }
    // The archive is written into the buffer only here; reading the source earlier would not give
    // these entries.
    EXPECT_EQ(zip_close(zip), 0);
    std::vector<uint8_t> bytes;
    zip_source_open(buffer);
    // Seeking to the end and asking for the position gives the size; the second seek goes back so
    // that the read starts at the first byte.
    zip_source_seek(buffer, 0, SEEK_END);
    bytes.resize(static_cast<std::size_t>(zip_source_tell(buffer)));
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    return Engine::ZipArchive::FromBytes(std::move(bytes));
}

// A file that cannot be opened reads as an empty string, so a comparison with expected text fails
// instead of throwing.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::vector<Entry> Model = {
    {"model/", "", true},
    {"model/am/", "", true},
    {"model/am/mdef", "phones"},
    {"model/words.dict", "stop S T AA P\n"},
    {"model/grammar.jsgf", "#JSGF V1.0;\n"},
};

class SpeechModelArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        root = rootFolder.path();
        // Two levels below the root, so a name that climbs out of the cache with "../" still lands
        // inside the temporary folder, where a test can look for it.
        cache = root / "cache" / "vosk";
        fs::create_directories(cache);
    }
    EngineTesting::TempFolder rootFolder{"ww-speech-archive"};
    fs::path root, cache;
};

} // namespace

// An intact extraction is reused as it stands (a file of ours beside it stays); a changed or a missing
// file makes the model folder go and the whole archive come again.
TEST_F(SpeechModelArchiveTest, AnIntactExtractionIsReusedAChangedOrMissingFileExtractsAgain) {
    const Engine::ZipArchive archive = MakeZip(Model);
    EXPECT_FALSE(SpeechModelArchive::IsExtracted(archive, cache));
    const fs::path model = SpeechModelArchive::Install(archive, cache);
    EXPECT_EQ(model, cache / "model");
    EXPECT_EQ(Read(model / "am" / "mdef"), "phones");
    EXPECT_TRUE(SpeechModelArchive::IsExtracted(archive, cache));

    // The marker is not in the archive, so it tells the two outcomes apart: it survives a reuse
    // and vanishes when the model folder is made again. The temporary stream closes at the end of
    // the statement, so the file is complete before Install looks.
    std::ofstream(model / "marker") << "left by an earlier run";
    SpeechModelArchive::Install(archive, cache);
    EXPECT_TRUE(fs::exists(model / "marker")) << "not extracted again";

    // Opening for output truncates, so the 14 bytes of the dictionary become the 7 of "spoiled".
    std::ofstream(model / "words.dict") << "spoiled";
    EXPECT_FALSE(SpeechModelArchive::IsExtracted(archive, cache));
    SpeechModelArchive::Install(archive, cache);
    EXPECT_EQ(Read(model / "words.dict"), "stop S T AA P\n");
    EXPECT_FALSE(fs::exists(model / "marker")) << "the model folder was made afresh";

    fs::remove(model / "grammar.jsgf");
    // Install removed the first marker, so a new one is needed to show that a missing file also
    // renews the whole folder.
    std::ofstream(model / "marker") << "again";
    SpeechModelArchive::Install(archive, cache);
    EXPECT_TRUE(fs::exists(model / "grammar.jsgf"));
    EXPECT_FALSE(fs::exists(model / "marker"));

    // The path exists but is of the wrong type: extraction has to clear the file before the folder
    // and its mdef can take its place.
    fs::remove_all(model / "am");
    std::ofstream(model / "am") << "a file where a folder belongs";
    EXPECT_FALSE(SpeechModelArchive::IsExtracted(archive, cache));
    SpeechModelArchive::Install(archive, cache);
    EXPECT_TRUE(fs::is_directory(model / "am"));
}

// Names that would reach outside the cache folder are refused before anything is written.
TEST_F(SpeechModelArchiveTest, EntriesThatLeadOutsideTheCacheFolderAreRefusedAndWriteNothing) {
    // The first two names both resolve to "cache/escaped.txt" under the root. The third is
    // absolute, and joining an absolute path to a folder with the filesystem library discards the
    // folder on POSIX.
    for (const char* name : {"../escaped.txt", "model/../../escaped.txt", "/tmp/ww-speech-absolute.txt"}) {
        SCOPED_TRACE(name);
        std::vector<Entry> entries = Model;
        // The bad name comes last, after the valid entries. An Install that checked each name only
        // as it wrote would already have left words.dict behind, which the last check below would
        // catch.
        entries.push_back({name, "outside"});
        const Engine::ZipArchive archive = MakeZip(entries);
        EXPECT_FALSE(SpeechModelArchive::IsExtracted(archive, cache));
        EXPECT_THROW(SpeechModelArchive::Install(archive, cache), Engine::IOException);
        EXPECT_FALSE(fs::exists(root / "cache" / "escaped.txt"));
        EXPECT_FALSE(fs::exists(root / "escaped.txt"));
        EXPECT_FALSE(fs::exists("/tmp/ww-speech-absolute.txt"));
        EXPECT_FALSE(fs::exists(cache / "model" / "words.dict")) << "nothing of the archive written";
    }
}

// A link planted where the model folder goes is taken away, never followed.
TEST_F(SpeechModelArchiveTest, ALinkPlantedAsTheModelFolderIsNotFollowed) {
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "keep") << "precious";
    // Writing through this link would put the model's files into "elsewhere", and emptying the
    // folder through it would delete "keep"; the checks below cover both.
    fs::create_directory_symlink(elsewhere, cache / "model");
    const Engine::ZipArchive archive = MakeZip(Model);
    EXPECT_FALSE(SpeechModelArchive::IsExtracted(archive, cache));
    SpeechModelArchive::Install(archive, cache);
    EXPECT_EQ(Read(elsewhere / "keep"), "precious");
    EXPECT_FALSE(fs::exists(elsewhere / "words.dict"));
    EXPECT_FALSE(fs::is_symlink(cache / "model"));
    EXPECT_EQ(Read(cache / "model" / "words.dict"), "stop S T AA P\n");
}
