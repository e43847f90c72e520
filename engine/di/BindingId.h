#pragma once
// The optional id of a binding: none, a string ("default/Teleport") or an enumeration value
// (Hand::Left). Enum ids compare by enum type and value, so Hand::Left never equals another
// enum's 0 or the string "Left".
//
// A string id keeps its text shared, so copying an id (every request copies the one it is given)
// never allocates; only making one from text does. Each id keeps its hash, so comparing two that
// differ is one integer compare.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <variant>

namespace Engine::DI {

class BindingId {
public:
    struct Enum {
        std::type_index type;
        std::int64_t value;
        bool operator==(const Enum&) const = default;
    };

    BindingId() = default;
    BindingId(const char* text) : BindingId(std::string_view(text)) {}
    BindingId(std::string text) : _hash(HashOf(text)), _value(Text{std::make_shared<const std::string>(std::move(text))}) {}
    BindingId(std::string_view text) : _hash(HashOf(text)), _value(Text{std::make_shared<const std::string>(text)}) {}
    template <class E>
        requires std::is_enum_v<E>
    BindingId(E value) : BindingId(Enum{std::type_index(typeid(E)), static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value))}) {}

    bool IsNone() const noexcept { return std::holds_alternative<std::monostate>(_value); }
    bool IsString() const noexcept { return std::holds_alternative<Text>(_value); }
    bool IsEnum() const noexcept { return std::holds_alternative<Enum>(_value); }

    // Only valid for the matching kind.
    const std::string& String() const { return *std::get<Text>(_value).text; }
    const Enum& EnumValue() const { return std::get<Enum>(_value); }

    // The hash first: ids that differ rarely get further.
    bool operator==(const BindingId& other) const = default;
    std::size_t Hash() const noexcept { return _hash; }

    // For messages: "(no id)", "\"default/Grab\"", "Verrin::Common::Hand(1)".
    std::string ToString() const;

private:
    struct Text {
        std::shared_ptr<const std::string> text;
        bool operator==(const Text& other) const noexcept { return text == other.text || *text == *other.text; }
    };

    explicit BindingId(Enum value) : _hash(value.type.hash_code() * 31u + static_cast<std::size_t>(value.value) + 1u), _value(value) {}
    static std::size_t HashOf(std::string_view text) noexcept { return std::hash<std::string_view>{}(text) | 1u; }

    std::size_t _hash = 0; // before _value: the defaulted == compares it first
    std::variant<std::monostate, Text, Enum> _value;
};

} // namespace Engine::DI
