/*
 * Gives each test its own root folder and puts shared settings back around it. SetUp points the
 * persistent folder below root without making it, and TearDown clears the hooks, preferences and
 * folder paths so that nothing reaches the next test. A derived fixture that overrides TearDown
 * has to call this one itself.
 */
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
#include "engine/testing/TempFolder.h"

namespace FilesTest {

// Sets an environment variable (null unsets it) for the object's life, then puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            // Tells a variable that was set to an empty string from one that was not set at all.
            _had = true;
            // Copied before Apply(), since changing the environment can invalidate the pointer
            // from getenv().
            _old = old;
        }
        Apply(value);
    }
    ~ScopedEnvironment() { Apply(_had ? _old.c_str() : nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Apply(const char* value) const {
        if (value != nullptr)
            ::setenv(_name.c_str(), value, 1);
        else
            ::unsetenv(_name.c_str());
    }
    std::string _name;
    std::string _old;
    bool _had = false;
};

class TempFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        Engine::Folders::SetPersistentDataPath(root / "persistent");
        Engine::Preferences::Reset();
    }
    void TearDown() override {
        Engine::Detail::FileWriteHooks::Clear();
        Engine::Preferences::Reset();
        Engine::Folders::SetPersistentDataPath({});
        Engine::Folders::SetTemporaryCachePath({});
        Engine::Folders::SetDataPath({});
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

    // A member of the fixture, which gtest builds anew for each test, so it outlives TearDown.
    const EngineTesting::TempFolder root{"ww-files"};
};

} // namespace FilesTest
