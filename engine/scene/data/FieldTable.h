#pragma once
// Field tables: each serialised class declares its stored fields once, and the table drives loading
// from scene and template files, copying (a component type without a copy of its own may take one from
// the table) and property access by name (every field with a getter is also a member of the type's
// TypeRegistry entry).
//
//   FieldTableBuilder<Door>("Verrin.Tower.Door", "Verrin.Tower")
//       .Alias("Verrin.Tower.OldDoor")                        // a former stored type name
//       .Field("openAngle", &Door::openAngle, &Door::SetOpenAngle).FormerName("_angle")
//       .Field("hinge", &Door::hinge)                         // a data member: Handle<Transform>
//       .Field("mode", &Door::mode, &Door::SetMode, Codecs::Enum<DoorMode>({{"Swing", DoorMode::Swing}}))
//       .AfterLoad([](Door& door) { door.RebuildCache(); })
//       .Method("Open", &Door::Open)                          // callable from stored events (StoredEvent.h)
//       .Register();
//
// A component type (derived from Component) is registered in the TypeRegistry under its stored name
// with base Component unless Base<B>() names another registered table; it is added to a scene object
// with AddComponent<T>() (or the Adder given), and base tables' fields are inherited. Any other class
// may have a table too (values in polymorphic lists), made through its TypeRegistry factory.
//
// Register() throws InvalidOperationException when the type, its stored name or an alias is registered
// already (registration functions guard themselves, see FieldTables::RegisterOnce), ArgumentException
// for a field declared twice (names and former names alike) or a base without a table. Tables are type
// information: they outlive the engine's state, like the TypeRegistry. Register at start-up on the main
// thread; look-ups are safe from any thread once registration is done.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeId.h"
#include "engine/core/ISerializationCallbackReceiver.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/data/FieldCodec.h"

namespace Engine {

class ComponentRemap;

// Sets one decoded field on an instance (the complete object of the table's type).
using FieldApply = std::function<void(void* instance, const BuildContext&)>;

struct FieldInfo {
    std::string name;
    std::vector<std::string> formerNames;
    TypeId valueType;
    // Decodes the field's JSON; empty after reporting a fault.
    std::function<FieldApply(const nlohmann::json& json, DecodeContext& ctx)> decode;
    // Reads and writes the value as std::any holding exactly valueType; get is empty for a field
    // without a getter.
    std::function<std::any(const void* instance)> get;
    std::function<void(void* instance, const std::any& value)> set;

    // Points references to components of a cloned tree at the copies; empty for values that hold none.
    std::function<void(void* instance, const ComponentRemap& remap)> remap;

    bool Answers(std::string_view key) const noexcept;
};

// The constant a stored call passes to a method (none, or one bool, int, float or string).
using MethodArgument = std::variant<std::monostate, bool, int, float, std::string>;
enum class MethodArgumentKind { None, Bool, Int, Float, String };
// "no argument", "a bool argument", ...: for errors.
std::string DescribeArgumentKind(MethodArgumentKind kind);
MethodArgumentKind KindOf(const MethodArgument& argument) noexcept;

// A method stored events may call: no argument or one of MethodArgumentKind.
struct MethodInfo {
    std::string name;
    MethodArgumentKind argument = MethodArgumentKind::None;
    // Calls it on an instance (the complete object of the table's type) with an argument of its kind.
    std::function<void(void* instance, const MethodArgument& argument)> invoke;
};

namespace Detail {
// Joins bases' fields and methods (adjusted to the derived instance) and the own ones (the own methods are
// in table._methods already); throws for a base without a table, a field key or a method declared twice. afterDeserialize (may be empty) is added unless a base calls it.
void FinishFieldTable(FieldTable& table, std::vector<FieldInfo> own,
                      const std::vector<std::pair<TypeId, void* (*)(void*)>>& bases,
                      std::function<void(void*)> afterDeserialize);
} // namespace Detail

class FieldTable {
public:
    TypeId type() const noexcept { return _type; }
    // The TypeRegistry entry (names, aliases, bases).
    const TypeInfo& typeInfo() const noexcept { return *_typeInfo; }
    const std::string& storedName() const noexcept { return _typeInfo->storedName(); }
    bool isComponent() const noexcept { return _isComponent; }
    // True when the type can be made: added to a scene object (components) or made by its factory.
    bool CanCreate() const noexcept { return _isComponent ? static_cast<bool>(_add) : _typeInfo->CanCreate(); }

