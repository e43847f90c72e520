/*
 * Checks that preferences stay in memory until Save() writes them to a JSON file in the persistent
 * folder. Reset() plays the part of a restart here: it drops the values in memory, and the next
 * access reads the file again. The tests also cover damaged files, values of the wrong type or
 * range, and a change of the configured folder while preferences are in use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/files/File.h"
#include "engine/files/Folders.h"
#include "engine/files/Preferences.h"
#include "engine/files/tests/FilesTestSupport.h"

namespace PreferencesTests {

using namespace Engine;

namespace {

class PreferencesTest : public FilesTest::TempFolderFixture {};

} // namespace

TEST_F(PreferencesTest, ValuesSurviveSaveAndReload) {
    EXPECT_FALSE(Preferences::HasKey("Locomotion"));
    EXPECT_EQ(Preferences::GetInt("Locomotion", 3), 3);
    Preferences::SetInt("Locomotion", 2);
    Preferences::SetFloat("Volume", 0.3f);
    Preferences::SetString("Previous Clue", "Under the stairs \xE2\x9C\xA8");
    // Set and deleted before the save, so the key must not reach the file.
    Preferences::SetInt("Telepath Tutorial", -7);
    Preferences::DeleteKey("Telepath Tutorial");
    EXPECT_FALSE(File::Exists(Preferences::filePath()));  // nothing written before Save
    Preferences::Save();

    // From here on, the values read can only come from the file.
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetInt("Locomotion"), 2);
    // Compared exactly: the float must survive the trip through JSON text without rounding to a
    // neighbour.
    EXPECT_EQ(Preferences::GetFloat("Volume"), 0.3f);
    EXPECT_EQ(Preferences::GetString("Previous Clue"), "Under the stairs \xE2\x9C\xA8");
    EXPECT_FALSE(Preferences::HasKey("Telepath Tutorial"));

    Preferences::DeleteAll();
    // Without this save, the Reset() below would bring the old keys back from the file.
    Preferences::Save();
    Preferences::Reset();
    EXPECT_FALSE(Preferences::HasKey("Locomotion"));
}

TEST_F(PreferencesTest, AKeyHoldsOneTypeAndOtherTypesReadTheDefault) {
    Preferences::SetInt("UsedPotions", 4);
    EXPECT_EQ(Preferences::GetString("UsedPotions", "none"), "none");
    EXPECT_EQ(Preferences::GetFloat("UsedPotions", 1.5f), 1.5f);
    // Setting another type replaces the int, so the key never holds two values side by side.
    Preferences::SetString("UsedPotions", "a,b");
    EXPECT_EQ(Preferences::GetInt("UsedPotions", -1), -1);
    EXPECT_EQ(Preferences::GetString("UsedPotions"), "a,b");
}

TEST_F(PreferencesTest, UnsavedChangesAreNotWritten) {
    Preferences::SetInt("Ring Unlocked", 1);
    Preferences::Reset();
    EXPECT_FALSE(Preferences::HasKey("Ring Unlocked"));
}

TEST_F(PreferencesTest, BadFileOrBadEntriesAreLoggedNotFatal) {
    LogCapture log;
    Folders::persistentDataPath(); // the folder, for the files written by hand
    File::WriteAllText(Preferences::filePath(), "{ not json");
    // This first read loads the file, so the parse error is logged here while the caller simply
    // gets its default of 9.
    EXPECT_EQ(Preferences::GetInt("Next Clue", 9), 9);
    EXPECT_TRUE(log.Contains(LogType::Error, "Could not read the preferences file"));

    // One broken entry does not cost the others.
    Preferences::Reset();
    // Drops the parse error above, so that the count further down covers only the second file.
    log.Clear();
    // 99999999999 is above 2147483647, the largest 32-bit int, and 1e39 lies beyond the largest
    // float, about 3.4e38. "Edge" is exactly that largest float and must still be accepted.
    File::WriteAllText(Preferences::filePath(),
                       R"({"Good":{"int":5},"Broken":{"int":"five"},"Huge":{"int":99999999999},"Text":{"string":"t"},)"
                       R"("Loud":{"float":1e39},"Quiet":{"float":-1e39},"Edge":{"float":3.4028234663852886e38}})");
    EXPECT_EQ(Preferences::GetInt("Good"), 5);
    EXPECT_EQ(Preferences::GetString("Text"), "t");
    EXPECT_FALSE(Preferences::HasKey("Broken"));
    EXPECT_FALSE(Preferences::HasKey("Huge"));
    // Beyond a float's range: skipped, never read as an infinite volume.
    EXPECT_FALSE(Preferences::HasKey("Loud"));
    EXPECT_FALSE(Preferences::HasKey("Quiet"));
    EXPECT_EQ(Preferences::GetFloat("Edge"), std::numeric_limits<float>::max());
    // One error each for Broken, Huge, Loud and Quiet.
    EXPECT_EQ(log.Count(LogType::Error), 4u);

    // A value JSON cannot hold is refused instead of spoiling the file.
    Preferences::SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(Preferences::HasKey("Volume"));
    EXPECT_TRUE(log.Contains(LogType::Error, "not a finite number"));
}

TEST_F(PreferencesTest, OnlyTheFirstWriteMakesTheFolder) {
    const std::filesystem::path folder = root / "persistent" / "deeper";
    // Two levels are missing here, "persistent" and "deeper", and Save() has to make both.
    Folders::SetPersistentDataPath(folder);
    EXPECT_EQ(Preferences::GetInt("Locomotion", 3), 3);
    Preferences::SetInt("Locomotion", 2);
    Preferences::SetFloat("Volume", 0.5f);
    Preferences::SetString("Previous Clue", "attic");
    EXPECT_TRUE(Preferences::HasKey("Volume"));
    Preferences::DeleteKey("Volume");
    EXPECT_EQ(Preferences::filePath(), folder / "preferences.json");
    EXPECT_FALSE(std::filesystem::exists(root / "persistent")) << "gets and sets touch no folder";

    Preferences::Save();
    EXPECT_TRUE(File::Exists(folder / "preferences.json"));
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetInt("Locomotion"), 2);

    // Saving with nothing changed writes nothing, so it makes no folder either.
    Folders::SetPersistentDataPath(root / "other");
    // The new folder has no file, so the values loaded from the old one must be gone. This read
    // changes nothing, which leaves the Save() below with nothing to write.
    EXPECT_FALSE(Preferences::HasKey("Locomotion"));
    Preferences::Save();
    EXPECT_FALSE(std::filesystem::exists(root / "other"));
}

TEST_F(PreferencesTest, FollowsTheConfiguredFolder) {
    Preferences::SetInt("XylophoneTutorial", 1);
    Preferences::Save();
    Folders::SetPersistentDataPath(root / "other");
    EXPECT_FALSE(Preferences::HasKey("XylophoneTutorial"));
    Folders::SetPersistentDataPath(root / "persistent");
    // Going back finds the saved value again without an explicit Reset().
    EXPECT_EQ(Preferences::GetInt("XylophoneTutorial"), 1);
}

} // namespace PreferencesTests
