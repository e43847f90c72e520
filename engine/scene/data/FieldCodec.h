#pragma once
// Value codecs: how one serialised field's JSON becomes a value of its C++ type.
//
// Reading a file is two steps, so that a broken file creates nothing: planning decodes every value and
// resolves every reference (DecodeContext), building makes the objects and then sets the fields
// (BuildContext). A codec's decode therefore returns a Planned<V>, a function that yields the value once
// the objects exist; for plain values it just returns what was decoded. A decode that fails reports
// through DecodeContext::Error and returns an empty Planned<V>.
//
// The codec of a field is CodecOf<V>::Make() unless the registration passes one. The engine gives
// codecs for bool, the integer types, float, double, std::string, Vector2/3/4, Vector2Int/3Int,
// Quaternion, Color, LayerMask, std::vector of any of these, and references (Handle<T> or T*):
//   SceneObject, Transform     an object of the file: "door", {"object": "door"}, or one inside a
//                              template instance, {"object": "gate", "path": "Frame/Hinge"};
//   a component type T         the same, plus optional "component": "<component id>"; without it the
//                              first component of the object that is a T;
//   ObjectTemplate             a template id of the template library: "crate";
//   any other Object type      a data asset id, through the lookup the reader was given, type-checked;
// and TypeId, a type by its stored name (Codecs::TypeReference). null is the null reference. Enums have no default: pass Codecs::Enum<E>(...) or specialise CodecOf<E>.
// A package adds a codec for a value type of its own by specialising CodecOf<V> beside the type
// (static ValueCodec<V> Make()), or passes one to the field; the engine knows nothing of it.
//
// Codecs hold no state of their own; every call is main-thread (it runs inside a read).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/TypeId.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

class BuildContext;
class DecodeContext;
class FieldTable;

// The value of one field, made once the objects it may refer to exist.
template <class V>
using Planned = std::function<V(const BuildContext&)>;

template <class V>
struct ValueCodec {
    // Reads json; on a fault reports through ctx.Error and returns an empty Planned.
    std::function<Planned<V>(const nlohmann::json& json, DecodeContext& ctx)> decode;

    explicit operator bool() const noexcept { return static_cast<bool>(decode); }
};

// Specialise for a value type (static ValueCodec<V> Make()) to give it a default codec.
template <class V, class Enable = void>
struct CodecOf;

// An object of the file being read, resolved while planning. Opaque: only BuildContext reads it.
struct ObjectLink {
    int node = -1;               // the planned object (index into the plan being read)
    std::vector<int> childPath;  // child indices from that object down, inside a template instance
};

// A component resolved while planning: a planned component by index, or the first component of the
// object that matches.
struct ComponentLink {
    ObjectLink object;
    int component = -1;                                 // the planned component of that object, or -1
    bool (*matches)(const Component&) = nullptr;        // with component -1: the first that matches
};

// What a codec may ask while planning. Errors are collected, each naming the file, the object path, the
// component and the field (with "[i]" for list elements); nothing is created.
class DecodeContext {
public:
    virtual ~DecodeContext() = default;

    virtual void Error(std::string message) = 0;
    // The number of errors reported so far, so a codec can tell whether a nested decode failed.
    virtual std::size_t errorCount() const noexcept = 0;

    // How deep the value being read sits in lists and nested fields. Codecs that recurse refuse values
    // deeper than MaxDepth rather than walk them (a broken file may nest without end).
    static constexpr std::size_t MaxDepth = 64;
    std::size_t depth() const noexcept { return _depth; }

    // Names list element `index` in the errors reported while the scope lives.
    class ElementScope {
    public:
        ElementScope(DecodeContext& ctx, std::size_t index) : _ctx(ctx) {
            _ctx.PushElement(index);
            ++_ctx._depth;
        }
        ~ElementScope() {
            --_ctx._depth;
            _ctx.PopElement();
        }
        ElementScope(const ElementScope&) = delete;
        ElementScope& operator=(const ElementScope&) = delete;

    private:
        DecodeContext& _ctx;
    };
    // Names a nested field ("modifiers[2].speed") the same way.
    class MemberScope {
    public:
        MemberScope(DecodeContext& ctx, std::string_view name) : _ctx(ctx) {
            _ctx.PushMember(name);
            ++_ctx._depth;
        }
        ~MemberScope() {
            --_ctx._depth;
            _ctx.PopMember();
        }
        MemberScope(const MemberScope&) = delete;
        MemberScope& operator=(const MemberScope&) = delete;

    private:
        DecodeContext& _ctx;
    };

