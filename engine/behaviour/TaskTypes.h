#pragma once
// The task types a graph can name: each registers once at start-up with its stored name, the name the
// graph editor shows and its editor category (a '/'-separated path such as "[Verrin]/Agents/Motion").
// Registration makes the task's field table (base ActionTask or ConditionTask, the fields `fields`
// declares), so graph files can make the task by stored name and set its fields
// (BehaviourFieldTables.h).
//
//   TaskTypes::Register<CurrentSpeed>("Verrin.AI.CurrentSpeed", "Current Speed", "[Verrin]/Agents/Motion",
//       [](auto& table) { table.Field("valueB", &CurrentSpeed::valueB); });
//
// Register throws InvalidOperationException when the type or stored name is taken and ArgumentException
// for an empty stored name, editor name or category; nothing is registered then. Main thread, at
// start-up; look-ups from any thread once registration is done. Type information: never cleared.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/base/TypeId.h"
#include "engine/behaviour/ActionTask.h"
#include "engine/behaviour/BehaviourFieldTables.h"
#include "engine/behaviour/ConditionTask.h"

namespace Engine::BT {

struct TaskTypes {
    template <class T>
        requires(std::is_base_of_v<ActionTask, T> || std::is_base_of_v<ConditionTask, T>) && std::is_default_constructible_v<T>
    static const FieldTable& Register(std::string storedName, std::string editorName, std::string category,
                                      const std::function<void(FieldTableBuilder<T>&)>& fields = {}) {
        Check(storedName, editorName, category);
        RegisterBehaviourFieldTables();
        using Base = std::conditional_t<std::is_base_of_v<ActionTask, T>, ActionTask, ConditionTask>;
        FieldTableBuilder<T> builder(std::move(storedName));
        builder.template Base<Base>();
        if (fields) fields(builder);
        const FieldTable& table = builder.Register();
        Remember(typeid(T), table.type(), std::move(editorName), std::move(category));
        return table;
    }

    // The field table of the task's own class; null for an unregistered class.
    static const FieldTable* Find(const TaskBase& task) noexcept;
    // The editor name and category of the task's class; the class name and "" when unregistered.
    static std::string EditorName(const TaskBase& task);
    static std::string Category(const TaskBase& task);
    // Stored names of the registered task types in the category or below it ("A/B" holds "A/B" and
    // "A/B/C", not "A/BC"), in registration order.
    static std::vector<std::string> InCategory(std::string_view category);
    // A new task of the stored name; null when the name is unknown or not a task of kind T.
    template <class T = TaskBase>
    static std::shared_ptr<T> Create(std::string_view storedName) {
        const FieldTable* table = FieldTables::Find(storedName);
        if (table == nullptr || !IsTask(table->type())) return nullptr;
        return TypeRegistry::CreateAs<T>(table->type());
    }
    static bool IsTask(TypeId type) noexcept;

private:
    static void Check(const std::string& storedName, const std::string& editorName, const std::string& category);
    static void Remember(std::type_index type, TypeId id, std::string editorName, std::string category);
};

} // namespace Engine::BT
