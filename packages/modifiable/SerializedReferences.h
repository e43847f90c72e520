#pragma once
// Lists of objects held by shared reference in stored data, each entry written as
//
//     {"type": "<stored type name>", "id": <number>, "fields": {...}}
//
// (null for an empty entry). The type name resolves through the engine's TypeRegistry, which also
// makes the object; its fields are read and written by the type's own to_json/from_json (a type
// without them stores no fields). Within one SerializedReferenceScope an object met twice is
// written once with its fields and read back as one object.
//
// A type takes part once registered, at start-up, after its TypeRegistry registration:
//
//     TypeBuilder<SpeedBoost>("Verrin.Magic.SpeedBoost", "Verrin.Magic").Factory().Register();
//     SerializedReferences<IModifier<>>::Register<SpeedBoost>();
//
// Bad data (an unknown type name, a type that is not a Base, an entry that is not an object) is
// logged as an error and read as an empty entry; fields that do not fit their type throw the JSON
// layer's exception, as Engine::Json::Deserialize does. Main thread only.
#include <memory>
#include <string>
#include <typeindex>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/TypeName.h"
#include "packages/modifiable/SerializedReferenceScope.h"

namespace Verrin::ModifiableVars {

namespace Detail {
template <class T>
concept WritesJsonFields = requires(nlohmann::json& json, const T& value) { to_json(json, value); };
template <class T>
concept ReadsJsonFields = requires(const nlohmann::json& json, T& value) { from_json(json, value); };
} // namespace Detail

template <class Base>
class SerializedReferences {
    static_assert(std::is_polymorphic_v<Base>, "objects stored by reference are reached through a polymorphic base");

public:
    // InvalidOperationException when T is not registered in the TypeRegistry with a factory.
    // Registering again changes nothing.
    template <class T>
    static void Register() {
        static_assert(std::is_base_of_v<Base, T>, "T must derive from the list's base");
        const Engine::TypeInfo* info = Engine::TypeRegistry::Get<T>();
        if (info == nullptr || !info->CanCreate()) {
            throw Engine::InvalidOperationException("Register '" + Engine::DI::TypeName<T>() +
                                                    "' in the type registry with a factory before storing it by reference.");
        }
        Kinds().try_emplace(std::type_index(typeid(T)), Kind{info->id(), &WriteFields<T>, &ReadFields<T>, &View<T>});
    }

    template <class T>
    static bool IsRegistered() {
        return Kinds().count(std::type_index(typeid(T))) != 0;
    }
    static bool IsRegistered(const Base& object) { return Kinds().count(std::type_index(typeid(object))) != 0; }

    // Null for a null object; InvalidOperationException when the object's run-time type is not
    // registered here.
    static nlohmann::json Write(const std::shared_ptr<Base>& object) {
        if (!object) return nullptr;
        const Kind* kind = FindKind(std::type_index(typeid(*object)));
        const Engine::TypeInfo* info = kind ? Engine::TypeRegistry::Get(kind->type) : nullptr;
        if (info == nullptr) {
            throw Engine::InvalidOperationException("The type '" + Engine::DI::TypeName(typeid(*object)) +
                                                    "' is not registered for storing by reference.");
        }
        SerializedReferenceScope scope;
        const void* complete = dynamic_cast<const void*>(object.get());
        bool first = false;
        const int64_t id = SerializedReferenceScope::Current().WriteId(complete, first);
        nlohmann::json json = nlohmann::json::object();
        json["type"] = info->storedName();
        json["id"] = id;
        if (first) {
            nlohmann::json fields = nlohmann::json::object();
            kind->write(complete, fields);
            json["fields"] = std::move(fields);
        }
        return json;
    }

