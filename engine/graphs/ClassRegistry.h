#pragma once
// The registered classes of one graph element kind (nodes, stack nodes, exposed parameters, graphs),
// so that stored graphs name their elements by type and load them back. Names go through the engine's
// TypeRegistry, which also resolves former names (class-rename aliases). Register at start-up.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"

namespace Engine::Graphs {

template <class Base>
class ClassRegistry {
public:
    struct Entry {
        TypeId id;
        std::string storedName;
        std::function<std::unique_ptr<Base>()> create;
    };

    // Registers T under fullName (and former names); a type the TypeRegistry knows already keeps its
    // names there. InvalidOperationException when T is registered here already.
    template <class T>
    static const Entry& Register(std::string fullName, std::vector<std::string> aliases = {}) {
        static_assert(std::is_base_of_v<Base, T> && !std::is_abstract_v<T>, "a concrete subclass is needed");
        if (Entries().count(std::type_index(typeid(T))) != 0)
            throw InvalidOperationException("'" + fullName + "' is registered already.");
        const TypeInfo* info = TypeRegistry::Get<T>();
        if (info == nullptr) {
            TypeBuilder<T> builder(std::move(fullName));
            for (std::string& alias : aliases) builder.Alias(std::move(alias));
            info = &builder.Register();
        }
        Entry entry{info->id(), info->storedName(), [] { return std::unique_ptr<Base>(std::make_unique<T>()); }};
        return Entries().emplace(std::type_index(typeid(T)), std::move(entry)).first->second;
    }

    // Null when the name (or alias) belongs to no type registered here.
    static const Entry* Find(std::string_view storedName) {
        TypeId id = TypeRegistry::FindId(storedName);
        if (id.IsNull()) return nullptr;
        for (auto& [key, entry] : Entries())
            if (entry.id == id) return &entry;
        return nullptr;
    }
    // The entry of an object's dynamic type; null when that type is not registered.
    static const Entry* Of(const Base& object) {
        auto it = Entries().find(std::type_index(typeid(object)));
        return it == Entries().end() ? nullptr : &it->second;
    }
    template <class T>
    static bool IsRegistered() {
        return Entries().count(std::type_index(typeid(T))) != 0;
    }

private:
    static std::map<std::type_index, Entry>& Entries() {
        static std::map<std::type_index, Entry> entries;
        return entries;
    }
};

} // namespace Engine::Graphs
