#pragma once
// A type chosen in data and stored by name ("<full name>, <package>"), resolved on first read. Names
// resolve only against the types registered with Engine::TypeRegistry: a name that names none reads
// as the null type (shown as "Null") and is looked up again at the next read; the name itself is kept,
// so saving it again loses nothing. T documents the expected kind of type; it is not checked.
//
// Stored as {"_typeName": "..."}.
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/TypeId.h"

namespace Verrin::Common {

namespace Detail {

// Everything TypeReference<T> does; T only tells the references apart.
class TypeReferenceCore {
public:
    std::string _typeName;
    // The resolved type; not stored.
    mutable Engine::TypeId _type;

    TypeReferenceCore() = default;
    explicit TypeReferenceCore(Engine::TypeId type) { SetType(type); }

    // The type the stored name names, looked up (without an error) while it is not resolved.
    Engine::TypeId Type() const noexcept;
    // Stores the type and its stored name; the null type empties the name.
    void SetType(Engine::TypeId type);
    // The stored name. A type set before it was registered gets its name once it is.
    std::string SerializedTypeName() const;
    // "Null" for the null type, else its full name.
    std::string ToString() const;

protected:
    Engine::TypeId ResolvedCopy() const noexcept;
    void WriteJson(nlohmann::json& json) const;
    void ReadJson(const nlohmann::json& json);
};

} // namespace Detail

template <class T>
struct TypeReference : Detail::TypeReferenceCore {
    TypeReference() = default;
    TypeReference(Engine::TypeId type) : Detail::TypeReferenceCore(type) {}

    TypeReference& operator=(Engine::TypeId type) {
        SetType(type);
        return *this;
    }

    // The type read on a copy: this reference's cache is not filled.
    operator Engine::TypeId() const noexcept { return ResolvedCopy(); }

    friend void to_json(nlohmann::json& json, const TypeReference& reference) { reference.WriteJson(json); }
    friend void from_json(const nlohmann::json& json, TypeReference& reference) { reference.ReadJson(json); }
};

} // namespace Verrin::Common
