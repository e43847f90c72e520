#pragma once
// Describes one type for the TypeRegistry; Register() (or Build()) ends the description.
//
//   TypeBuilder<AudioSettings>("Verrin.Menu.AudioSettings", "Verrin.Menu")
//       .Implements<ISettings>().Factory()
//       .Annotate(TabLabel{"Audio"}, TabOrder{1})                 // on the type
//       .Property("Volume", &AudioSettings::Volume, &AudioSettings::SetVolume)
//       .With(Section{"Sound"}, LabelName{"Volume"})              // on the member just described
//       .Register();
//
// Giving one annotation type twice to the same type or member throws InvalidOperationException, and
// so does With before any member.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

template <class T>
class TypeBuilder {
public:
    // packageName may be empty; the stored name is then the full name alone.
    explicit TypeBuilder(std::string fullName, std::string packageName = {}) {
        _info._id = TypeId::Of<T>();
        _info._fullName = std::move(fullName);
        _info._packageName = std::move(packageName);
        _info._isAbstract = std::is_abstract_v<T>;
    }

    // Defaults to the part of the full name after its last '.' or '+' (generic brackets excluded).
    TypeBuilder& SimpleName(std::string name) {
        _info._simpleName = std::move(name);
        return *this;
    }

    template <class B>
    TypeBuilder& Base() {
        return AddBase<B>(BaseKind::Class);
    }
    template <class I>
    TypeBuilder& Implements() {
        return AddBase<I>(BaseKind::Interface);
    }
    // Marks T itself as an interface (it is also abstract then).
    TypeBuilder& Interface() {
        _info._isInterface = true;
        _info._isAbstract = true;
        return *this;
    }

    template <class... Args>
    TypeBuilder& GenericArguments() {
        (_info._genericArguments.push_back(TypeId::Of<Args>()), ...);
        return *this;
    }

    // A former stored name that should still resolve to T.
    TypeBuilder& Alias(std::string storedName) {
        _info._aliases.push_back(std::move(storedName));
        return *this;
    }

    // Default factory: a value-initialised T (every field of a plain struct zero).
    TypeBuilder& Factory() {
        static_assert(!std::is_abstract_v<T> && std::is_default_constructible_v<T>,
                      "the default factory needs a concrete, default-constructible type");
        _info._factory = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
        return *this;
    }
    TypeBuilder& Factory(std::function<std::shared_ptr<T>()> make) {
        if (!make) throw ArgumentNullException("make");
        _info._factory = [make = std::move(make)] { return std::shared_ptr<void>(make()); };
        return *this;
    }

    // A data member, readable and (unless const) writable.
    template <class V, class C>
        requires std::is_base_of_v<C, T> || std::is_same_v<C, T>
    TypeBuilder& Field(std::string name, V C::*member) {
        MemberInfo::Getter get = [member](const void* instance) {
            return std::any(static_cast<const T*>(instance)->*member);
        };
        MemberInfo::Setter set;
        if constexpr (!std::is_const_v<V>) set = MakeSetter<V>(name, [member](T& obj, V value) { obj.*member = std::move(value); });
        _info._members.emplace_back(std::move(name), TypeId::Of<V>(), MemberInfo::Kind::Field, false, std::move(get),
                                    std::move(set));
        return *this;
    }

    // A property: getter(const T&) -> V and, optionally, setter(T&, V). Member function pointers work
    // for both (`&T::speed`, `&T::SetSpeed`).
    template <class Get, class Set = std::nullptr_t>
    TypeBuilder& Property(std::string name, Get getter, Set setter = nullptr) {
        using V = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
        MemberInfo::Getter get = [getter](const void* instance) {
            return std::any(V(std::invoke(getter, *static_cast<const T*>(instance))));
        };
        MemberInfo::Setter set;
        if constexpr (!std::is_null_pointer_v<Set>)
            set = MakeSetter<V>(name, [setter](T& obj, V value) { std::invoke(setter, obj, std::move(value)); });
        _info._members.emplace_back(std::move(name), TypeId::Of<V>(), MemberInfo::Kind::Property, false, std::move(get),
                                    std::move(set));
        return *this;
    }