    // An object reference ("id", {"object", "path"}); reports and returns nothing when it does not resolve.
    // A JSON null is not a reference: codecs handle it before asking.
    virtual std::optional<ObjectLink> ResolveObject(const nlohmann::json& reference) = 0;
    // A component reference ({"object", "path"?, "component"?}) to a component assignable to `type`
    // (matches tells components that exist, such as those inside a template, apart).
    virtual std::optional<ComponentLink> ResolveComponent(const nlohmann::json& reference, TypeId type,
                                                          bool (*matches)(const Component&)) = 0;
    // The target of a stored call (StoredEvent.h): a component of this file by its id ("<component id>",
    // {"component": id, "object"?}) with that component's table; or, on an object ("<object id>",
    // {"object", "path"?}), the first component with a table that `accepts`, and that table. `wanted`
    // says what was looked for, for the error when nothing is. The default refuses (no file objects).
    struct CallTarget {
        ComponentLink link;
        const FieldTable* table = nullptr;
    };
    virtual std::optional<CallTarget> ResolveCallTarget(const nlohmann::json& reference,
                                                        const std::function<bool(const FieldTable&)>& accepts,
                                                        std::string_view wanted);
    // A template of the library (or of the batch of template files being read); reports and returns null
    // when unknown.
    virtual ObjectTemplate* ResolveTemplate(std::string_view id) = 0;
    // A data asset through the reader's lookup; reports and returns null when unknown.
    virtual Object* ResolveAsset(std::string_view id) = 0;

    // Decodes a JSON object of fields against a field table (for values that are objects of a registered
    // type: polymorphic lists stored as {"type", ...fields}). Keys in `skip` are not fields. Unknown keys
    // are errors. The result sets the fields on an instance of the table's type.
    std::function<void(void* instance, const BuildContext&)> DecodeFields(const FieldTable& table,
                                                                         const nlohmann::json& fields,
                                                                         std::initializer_list<std::string_view> skip = {});

protected:
    virtual void PushElement(std::size_t index) = 0;
    virtual void PopElement() = 0;
    virtual void PushMember(std::string_view name) = 0;
    virtual void PopMember() = 0;

private:
    std::size_t _depth = 0;
};

// What a planned value may ask while building.
class BuildContext {
public:
    virtual ~BuildContext() = default;
    // The made object; null only when it was released since (a reference into a template made in code).
    virtual SceneObject* Resolve(const ObjectLink& link) const = 0;
    virtual Component* Resolve(const ComponentLink& link) const = 0;
};

