/*
 * Feeds typed values into one streaming XXH3 state and reads out a 128-bit digest. The public
 * Append methods bring their value to a fixed byte form and pass it to AppendBytes, which puts a
 * kind and a length in front. The order of the calls is part of the hash.
 */
#include "engine/text/Hash128.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <fmt/format.h>

#define XXH_STATIC_LINKING_ONLY
#include <xxhash.h>

#include "engine/base/Exceptions.h"

namespace Engine {

struct Hash128::State {
    XXH3_state_t xxh;
};

std::string Hash128Value::ToString() const { return fmt::format("{:016x}{:016x}", High, Low); }

Hash128::Hash128() : _state(std::make_unique<State>()) {
    if (XXH3_128bits_reset(&_state->xxh) != XXH_OK) throw InvalidOperationException("The hash could not be started.");
}

// Defaulted here, where State is a complete type. A moved-from hash has a null state, and
// AppendBytes and Value throw on it.
Hash128::~Hash128() = default;
Hash128::Hash128(Hash128&&) noexcept = default;
Hash128& Hash128::operator=(Hash128&&) noexcept = default;

void Hash128::AppendBytes(uint8_t kind, const void* bytes, std::size_t size) {
    if (!_state) throw ObjectDisposedException("The hash was moved from.");
    // Widened to 64 bits so the prefix has the same size whatever the width of size_t.
    const uint64_t length = size;
    XXH3_128bits_update(&_state->xxh, &kind, 1);
    XXH3_128bits_update(&_state->xxh, &length, sizeof length);
    if (size > 0) XXH3_128bits_update(&_state->xxh, bytes, size);
}

void Hash128::Append(std::string_view text) { AppendBytes(1, text.data(), text.size()); }

void Hash128::Append(int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    // Low byte first, made by shifts: 1 becomes 1, 0, 0, 0.
    const uint8_t little[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                               static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
    AppendBytes(2, little, sizeof little);
}

void Hash128::Append(double value) {
    if (std::isnan(value)) value = std::numeric_limits<double>::quiet_NaN();
    // Not a no-op: -0.0 == 0.0 holds, so negative zero is replaced by positive zero.
    if (value == 0.0) value = 0.0;
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    uint8_t little[8];
    for (int i = 0; i < 8; ++i) little[i] = static_cast<uint8_t>(bits >> (8 * i));
    AppendBytes(3, little, sizeof little);
}

// Hashes exactly like two separate integer appends.
void Hash128::AppendRange(int32_t rawStart, int32_t rawEnd) {
    Append(rawStart);
    Append(rawEnd);
}

Hash128Value Hash128::Value() const {
    if (!_state) throw ObjectDisposedException("The hash was moved from.");
    // Taking the digest leaves the state as it was, so more can be appended afterwards.
    const XXH128_hash_t digest = XXH3_128bits_digest(&_state->xxh);
    return Hash128Value{digest.low64, digest.high64};
}

} // namespace Engine
