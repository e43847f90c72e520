/*
 * Exercises TempFolder against the real file system, through its constructor, moves and
 * destructor. The tests put objects in inner blocks, so that the closing brace runs the destructor
 * and the lines after it can look at what is left on disk. Paths needed after that point are
 * copied out first, because the object that held them is gone or has been moved from.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "engine/testing/TempFolder.h"

namespace fs = std::filesystem;
using EngineTesting::TempFolder;

namespace {

// Both paths are resolved first, so a temporary folder reached through a symbolic link still
// compares equal to its real location. canonical throws for a path that does not exist, so both
// must be there. A folder counts as inside itself, since its relative path is "." and not "..".
bool IsInside(const fs::path& path, const fs::path& folder) {
    const fs::path relative = fs::canonical(path).lexically_relative(fs::canonical(folder));
    return !relative.empty() && *relative.begin() != "..";
}

void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

} // namespace

// Folders made with one prefix, as by one test run twice or in two checkouts, never share a path.
TEST(TempFolderTest, EachFolderIsNewEmptyAndOfItsOwnUnderTheTemporaryFolder) {
    const TempFolder first("ww-same");
    const TempFolder second("ww-same");
    EXPECT_NE(first.path(), second.path());
    for (const TempFolder* folder : {&first, &second}) {
        SCOPED_TRACE(folder->path().string());
        ASSERT_TRUE(fs::is_directory(folder->path()));
        EXPECT_TRUE(fs::is_empty(folder->path()));
        EXPECT_TRUE(folder->path().is_absolute());
        EXPECT_TRUE(IsInside(folder->path(), fs::temp_directory_path()));
        EXPECT_EQ(folder->path().filename().string().rfind("ww-same-", 0), 0u);
    }
    EXPECT_EQ(first / "a" / "b.txt", first.path() / "a" / "b.txt");
}

// The whole tree goes, folders without permissions included; what a link points at outside stays.
TEST(TempFolderTest, EndingRemovesEverythingInsideButNothingALinkPointsAt) {
    const TempFolder outside("ww-outside");
    Touch(outside / "kept.txt");
    // Declared outside the block so the path outlives the folder object.
    fs::path root;
    {
        const TempFolder folder("ww-tree");
        root = folder.path();
        fs::create_directories(folder / "a" / "b");
        Touch(folder / "a" / "b" / "file.txt");
        Touch(folder / "top.txt");
        fs::create_directory_symlink(outside.path(), folder / "link");
        fs::create_directory(folder / "locked");
        Touch(folder / "locked" / "inside.txt");
        // Permissions are taken away last, because nothing could be created inside these folders
        // afterwards.
        fs::permissions(folder / "locked", fs::perms::none);
        // Without write permission on "a", its entry "b" cannot be removed until the owner's
        // rights are back.
        fs::permissions(folder / "a", fs::perms::owner_read | fs::perms::owner_exec);
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(root)));
    EXPECT_TRUE(fs::exists(outside / "kept.txt"));
}

// Moving hands the folder on: the moved-from object removes nothing, and an assigned-to object removes
// the folder it had.
TEST(TempFolderTest, MovingHandsTheFolderOn) {
    TempFolder first("ww-move");
    const fs::path path = first.path();
    {
        TempFolder moved(std::move(first));
        EXPECT_EQ(moved.path(), path);
        EXPECT_TRUE(first.path().empty());
        TempFolder other("ww-move");
        const fs::path replaced = other.path();
        // From here `other` alone owns the first folder, so the end of the block removes it once,
        // through `other`.
        other = std::move(moved);
        EXPECT_FALSE(fs::exists(replaced));
        EXPECT_EQ(other.path(), path);
        EXPECT_TRUE(fs::is_directory(path));
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST(TempFolderTest, AFolderThatCannotBeMadeThrowsWithItsPath) {
    try {
        // mkdtemp makes just the last folder of a path, so the missing parent "no-such-folder"
        // makes it fail.
        const TempFolder folder("no-such-folder/ww-test");
        ADD_FAILURE() << "made " << folder.path();
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
        EXPECT_NE(std::string(e.what()).find("no-such-folder/ww-test-XXXXXX"), std::string::npos) << e.what();
    }
}