namespace Codecs {

// A value decoded once and copied into place.
template <class V>
Planned<V> Constant(V value) {
    return [value = std::move(value)](const BuildContext&) { return value; };
}

// A codec from a plain reader: read(json, ctx) -> std::optional<V> (nullopt after reporting).
template <class V, class Read>
ValueCodec<V> FromReader(Read read) {
    return ValueCodec<V>{[read = std::move(read)](const nlohmann::json& json, DecodeContext& ctx) -> Planned<V> {
        std::optional<V> value = read(json, ctx);
        if (!value) return {};
        return Constant<V>(std::move(*value));
    }};
}

// An enum by name. An integer is accepted only when it is one of the listed values.
template <class E>
ValueCodec<E> Enum(std::vector<std::pair<std::string, E>> names) {
    static_assert(std::is_enum_v<E>, "Codecs::Enum is for enum types");
    auto table = std::make_shared<const std::vector<std::pair<std::string, E>>>(std::move(names));
    return FromReader<E>([table](const nlohmann::json& json, DecodeContext& ctx) -> std::optional<E> {
        using U = std::underlying_type_t<E>;
        if (json.is_string()) {
            const auto& text = json.get_ref<const std::string&>();
            for (const auto& [name, value] : *table)
                if (name == text) return value;
            std::string known;
            for (const auto& entry : *table) known += (known.empty() ? "" : ", ") + entry.first;
            ctx.Error("'" + text + "' is not one of " + known);
            return std::nullopt;
        }
        if (json.is_number_integer()) {
            const auto number = json.get<int64_t>();
            for (const auto& [name, value] : *table)
                if (static_cast<int64_t>(static_cast<U>(value)) == number) return value;
            ctx.Error(std::to_string(number) + " is not a value of the enumeration");
            return std::nullopt;
        }
        ctx.Error("expected the name of an enumeration value");
        return std::nullopt;
    });
}

// A flags enum: a name, a list of names (joined), or an integer whose bits the listed values cover.
template <class E>
ValueCodec<E> Flags(std::vector<std::pair<std::string, E>> names) {
    static_assert(std::is_enum_v<E>, "Codecs::Flags is for enum types");
    auto table = std::make_shared<const std::vector<std::pair<std::string, E>>>(std::move(names));
    return FromReader<E>([table](const nlohmann::json& json, DecodeContext& ctx) -> std::optional<E> {
        using U = std::make_unsigned_t<std::underlying_type_t<E>>;
        U all = 0;
        for (const auto& entry : *table) all = static_cast<U>(all | static_cast<U>(entry.second));
        auto byName = [&](const nlohmann::json& name) -> std::optional<U> {
            if (!name.is_string()) {
                ctx.Error("expected the name of a flag");
                return std::nullopt;
            }
            for (const auto& [text, value] : *table)
                if (text == name.get_ref<const std::string&>()) return static_cast<U>(value);
            ctx.Error("'" + name.get<std::string>() + "' is not a flag of the enumeration");
            return std::nullopt;
        };
        if (json.is_string()) {
            auto v = byName(json);
            if (!v) return std::nullopt;
            return static_cast<E>(*v);
        }
        if (json.is_array()) {
            U value = 0;
            for (std::size_t i = 0; i < json.size(); ++i) {
                DecodeContext::ElementScope scope(ctx, i);
                auto v = byName(json[i]);
                if (!v) return std::nullopt;
                value = static_cast<U>(value | *v);
            }
            return static_cast<E>(value);
        }
        if (json.is_number_integer()) {
            const int64_t number = json.get<int64_t>();
            if (number < 0 || static_cast<uint64_t>(number) > std::numeric_limits<U>::max() ||
                (static_cast<U>(number) & static_cast<U>(~all)) != 0) {
                ctx.Error(std::to_string(number) + " has bits that are no flag of the enumeration");
                return std::nullopt;
            }
            return static_cast<E>(static_cast<U>(number));
        }
        ctx.Error("expected a flag name or a list of them");
        return std::nullopt;
    });
}

// A list of values, each decoded by `element`.
template <class V>
ValueCodec<std::vector<V>> List(ValueCodec<V> element) {
    return ValueCodec<std::vector<V>>{
        [element = std::move(element)](const nlohmann::json& json, DecodeContext& ctx) -> Planned<std::vector<V>> {
            if (!json.is_array()) {
                ctx.Error("expected a list");
                return {};
            }
            if (ctx.depth() > DecodeContext::MaxDepth) {
                ctx.Error("the value nests deeper than " + std::to_string(DecodeContext::MaxDepth) + " levels");
                return {};
            }
            std::vector<Planned<V>> items;
            items.reserve(json.size());
            bool failed = false;
            for (std::size_t i = 0; i < json.size(); ++i) {
                DecodeContext::ElementScope scope(ctx, i);
                Planned<V> item = element.decode(json[i], ctx);
                if (!item) failed = true;
                items.push_back(std::move(item));
            }
            if (failed) return {};
            return [items = std::move(items)](const BuildContext& build) {
                std::vector<V> out;
                out.reserve(items.size());
                for (const auto& item : items) out.push_back(item(build));
                return out;
            };
        }};
}

} // namespace Codecs

