/*
 * Holds typed values in memory and exchanges them with a JSON file where each entry is an object
 * with one member named after its type, such as {"volume": {"float": 0.5}}, so an int and a float
 * stay distinct. Reads, changes and Save first pass through Loaded, which fills the shared Store
 * when nothing was read yet or the path has moved. Changes only mark the Store dirty; Save writes
 * the whole map out again and clears the mark once the write has returned.
 */
#include "engine/files/Preferences.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/files/File.h"
#include "engine/files/Folders.h"

namespace Engine {

namespace {

using Value = std::variant<int32_t, float, std::string>;

// loaded is also true after a missing or unreadable file: it means that this path has been tried.
// path is the file the values belong to, and dirty says they may differ from what it holds.
struct Store {
    bool loaded = false;
    bool dirty = false;
    std::filesystem::path path;
    std::map<std::string, Value> values;
};

Store& S() { return EngineState::Get<Store>(TeardownRank::Services); }

// Entries that do not parse are skipped (and named in the log); the others are kept.
void Parse(const std::string& text, std::map<std::string, Value>& values, const std::filesystem::path& path) {
    // Malformed text throws here, and a root such as [1, 2] throws on the next line; Loaded
    // catches both and starts empty.
    const nlohmann::json root = nlohmann::json::parse(text);
    if (!root.is_object()) throw std::runtime_error("the file does not hold an object");
    for (const auto& [key, entry] : root.items()) {
        bool read = false;
        if (entry.is_object() && entry.size() == 1) {
            const auto& kind = entry.begin().key();
            const auto& value = entry.begin().value();
            read = true;
            // The range is checked on 64 bits before narrowing, so 2147483648 is skipped rather
            // than wrapped to a negative int.
            if (kind == "int" && value.is_number_integer() && value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX)
                values[key] = value.get<int32_t>();
            // A number beyond a float's range would read as infinite, which no Set can store.
            else if (kind == "float" && value.is_number() && std::fabs(value.get<double>()) <= std::numeric_limits<float>::max())
                values[key] = static_cast<float>(value.get<double>());
            else if (kind == "string" && value.is_string())
                values[key] = value.get<std::string>();
            else
                read = false;
        }
        if (!read) Log::Error("The preference '" + key + "' in '" + path.string() + "' is malformed and was skipped.");
    }
}

Store& Loaded() {
    Store& s = S();
    const std::filesystem::path path = Preferences::filePath();
    if (s.loaded && s.path == path) return s;
    if (s.loaded && s.dirty) Log::Warning("The persistent-data folder changed; unsaved preferences of '" + s.path.string() + "' are dropped.");
    s.values.clear();
    s.dirty = false;
    // Path and flag are set before the read, so a file that fails is not read and logged again on
    // each later call.
    s.path = path;
    s.loaded = true;
    std::string text;
    try {
        if (File::TryReadAllText(path, text)) {
            std::map<std::string, Value> values;
            Parse(text, values, path);
            s.values = std::move(values);
        }
    } catch (const std::exception& e) {
        Log::Error("Could not read the preferences file '" + path.string() + "' (" + e.what() +
                   "); starting with empty preferences.");
    }
    return s;
}

template <class T>
T Get(const std::string& key, T defaultValue) {
    Store& s = Loaded();
    const auto found = s.values.find(key);
    if (found == s.values.end()) return defaultValue;
    // The stored alternative must match exactly, with no numeric conversion: after
    // SetInt("volume", 1), GetFloat("volume", 0.5f) gives 0.5.
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    return defaultValue;
}

void Set(const std::string& key, Value value) {
    Store& s = Loaded();
    s.values[key] = std::move(value);
    // Storing an equal value counts as a change too, so the next Save writes.
    s.dirty = true;
}

} // namespace

std::filesystem::path Preferences::filePath() {
    WW_ASSERT_MAIN_THREAD("Preferences::filePath");
    return Folders::ConfiguredPersistentDataPath() / "preferences.json";
}

void Preferences::SetInt(const std::string& key, int32_t value) {
    WW_ASSERT_MAIN_THREAD("Preferences::SetInt");
    Set(key, value);
}
int32_t Preferences::GetInt(const std::string& key, int32_t defaultValue) {
    WW_ASSERT_MAIN_THREAD("Preferences::GetInt");
    return Get<int32_t>(key, defaultValue);
}
void Preferences::SetFloat(const std::string& key, float value) {
    WW_ASSERT_MAIN_THREAD("Preferences::SetFloat");
    // JSON has no form for these; storing one would spoil the file.
    if (!std::isfinite(value)) {
        Log::Error("The preference '" + key + "' was not set: " + std::to_string(value) + " is not a finite number.");
        return;
    }
    Set(key, value);
}
float Preferences::GetFloat(const std::string& key, float defaultValue) {
    WW_ASSERT_MAIN_THREAD("Preferences::GetFloat");
    return Get<float>(key, defaultValue);
}
void Preferences::SetString(const std::string& key, std::string value) {
    WW_ASSERT_MAIN_THREAD("Preferences::SetString");
    Set(key, std::move(value));
}
std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    WW_ASSERT_MAIN_THREAD("Preferences::GetString");
    return Get<std::string>(key, defaultValue);
}

bool Preferences::HasKey(const std::string& key) {
    WW_ASSERT_MAIN_THREAD("Preferences::HasKey");
    return Loaded().values.count(key) != 0;
}

void Preferences::DeleteKey(const std::string& key) {
    WW_ASSERT_MAIN_THREAD("Preferences::DeleteKey");
    Store& s = Loaded();
    // Erasing an absent key leaves the mark as it was, which spares a needless write.
    if (s.values.erase(key) != 0) s.dirty = true;
}

void Preferences::DeleteAll() {
    WW_ASSERT_MAIN_THREAD("Preferences::DeleteAll");
    Store& s = Loaded();
    // Must come before clear, which would hide that there was anything to delete.
    if (!s.values.empty()) s.dirty = true;
    s.values.clear();
}

void Preferences::Save() {
    WW_ASSERT_MAIN_THREAD("Preferences::Save");
    // If the folder changed since the last use, this drops the unsaved values, and Save then
    // returns without writing.
    Store& s = Loaded();
    if (!s.dirty) return;
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : s.values) {
        // The member names must stay the ones Parse looks for, or saved values would be skipped on
        // the next read.
        if (const auto* i = std::get_if<int32_t>(&value))
            root[key] = {{"int", *i}};
        else if (const auto* f = std::get_if<float>(&value))
            root[key] = {{"float", *f}};
        else
            root[key] = {{"string", std::get<std::string>(value)}};
    }
    // Strings are not checked when set. With replace, invalid UTF-8 becomes U+FFFD, where the
    // default handler would throw and stop the whole save.
    const std::string text = root.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    // Reading and changing values touch no folder; the first write makes it.
    Folders::persistentDataPath();
    File::WriteAllText(s.path, text);
    // A throw from the write skips this line, so the next Save tries again.
    s.dirty = false;
}

void Preferences::Reset() {
    WW_ASSERT_MAIN_THREAD("Preferences::Reset");
    S() = Store{};
}

} // namespace Engine