    // Own and inherited fields, bases' first.
    const std::vector<FieldInfo>& fields() const noexcept { return _fields; }
    // By name or former name; null when there is none.
    const FieldInfo* FindField(std::string_view key) const noexcept;
    // Own and inherited methods, bases' first; the entries live as long as the table.
    const std::vector<MethodInfo>& methods() const noexcept { return _methods; }
    const MethodInfo* FindMethod(std::string_view name) const noexcept;

    // Components: a new one on `object` (null for Transform, which every object has); exceptions of
    // the constructor pass through.
    Component* AddTo(SceneObject& object) const;
    // Other types: a new instance through the type's factory (null without one).
    std::shared_ptr<void> CreateInstance() const { return _typeInfo->CreateInstance(); }

    // Components: the component seen as the table's type (the pointer fields are set through), null
    // when it is not one.
    void* Cast(Component& component) const noexcept { return _cast == nullptr ? nullptr : _cast(component); }
    bool Matches(const Component& component) const noexcept {
        return _cast != nullptr && _cast(const_cast<Component&>(component)) != nullptr;
    }
    // Components that can be switched on and off (Behaviour): their entries may say "enabled".
    bool isBehaviour() const noexcept { return _isBehaviour; }

    // The after-load callbacks (bases' first, then OnAfterDeserialize for an
    // ISerializationCallbackReceiver) on an instance whose fields are all set.
    void AfterLoad(void* instance) const;
    // Copies every field that has a getter from one instance to another.
    void CopyFields(const void* from, void* to) const;
    // After a clone: the fields that hold component references (stored events) point into the copy.
    void RemapComponents(void* instance, const ComponentRemap& remap) const;
    bool remapsComponents() const noexcept;

private:
    template <class T>
    friend class FieldTableBuilder;
    friend struct FieldTables;
    friend void Detail::FinishFieldTable(FieldTable&, std::vector<FieldInfo>,
                                         const std::vector<std::pair<TypeId, void* (*)(void*)>>&,
                                         std::function<void(void*)>);

    TypeId _type;
    const TypeInfo* _typeInfo = nullptr;
    bool _isComponent = false;
    bool _isBehaviour = false;
    void* (*_cast)(Component&) = nullptr;
    std::function<Component*(SceneObject&)> _add;
    std::vector<FieldInfo> _fields;
    std::vector<MethodInfo> _methods;
    std::vector<std::function<void(void*)>> _afterLoad;
    bool _callsAfterDeserialize = false;
};

struct FieldTables {
    // By type or by stored name (aliases included); null when none is registered.
    static const FieldTable* Find(TypeId type) noexcept;
    static const FieldTable* Find(std::string_view storedName) noexcept;
    template <class T>
    static const FieldTable* Find() noexcept {
        return Find(TypeId::Of<T>());
    }
    // Every registered table, in registration order.
    static std::vector<const FieldTable*> All();

    // Runs `registerAll` the first time it is called with this key in the process, so that a
    // registration function can be called by every test and by the runner.
    static void RegisterOnce(std::string_view key, const std::function<void()>& registerAll);

    // Engine internal: adds a built table (Register() calls it).
    static const FieldTable& Add(std::unique_ptr<FieldTable> table);
};

namespace Detail {
// Registers Engine.Component (and Engine.Behaviour) in the TypeRegistry when they are not yet.
void EnsureComponentBasesRegistered();

template <class T, class Get>
using GetterValue = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;

template <class M>
struct SetterArgument;
template <class C, class A>
struct SetterArgument<void (C::*)(A)> {
    using Type = std::remove_cvref_t<A>;
};
template <class C, class A>
struct SetterArgument<void (C::*)(A) noexcept> {
    using Type = std::remove_cvref_t<A>;
};

// The class and the argument (void: none) of a method pointer.
template <class M>
struct MethodSignature;
template <class R, class C>
struct MethodSignature<R (C::*)()> {
    using Class = C;
    using Argument = void;
};
template <class R, class C>
struct MethodSignature<R (C::*)() const> : MethodSignature<R (C::*)()> {};
template <class R, class C>
struct MethodSignature<R (C::*)() noexcept> : MethodSignature<R (C::*)()> {};
template <class R, class C>
struct MethodSignature<R (C::*)() const noexcept> : MethodSignature<R (C::*)()> {};
template <class R, class C, class A>
struct MethodSignature<R (C::*)(A)> {
    using Class = C;
    using Argument = std::remove_cvref_t<A>;
};
template <class R, class C, class A>
struct MethodSignature<R (C::*)(A) const> : MethodSignature<R (C::*)(A)> {};
template <class R, class C, class A>
struct MethodSignature<R (C::*)(A) noexcept> : MethodSignature<R (C::*)(A)> {};
template <class R, class C, class A>
struct MethodSignature<R (C::*)(A) const noexcept> : MethodSignature<R (C::*)(A)> {};

template <class>
inline constexpr bool kAlwaysFalse = false;

void RemapThroughTable(TypeId type, Component& copy, const ComponentRemap& remap);

template <class Base, class Derived>
void* Upcast(void* instance) {
    return static_cast<Base*>(static_cast<Derived*>(instance));
}
} // namespace Detail

template <class T>
class FieldTableBuilder {
public:
    // packageName may be empty; the stored name is then fullName alone.
    explicit FieldTableBuilder(std::string fullName, std::string packageName = {})
        : _type(std::move(fullName), std::move(packageName)) {
        _table = std::make_unique<FieldTable>();
        _table->_type = TypeId::Of<T>();
        _table->_isComponent = std::is_base_of_v<Component, T>;
        if constexpr (std::is_base_of_v<Component, T>) {
            _table->_isBehaviour = std::is_base_of_v<Behaviour, T>;
            _table->_cast = [](Component& c) -> void* { return dynamic_cast<T*>(&c); };
        }
        if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T> &&
                      !std::is_same_v<T, Transform>) {
            _table->_add = [](SceneObject& object) -> Component* { return object.AddComponent<T>(); };
        }
        if constexpr (!std::is_base_of_v<Component, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            _type.Factory();
    }