// Built-in codecs (defined in FieldCodec.cpp).
namespace Detail {
std::optional<bool> ReadBool(const nlohmann::json& json, DecodeContext& ctx);
std::optional<int64_t> ReadInteger(const nlohmann::json& json, DecodeContext& ctx, int64_t min, int64_t max);
std::optional<uint64_t> ReadUnsigned(const nlohmann::json& json, DecodeContext& ctx, uint64_t max);
std::optional<double> ReadNumber(const nlohmann::json& json, DecodeContext& ctx, bool asFloat);
std::optional<std::string> ReadString(const nlohmann::json& json, DecodeContext& ctx);
// [x, y, ...] or {"x": .., "y": .., ...} with `count` components named by `names` ("xyzw", "rgba"); for
// colours the fourth may be left out (1).
bool ReadFloats(const nlohmann::json& json, DecodeContext& ctx, const char* names, int count, float* out,
                bool lastOptional = false);
std::optional<Quaternion> ReadQuaternion(const nlohmann::json& json, DecodeContext& ctx);
std::optional<LayerMask> ReadLayerMask(const nlohmann::json& json, DecodeContext& ctx);
// The id of a template or asset reference; reports when it is not a string.
std::optional<std::string> ReadId(const nlohmann::json& json, DecodeContext& ctx, const char* what);

template <class T>
bool MatchesComponent(const Component& component) {
    return dynamic_cast<const T*>(&component) != nullptr;
}

template <class T>
struct ReferenceTarget;
template <class T>
struct ReferenceTarget<Handle<T>> {
    using Type = T;
    static Handle<T> Make(T* object) { return Handle<T>(object); }
};
template <class T>
struct ReferenceTarget<T*> {
    using Type = T;
    static T* Make(T* object) { return object; }
};

// Handle<T> or T* to an engine object.
template <class R>
ValueCodec<R> ReferenceCodec() {
    using T = typename ReferenceTarget<R>::Type;
    using Plain = std::remove_const_t<T>;
    static_assert(std::is_base_of_v<Object, Plain>, "references are to engine objects");
    return ValueCodec<R>{[](const nlohmann::json& json, DecodeContext& ctx) -> Planned<R> {
        if (json.is_null()) return Codecs::Constant<R>(R{});
        if constexpr (std::is_same_v<Plain, SceneObject> || std::is_same_v<Plain, Transform>) {
            std::optional<ObjectLink> link = ctx.ResolveObject(json);
            if (!link) return {};
            return [link = std::move(*link)](const BuildContext& build) {
                SceneObject* object = build.Resolve(link);
                if constexpr (std::is_same_v<Plain, SceneObject>)
                    return ReferenceTarget<R>::Make(object);
                else
                    return ReferenceTarget<R>::Make(object == nullptr ? nullptr : &object->transform());
            };
        } else if constexpr (std::is_base_of_v<Component, Plain>) {
            std::optional<ComponentLink> link = ctx.ResolveComponent(json, TypeId::Of<Plain>(), &MatchesComponent<Plain>);
            if (!link) return {};
            return [link = std::move(*link)](const BuildContext& build) {
                return ReferenceTarget<R>::Make(dynamic_cast<Plain*>(build.Resolve(link)));
            };
        } else if constexpr (std::is_same_v<Plain, ObjectTemplate>) {
            std::optional<std::string> id = ReadId(json, ctx, "a template id");
            if (!id) return {};
            ObjectTemplate* found = ctx.ResolveTemplate(*id);
            if (found == nullptr) return {};
            Handle<ObjectTemplate> handle(found);
            return [handle](const BuildContext&) { return ReferenceTarget<R>::Make(handle.Get()); };
        } else {
            std::optional<std::string> id = ReadId(json, ctx, "a data asset id");
            if (!id) return {};
            Object* found = ctx.ResolveAsset(*id);
            if (found == nullptr) return {};
            auto* typed = dynamic_cast<Plain*>(found);
            if (typed == nullptr) {
                ctx.Error("the data asset '" + *id + "' is not a " + std::string(TypeId::Of<Plain>().CompilerName()));
                return {};
            }
            Handle<Plain> handle(typed);
            return [handle](const BuildContext&) { return ReferenceTarget<R>::Make(handle.Get()); };
        }
    }};
}
} // namespace Detail

template <>
struct CodecOf<bool> {
    static ValueCodec<bool> Make() { return Codecs::FromReader<bool>(&Detail::ReadBool); }
};

template <class I>
struct CodecOf<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static ValueCodec<I> Make() {
        return Codecs::FromReader<I>([](const nlohmann::json& json, DecodeContext& ctx) -> std::optional<I> {
            if constexpr (std::is_signed_v<I>) {
                auto v = Detail::ReadInteger(json, ctx, std::numeric_limits<I>::min(), std::numeric_limits<I>::max());
                if (!v) return std::nullopt;
                return static_cast<I>(*v);
            } else {
                auto v = Detail::ReadUnsigned(json, ctx, std::numeric_limits<I>::max());
                if (!v) return std::nullopt;
                return static_cast<I>(*v);
            }
        });
    }
};

template <class F>
struct CodecOf<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static ValueCodec<F> Make() {
        return Codecs::FromReader<F>([](const nlohmann::json& json, DecodeContext& ctx) -> std::optional<F> {
            auto v = Detail::ReadNumber(json, ctx, std::is_same_v<F, float>);
            if (!v) return std::nullopt;
            return static_cast<F>(*v);
        });
    }
};

template <>
struct CodecOf<std::string> {
    static ValueCodec<std::string> Make() { return Codecs::FromReader<std::string>(&Detail::ReadString); }
};

