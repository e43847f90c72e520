#include "engine/behaviour/TaskTypes.h"

#include <map>
#include <mutex>

#include "engine/base/Exceptions.h"

namespace Engine::BT {

namespace {

// Type information, like the TypeRegistry: filled at start-up, never cleared.
std::map<std::type_index, TypeId>& Classes() {
    static std::map<std::type_index, TypeId> classes;
    return classes;
}

bool InOrBelow(std::string_view category, std::string_view root) {
    if (root.empty()) return true;
    if (category.size() < root.size() || category.substr(0, root.size()) != root) return false;
    return category.size() == root.size() || category[root.size()] == '/';
}

} // namespace

void TaskTypes::Check(const std::string& storedName, const std::string& editorName, const std::string& category) {
    if (storedName.empty()) throw ArgumentException("A task type needs a stored name.", "storedName");
    if (editorName.empty()) throw ArgumentException("The task type '" + storedName + "' needs an editor name.", "editorName");
    if (category.empty()) throw ArgumentException("The task type '" + storedName + "' needs an editor category.", "category");
}

void TaskTypes::RegisterBases() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (!TypeRegistry::Get<TaskBase>()) TypeBuilder<TaskBase>("Engine.BT.TaskBase").Register();
        if (!TypeRegistry::Get<ActionTask>()) TypeBuilder<ActionTask>("Engine.BT.ActionTask").Base<TaskBase>().Register();
        if (!TypeRegistry::Get<ConditionTask>())
            TypeBuilder<ConditionTask>("Engine.BT.ConditionTask").Base<TaskBase>().Register();
    });
}

void TaskTypes::Remember(std::type_index type, TypeId id) { Classes().emplace(type, id); }

const TypeInfo* TaskTypes::Find(const TaskBase& task) noexcept {
    auto it = Classes().find(std::type_index(typeid(task)));
    return it == Classes().end() ? nullptr : TypeRegistry::Get(it->second);
}

std::string TaskTypes::EditorName(const TaskBase& task) {
    if (const TypeInfo* info = Find(task))
        if (const TaskName* name = info->annotations().Find<TaskName>()) return name->value;
    return task.TaskBase::info();
}

std::string TaskTypes::Category(const TaskBase& task) {
    if (const TypeInfo* info = Find(task))
        if (const TaskCategory* category = info->annotations().Find<TaskCategory>()) return category->value;
    return {};
}

bool TaskTypes::IsTask(const TypeInfo& info) noexcept {
    return info.annotations().Has<TaskName>() && TypeRegistry::IsSubclassOf(info.id(), TypeId::Of<TaskBase>());
}

std::vector<const TypeInfo*> TaskTypes::InCategory(std::string_view category) {
    std::vector<const TypeInfo*> result;
    for (const TypeInfo* info : TypeRegistry::Types()) {
        if (!IsTask(*info)) continue;
        const TaskCategory* own = info->annotations().Find<TaskCategory>();
        if (own != nullptr && InOrBelow(own->value, category)) result.push_back(info);
    }
    return result;
}

} // namespace Engine::BT
