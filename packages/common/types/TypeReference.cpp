/*
 * Moves a type reference between its stored name and its resolved id, with the id serving as a
 * cache that Type() fills from the name.
 */
#include "packages/common/types/TypeReference.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace Verrin::Common::Detail {

Engine::TypeId TypeReferenceCore::Type() const noexcept {
    // A failed lookup leaves the id null, so a type registered later is still found.
    if (!_type && !_typeName.empty()) _type = Engine::TypeRegistry::FindId(_typeName);
    return _type;
}

void TypeReferenceCore::SetType(Engine::TypeId type) {
    _type = type;
    const Engine::TypeInfo* info = Engine::TypeRegistry::Get(type);
    // An unregistered type keeps its id with an empty name, which is the state SerializedTypeName
    // and WriteJson test for.
    _typeName = info == nullptr ? std::string() : info->storedName();
}

std::string TypeReferenceCore::SerializedTypeName() const {
    if (_typeName.empty() && _type) {
        if (const Engine::TypeInfo* info = Engine::TypeRegistry::Get(_type)) return info->storedName();
    }
    return _typeName;
}

std::string TypeReferenceCore::ToString() const {
    const Engine::TypeId type = Type();
    return type ? Engine::TypeRegistry::FullName(type) : std::string("Null");
}

Engine::TypeId TypeReferenceCore::ResolvedCopy() const noexcept {
    // Resolving on a copy leaves this object's mutable cache unwritten.
    TypeReferenceCore copy = *this;
    return copy.Type();
}

void TypeReferenceCore::WriteJson(nlohmann::json& json) const {
    const std::string name = SerializedTypeName();
    if (name.empty() && _type) {
        Engine::Log::Error("The type '" + std::string(_type.CompilerName()) +
                           "' is not registered with the type registry and cannot be stored; it is saved as no type.");
    }
    json = nlohmann::json::object();
    json["_typeName"] = name;
}

void TypeReferenceCore::ReadJson(const nlohmann::json& json) {
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(302, "a type reference must be an object, not " + std::string(json.type_name()), &json);
    }
    // A missing or null entry leaves the name empty, which reads as the null type.
    std::string name;
    if (auto it = json.find("_typeName"); it != json.end() && !it->is_null()) it->get_to(name);
    _typeName = std::move(name);
    // Clears the old id; otherwise Type() would go on returning it instead of looking up the new
    // name.
    _type = Engine::TypeId();
}

} // namespace Verrin::Common::Detail
