/*
 * Turns JSON values into engine values and reports what is wrong through the DecodeContext. The
 * Read functions return an empty result or false after reporting, so callers just pass the failure
 * on without adding a second message. Larger values are built from smaller readers: curves from
 * keys, keys from numbers, rotations from float lists. DecodeFields works in two stages: it
 * decodes the fields into apply functions first and returns one function that writes them to an
 * instance, so bad input is found before an instance is touched.
 */
#include "engine/scene/data/FieldCodec.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/data/FieldTable.h"

namespace Engine {

namespace Detail {

// Takes only JSON true or false; 0, 1 and "true" are errors.
std::optional<bool> ReadBool(const nlohmann::json& json, DecodeContext& ctx) {
    if (json.is_boolean()) return json.get<bool>();
    ctx.Error("expected true or false");
    return std::nullopt;
}

namespace {
// A whole number, also when written with a fraction of zero (3.0).
bool WholeNumber(const nlohmann::json& json, long double& out) {
    if (json.is_number_integer()) {
        // is_number_integer() holds for unsigned values too, so the getter has to be chosen here:
        // read as int64_t, a number above 2^63 - 1 would turn negative.
        out = json.is_number_unsigned() ? static_cast<long double>(json.get<uint64_t>())
                                        : static_cast<long double>(json.get<int64_t>());
        return true;
    }
    if (json.is_number_float()) {
        const double d = json.get<double>();
        // 3.0 passes because cutting off its fraction changes nothing; 3.5, infinity and NaN do
        // not count as whole.
        if (!std::isfinite(d) || std::trunc(d) != d) return false;
        out = d;
        return true;
    }
    return false;
}
} // namespace

std::optional<int64_t> ReadInteger(const nlohmann::json& json, DecodeContext& ctx, int64_t min, int64_t max) {
    long double value = 0;
    if (!WholeNumber(json, value)) {
        ctx.Error("expected a whole number");
        return std::nullopt;
    }
    // Compares as long double, so that a large unsigned value and a negative bound can meet
    // without one of them wrapping round.
    if (value < static_cast<long double>(min) || value > static_cast<long double>(max)) {
        ctx.Error("the number is outside " + std::to_string(min) + ".." + std::to_string(max));
        return std::nullopt;
    }
    // Integers are read again from the JSON, so that a large one such as 9007199254740993 keeps
    // its last digit even where long double is no wider than double. Only numbers written with a
    // fraction use the converted value.
    if (json.is_number_integer() && !json.is_number_unsigned()) return json.get<int64_t>();
    if (json.is_number_unsigned()) return static_cast<int64_t>(json.get<uint64_t>());
    return static_cast<int64_t>(value);
}

std::optional<uint64_t> ReadUnsigned(const nlohmann::json& json, DecodeContext& ctx, uint64_t max) {
    long double value = 0;
    if (!WholeNumber(json, value)) {
        ctx.Error("expected a whole number");
        return std::nullopt;
    }
    if (value < 0 || value > static_cast<long double>(max)) {
        ctx.Error("the number is outside 0.." + std::to_string(max));
        return std::nullopt;
    }
    if (json.is_number_unsigned()) return json.get<uint64_t>();
    // Negative values were refused above, so this cast does not wrap.
    if (json.is_number_integer()) return static_cast<uint64_t>(json.get<int64_t>());
    return static_cast<uint64_t>(value);
}

// With asFloat the value is only checked against the range of a float. The result is still the
// full double, and the caller narrows it.
std::optional<double> ReadNumber(const nlohmann::json& json, DecodeContext& ctx, bool asFloat) {
    if (!json.is_number()) {
        ctx.Error("expected a number");
        return std::nullopt;
    }
    const double value = json.get<double>();
    // 1e39 is a finite double but too large for a float, so it passes or fails depending on
    // asFloat.
    if (!std::isfinite(value) || (asFloat && !std::isfinite(static_cast<float>(value)))) {
        ctx.Error("the number is outside the range of a " + std::string(asFloat ? "float" : "double"));
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> ReadString(const nlohmann::json& json, DecodeContext& ctx) {
    if (json.is_string()) return json.get<std::string>();
    ctx.Error("expected a string");
    return std::nullopt;
}

// Each letter of `names` is one component, serving both as the object key and, by its place, as
// the array index. With lastOptional the last component may be left out, and its slot in `out`
// then keeps what the caller put there. After a failure `out` may be partly written.
bool ReadFloats(const nlohmann::json& json, DecodeContext& ctx, const char* names, int count, float* out,
                bool lastOptional) {
    // The component list for messages: "xyz" becomes "x, y, z".
    const std::string list = [&] {
        std::string s;
        for (int i = 0; i < count; ++i) s += std::string(i == 0 ? "" : ", ") + names[i];
        return s;
    }();
    auto read = [&](const nlohmann::json& part, int i) {
        if (!part.is_number()) {
            ctx.Error(std::string("'") + names[i] + "' is not a number");
            return false;
        }
        const double d = part.get<double>();
        const float f = static_cast<float>(d);
        if (!std::isfinite(f)) {
            ctx.Error(std::string("'") + names[i] + "' is outside the range of a float");
            return false;
        }
        out[i] = f;
        return true;
    };
    if (json.is_array()) {
        const std::size_t n = json.size();
        // With a count of 4, lastOptional accepts 3 or 4 entries; otherwise exactly 4 are needed.
        if (n != static_cast<std::size_t>(count) && !(lastOptional && n == static_cast<std::size_t>(count - 1))) {
            ctx.Error("expected [" + list + "]");
            return false;
        }
        for (std::size_t i = 0; i < n; ++i)
            if (!read(json[i], static_cast<int>(i))) return false;
        return true;
    }
    if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            (void)value;
            // Unknown keys are refused before any component is read, so a misspelt key is named
            // itself instead of showing up as a missing component. The length test comes first,
            // which makes key[0] valid.
            if (key.size() != 1 || std::string_view(names, static_cast<std::size_t>(count)).find(key[0]) == std::string_view::npos) {
                ctx.Error("'" + key + "' is not one of " + list);
                return false;
            }
        }
        for (int i = 0; i < count; ++i) {
            const char key[2] = {names[i], '\0'};
            auto it = json.find(key);
            if (it == json.end()) {
                if (lastOptional && i == count - 1) continue;
                ctx.Error(std::string("'") + names[i] + "' is missing");
                return false;
            }
            if (!read(*it, i)) return false;
        }
        return true;
    }
    ctx.Error("expected [" + list + "]");
    return false;
}

std::optional<Quaternion> ReadQuaternion(const nlohmann::json& json, DecodeContext& ctx) {
    if (json.is_object() && json.contains("euler")) {
        // "euler" must stand alone, since mixing it with x, y, z or w would describe two
        // rotations.
        if (json.size() != 1) {
            ctx.Error("a rotation is either {\"euler\": [x, y, z]} or [x, y, z, w]");
            return std::nullopt;
        }
        float e[3] = {};
        if (!ReadFloats(json["euler"], ctx, "xyz", 3, e)) return std::nullopt;
        return Quaternion::Euler(Vector3(e[0], e[1], e[2]));
    }
    float q[4] = {};
    if (!ReadFloats(json, ctx, "xyzw", 4, q)) return std::nullopt;
    // Summed in double, because squaring a large float component such as 1e30 would overflow a
    // float.
    const double norm = std::sqrt(double(q[0]) * q[0] + double(q[1]) * q[1] + double(q[2]) * q[2] + double(q[3]) * q[3]);
    // Lengths near zero have no usable direction, and dividing by them would blow up rounding
    // errors.
    if (!(norm > 1e-6) || !std::isfinite(norm)) {
        ctx.Error("a rotation needs a quaternion of non-zero length");
        return std::nullopt;
    }
    // Scales to unit length, so hand-written input need not be exact: [0, 0, 0, 2] becomes [0, 0,
    // 0, 1].
    return Quaternion(static_cast<float>(q[0] / norm), static_cast<float>(q[1] / norm), static_cast<float>(q[2] / norm),
                      static_cast<float>(q[3] / norm));
}

std::optional<LayerMask> ReadLayerMask(const nlohmann::json& json, DecodeContext& ctx) {
    if (json.is_number()) {
        // The range spans both ways of writing 32 bits, signed and unsigned, so -1 and 4294967295
        // are both accepted.
        auto value = ReadInteger(json, ctx, std::numeric_limits<int32_t>::min(), std::numeric_limits<uint32_t>::max());
        if (!value) return std::nullopt;
        // Going through uint32_t maps both spellings to the same bits: -1 and 4294967295 each give
        // a mask with all 32 bits set.
        return LayerMask(static_cast<int32_t>(static_cast<uint32_t>(*value)));
    }
    if (json.is_array()) {
        // An empty list leaves the mask at 0, and naming a layer twice changes nothing.
        int32_t mask = 0;
        for (std::size_t i = 0; i < json.size(); ++i) {
            DecodeContext::ElementScope scope(ctx, i);
            if (!json[i].is_string()) {
                ctx.Error("expected a layer name");
                return std::nullopt;
            }
            const int layer = LayerMask::NameToLayer(json[i].get_ref<const std::string&>());
            if (layer < 0) {
                ctx.Error("'" + json[i].get<std::string>() + "' is not a layer name");
                return std::nullopt;
            }
            // Works on unsigned values so that layer 31 can use the top bit without a signed
            // shift. Layers 0 and 3 give 1 | 8 = 9.
            mask = static_cast<int32_t>(static_cast<uint32_t>(mask) | (1u << layer));
        }
        return LayerMask(mask);
    }
    ctx.Error("expected a mask value or a list of layer names");
    return std::nullopt;
}

// An empty string is refused like a wrong type; `what` completes the message after "expected".
std::optional<std::string> ReadId(const nlohmann::json& json, DecodeContext& ctx, const char* what) {
    if (json.is_string() && !json.get_ref<const std::string&>().empty()) return json.get<std::string>();
    ctx.Error(std::string("expected ") + what);
    return std::nullopt;
}

} // namespace Detail

namespace {
std::optional<int> ReadIntPart(const nlohmann::json& json, DecodeContext& ctx) {
    auto v = Detail::ReadInteger(json, ctx, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

// Reads N whole numbers from an array or from an object with the first N of the keys x, y, z.
// There are three keys, so N must not exceed 3.
template <int N>
bool ReadInts(const nlohmann::json& json, DecodeContext& ctx, int* out) {
    static const char* const keys[] = {"x", "y", "z"};
    if (json.is_array() && json.size() == N) {
        for (int i = 0; i < N; ++i) {
            auto v = ReadIntPart(json[static_cast<std::size_t>(i)], ctx);
            if (!v) return false;
            out[i] = *v;
        }
        return true;
    }
    // The exact size together with finding all N keys rules out extra members.
    if (json.is_object() && json.size() == N) {
        for (int i = 0; i < N; ++i) {
            auto it = json.find(keys[i]);
            // A missing key falls through to the message about the expected shape. A bad number
            // returns at once instead, as ReadIntPart has already reported it.
            if (it == json.end()) break;
            auto v = ReadIntPart(*it, ctx);
            if (!v) return false;
            out[i] = *v;
            if (i == N - 1) return true;
        }
    }
    ctx.Error(N == 2 ? "expected [x, y] in whole numbers" : "expected [x, y, z] in whole numbers");
    return false;
}
} // namespace

ValueCodec<Vector2Int> CodecOf<Vector2Int>::Make() {
    return Codecs::FromReader<Vector2Int>([](const nlohmann::json& json, DecodeContext& ctx) -> std::optional<Vector2Int> {
        int v[2] = {};
        if (!ReadInts<2>(json, ctx, v)) return std::nullopt;
        return Vector2Int(v[0], v[1]);
    });
}

ValueCodec<Vector3Int> CodecOf<Vector3Int>::Make() {
    return Codecs::FromReader<Vector3Int>([](const nlohmann::json& json, DecodeContext& ctx) -> std::optional<Vector3Int> {
        int v[3] = {};
        if (!ReadInts<3>(json, ctx, v)) return std::nullopt;
        return Vector3Int(v[0], v[1], v[2]);
    });
}

namespace {

std::optional<Keyframe> ReadKeyframe(const nlohmann::json& json, DecodeContext& ctx) {
    Keyframe key;
    if (json.is_array()) {
        // Three entries are refused, because tangents come as a pair or not at all.
        if (json.size() != 2 && json.size() != 4) {
            ctx.Error("expected a key [time, value] or [time, value, inTangent, outTangent]");
            return std::nullopt;
        }
        // The order here is the array format: [0, 1] sets time and value and leaves both tangents
        // as Keyframe initialises them.
        float* members[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
        for (std::size_t i = 0; i < json.size(); ++i) {
            auto number = Detail::ReadNumber(json[i], ctx, true);
            if (!number) return std::nullopt;
            *members[i] = static_cast<float>(*number);
        }
        return key;
    }
    if (!json.is_object()) {
        ctx.Error("expected a key: [time, value, ...] or {\"time\", \"value\", ...}");
        return std::nullopt;
    }
    bool hasTime = false;
    bool hasValue = false;
    for (const auto& [name, value] : json.items()) {
        float* member = name == "time"         ? &key.time
                        : name == "value"      ? &key.value
                        : name == "inTangent"  ? &key.inTangent
                        : name == "outTangent" ? &key.outTangent
                                               : nullptr;
        if (member == nullptr) {
            ctx.Error("'" + name + "' is not a member of a key (time, value, inTangent, outTangent)");
            return std::nullopt;
        }
        auto number = Detail::ReadNumber(value, ctx, true);
        if (!number) return std::nullopt;
        *member = static_cast<float>(*number);
        // Comparing addresses notes which required members were seen, whatever their order in the
        // object.
        hasTime |= member == &key.time;
        hasValue |= member == &key.value;
    }
    if (!hasTime || !hasValue) {
        ctx.Error("a key needs its time and value");
        return std::nullopt;
    }
    return key;
}

// Names must match exactly, including case. A value that is not a string gets the same message as
// an unknown name.
std::optional<WrapMode> ReadWrapMode(const nlohmann::json& json, DecodeContext& ctx) {
    static constexpr std::pair<std::string_view, WrapMode> Modes[] = {
        {"Clamp", WrapMode::Clamp}, {"Loop", WrapMode::Loop}, {"PingPong", WrapMode::PingPong},
        {"ClampForever", WrapMode::ClampForever}};
    if (json.is_string())
        for (const auto& [name, mode] : Modes)
            if (json.get_ref<const std::string&>() == name) return mode;
    ctx.Error("expected a wrap mode: \"Clamp\", \"Loop\", \"PingPong\" or \"ClampForever\"");
    return std::nullopt;
}

} // namespace

std::optional<AnimationCurve> Detail::ReadAnimationCurve(const nlohmann::json& json, DecodeContext& ctx) {
    // A bare list is taken as the keys themselves, while the object form points this at its "keys"
    // member below.
    const nlohmann::json* keys = &json;
    std::optional<WrapMode> pre;
    std::optional<WrapMode> post;
    if (json.is_object()) {
        // Cleared so that an object without "keys" can be told apart after the loop.
        keys = nullptr;
        for (const auto& [name, value] : json.items()) {
            if (name == "keys") {
                keys = &value;
            } else if (name == "preWrapMode" || name == "postWrapMode") {
                std::optional<WrapMode> mode = ReadWrapMode(value, ctx);
                if (!mode) return std::nullopt;
                (name == "preWrapMode" ? pre : post) = mode;
            } else {
                ctx.Error("'" + name + "' is not a member of a curve (keys, preWrapMode, postWrapMode)");
                return std::nullopt;
            }
        }
        if (keys == nullptr) {
            ctx.Error("a curve needs its keys");
            return std::nullopt;
        }
    }
    if (!keys->is_array()) {
        ctx.Error("expected a curve: a list of keys or {\"keys\": [...]}");
        return std::nullopt;
    }
    std::vector<Keyframe> read;
    read.reserve(keys->size());
    for (const nlohmann::json& entry : *keys) {
        std::optional<Keyframe> key = ReadKeyframe(entry, ctx);
        if (!key) return std::nullopt;
        read.push_back(*key);
    }
    AnimationCurve curve(std::move(read));
    // Wrap modes that were not given stay as the curve's constructor set them.
    if (pre) curve.SetPreWrapMode(*pre);
    if (post) curve.SetPostWrapMode(*post);
    return curve;
}

// A null `base` accepts any registered type, and JSON null decodes to a null TypeId without an
// error. The lambda copies `base` because the codec outlives this call.
ValueCodec<TypeId> Codecs::TypeReference(TypeId base) {
    return FromReader<TypeId>([base](const nlohmann::json& json, DecodeContext& ctx) -> std::optional<TypeId> {
        if (json.is_null()) return TypeId();
        if (!json.is_string()) {
            ctx.Error("expected a stored type name");
            return std::nullopt;
        }
        const TypeId type = TypeRegistry::FindId(json.get_ref<const std::string&>());
        if (type.IsNull()) {
            ctx.Error("no type is registered as '" + json.get<std::string>() + "'");
            return std::nullopt;
        }
        if (!base.IsNull() && !TypeRegistry::IsAssignableTo(type, base)) {
            ctx.Error("'" + json.get<std::string>() + "' is not a " + TypeRegistry::FullName(base));
            return std::nullopt;
        }
        return type;
    });
}

// An empty function means failure. An empty object is valid and gives a function that does
// nothing, so callers can tell the two apart.
std::function<void(void*, const BuildContext&)> DecodeContext::DecodeFields(const FieldTable& table,
                                                                            const nlohmann::json& fields,
                                                                            std::initializer_list<std::string_view> skip) {
    if (!fields.is_object()) {
        Error("expected an object of fields");
        return {};
    }
    if (depth() > MaxDepth) {
        Error("the value nests deeper than " + std::to_string(MaxDepth) + " levels");
        return {};
    }
    // Errors reported earlier in the same context must not fail this object, so only the growth of
    // the count matters.
    const std::size_t before = errorCount();
    std::vector<FieldApply> applies;
    std::vector<const FieldInfo*> seen;
    for (const auto& [key, value] : fields.items()) {
        if (std::find(skip.begin(), skip.end(), std::string_view(key)) != skip.end()) continue;
        MemberScope scope(*this, key);
        const FieldInfo* field = table.FindField(key);
        if (field == nullptr) {
            Error("'" + table.storedName() + "' has no field '" + key + "'");
            // Carries on with the next field after an error, so that one pass reports as many
            // problems as possible.
            continue;
        }
        // A former and a current name lead to the same FieldInfo, so comparing pointers catches a
        // field given under both, which comparing keys would miss.
        if (std::find(seen.begin(), seen.end(), field) != seen.end()) {
            Error("the field '" + field->name + "' is given twice (by a former name)");
            continue;
        }
        seen.push_back(field);
        // Remembered so that the general message below appears only when the decoder failed
        // without giving a reason of its own.
        const std::size_t fieldErrors = errorCount();
        FieldApply apply = field->decode(value, *this);
        if (apply)
            applies.push_back(std::move(apply));
        else if (errorCount() == fieldErrors)
            Error("the value could not be read");
    }
    // One bad field drops the whole set, even the fields that decoded well, so that an instance is
    // never half filled from faulty input.
    if (errorCount() != before) return {};
    // The decoded values move into the function, so it does not need the JSON or the table's
    // lookup when it runs. Fields are applied in the order in which they were read.
    return [applies = std::move(applies)](void* instance, const BuildContext& build) {
        for (const auto& apply : applies) apply(instance, build);
    };
}

} // namespace Engine

namespace Engine {

// Ignores its arguments and always refuses, so a call read through this version ends in a clear
// message and not in a silent empty result.
std::optional<DecodeContext::CallTarget> DecodeContext::ResolveCallTarget(const nlohmann::json&,
                                                                          const std::function<bool(const FieldTable&)>&,
                                                                          std::string_view) {
    Error("calls to components can be read only from scene and template files");
    return std::nullopt;
}

} // namespace Engine
