#pragma once
// A 128-bit incremental hash (XXH3-128) for telling whether stored data still matches its source, such
// as a compiled phrase graph against its templates. Deterministic across runs and machines. Every
// value is appended with its kind and length, so "ab" then "c" differs from "a" then "bc", and 1 as an
// integer differs from 1.0 as a double. Not for security.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

struct Hash128Value {
    uint64_t Low = 0;
    uint64_t High = 0;

    friend bool operator==(const Hash128Value&, const Hash128Value&) = default;
    // 32 lower-case hex digits, high half first.
    std::string ToString() const;
};

class Hash128 {
public:
    Hash128();
    ~Hash128();
    Hash128(Hash128&&) noexcept;
    Hash128& operator=(Hash128&&) noexcept;
    Hash128(const Hash128&) = delete;
    Hash128& operator=(const Hash128&) = delete;

    // UTF-8 text, byte for byte.
    void Append(std::string_view text);
    void Append(const char* text) { Append(std::string_view(text == nullptr ? "" : text)); }
    void Append(int32_t value);
    // The bit pattern, with every NaN as one and -0 as 0, so equal values hash alike.
    void Append(double value);
    // A range of two indices as their raw 32-bit values (an index counted from the end is stored as its
    // bitwise complement by the caller).
    void AppendRange(int32_t rawStart, int32_t rawEnd);

    Hash128Value Value() const;
    std::string ToString() const { return Value().ToString(); }

private:
    void AppendBytes(uint8_t kind, const void* bytes, std::size_t size);

    struct State;
    std::unique_ptr<State> _state;
};

} // namespace Engine