    // The entry's object, or null (logged unless the entry is null).
    static std::shared_ptr<Base> Read(const nlohmann::json& json) {
        if (json.is_null()) return nullptr;
        if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
            Engine::Log::Error("A stored reference must be an object with a type name; the entry is empty: " +
                               json.dump());
            return nullptr;
        }
        const std::string& typeName = json["type"].template get_ref<const std::string&>();
        const Engine::TypeInfo* info = Engine::TypeRegistry::Find(typeName);
        if (info == nullptr) {
            Engine::Log::Error("Unknown type '" + typeName + "' in a stored reference; the entry is empty.");
            return nullptr;
        }
        const Kind* kind = FindKind(info->id());
        if (kind == nullptr) {
            Engine::Log::Error("The type '" + typeName + "' cannot be stored in a list of '" +
                               Engine::DI::TypeName<Base>() + "'; the entry is empty.");
            return nullptr;
        }

        SerializedReferenceScope scope;
        SerializedReferenceScope& current = SerializedReferenceScope::Current();
        const bool hasId = json.contains("id") && json["id"].is_number_integer();
        const int64_t id = hasId ? json["id"].template get<int64_t>() : 0;
        if (hasId) {
            if (const SerializedReferenceScope::ReadEntry* earlier = current.FindRead(id)) {
                if (earlier->type == info->id()) return kind->view(earlier->object);
                Engine::Log::Error("The stored reference " + std::to_string(id) + " names '" + typeName +
                                   "' and another type; the entry is empty.");
                return nullptr;
            }
        }
        std::shared_ptr<void> made = info->CreateInstance();
        if (auto it = json.find("fields"); it != json.end() && !it->is_null()) kind->read(*it, made.get());
        if (hasId) current.AddRead(id, {made, info->id()});
        return kind->view(made);
    }

    // Copies through the stored form, in one fresh scope, so that objects shared inside the list
    // stay shared among the copies. An entry whose type is not registered here is not copied: the
    // copy holds the same object (a warning is logged).
    static std::vector<std::shared_ptr<Base>> Clone(const std::vector<std::shared_ptr<Base>>& list) {
        std::vector<nlohmann::json> stored(list.size());
        {
            SerializedReferenceScope scope(SerializedReferenceScope::Fresh);
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i] && IsRegistered(*list[i])) stored[i] = Write(list[i]);
        }
        std::vector<std::shared_ptr<Base>> copies(list.size());
        SerializedReferenceScope scope(SerializedReferenceScope::Fresh);
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            if (stored[i].is_null()) {
                Engine::Log::Warning("The type '" + Engine::DI::TypeName(typeid(*list[i])) +
                                     "' is not registered for storing by reference; the copy shares the object.");
                copies[i] = list[i];
            } else {
                copies[i] = Read(stored[i]);
            }
        }
        return copies;
    }

private:
    struct Kind {
        Engine::TypeId type;
        void (*write)(const void* complete, nlohmann::json& fields);
        void (*read)(const nlohmann::json& fields, void* complete);
        std::shared_ptr<Base> (*view)(const std::shared_ptr<void>& complete);
    };

    static std::unordered_map<std::type_index, Kind>& Kinds() {
        static std::unordered_map<std::type_index, Kind> kinds;
        return kinds;
    }
    static const Kind* FindKind(std::type_index type) {
        auto it = Kinds().find(type);
        return it == Kinds().end() ? nullptr : &it->second;
    }
    static const Kind* FindKind(Engine::TypeId type) {
        for (const auto& [runtimeType, kind] : Kinds())
            if (kind.type == type) return &kind;
        return nullptr;
    }

    template <class T>
    static void WriteFields(const void* complete, nlohmann::json& fields) {
        if constexpr (Detail::WritesJsonFields<T>) fields = Engine::Json::Serialize(*static_cast<const T*>(complete));
    }
    template <class T>
    static void ReadFields(const nlohmann::json& fields, void* complete) {
        if constexpr (Detail::ReadsJsonFields<T>) Engine::Json::Deserialize(fields, *static_cast<T*>(complete));
    }
    template <class T>
    static std::shared_ptr<Base> View(const std::shared_ptr<void>& complete) {
        return std::shared_ptr<Base>(complete, static_cast<Base*>(static_cast<T*>(complete.get())));
    }
};

} // namespace Verrin::ModifiableVars
