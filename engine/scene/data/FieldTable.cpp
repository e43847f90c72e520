/*
 * Keeps the process-wide store of field tables and turns a builder's declarations into a finished
 * table. FieldTableBuilder's Register() first has FinishFieldTable merge the bases' entries with
 * the type's own, then hands the table to FieldTables::Add, which publishes it under the store's
 * mutex. From then on, callers get const pointers and walk the fields without a lock. Accessors
 * take untyped instance pointers and cast them straight to the table's type, so each inherited
 * accessor is wrapped in an upcast before it joins a derived table.
 */
#include "engine/scene/data/FieldTable.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <set>
#include <unordered_map>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

namespace {

// Type information, like the TypeRegistry: it outlives the engine's state.
struct FieldTableStore {
    // Guards the three containers below, not the contents of the tables.
    std::mutex mutex;
    // Owns the tables. Entries are only ever appended, so the raw pointers in byType and those
    // given to callers stay valid.
    std::deque<std::unique_ptr<FieldTable>> tables;
    std::unordered_map<TypeId, const FieldTable*> byType;
    // The transparent comparator lets RegisterOnce look up a string_view without building a
    // string.
    std::set<std::string, std::less<>> onceKeys;
};

FieldTableStore& TableStore() {
    static FieldTableStore* store = new FieldTableStore(); // never destroyed: registrations are for the process
    return *store;
}

} // namespace

bool FieldInfo::Answers(std::string_view key) const noexcept {
    if (name == key) return true;
    return std::find(formerNames.begin(), formerNames.end(), key) != formerNames.end();
}

// FinishFieldTable rejects a key shared by two fields, so at most one field of a finished table
// can match and the search order does not affect the result.
const FieldInfo* FieldTable::FindField(std::string_view key) const noexcept {
    for (const FieldInfo& field : _fields)
        if (field.Answers(key)) return &field;
    return nullptr;
}

const MethodInfo* FieldTable::FindMethod(std::string_view name) const noexcept {
    for (const MethodInfo& method : _methods)
        if (method.name == name) return &method;
    return nullptr;
}

std::string DescribeArgumentKind(MethodArgumentKind kind) {
    switch (kind) {
    case MethodArgumentKind::None: return "no argument";
    case MethodArgumentKind::Bool: return "a bool argument";
    case MethodArgumentKind::Int: return "an int argument";
    case MethodArgumentKind::Float: return "a float argument";
    case MethodArgumentKind::String: return "a string argument";
    }
    // Reached only by a value outside the enumeration, such as one made by a cast.
    return "an unknown argument";
}

MethodArgumentKind KindOf(const MethodArgument& argument) noexcept {
    // The case numbers are positions in the MethodArgument variant, so reordering its alternatives
    // means changing them here too. Index 0 (monostate) falls to the default.
    switch (argument.index()) {
    case 1: return MethodArgumentKind::Bool;
    case 2: return MethodArgumentKind::Int;
    case 3: return MethodArgumentKind::Float;
    case 4: return MethodArgumentKind::String;
    default: return MethodArgumentKind::None;
    }
}

Component* FieldTable::AddTo(SceneObject& object) const {
    if (!_add) return nullptr;
    return _add(object);
}

void FieldTable::AfterLoad(void* instance) const {
    for (const auto& callback : _afterLoad) callback(instance);
}

// Goes through the setters in table order, bases' fields first, so their side effects happen on
// the target. Both pointers must point to complete objects of the table's type. The after-load
// callbacks are not run.
void FieldTable::CopyFields(const void* from, void* to) const {
    for (const FieldInfo& field : _fields)
        if (field.get && field.set) field.set(to, field.get(from));
}

void FieldTable::RemapComponents(void* instance, const ComponentRemap& remap) const {
    for (const FieldInfo& field : _fields)
        if (field.remap) field.remap(instance, remap);
}

