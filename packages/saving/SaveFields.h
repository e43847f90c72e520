#pragma once
// The stored fields of a save record, declared once per class in SerializeFields:
//
//     void SerializeFields(Verrin::Saving::SaveFields& fields) override {
//         fields("locomotion", _locomotion);
//         fields("names", _names);
//     }
//
// The same declaration writes the record (members in declaration order) and reads it (members in any
// order, unknown members ignored, absent members leaving the field as it is). Writing goes into a JSON
// object or straight to compact text appended to a string (the saves' path: no allocation beyond the
// string's growth); both give the text nlohmann-json's dump() gives, each member written once. Reading is all or nothing:
// each member is read into a copy of its field, and the copies replace the fields only in Commit, once
// every member was read; a member that fails leaves every field as it was. Value forms: booleans,
// integers and floats as numbers, strings, enumerations as their integer values, std::vector as arrays,
// and nested classes that declare their own SerializeFields as objects (their
// Engine::ISerializationCallbackReceiver callbacks run around them when they implement it). Other types
// specialise SaveValue<T>. A stored value of the wrong form is a FormatException naming the member.
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/core/ISerializationCallbackReceiver.h"

namespace Verrin::Saving {

// Save records keep their members in declaration order.
using SaveJsonValue = nlohmann::ordered_json;

class SaveFields;

template <class T>
concept SaveFieldsClass = requires(T& value, SaveFields& fields) { value.SerializeFields(fields); };

// How one kind of value is written and read; specialise it for a type of your own.
template <class T>
struct SaveValue;

class SaveFields {
public:
    // Writing into an object, or reading from one.
    static SaveFields Writer(SaveJsonValue& object) { return SaveFields(&object, nullptr); }
    static SaveFields Reader(const SaveJsonValue& object) { return SaveFields(nullptr, &object); }
    // Writing members as text after the opening brace already in `text`: each one appended as
    // `"name":value`, a comma before all but the first (`hasMembers` when one is there already).
    static SaveFields TextWriter(std::string& text, bool hasMembers = false) {
        SaveFields fields(nullptr, nullptr);
        fields._text = &text;
        fields._textMembers = hasMembers;
        return fields;
    }

    bool IsWriting() const noexcept { return _out != nullptr || _text != nullptr; }

    template <class T>
    void operator()(const char* name, T& value);

    // Appending the text form of a value.
    template <class T>
    static void AppendValue(std::string& text, T& value);

private:
    template <class T>
    void Read(const char* name, T& value) {
        const auto it = _in->find(name);
        if (it == _in->end()) return;
        static_assert(std::is_copy_constructible_v<T> && std::is_nothrow_swappable_v<T>,
                      "A stored field is read into a copy and swapped in.");
        auto staged = std::make_unique<Staged<T>>(value);
        SaveValue<T>::Read(*it, staged->value, name);
        _staged.push_back(std::move(staged));
    }

public:
    // Reading: puts the values read into their fields. Undo, after Commit, puts the earlier values back.
    void Commit() noexcept {
        for (auto& staged : _staged) staged->Swap();
    }
    void Undo() noexcept { Commit(); }

private:
    struct StagedBase {
        virtual ~StagedBase() = default;
        virtual void Swap() noexcept = 0;
    };
    template <class T>
    struct Staged final : StagedBase {
        explicit Staged(T& field) : target(field), value(field) {}
        void Swap() noexcept override {
            using std::swap;
            swap(target, value);
        }
        T& target;
        T value;
    };

    SaveFields(SaveJsonValue* out, const SaveJsonValue* in) : _out(out), _in(in) {}