    // A former stored type name that still resolves to T.
    FieldTableBuilder& Alias(std::string storedName) {
        _type.Alias(std::move(storedName));
        return *this;
    }
    // A base class with a registered table: its fields are inherited, and references to B accept T.
    template <class B>
    FieldTableBuilder& Base() {
        _type.template Base<B>();
        _bases.push_back({TypeId::Of<B>(), &Detail::Upcast<B, T>});
        return *this;
    }
    // An interface (registered in the TypeRegistry) that references may name.
    template <class I>
    FieldTableBuilder& Implements() {
        _type.template Implements<I>();
        return *this;
    }
    // How a component is added, in place of AddComponent<T>() (a type without a default constructor).
    FieldTableBuilder& Adder(std::function<T*(SceneObject&)> add) {
        static_assert(std::is_base_of_v<Component, T>, "Adder is for component types");
        if (!add) throw ArgumentNullException("add");
        _table->_add = [add = std::move(add)](SceneObject& object) -> Component* { return add(object); };
        return *this;
    }
    // Other types: how instances are made, in place of the default constructor.
    FieldTableBuilder& Factory(std::function<std::shared_ptr<T>()> make) {
        _type.Factory(std::move(make));
        return *this;
    }

    // A data member (of T or of a base of T), read and written in place.
    template <class V, class C>
        requires(!std::is_function_v<V> && std::is_base_of_v<C, T>)
    FieldTableBuilder& Field(std::string name, V C::*member, ValueCodec<V> codec = DefaultCodec<V>()) {
        return Add<V>(std::move(name), [member](const T& obj) -> V { return obj.*member; },
                      [member](T& obj, V value) { obj.*member = std::move(value); }, std::move(codec), true);
    }
    // A getter (const T&) -> V and a setter (T&, V); member function pointers work for both.
    template <class Get, class Set, class V = Detail::GetterValue<T, Get>>
        requires(std::is_invocable_v<Get, const T&> && std::is_invocable_v<Set, T&, V>)
    FieldTableBuilder& Field(std::string name, Get getter, Set setter, ValueCodec<V> codec = DefaultCodec<V>()) {
        return Add<V>(
            std::move(name), [getter](const T& obj) -> V { return V(std::invoke(getter, obj)); },
            [setter](T& obj, V value) { std::invoke(setter, obj, std::move(value)); }, std::move(codec), true);
    }
    // A field that can only be set: setter (T&, V). V is deduced from a member function pointer.
    template <class V, class Set>
        requires std::is_invocable_v<Set, T&, V>
    FieldTableBuilder& SetOnly(std::string name, Set setter, ValueCodec<V> codec = DefaultCodec<V>()) {
        return Add<V>(std::move(name), nullptr, [setter](T& obj, V value) { std::invoke(setter, obj, std::move(value)); },
                      std::move(codec), false);
    }
    template <class Set, class V = typename Detail::SetterArgument<Set>::Type>
        requires std::is_member_function_pointer_v<Set>
    FieldTableBuilder& SetOnly(std::string name, Set setter) {
        return SetOnly<V>(std::move(name), setter);
    }