// Register() installs the component type's remap hook only when this is true.
bool FieldTable::remapsComponents() const noexcept {
    return std::any_of(_fields.begin(), _fields.end(), [](const FieldInfo& field) { return static_cast<bool>(field.remap); });
}

void Detail::RemapThroughTable(TypeId type, Component& copy, const ComponentRemap& remap) {
    const FieldTable* table = FieldTables::Find(type);
    if (table == nullptr) return;
    // Cast yields the pointer the accessors expect; a component of another type gives null and is
    // left alone.
    if (void* instance = table->Cast(copy)) table->RemapComponents(instance, remap);
}

const FieldTable* FieldTables::Find(TypeId type) noexcept {
    FieldTableStore& store = TableStore();
    std::lock_guard lock(store.mutex);
    auto it = store.byType.find(type);
    return it == store.byType.end() ? nullptr : it->second;
}

// Takes no lock itself: the overload by type locks the store's mutex, which is not recursive.
const FieldTable* FieldTables::Find(std::string_view storedName) noexcept {
    const TypeInfo* info = TypeRegistry::Find(storedName);
    return info == nullptr ? nullptr : Find(info->id());
}

// Returns a snapshot, so callers can iterate without the lock; tables added later are not in it.
std::vector<const FieldTable*> FieldTables::All() {
    FieldTableStore& store = TableStore();
    std::lock_guard lock(store.mutex);
    std::vector<const FieldTable*> out;
    out.reserve(store.tables.size());
    for (const auto& t : store.tables) out.push_back(t.get());
    return out;
}

void FieldTables::RegisterOnce(std::string_view key, const std::function<void()>& registerAll) {
    FieldTableStore& store = TableStore();
    {
        std::lock_guard lock(store.mutex);
        // The key goes in before the work starts, so a nested call with the same key returns at
        // once instead of recursing.
        if (!store.onceKeys.insert(std::string(key)).second) return;
    }
    try {
        // Runs with the mutex released, because registering a table calls Add, which locks it
        // again.
        registerAll();
    } catch (...) {
        std::lock_guard lock(store.mutex);
        // Forgets the key after a failure so that a later call runs the registration again.
        store.onceKeys.erase(store.onceKeys.find(key));
        throw;
    }
}

const FieldTable& FieldTables::Add(std::unique_ptr<FieldTable> table) {
    FieldTableStore& store = TableStore();
    std::lock_guard lock(store.mutex);
    if (store.byType.count(table->type()) != 0)
        throw InvalidOperationException("The type '" + table->storedName() + "' has a field table already.");
    store.tables.push_back(std::move(table));
    // The parameter has been moved from, so the table is read back from the store.
    const FieldTable* added = store.tables.back().get();
    store.byType.emplace(added->type(), added);
    return *added;
}

void Detail::EnsureComponentBasesRegistered() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Component comes first because Behaviour names it as its base. Both become TypeRegistry
        // entries only; no field table is made for them here.
        if (!TypeRegistry::IsRegistered(TypeId::Of<Component>())) TypeBuilder<Component>("Engine.Component").Register();
        if (!TypeRegistry::IsRegistered(TypeId::Of<Behaviour>()))
            TypeBuilder<Behaviour>("Engine.Behaviour").Base<Component>().Register();
    });
}