    SaveJsonValue* _out;
    const SaveJsonValue* _in;
    std::string* _text = nullptr;
    bool _textMembers = false;
    std::vector<std::unique_ptr<StagedBase>> _staged;
};

namespace Detail {

[[noreturn]] inline void WrongForm(std::string_view member, const char* expected, const SaveJsonValue& json) {
    throw Engine::FormatException("The member '" + std::string(member) + "' should be " + expected + ", not " +
                                  json.type_name() + ".");
}

// The shortest decimal form that reads back as the same float, as a double: 0.1f is stored as 0.1.
inline double ShortestDouble(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

// A string as nlohmann-json dumps it (UTF-8 kept, control characters escaped). Text that is not UTF-8
// goes through the library, which throws its error for it.
inline bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        unsigned char low = 0x80, high = 0xBF; // the second byte's range
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;  // no overlong forms
            if (c == 0xED) high = 0x9F; // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F; // nothing past U+10FFFF
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high) return false;
        for (std::size_t k = 2; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

inline void AppendString(std::string& out, std::string_view text) {
    if (!IsUtf8(text)) {
        out += SaveJsonValue(std::string(text)).dump(); // throws the library's error
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case '\b': out.append("\\b"); break;
            case '\t': out.append("\\t"); break;
            case '\n': out.append("\\n"); break;
            case '\f': out.append("\\f"); break;
            case '\r': out.append("\\r"); break;
            default:
                if (c <= 0x1F) {
                    out.append("\\u00");
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 0x0F]);
                } else {
                    out.push_back(ch);
                }
        }
    }
    out.push_back('"');
}