    // A former name of the field declared last.
    FieldTableBuilder& FormerName(std::string name) {
        if (_own.empty()) throw InvalidOperationException("FormerName names a former name of the field declared before it.");
        _own.back().formerNames.push_back(std::move(name));
        return *this;
    }

    // Called once every field of a loaded instance is set, before anything wakes.
    FieldTableBuilder& AfterLoad(std::function<void(T&)> callback) {
        if (!callback) throw ArgumentNullException("callback");
        _table->_afterLoad.push_back([callback = std::move(callback)](void* p) { callback(*static_cast<T*>(p)); });
        return *this;
    }

    // A method stored events may call: no argument, or one bool, int, float or std::string (by value or
    // const reference); a return value is dropped. One method per name, inherited ones included.
    template <class M>
        requires std::is_member_function_pointer_v<M>
    FieldTableBuilder& Method(std::string name, M method) {
        using Signature = Detail::MethodSignature<M>;
        using A = typename Signature::Argument;
        static_assert(std::is_base_of_v<typename Signature::Class, T>, "the method is not one of T or a base of T");
        MethodInfo info;
        info.name = std::move(name);
        if constexpr (std::is_void_v<A>) {
            info.invoke = [method](void* instance, const MethodArgument&) { std::invoke(method, *static_cast<T*>(instance)); };
        } else {
            if constexpr (std::is_same_v<A, bool>)
                info.argument = MethodArgumentKind::Bool;
            else if constexpr (std::is_same_v<A, int>)
                info.argument = MethodArgumentKind::Int;
            else if constexpr (std::is_same_v<A, float>)
                info.argument = MethodArgumentKind::Float;
            else if constexpr (std::is_same_v<A, std::string>)
                info.argument = MethodArgumentKind::String;
            else
                static_assert(Detail::kAlwaysFalse<A>, "a stored call passes no argument or one bool, int, float or std::string");
            info.invoke = [method](void* instance, const MethodArgument& argument) {
                std::invoke(method, *static_cast<T*>(instance), std::get<A>(argument));
            };
        }
        _table->_methods.push_back(std::move(info));
        return *this;
    }

    // Components without a copy in ComponentTypes: instantiation copies them field by field through
    // this table (into a default-constructed T).
    FieldTableBuilder& CopyFromFields() {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                      "CopyFromFields is for default-constructible component types");
        _copyFromFields = true;
        return *this;
    }

    const FieldTable& Register();

private:
    struct BaseTable {
        TypeId type;
        void* (*upcast)(void*);
    };

    template <class V, class Get, class Set>
    FieldTableBuilder& Add(std::string name, Get getter, Set setter, ValueCodec<V> codec, bool hasGetter) {
        if (!codec) throw ArgumentNullException("codec");
        FieldInfo field;
        field.name = name;
        field.valueType = TypeId::Of<V>();
        field.decode = [codec = std::move(codec), setter](const nlohmann::json& json, DecodeContext& ctx) -> FieldApply {
            Planned<V> planned = codec.decode(json, ctx);
            if (!planned) return {};
            return [planned = std::move(planned), setter](void* instance, const BuildContext& build) {
                setter(*static_cast<T*>(instance), planned(build));
            };
        };
        if (hasGetter) {
            if constexpr (!std::is_null_pointer_v<Get>) {
                field.get = [getter](const void* instance) { return std::any(getter(*static_cast<const T*>(instance))); };
                if constexpr (std::is_copy_constructible_v<V>) _type.Property(name, getter, setter);
            }
        }
        if constexpr (requires(V& value, const ComponentRemap& remap) { value.RemapComponents(remap); }) {
            if (hasGetter) {
                if constexpr (!std::is_null_pointer_v<Get>) {
                    field.remap = [getter, setter](void* instance, const ComponentRemap& remap) {
                        T& obj = *static_cast<T*>(instance);
                        V value = getter(obj);
                        value.RemapComponents(remap);
                        setter(obj, std::move(value));
                    };
                }
            }
        }
        field.set = [setter, name](void* instance, const std::any& value) {
            const V* typed = std::any_cast<V>(&value);
            if (typed == nullptr)
                throw InvalidCastException("Field '" + name + "' expects a value of type '" +
                                           std::string(TypeId::Of<V>().CompilerName()) + "'.");
            setter(*static_cast<T*>(instance), *typed);
        };
        _own.push_back(std::move(field));
        return *this;
    }

