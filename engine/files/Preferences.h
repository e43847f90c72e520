#pragma once
// Key-value preferences: int, float and string values under string keys, kept in one JSON file
// ("preferences.json") in the persistent-data folder. The file is read on first use (and again when the
// persistent-data folder changed); changes stay in memory until Save, which makes the folder when it is
// missing and writes atomically (nothing else touches the folder). A key holds
// one value: setting it with another type replaces it, and reading it as another type gives the default.
// A file that cannot be parsed is logged once; the preferences then start empty and the next Save
// replaces it. The values are engine state (EngineState, torn down with the services): what is not saved
// by the end of the program is dropped. Main thread only.
#include <cstdint>
#include <filesystem>
#include <string>

namespace Engine {

class Preferences {
public:
    static void SetInt(const std::string& key, int32_t value);
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, std::string value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the file when something changed since it was read or last saved; IOException on failure
    // (the values stay in memory, still unsaved).
    static void Save();

    // Where the file is (or will be); the folder is not made.
    static std::filesystem::path filePath();

    // Forgets the values in memory without saving; the next use reads the file again. For tests.
    static void Reset();
};

} // namespace Engine
