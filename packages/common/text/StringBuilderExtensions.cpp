#include "packages/common/text/StringBuilderExtensions.h"

#include "engine/text/Unicode.h"

namespace Verrin::Common {

namespace {

// The bytes of the last code point: up to three continuation bytes and the byte that leads them.
std::string_view LastCodePoint(std::string_view text) {
    std::size_t start = text.size() - 1;
    for (int i = 0; i < 3 && start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0u) == 0x80u; ++i) --start;
    return text.substr(start);
}

bool EndsInWhiteSpace(std::string_view text) {
    const unsigned char last = static_cast<unsigned char>(text.back());
    if (last < 0x80u) return Engine::Unicode::IsWhiteSpace(static_cast<char32_t>(last));
    const std::u16string units = Engine::Unicode::Utf8ToUtf16(LastCodePoint(text));
    // Every white-space character lies in the Basic Multilingual Plane.
    return units.size() == 1 && Engine::Unicode::IsWhiteSpace(units.front());
}

} // namespace

void AppendWord(std::string& builder, std::string_view word) {
    if (!builder.empty() && !EndsInWhiteSpace(builder)) builder += ' ';
    builder.append(word);
}

} // namespace Verrin::Common