namespace Detail {
template <class V, int N>
ValueCodec<V> FloatsCodec(const char* names, V (*make)(const float*), bool lastOptional = false) {
    return Codecs::FromReader<V>([names, make, lastOptional](const nlohmann::json& json, DecodeContext& ctx) -> std::optional<V> {
        float values[N] = {};
        if (lastOptional) values[N - 1] = 1.0f;
        if (!ReadFloats(json, ctx, names, N, values, lastOptional)) return std::nullopt;
        return make(values);
    });
}
} // namespace Detail

template <>
struct CodecOf<Vector2> {
    static ValueCodec<Vector2> Make() {
        return Detail::FloatsCodec<Vector2, 2>("xy", [](const float* v) { return Vector2(v[0], v[1]); });
    }
};
template <>
struct CodecOf<Vector3> {
    static ValueCodec<Vector3> Make() {
        return Detail::FloatsCodec<Vector3, 3>("xyz", [](const float* v) { return Vector3(v[0], v[1], v[2]); });
    }
};
template <>
struct CodecOf<Vector4> {
    static ValueCodec<Vector4> Make() {
        return Detail::FloatsCodec<Vector4, 4>("xyzw", [](const float* v) { return Vector4(v[0], v[1], v[2], v[3]); });
    }
};
// [r, g, b, a?] or {"r", "g", "b", "a"?}: alpha defaults to 1.
template <>
struct CodecOf<Color> {
    static ValueCodec<Color> Make() {
        return Detail::FloatsCodec<Color, 4>("rgba", [](const float* v) { return Color(v[0], v[1], v[2], v[3]); }, true);
    }
};
template <>
struct CodecOf<Vector2Int> {
    static ValueCodec<Vector2Int> Make();
};
template <>
struct CodecOf<Vector3Int> {
    static ValueCodec<Vector3Int> Make();
};
// A curve: a list of keys, each [time, value] (flat tangents), [time, value, inTangent, outTangent] or
// {"time", "value", "inTangent"?, "outTangent"?}; or {"keys": [...], "preWrapMode"?, "postWrapMode"?} with
// the wrap modes by name ("Clamp", "Loop", "PingPong", "ClampForever"). Keys sharing a time keep the first.
namespace Detail {
std::optional<AnimationCurve> ReadAnimationCurve(const nlohmann::json& json, DecodeContext& ctx);
} // namespace Detail
template <>
struct CodecOf<AnimationCurve> {
    static ValueCodec<AnimationCurve> Make() { return Codecs::FromReader<AnimationCurve>(&Detail::ReadAnimationCurve); }
};
// [x, y, z, w], {"x", "y", "z", "w"} or {"euler": [x, y, z]} in degrees.
template <>
struct CodecOf<Quaternion> {
    static ValueCodec<Quaternion> Make() { return Codecs::FromReader<Quaternion>(&Detail::ReadQuaternion); }
};
// A mask value, or a list of layer names.
template <>
struct CodecOf<LayerMask> {
    static ValueCodec<LayerMask> Make() { return Codecs::FromReader<LayerMask>(&Detail::ReadLayerMask); }
};

template <class V>
struct CodecOf<std::vector<V>> {
    static ValueCodec<std::vector<V>> Make() { return Codecs::List<V>(CodecOf<V>::Make()); }
};

template <class T>
struct CodecOf<Handle<T>> {
    static ValueCodec<Handle<T>> Make() { return Detail::ReferenceCodec<Handle<T>>(); }
};
template <class T>
struct CodecOf<T*, std::enable_if_t<std::is_base_of_v<Object, std::remove_const_t<T>>>> {
    static ValueCodec<T*> Make() { return Detail::ReferenceCodec<T*>(); }
};

// A type reference: a stored type name ("<full name>, <package>", a full name, or an alias) of a type in
// the TypeRegistry; null is the null type. TypeReference<Base>() takes only types assignable to Base.
namespace Codecs {
ValueCodec<TypeId> TypeReference(TypeId base = TypeId());
template <class Base>
ValueCodec<TypeId> TypeReference() {
    return TypeReference(TypeId::Of<Base>());
}
} // namespace Codecs

template <>
struct CodecOf<TypeId> {
    static ValueCodec<TypeId> Make() { return Codecs::TypeReference(); }
};

// The default codec of V; a compile error names V when it has none.
template <class V>
ValueCodec<V> DefaultCodec() {
    if constexpr (std::is_enum_v<V> && !requires { CodecOf<V>::Make(); }) {
        static_assert(!std::is_enum_v<V>, "an enum field needs a codec: pass Codecs::Enum<E>({...}) or specialise CodecOf<E>");
        return {};
    } else {
        return CodecOf<V>::Make();
    }
}

} // namespace Engine
