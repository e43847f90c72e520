/*
 * Keeps the editor name and category of registered task classes and answers look-ups by task, by
 * type and by category. Register in the header calls Check first, then builds the field table and
 * calls Remember, so a refused name leaves no entry. Fields and stored names stay in FieldTables,
 * reached through the entry's type.
 */
#include "engine/behaviour/TaskTypes.h"

#include <map>

#include "engine/base/Exceptions.h"

namespace Engine::BT {

namespace {

struct Entry {
    TypeId type;
    std::string editorName;
    std::string category;
};

// Type information, like the TypeRegistry: filled at start-up, never cleared.
struct Registry {
    std::vector<Entry> entries; // registration order
    // Holds positions rather than pointers, since entries may move as the vector grows.
    std::map<std::type_index, std::size_t> byClass;
};
Registry& Tasks() {
    static Registry registry;
    return registry;
}

const Entry* Of(const TaskBase& task) noexcept {
    const Registry& r = Tasks();
    // typeid gives the object's actual class, so an unregistered subclass of a registered task is
    // not found.
    auto it = r.byClass.find(std::type_index(typeid(task)));
    return it == r.byClass.end() ? nullptr : &r.entries[it->second];
}

bool InOrBelow(std::string_view category, std::string_view root) {
    if (root.empty()) return true;
    if (category.size() < root.size() || category.substr(0, root.size()) != root) return false;
    // The next character decides: for root "A/B", "A/B/C" has '/' at index 3 and matches, while
    // "A/BC" has 'C' there and does not.
    return category.size() == root.size() || category[root.size()] == '/';
}

} // namespace

void TaskTypes::Check(const std::string& storedName, const std::string& editorName, const std::string& category) {
    if (storedName.empty()) throw ArgumentException("A task type needs a stored name.", "storedName");
    if (editorName.empty()) throw ArgumentException("The task type '" + storedName + "' needs an editor name.", "editorName");
    if (category.empty()) throw ArgumentException("The task type '" + storedName + "' needs an editor category.", "category");
}

void TaskTypes::Remember(std::type_index type, TypeId id, std::string editorName, std::string category) {
    Registry& r = Tasks();
    // The size before push_back is the index the new entry will get, so this line must come first.
    r.byClass.emplace(type, r.entries.size());
    r.entries.push_back(Entry{id, std::move(editorName), std::move(category)});
}

const FieldTable* TaskTypes::Find(const TaskBase& task) noexcept {
    const Entry* e = Of(task);
    return e == nullptr ? nullptr : FieldTables::Find(e->type);
}

std::string TaskTypes::EditorName(const TaskBase& task) {
    const Entry* e = Of(task);
    // The qualified call skips a task's own info override, so the class name is returned.
    return e != nullptr ? e->editorName : task.TaskBase::info();
}

std::string TaskTypes::Category(const TaskBase& task) {
    const Entry* e = Of(task);
    return e != nullptr ? e->category : std::string();
}

bool TaskTypes::IsTask(TypeId type) noexcept {
    for (const Entry& e : Tasks().entries)
        if (e.type == type) return true;
    return false;
}

std::vector<std::string> TaskTypes::InCategory(std::string_view category) {
    std::vector<std::string> result;
    for (const Entry& e : Tasks().entries)
        if (InOrBelow(e.category, category))
            if (const FieldTable* table = FieldTables::Find(e.type)) result.push_back(table->storedName());
    return result;
}

} // namespace Engine::BT
