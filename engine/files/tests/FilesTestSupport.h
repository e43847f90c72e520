#pragma once
// A fresh temporary persistent-data folder per test, removed afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/files/Folders.h"
#include "engine/files/Preferences.h"
#include "engine/files/detail/FileWriteHooks.h"

namespace FilesTest {

class TempFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "ww-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        Engine::Folders::SetPersistentDataPath(root / "persistent");
        Engine::Preferences::Reset();
    }
    void TearDown() override {
        Engine::Detail::FileWriteHooks::Clear();
        Engine::Preferences::Reset();
        Engine::Folders::SetPersistentDataPath({});
        std::error_code ignored;
        std::filesystem::permissions(root, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(root, ignored);
    }

    // Files in a folder, hidden ones included.
    static int CountEntries(const std::filesystem::path& folder) {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            (void)entry;
            ++n;
        }
        return n;
    }

    std::filesystem::path root;
};

} // namespace FilesTest
