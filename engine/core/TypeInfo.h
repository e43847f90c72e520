#pragma once
// What the type registry knows of one registered type: its names, bases and interfaces, an optional
// factory, optional member descriptors, annotations on the type and its members, and the named values
// of an enumeration. Made with TypeBuilder, immutable once registered.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeId.h"
#include "engine/core/Annotations.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class BaseKind { Class, Interface };

// One direct base class or interface, with the pointer adjustment from the type to it.
struct BaseInfo {
    TypeId type;
    BaseKind kind = BaseKind::Class;
    void* (*upcast)(void* instance) = nullptr;
};

// A field or property reached through type-erased accessors. Instance pointers point at the complete
// object of the declaring type (static members take null).
class MemberInfo {
public:
    enum class Kind { Field, Property };
    using Getter = std::function<std::any(const void* instance)>;
    using Setter = std::function<void(void* instance, const std::any& value)>;

    MemberInfo(std::string name, TypeId type, Kind kind, bool isStatic, Getter getter, Setter setter)
        : _name(std::move(name)), _type(type), _kind(kind), _isStatic(isStatic), _getter(std::move(getter)),
          _setter(std::move(setter)) {}

    const std::string& name() const noexcept { return _name; }
    TypeId type() const noexcept { return _type; }
    Kind kind() const noexcept { return _kind; }
    bool IsStatic() const noexcept { return _isStatic; }
    bool CanRead() const noexcept { return static_cast<bool>(_getter); }
    bool CanWrite() const noexcept { return static_cast<bool>(_setter); }
    // Annotations given with the member (TypeBuilder::With).
    const Annotations& annotations() const noexcept { return _annotations; }

    // InvalidOperationException when the member cannot be read; ArgumentNullException for a null
    // instance of an instance member.
    std::any GetValue(const void* instance) const;
    // InvalidOperationException when it cannot be written; InvalidCastException when the value does not
    // hold exactly the member's type; ArgumentNullException for a null instance of an instance member.
    void SetValue(void* instance, const std::any& value) const;

    // The value as V; InvalidCastException when the member's type is not exactly V.
    template <class V>
    V GetValueAs(const void* instance) const {
        std::any value = GetValue(instance);
        if (V* typed = std::any_cast<V>(&value)) return std::move(*typed);
        throw InvalidCastException("Member '" + _name + "' is of type '" + std::string(_type.CompilerName()) +
                                   "', not '" + std::string(TypeId::Of<V>().CompilerName()) + "'.");
    }
    // Writes a V; InvalidCastException when the member's type is not exactly V, before anything is
    // written; otherwise as SetValue.
    template <class V>
    void SetValueAs(void* instance, V value) const {
        using Stored = std::remove_cvref_t<V>;
        if (TypeId::Of<Stored>() != _type)
            throw InvalidCastException("Member '" + _name + "' is of type '" + std::string(_type.CompilerName()) +
                                       "', not '" + std::string(TypeId::Of<Stored>().CompilerName()) + "'.");
        SetValue(instance, std::any(Stored(std::move(value))));
    }

private:
    template <class T>
    friend class TypeBuilder;
    std::string _name;
    TypeId _type;
    Kind _kind;
    bool _isStatic;
    Getter _getter;
    Setter _setter;
    Annotations _annotations;
};

// One named value of a registered enumeration, as its underlying integer.
struct EnumeratorInfo {
    std::string name;
    int64_t value = 0;
};

class TypeInfo {
public:
    TypeId id() const noexcept { return _id; }
    // The type's name with its namespaces ("Verrin.Common.RandomScope").
    const std::string& fullName() const noexcept { return _fullName; }
    // The last part of the full name ("RandomScope").
    const std::string& simpleName() const noexcept { return _simpleName; }
    // The package that declares it ("Verrin.Common"); may be empty.
    const std::string& packageName() const noexcept { return _packageName; }
    // The form stored in data: "<full name>, <package>", or the full name alone without a package.
    const std::string& storedName() const noexcept { return _storedName; }
    // Former stored names that still resolve to this type.
    const std::vector<std::string>& aliases() const noexcept { return _aliases; }

    const std::vector<BaseInfo>& bases() const noexcept { return _bases; }
    const std::vector<TypeId>& genericArguments() const noexcept { return _genericArguments; }
    bool IsInterface() const noexcept { return _isInterface; }
    bool IsAbstract() const noexcept { return _isAbstract; }

    bool CanCreate() const noexcept { return static_cast<bool>(_factory); }
    // A new value-initialised instance owned by the result; null when the type has no factory.
    std::shared_ptr<void> CreateInstance() const { return _factory ? _factory() : nullptr; }

    const std::vector<MemberInfo>& members() const noexcept { return _members; }
    // The type's own member of that name (bases are not searched); null when there is none.
    const MemberInfo* FindMember(std::string_view name) const noexcept;

    // Annotations given with the type (TypeBuilder::Annotate).
    const Annotations& annotations() const noexcept { return _annotations; }

    // An enumeration's named values in registration order; empty for other types.
    bool IsEnum() const noexcept { return _isEnum; }
    const std::vector<EnumeratorInfo>& enumerators() const noexcept { return _enumerators; }
    // The first enumerator with that name or value; null when there is none.
    const EnumeratorInfo* FindEnumerator(std::string_view name) const noexcept;
    const EnumeratorInfo* FindEnumerator(int64_t value) const noexcept;

private:
    template <class T>
    friend class TypeBuilder;
    TypeInfo() = default;

    TypeId _id;
    std::string _fullName;
    std::string _simpleName;
    std::string _packageName;
    std::string _storedName;
    std::vector<std::string> _aliases;
    std::vector<BaseInfo> _bases;
    std::vector<TypeId> _genericArguments;
    bool _isInterface = false;
    bool _isAbstract = false;
    std::function<std::shared_ptr<void>()> _factory;
    std::vector<MemberInfo> _members;
    Annotations _annotations;
    bool _isEnum = false;
    std::vector<EnumeratorInfo> _enumerators;
};

} // namespace Engine
