/*
 * Holds the described types for the whole process and answers questions about their names, bases
 * and instances. Register checks a description under the exclusive lock, stores it and points the
 * lookup maps at it; queries take the shared lock. Entries are never removed or changed, so the
 * pointers handed out stay usable after the lock is released. Stored names are split and rebuilt
 * in one canonical form before they are looked up, and inheritance questions and casts share one
 * search over the registered bases.
 */
#include "engine/core/TypeRegistry.h"

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "engine/base/Exceptions.h"

namespace Engine {

// ---- MemberInfo / TypeInfo --------------------------------------------------------------------

std::any MemberInfo::GetValue(const void* instance) const {
    if (!_getter) throw InvalidOperationException("Member '" + _name + "' cannot be read.");
    // Only a static member may go without an instance; its accessor ignores the pointer.
    if (instance == nullptr && !_isStatic) throw ArgumentNullException("instance");
    return _getter(instance);
}

void MemberInfo::SetValue(void* instance, const std::any& value) const {
    if (!_setter) throw InvalidOperationException("Member '" + _name + "' cannot be written.");
    if (instance == nullptr && !_isStatic) throw ArgumentNullException("instance");
    _setter(instance, value);
}

const MemberInfo* TypeInfo::FindMember(std::string_view name) const noexcept {
    for (const MemberInfo& member : _members)
        if (member.name() == name) return &member;
    return nullptr;
}

const EnumeratorInfo* TypeInfo::FindEnumerator(std::string_view name) const noexcept {
    for (const EnumeratorInfo& e : _enumerators)
        if (e.name == name) return &e;
    return nullptr;
}

const EnumeratorInfo* TypeInfo::FindEnumerator(int64_t value) const noexcept {
    for (const EnumeratorInfo& e : _enumerators)
        if (e.value == value) return &e;
    return nullptr;
}

// ---- registry ---------------------------------------------------------------------------------

namespace {

// With is_transparent here and std::equal_to<> as the comparison, the maps can be searched by
// string_view without building a string.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using NameMap = std::unordered_map<std::string, std::vector<const TypeInfo*>, StringHash, std::equal_to<>>;

struct Registry {
    std::shared_mutex mutex;
    std::deque<TypeInfo> types; // a deque keeps addresses stable as it grows
    std::unordered_map<TypeId, const TypeInfo*> byId;
    // Holds aliases as well as current stored names, so both resolve with one lookup.
    std::unordered_map<std::string, const TypeInfo*, StringHash, std::equal_to<>> byStoredName;
    // A list for each name, because types from different packages may share a full name.
    NameMap byFullName;
};

// Built on first use, so types can be registered during static initialisation, whatever the order
// in which source files are initialised.
Registry& Instance() {
    static Registry registry;
    return registry;
}

std::string_view Trim(std::string_view s) noexcept {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Splits "<full name>, <package>[, ...]" at its top-level commas; generic argument lists in brackets
// carry commas of their own.
void SplitStoredName(std::string_view stored, std::string_view& fullName, std::string_view& package) noexcept {
    int depth = 0;
    std::size_t parts = 0, start = 0;
    fullName = package = {};
    // Runs one step past the end, where a pretend comma closes the last part. "List<A, B>, Core"
    // gives "List<A, B>" and "Core", as the inner comma is met at depth 1. A bracket left open in
    // the name keeps the depth above zero, so the full name stays empty and the lookup finds
    // nothing.
    for (std::size_t i = 0; i <= stored.size(); ++i) {
        char c = i < stored.size() ? stored[i] : ',';
        if (c == '[' || c == '<') ++depth;
        else if ((c == ']' || c == '>') && depth > 0) --depth;
        else if (c == ',' && depth == 0) {
            std::string_view part = Trim(stored.substr(start, i - start));
            if (parts == 0) fullName = part;
            else if (parts == 1) package = part;
            else return;
            ++parts;
            start = i + 1;
        }
    }
}

// Must join the parts exactly as TypeBuilder::Build does, or a lookup misses the registered key.
// Spacing in the input no longer matters by then: "A.B ,Core" and "A.B, Core" give the same key.
std::string CanonicalStoredName(std::string_view fullName, std::string_view package) {
    std::string key(fullName);
    if (!package.empty()) {
        key += ", ";
        key += package;
    }
    return key;
}

const TypeInfo* FindLocked(const Registry& r, TypeId type) noexcept {
    auto it = r.byId.find(type);
    return it == r.byId.end() ? nullptr : it->second;
}

const TypeInfo* FindStoredLocked(const Registry& r, std::string_view storedName) {
    std::string_view fullName, package;
    SplitStoredName(storedName, fullName, package);
    if (fullName.empty()) return nullptr;
    if (!package.empty()) {
        auto it = r.byStoredName.find(CanonicalStoredName(fullName, package));
        return it == r.byStoredName.end() ? nullptr : it->second;
    }
    // Without a package, an exact stored name or alias wins. Otherwise the full name alone will
    // do, but only if a single type has it; an ambiguous name gives null.
    if (auto it = r.byStoredName.find(fullName); it != r.byStoredName.end()) return it->second;
    auto it = r.byFullName.find(fullName);
    return it != r.byFullName.end() && it->second.size() == 1 ? it->second.front() : nullptr;
}

// Depth-first search from `from` to `to` through registered bases, adjusting `instance` on the way.
// classOnly follows base classes only. On success `arrivedByInterface` tells how `to` was reached.
bool Walk(const Registry& r, TypeId from, TypeId to, bool classOnly, void*& instance, bool& arrivedByInterface,
          int depth = 0) noexcept {
    if (depth > 64) return false; // a registration mistake (a cycle) must not hang the caller
    const TypeInfo* info = FindLocked(r, from);
    if (info == nullptr) return false;
    for (const BaseInfo& base : info->bases()) {
        if (classOnly && base.kind != BaseKind::Class) continue;
        // Each upcast expects a pointer to the type that declares the base, so adjustments are
        // applied one step at a time. Null means the caller only asks whether a path exists.
        void* adjusted = instance == nullptr ? nullptr : base.upcast(instance);
        // Compared before the base's own entry is looked up, so an unregistered base can be found
        // as a target, though the search cannot go beyond it. The flag describes only this last
        // step, and the first path in registration order wins.
        if (base.type == to) {
            instance = adjusted;
            arrivedByInterface = base.kind == BaseKind::Interface;
            return true;
        }
        // The recursion works on this branch's own pointer, so a failed branch leaves the caller's
        // instance as it was for the next base.
        if (Walk(r, base.type, to, classOnly, adjusted, arrivedByInterface, depth + 1)) {
            instance = adjusted;
            return true;
        }
    }
    return false;
}

bool Reaches(const Registry& r, TypeId from, TypeId to, bool classOnly, bool& arrivedByInterface) noexcept {
    void* none = nullptr;
    return Walk(r, from, to, classOnly, none, arrivedByInterface);
}

} // namespace

const TypeInfo& TypeRegistry::Register(TypeInfo info) {
    if (info.fullName().empty()) throw ArgumentException("A registered type needs a full name.", "info");
    Registry& r = Instance();
    // Held from the first check to the last insert, so two threads cannot both register the same
    // type or name.
    std::unique_lock lock(r.mutex);
    if (const TypeInfo* existing = FindLocked(r, info.id()))
        throw InvalidOperationException("Type '" + existing->fullName() + "' is already registered.");

    // Every key is gathered and checked before anything is stored, so a rejected name leaves the
    // registry unchanged.
    std::vector<std::string> keys{info.storedName()};
    for (const std::string& alias : info.aliases()) {
        std::string_view fullName, package;
        SplitStoredName(alias, fullName, package);
        if (fullName.empty()) throw ArgumentException("A type alias needs a full name.", "info");
        keys.push_back(CanonicalStoredName(fullName, package));
    }
    for (const std::string& key : keys)
        if (r.byStoredName.count(key) != 0)
            throw InvalidOperationException("The stored type name '" + key + "' is already registered.");

    // The description is moved from here on; the maps must point at the stored copy.
    const TypeInfo& stored = r.types.emplace_back(std::move(info));
    r.byId.emplace(stored.id(), &stored);
    for (std::string& key : keys) r.byStoredName.emplace(std::move(key), &stored);
    r.byFullName[stored.fullName()].push_back(&stored);
    return stored;
}

const TypeInfo* TypeRegistry::Find(std::string_view storedName) noexcept {
    try {
        Registry& r = Instance();
        std::shared_lock lock(r.mutex);
        return FindStoredLocked(r, storedName);
    } catch (...) { // only allocation can fail here; an unresolvable name is not an error
        return nullptr;
    }
}

TypeId TypeRegistry::FindId(std::string_view storedName) noexcept {
    const TypeInfo* info = Find(storedName);
    return info == nullptr ? TypeId() : info->id();
}

// A scan in registration order that matches simple or full names but not aliases; several types
// may share a simple name.
std::vector<const TypeInfo*> TypeRegistry::FindByName(std::string_view name) {
    Registry& r = Instance();
    std::shared_lock lock(r.mutex);
    std::vector<const TypeInfo*> found;
    for (const TypeInfo& info : r.types)
        if (info.simpleName() == name || info.fullName() == name) found.push_back(&info);
    return found;
}

const TypeInfo* TypeRegistry::Get(TypeId type) noexcept {
    Registry& r = Instance();
    std::shared_lock lock(r.mutex);
    return FindLocked(r, type);
}

std::vector<const TypeInfo*> TypeRegistry::Types() {
    Registry& r = Instance();
    std::shared_lock lock(r.mutex);
    std::vector<const TypeInfo*> all;
    all.reserve(r.types.size());
    for (const TypeInfo& info : r.types) all.push_back(&info);
    return all;
}

// A type is assignable to itself even when it is not registered; any other answer needs the type's
// own entry.
bool TypeRegistry::IsAssignableTo(TypeId type, TypeId target) noexcept {
    if (type.IsNull() || target.IsNull()) return false;
    if (type == target) return true;
    Registry& r = Instance();
    std::shared_lock lock(r.mutex);
    bool byInterface = false;
    return Reaches(r, type, target, false, byInterface);
}

bool TypeRegistry::IsSubclassOf(TypeId type, TypeId base) noexcept {
    if (type.IsNull() || base.IsNull() || type == base) return false;
    Registry& r = Instance();
    std::shared_lock lock(r.mutex);
    bool byInterface = false;
    // Class steps only, all the way: a class reached through an interface does not count.
    return Reaches(r, type, base, true, byInterface);
}

bool TypeRegistry::Implements(TypeId type, TypeId interfaceType) noexcept {
    if (type.IsNull() || interfaceType.IsNull() || type == interfaceType) return false;
    Registry& r = Instance();
    std::shared_lock lock(r.mutex);
    bool byInterface = false;
    if (!Reaches(r, type, interfaceType, false, byInterface)) return false;
    // The last step settles it when it was declared with Implements. An interface listed through
    // Base still counts if its own entry is marked as one.
    if (byInterface) return true;
    const TypeInfo* target = FindLocked(r, interfaceType);
    return target != nullptr && target->IsInterface();
}

std::vector<const TypeInfo*> TypeRegistry::DerivedTypes(TypeId target, bool includeAbstract) {
    std::vector<const TypeInfo*> found;
    if (target.IsNull()) return found;
    Registry& r = Instance();
    std::shared_lock lock(r.mutex);
    for (const TypeInfo& info : r.types) {
        // The target is not its own derived type.
        if (info.id() == target || (!includeAbstract && info.IsAbstract())) continue;
        bool byInterface = false;
        if (Reaches(r, info.id(), target, false, byInterface)) found.push_back(&info);
    }
    return found;
}

// Goes from a type to its bases, never down. The pointer must really be a `from`, since the
// upcasts are unchecked static casts. The result may be a different address from the one given, as
// a second base can sit at an offset within the object.
void* TypeRegistry::Cast(void* instance, TypeId from, TypeId to) noexcept {
    if (instance == nullptr || from.IsNull() || to.IsNull()) return nullptr;
    if (from == to) return instance;
    Registry& r = Instance();
    std::shared_lock lock(r.mutex);
    bool byInterface = false;
    return Walk(r, from, to, false, instance, byInterface) ? instance : nullptr;
}

std::shared_ptr<void> TypeRegistry::Create(TypeId type) {
    // Get has released the lock by the time the factory runs, so a factory may use the registry
    // itself.
    const TypeInfo* info = Get(type);
    return info == nullptr ? nullptr : info->CreateInstance();
}

std::string TypeRegistry::FullName(TypeId type) {
    if (const TypeInfo* info = Get(type)) return info->fullName();
    return std::string(type.CompilerName());
}

// Builds a readable name from simple names: "Pair`2" with arguments whose simple names are A and B
// becomes "Pair<A,B>". Nested generics recurse, and an unregistered argument shows its compiler
// name. No lock is held between the lookups.
std::string TypeRegistry::FriendlyName(TypeId type) {
    const TypeInfo* info = Get(type);
    if (info == nullptr) return std::string(type.CompilerName());
    const std::string& simple = info->simpleName();
    std::string name = simple.substr(0, simple.find('`'));
    if (!info->genericArguments().empty()) {
        name += '<';
        for (std::size_t i = 0; i < info->genericArguments().size(); ++i) {
            if (i > 0) name += ',';
            name += FriendlyName(info->genericArguments()[i]);
        }
        name += '>';
    }
    return name;
}

} // namespace Engine