    static void CopyThroughTable(const T& from, T& to) {
        if (const FieldTable* table = FieldTables::Find<T>()) table->CopyFields(&from, &to);
    }

    TypeBuilder<T> _type;
    std::unique_ptr<FieldTable> _table;
    std::vector<FieldInfo> _own;
    std::vector<BaseTable> _bases;
    bool _copyFromFields = false;
};

template <class T>
const FieldTable& FieldTableBuilder<T>::Register() {
    if constexpr (std::is_base_of_v<Component, T>) {
        Detail::EnsureComponentBasesRegistered();
        if (_bases.empty()) _type.template Base<Component>();
    }
    std::function<void(void*)> afterDeserialize;
    if constexpr (std::is_base_of_v<ISerializationCallbackReceiver, T>)
        afterDeserialize = [](void* p) { static_cast<T*>(p)->OnAfterDeserialize(); };
    std::vector<std::pair<TypeId, void* (*)(void*)>> bases;
    for (const auto& b : _bases) bases.emplace_back(b.type, b.upcast);
    Detail::FinishFieldTable(*_table, std::move(_own), bases, std::move(afterDeserialize));
    _table->_typeInfo = &_type.Register();
    const FieldTable& registered = FieldTables::Add(std::move(_table));
    if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>) {
        if (_copyFromFields && !ComponentTypes::IsRegistered<T>()) ComponentTypes::Register<T>(&CopyThroughTable);
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        if (registered.remapsComponents())
            ComponentType<T>::Info().remapFields = [](Component& copy, const ComponentRemap& remap) {
                Detail::RemapThroughTable(TypeId::Of<T>(), copy, remap);
            };
    }
    return registered;
}

namespace Codecs {

// A plain value type with a field table of its own (a struct of settings), as an object of its
// fields; fields left out keep the value-initialised defaults.
template <class V>
ValueCodec<V> Struct() {
    static_assert(std::is_default_constructible_v<V>, "Codecs::Struct needs a default-constructible type");
    return ValueCodec<V>{[](const nlohmann::json& json, DecodeContext& ctx) -> Planned<V> {
        const FieldTable* table = FieldTables::Find<V>();
        if (table == nullptr) {
            ctx.Error("the value type '" + TypeRegistry::FullName(TypeId::Of<V>()) + "' has no field table");
            return {};
        }
        auto apply = ctx.DecodeFields(*table, json);
        if (!apply) return {};
        return [table, apply = std::move(apply)](const BuildContext& build) {
            V value{};
            apply(&value, build);
            table->AfterLoad(&value);
            return value;
        };
    }};
}

// A value of a registered type chosen by the file, {"type": <stored name>, ...its fields}, made anew
// by every build through the type's factory and field table (polymorphic lists held by reference).
// The type must be assignable to Base in the TypeRegistry; null is the null pointer.
template <class Base>
ValueCodec<std::shared_ptr<Base>> Polymorphic() {
    return ValueCodec<std::shared_ptr<Base>>{
        [](const nlohmann::json& json, DecodeContext& ctx) -> Planned<std::shared_ptr<Base>> {
            if (json.is_null()) return Constant(std::shared_ptr<Base>());
            auto type = json.is_object() ? json.find("type") : json.end();
            if (!json.is_object() || type == json.end() || !type->is_string()) {
                ctx.Error("expected {\"type\": <stored type name>, ...fields}");
                return {};
            }
            const std::string& name = type->template get_ref<const std::string&>();
            const FieldTable* table = FieldTables::Find(name);
            if (table == nullptr || table->isComponent()) {
                ctx.Error("no value type is registered as '" + name + "'");
                return {};
            }
            if (!TypeRegistry::IsAssignableTo(table->type(), TypeId::Of<Base>())) {
                ctx.Error("'" + name + "' is not a " + TypeRegistry::FullName(TypeId::Of<Base>()));
                return {};
            }
            if (!table->CanCreate()) {
                ctx.Error("'" + name + "' cannot be made (abstract, or it has no factory)");
                return {};
            }
            auto apply = ctx.DecodeFields(*table, json, {"type"});
            if (!apply) return {};
            return [table, apply = std::move(apply)](const BuildContext& build) {
                std::shared_ptr<void> instance = table->CreateInstance();
                apply(instance.get(), build);
                table->AfterLoad(instance.get());
                void* base = TypeRegistry::Cast(instance.get(), table->type(), TypeId::Of<Base>());
                return std::shared_ptr<Base>(std::move(instance), static_cast<Base*>(base));
            };
        }};
}

} // namespace Codecs

} // namespace Engine