    // A static property: getter() -> V and, optionally, setter(V).
    template <class V>
    TypeBuilder& StaticProperty(std::string name, std::function<V()> getter, std::function<void(V)> setter = {}) {
        MemberInfo::Getter get;
        if (getter) get = [getter = std::move(getter)](const void*) { return std::any(getter()); };
        MemberInfo::Setter set;
        if (setter) {
            set = [setter = std::move(setter), memberName = name](void*, const std::any& value) {
                setter(ValueOf<V>(value, memberName));
            };
        }
        _info._members.emplace_back(std::move(name), TypeId::Of<V>(), MemberInfo::Kind::Property, true, std::move(get),
                                    std::move(set));
        return *this;
    }

    // Annotations of the type itself.
    template <class... A>
    TypeBuilder& Annotate(A... annotations) {
        (_info._annotations.Add(std::move(annotations)), ...);
        return *this;
    }
    // Annotations of the member described last.
    template <class... A>
    TypeBuilder& With(A... annotations) {
        if (_info._members.empty()) throw InvalidOperationException("With() annotates a member; none was described yet.");
        Annotations& target = _info._members.back()._annotations;
        (target.Add(std::move(annotations)), ...);
        return *this;
    }

    // A named value of the enumeration T, in display order.
    template <class E = T>
        requires std::is_enum_v<E>
    TypeBuilder& Enumerator(std::string name, E value) {
        _info._isEnum = true;
        _info._enumerators.push_back(EnumeratorInfo{std::move(name), static_cast<int64_t>(value)});
        return *this;
    }

    TypeInfo Build() {
        if (_info._simpleName.empty()) _info._simpleName = DefaultSimpleName(_info._fullName);
        _info._storedName =
            _info._packageName.empty() ? _info._fullName : _info._fullName + ", " + _info._packageName;
        return std::move(_info);
    }
    const TypeInfo& Register() { return TypeRegistry::Register(Build()); }

private:
    template <class B>
    TypeBuilder& AddBase(BaseKind kind) {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "B must be a base of T");
        _info._bases.push_back(
            BaseInfo{TypeId::Of<B>(), kind, [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); }});
        return *this;
    }

    template <class V>
    static V ValueOf(const std::any& value, const std::string& memberName) {
        if (const V* typed = std::any_cast<V>(&value)) return *typed;
        throw InvalidCastException("Member '" + memberName + "' expects a value of type '" +
                                   std::string(TypeId::Of<V>().CompilerName()) + "'.");
    }

    template <class V, class Assign>
    static MemberInfo::Setter MakeSetter(const std::string& memberName, Assign assign) {
        using Stored = std::remove_cv_t<V>;
        return [assign = std::move(assign), memberName](void* instance, const std::any& value) {
            assign(*static_cast<T*>(instance), ValueOf<Stored>(value, memberName));
        };
    }

    static std::string DefaultSimpleName(const std::string& fullName) {
        std::size_t end = fullName.find_first_of("[<`");
        std::string_view head(fullName.data(), end == std::string::npos ? fullName.size() : end);
        std::size_t cut = head.find_last_of(".+");
        std::string_view simple = cut == std::string_view::npos ? head : head.substr(cut + 1);
        // Keep the arity marker ("List`1") that the full name carries.
        if (end != std::string::npos && fullName[end] == '`') {
            std::size_t arityEnd = fullName.find_first_of("[<", end);
            return std::string(simple) + fullName.substr(end, arityEnd == std::string::npos ? std::string::npos : arityEnd - end);
        }
        return std::string(simple);
    }

    TypeInfo _info;
};

} // namespace Engine
