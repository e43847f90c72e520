#pragma once
// The optional id of a binding: none, a string ("default/Teleport") or an enumeration value
// (Hand::Left). Enum ids compare by enum type and value, so Hand::Left never equals another
// enum's 0 or the string "Left".
#include <cstdint>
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
    BindingId(const char* text) : _value(std::string(text)) {}
    BindingId(std::string text) : _value(std::move(text)) {}
    BindingId(std::string_view text) : _value(std::string(text)) {}
    template <class E>
        requires std::is_enum_v<E>
    BindingId(E value)
        : _value(Enum{std::type_index(typeid(E)), static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value))}) {}

    bool IsNone() const noexcept { return std::holds_alternative<std::monostate>(_value); }
    bool IsString() const noexcept { return std::holds_alternative<std::string>(_value); }
    bool IsEnum() const noexcept { return std::holds_alternative<Enum>(_value); }

    // Only valid for the matching kind.
    const std::string& String() const { return std::get<std::string>(_value); }
    const Enum& EnumValue() const { return std::get<Enum>(_value); }

    bool operator==(const BindingId& other) const = default;

    // For messages: "(no id)", "\"default/Grab\"", "Verrin::Common::Hand(1)".
    std::string ToString() const;

private:
    std::variant<std::monostate, std::string, Enum> _value;
};

} // namespace Engine::DI
