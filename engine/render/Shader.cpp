/*
 * Keeps the process-wide table that turns shader property names into ids, and the global shader
 * values, keywords and warmup count. The two have separate lifetimes and threading: the name table
 * sits behind its own mutex and is never freed, while the globals live in the engine state and
 * take no lock. A ShaderPropertyId built from a name goes through PropertyToID first, so the
 * global setters only handle ints and pass them on to a ShaderPropertySheet.
 */
#include "engine/render/Shader.h"

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/render/ShaderPropertySheet.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

struct PropertyNames {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names; // index = id
};

// Never torn down: ids are kept in statics and are good for the whole process, on any thread, so the
// table outlives the engine state and whatever runs after it (the engine state is main-thread only).
PropertyNames& Names() {
    static PropertyNames* const table = new PropertyNames();
    return *table;
}

struct ShaderGlobals {
    ShaderPropertySheet values;
    std::vector<std::string> keywords;
    int64_t warmups = 0;
};

ShaderGlobals& Globals() { return EngineState::Get<ShaderGlobals>(TeardownRank::Services); }

void CheckKeyword(std::string_view keyword) {
    if (keyword.empty()) throw ArgumentException("A shader keyword must not be empty.", "keyword");
}

} // namespace

int Shader::PropertyToID(std::string_view name) {
    PropertyNames& table = Names();
    // Lookup and insertion share one lock, so two threads asking for the same new name cannot both
    // add it.
    std::lock_guard lock(table.mutex);
    auto it = table.ids.find(std::string(name));
    if (it != table.ids.end()) return it->second;
    // The next id is the current size: the first name gets 0, the second 1. Nothing is erased, so
    // names[id] stays the name for that id.
    const int id = static_cast<int>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return id;
}

// Returns a copy, since a reference into the vector could dangle once another thread adds a name
// and the vector grows.
std::string Shader::PropertyName(int id) {
    PropertyNames& table = Names();
    std::lock_guard lock(table.mutex);
    if (id < 0 || static_cast<std::size_t>(id) >= table.names.size()) return {};
    return table.names[static_cast<std::size_t>(id)];
}

void Shader::SetGlobalFloat(const ShaderPropertyId& id, float value) { Globals().values.SetFloat(id.id(), value); }
void Shader::SetGlobalInt(const ShaderPropertyId& id, int32_t value) { Globals().values.SetInt(id.id(), value); }
void Shader::SetGlobalVector(const ShaderPropertyId& id, Vector4 value) { Globals().values.SetVector(id.id(), value); }
void Shader::SetGlobalColor(const ShaderPropertyId& id, Color value) { Globals().values.SetColor(id.id(), value); }
void Shader::SetGlobalTexture(const ShaderPropertyId& id, const Object* texture) { Globals().values.SetTexture(id.id(), texture); }
void Shader::SetGlobalBuffer(const ShaderPropertyId& id, const Object* buffer) { Globals().values.SetBuffer(id.id(), buffer); }
void Shader::SetGlobalVectorArray(const ShaderPropertyId& id, std::vector<Vector4> values) {
    Globals().values.SetVectorArray(id.id(), std::move(values));
}
// Globals whose ids are not in the given sheet keep their values.
void Shader::SetGlobals(const ShaderPropertySheet& values) { Globals().values.Overlay(values); }
const ShaderPropertySheet& Shader::globals() { return Globals().values; }

void Shader::EnableKeyword(std::string_view keyword) {
    CheckKeyword(keyword);
    auto& keywords = Globals().keywords;
    // A keyword is listed at most once, so one DisableKeyword undoes any number of enables.
    if (std::find(keywords.begin(), keywords.end(), keyword) == keywords.end()) keywords.emplace_back(keyword);
}
void Shader::DisableKeyword(std::string_view keyword) {
    CheckKeyword(keyword);
    std::erase(Globals().keywords, keyword);
}
bool Shader::IsKeywordEnabled(std::string_view keyword) {
    const auto& keywords = Globals().keywords;
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}
const std::vector<std::string>& Shader::enabledGlobalKeywords() { return Globals().keywords; }

void Shader::WarmupAllShaders() { ++Globals().warmups; }
int64_t Shader::warmupCount() { return Globals().warmups; }

// Property ids are left alone, so ids already held by callers still match their names.
void Shader::ResetGlobals() {
    Globals().values.Clear();
    Globals().keywords.clear();
    Globals().warmups = 0;
}

} // namespace Engine
