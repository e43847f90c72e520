#pragma once
// The task types a graph can name: each registers once at start-up with its stored name, the name the
// graph editor shows and its editor category (a '/'-separated path such as "[Verrin]/Agents/Motion").
// Registration goes into the TypeRegistry (with a factory, TaskName and TaskCategory annotations and
// ActionTask or ConditionTask as base), so a graph file can make a task from its stored name.
//
//   TaskTypes::Register<StopMoving>("Verrin.AI.StopMoving", "Stop Moving", "[Verrin]/Agents/Motion");
//
// Register throws InvalidOperationException when the type or stored name is taken and ArgumentException
// for an empty stored name, editor name or category. Main thread, at start-up; look-ups from any thread
// once registration is done.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/base/TypeId.h"
#include "engine/behaviour/ActionTask.h"
#include "engine/behaviour/ConditionTask.h"
#include "engine/core/TypeBuilder.h"

namespace Engine::BT {

struct TaskName {
    std::string value;
};
struct TaskCategory {
    std::string value;
};

struct TaskTypes {
    template <class T>
        requires(std::is_base_of_v<ActionTask, T> || std::is_base_of_v<ConditionTask, T>) && std::is_default_constructible_v<T>
    static const TypeInfo& Register(std::string storedName, std::string editorName, std::string category) {
        Check(storedName, editorName, category);
        RegisterBases();
        using Base = std::conditional_t<std::is_base_of_v<ActionTask, T>, ActionTask, ConditionTask>;
        const TypeInfo& info = TypeBuilder<T>(std::move(storedName))
                                   .template Base<Base>()
                                   .Factory()
                                   .Annotate(TaskName{std::move(editorName)}, TaskCategory{std::move(category)})
                                   .Register();
        Remember(typeid(T), info.id());
        return info;
    }

    // The registered entry of the task's own class; null for an unregistered class.
    static const TypeInfo* Find(const TaskBase& task) noexcept;
    // The editor name and category of the task's class; the class name and "" when unregistered.
    static std::string EditorName(const TaskBase& task);
    static std::string Category(const TaskBase& task);
    // Registered task types in the category or below it ("A/B" holds "A/B" and "A/B/C", not "A/BC"), in
    // registration order.
    static std::vector<const TypeInfo*> InCategory(std::string_view category);
    // A new task of the stored name; null when the name is unknown or not a task of kind T.
    template <class T = TaskBase>
    static std::shared_ptr<T> Create(std::string_view storedName) {
        const TypeInfo* info = TypeRegistry::Find(storedName);
        if (info == nullptr || !IsTask(*info)) return nullptr;
        return TypeRegistry::CreateAs<T>(info->id());
    }
    static bool IsTask(const TypeInfo& info) noexcept;

private:
    static void Check(const std::string& storedName, const std::string& editorName, const std::string& category);
    static void RegisterBases();
    static void Remember(std::type_index type, TypeId id);
};

} // namespace Engine::BT
