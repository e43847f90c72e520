#pragma once
// The identity of a recorded phrase: a 128-bit GUID. Equal, ordered and hashed by the GUID alone. Its
// text form, the canonical lower-case 8-4-4-4-12 form of 36 characters, is also the base name of the
// phrase's file.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/crypto/Guid.h"

namespace Verrin::WildWeave::Voice {

struct RecordedPhraseId {
    Engine::Guid _id;

    RecordedPhraseId() = default;
    explicit RecordedPhraseId(const Engine::Guid& id) : _id(id) {}

    // A new random id (OpenSSL's generator); CryptographicException when the generator fails.
    static RecordedPhraseId New() { return RecordedPhraseId(Engine::Guid::NewGuid()); }

    std::string ToString() const { return _id.ToString('D'); }

    friend bool operator==(const RecordedPhraseId&, const RecordedPhraseId&) noexcept = default;
    friend auto operator<=>(const RecordedPhraseId&, const RecordedPhraseId&) noexcept = default;
};

} // namespace Verrin::WildWeave::Voice

template <>
struct std::hash<Verrin::WildWeave::Voice::RecordedPhraseId> {
    std::size_t operator()(const Verrin::WildWeave::Voice::RecordedPhraseId& id) const noexcept {
        std::size_t h = 1469598103934665603ull;
        for (const uint8_t b : id._id.Bytes()) h = (h ^ b) * 1099511628211ull;
        return h;
    }
};