template <class T>
void AppendInteger(std::string& out, T value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// The library's own shortest form of a double ("0.1", "1.0", "1e+20").
inline void AppendDouble(std::string& out, double value) {
    char buffer[64];
    char* end = ::nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

template <class T>
concept AppendsText = requires(std::string& text, T& value) { SaveValue<T>::Append(text, value); };

} // namespace Detail

template <>
struct SaveValue<bool> {
    static SaveJsonValue Write(bool value) { return value; }
    static void Append(std::string& out, bool value) { out.append(value ? "true" : "false"); }
    static void Read(const SaveJsonValue& json, bool& value, std::string_view member) {
        if (!json.is_boolean()) Detail::WrongForm(member, "true or false", json);
        value = json.get<bool>();
    }
};

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct SaveValue<T> {
    static SaveJsonValue Write(T value) { return value; }
    static void Append(std::string& out, T value) { Detail::AppendInteger(out, value); }
    static void Read(const SaveJsonValue& json, T& value, std::string_view member) {
        if (json.is_number_unsigned()) {
            const auto n = json.get<std::uint64_t>();
            if (n > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) OutOfRange(member);
            value = static_cast<T>(n);
        } else if (json.is_number_integer()) {
            const auto n = json.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (n < 0) OutOfRange(member);
                if (static_cast<std::uint64_t>(n) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                    OutOfRange(member);
            } else {
                if (n < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                    n > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                    OutOfRange(member);
            }
            value = static_cast<T>(n);
        } else {
            Detail::WrongForm(member, "a whole number", json);
        }
    }

private:
    [[noreturn]] static void OutOfRange(std::string_view member) {
        throw Engine::FormatException("The member '" + std::string(member) + "' is out of range.");
    }
};

template <class T>
    requires std::is_floating_point_v<T>
struct SaveValue<T> {
    static SaveJsonValue Write(T value) { return Stored(value); }
    static void Append(std::string& out, T value) { Detail::AppendDouble(out, Stored(value)); }
    static double Stored(T value) {
        if (!std::isfinite(value)) throw Engine::FormatException("A float that is not a finite number cannot be saved.");
        if constexpr (std::is_same_v<T, float>)
            return Detail::ShortestDouble(value);
        else
            return static_cast<double>(value);
    }
    static void Read(const SaveJsonValue& json, T& value, std::string_view member) {
        if (!json.is_number()) Detail::WrongForm(member, "a number", json);
        const T read = static_cast<T>(json.get<double>());
        if (!std::isfinite(read)) throw Engine::FormatException("The member '" + std::string(member) + "' is out of range.");
        value = read;
    }
};

template <class T>
    requires std::is_enum_v<T>
struct SaveValue<T> {
    using Underlying = std::underlying_type_t<T>;
    static SaveJsonValue Write(T value) { return SaveValue<Underlying>::Write(static_cast<Underlying>(value)); }
    static void Append(std::string& out, T value) { SaveValue<Underlying>::Append(out, static_cast<Underlying>(value)); }
    static void Read(const SaveJsonValue& json, T& value, std::string_view member) {
        Underlying n{};
        SaveValue<Underlying>::Read(json, n, member);
        value = static_cast<T>(n);
    }
};

template <>
struct SaveValue<std::string> {
    static SaveJsonValue Write(const std::string& value) { return value; }
    static void Append(std::string& out, const std::string& value) { Detail::AppendString(out, value); }
    static void Read(const SaveJsonValue& json, std::string& value, std::string_view member) {
        if (!json.is_string()) Detail::WrongForm(member, "a string", json);
        value = json.get<std::string>();
    }
};

// A list is replaced as a whole; its elements start from their defaults.
template <class T, class A>
struct SaveValue<std::vector<T, A>> {
    static SaveJsonValue Write(std::vector<T, A>& list) {
        SaveJsonValue array = SaveJsonValue::array();
        if constexpr (std::is_same_v<T, bool>) {
            for (bool element : list) array.push_back(SaveValue<bool>::Write(element));
        } else {
            for (T& element : list) array.push_back(SaveValue<T>::Write(element));
        }
        return array;
    }
    static void Append(std::string& out, std::vector<T, A>& list) {
        out.push_back('[');
        bool first = true;
        if constexpr (std::is_same_v<T, bool>) {
            for (bool element : list) {
                if (!first) out.push_back(',');
                first = false;
                SaveValue<bool>::Append(out, element);
            }
        } else {
            for (T& element : list) {
                if (!first) out.push_back(',');
                first = false;
                SaveFields::AppendValue(out, element);
            }
        }
        out.push_back(']');
    }
    static void Read(const SaveJsonValue& json, std::vector<T, A>& list, std::string_view member) {
        if (!json.is_array()) Detail::WrongForm(member, "an array", json);
        std::vector<T, A> read;
        read.reserve(json.size());
        for (const SaveJsonValue& item : json) {
            T element{};
            SaveValue<T>::Read(item, element, member);
            read.push_back(std::move(element));
        }
        list = std::move(read);
    }
};

template <SaveFieldsClass T>
struct SaveValue<T> {
    static SaveJsonValue Write(T& value) {
        if constexpr (std::is_base_of_v<Engine::ISerializationCallbackReceiver, T>) value.OnBeforeSerialize();
        SaveJsonValue object = SaveJsonValue::object();
        SaveFields fields = SaveFields::Writer(object);
        value.SerializeFields(fields);
        return object;
    }
    static void Append(std::string& out, T& value) {
        if constexpr (std::is_base_of_v<Engine::ISerializationCallbackReceiver, T>) value.OnBeforeSerialize();
        out.push_back('{');
        SaveFields fields = SaveFields::TextWriter(out);
        value.SerializeFields(fields);
        out.push_back('}');
    }
    static void Read(const SaveJsonValue& json, T& value, std::string_view member) {
        if (!json.is_object()) Detail::WrongForm(member, "an object", json);
        SaveFields fields = SaveFields::Reader(json);
        value.SerializeFields(fields);
        // `value` is the enclosing reader's copy: what fails after this is dropped with it.
        fields.Commit();
        if constexpr (std::is_base_of_v<Engine::ISerializationCallbackReceiver, T>) value.OnAfterDeserialize();
    }
};

template <class T>
void SaveFields::AppendValue(std::string& text, T& value) {
    if constexpr (Detail::AppendsText<T>)
        SaveValue<T>::Append(text, value);
    else
        text += SaveValue<T>::Write(value).dump();
}

template <class T>
void SaveFields::operator()(const char* name, T& value) {
    if (_text != nullptr) {
        if (_textMembers) _text->push_back(',');
        _textMembers = true;
        Detail::AppendString(*_text, name);
        _text->push_back(':');
        AppendValue(*_text, value);
        return;
    }
    if (_out != nullptr) {
        (*_out)[name] = SaveValue<T>::Write(value);
        return;
    }
    Read(name, value);
}

} // namespace Verrin::Saving