void Detail::FinishFieldTable(FieldTable& table, std::vector<FieldInfo> own,
                              const std::vector<std::pair<TypeId, void* (*)(void*)>>& bases,
                              std::function<void(void*)> afterDeserialize) {
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<std::function<void(void*)>> afterLoad;
    bool baseCalls = false;
    for (const auto& entry : bases) {
        const TypeId baseType = entry.first;
        // A base subobject may sit at another address than the whole object: if it starts 16 bytes
        // in, upcast(p) returns p + 16. Passing p unchanged to the base's accessors would then
        // touch the wrong memory.
        void* (*const upcast)(void*) = entry.second;
        // The base's table already holds what it inherited, so direct bases are enough. For C
        // derived from B derived from A, a field of A goes from C to B here and from B to A in the
        // wrapper made for B's table.
        const FieldTable* base = FieldTables::Find(baseType);
        if (base == nullptr)
            throw ArgumentException("The base '" + TypeRegistry::FullName(baseType) + "' of '" + TypeRegistry::FullName(table.type()) +
                                        "' has no field table; register the base first.",
                                    "base");
        for (const FieldInfo& inherited : base->fields()) {
            FieldInfo field = inherited;
            auto decode = inherited.decode;
            field.decode = [decode, upcast](const nlohmann::json& json, DecodeContext& ctx) -> FieldApply {
                FieldApply apply = decode(json, ctx);
                // An empty result must stay empty, since wrapping it would hide the decoding
                // failure from the caller.
                if (!apply) return {};
                return [apply = std::move(apply), upcast](void* instance, const BuildContext& build) {
                    apply(upcast(instance), build);
                };
            };
            // Optional accessors are wrapped only when present. A wrapper around an empty function
            // would itself test as non-empty, so CopyFields would call it and throw.
            if (inherited.get) {
                auto get = inherited.get;
                // The const_cast is there only because upcast takes a non-const pointer; it
                // adjusts the address and the getter still reads through const.
                field.get = [get, upcast](const void* instance) { return get(upcast(const_cast<void*>(instance))); };
            }
            auto set = inherited.set;
            field.set = [set, upcast](void* instance, const std::any& value) { set(upcast(instance), value); };
            if (inherited.remap) {
                auto remap = inherited.remap;
                field.remap = [remap, upcast](void* instance, const ComponentRemap& map) { remap(upcast(instance), map); };
            }
            fields.push_back(std::move(field));
        }
        for (const MethodInfo& inherited : base->methods()) {
            MethodInfo method = inherited;
            auto invoke = inherited.invoke;
            method.invoke = [invoke, upcast](void* instance, const MethodArgument& argument) { invoke(upcast(instance), argument); };
            methods.push_back(std::move(method));
        }
        baseCalls = baseCalls || base->_callsAfterDeserialize;
        for (const auto& callback : base->_afterLoad)
            afterLoad.push_back([callback, upcast](void* instance) { callback(upcast(instance)); });
    }
    for (FieldInfo& field : own) fields.push_back(std::move(field));
    // Compares each field with those before it. With "angle" (formerly "_angle") first and
    // "_angle" second, i = 1 finds that field 0 answers "_angle" and throws. Two bases that both
    // inherit the same field collide in the same way.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::vector<std::string_view> keys{fields[i].name};
        keys.insert(keys.end(), fields[i].formerNames.begin(), fields[i].formerNames.end());
        for (std::size_t j = 0; j < i; ++j)
            for (std::string_view key : keys)
                if (fields[j].Answers(key))
                    throw ArgumentException("The field table of '" + TypeRegistry::FullName(table.type()) + "' declares '" +
                                                std::string(key) + "' twice.",
                                            "name");
    }
    table._fields = std::move(fields);
    // Own methods follow the inherited ones, and the check below makes reusing an inherited name
    // an error, not an override.
    for (MethodInfo& method : table._methods) methods.push_back(std::move(method));
    for (std::size_t i = 0; i < methods.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (methods[j].name == methods[i].name)
                throw ArgumentException("The field table of '" + TypeRegistry::FullName(table.type()) + "' declares the method '" +
                                            methods[i].name + "' twice.",
                                        "name");
    table._methods = std::move(methods);
    // The bases' callbacks run first, then the type's own.
    afterLoad.insert(afterLoad.end(), table._afterLoad.begin(), table._afterLoad.end());
    // OnAfterDeserialize is virtual: a base that calls it already reaches this type's override.
    if (afterDeserialize && !baseCalls) afterLoad.push_back(std::move(afterDeserialize));
    table._callsAfterDeserialize = baseCalls || static_cast<bool>(afterDeserialize);
    table._afterLoad = std::move(afterLoad);
}

} // namespace Engine
