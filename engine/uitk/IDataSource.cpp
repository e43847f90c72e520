/*
 * Looks properties up by their whole name, so "Outer.Inner" is a single key and is not walked part
 * by part.
 */
#include "engine/uitk/IDataSource.h"

namespace Engine::UIElements {

void DataSourceTable::Add(std::string name, Getter getter, Setter setter) {
    _entries[std::move(name)] = Entry{std::move(getter), std::move(setter)};
}

// An entry without a getter counts as unreadable, and out is left untouched.
bool DataSourceTable::TryGetValue(std::string_view path, UIValue& out) const {
    const auto it = _entries.find(path);
    if (it == _entries.end() || !it->second.get) return false;
    out = it->second.get();
    return true;
}

bool DataSourceTable::TrySetValue(std::string_view path, const UIValue& value) {
    const auto it = _entries.find(path);
    if (it == _entries.end() || !it->second.set) return false;
    return it->second.set(value);
}

// True for a registered name even when it can only be read or only written.
bool DataSourceTable::HasProperty(std::string_view path) const { return _entries.find(path) != _entries.end(); }

} // namespace Engine::UIElements
