#include "engine/render/Shader.h"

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

} // namespace

int Shader::PropertyToID(std::string_view name) {
    PropertyNames& table = Names();
    std::lock_guard lock(table.mutex);
    auto it = table.ids.find(std::string(name));
    if (it != table.ids.end()) return it->second;
    const int id = static_cast<int>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return id;
}

std::string Shader::PropertyName(int id) {
    PropertyNames& table = Names();
    std::lock_guard lock(table.mutex);
    if (id < 0 || static_cast<std::size_t>(id) >= table.names.size()) return {};
    return table.names[static_cast<std::size_t>(id)];
}

} // namespace Engine
