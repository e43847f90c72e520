/*
 * Keeps the table from conversion type to factory, and the text helpers behind the voice events'
 * parameters. RegisterConversion fills the table through Add; Create finds the factory and runs it
 * on the boxed event. SentenceWordCount decodes its text one code point at a time and counts the
 * white space.
 */
#include "game/analytics/EntityEventConversions.h"

#include <unordered_map>
#include <utility>

namespace Verrin::Analytics::CustomEvents::FromEntityEvents {

namespace {

std::unordered_map<Engine::TypeId, AnalyticsEventConversions::Factory>& Factories() {
    // Built on first use, so a registration made during static initialization finds the table
    // ready.
    static std::unordered_map<Engine::TypeId, AnalyticsEventConversions::Factory> factories;
    return factories;
}

// Reads one UTF-8 code point; a malformed byte reads as itself.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // A sequence cut off by the end of the text is read as a single byte, which keeps the loop
    // below inside the text.
    if (i + extra >= text.size()) extra = 0;
    // Keeps the lead's payload bits: C2 A0 gives 0x02, then (0x02 << 6) | 0x20 = 0xA0, the
    // no-break space.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead is consumed; the byte that broke the sequence is read afresh by the
            // next call.
            ++i;
            return lead;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += 1 + extra;
    return cp;
}

// The white space of the platform's text rules: the Unicode separators and the control characters
// 9 to 13, 133.
bool IsWhiteSpace(char32_t c) {
    return c == U' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

} // namespace

int32_t SentenceWordCount(std::string_view text) {
    int32_t count = 1;
    for (std::size_t i = 0; i < text.size();)
        if (IsWhiteSpace(NextCodePoint(text, i))) ++count;
    return count;
}

std::string IntentName(std::string_view intentTypeName) {
    static constexpr std::string_view word = "Intent";
    std::string name;
    for (std::size_t i = 0; i < intentTypeName.size();) {
        // Matches are sought in the input only, so "InIntenttent" gives "Intent": the joined
        // halves are not looked at again.
        if (intentTypeName.substr(i, word.size()) == word) {
            i += word.size();
        } else {
            name.push_back(intentTypeName[i++]);
        }
    }
    return name;
}

void AnalyticsEventConversions::Add(Engine::TypeId conversionType, Factory factory) {
    // Registering a type again replaces its factory.
    Factories()[conversionType] = std::move(factory);
}

AnalyticsEventConversions::Made AnalyticsEventConversions::Create(Engine::TypeId conversionType,
                                                                  Entities::BoxedValue& entityEvent) {
    const auto it = Factories().find(conversionType);
    if (it == Factories().end()) return {};
    return it->second(entityEvent);
}

bool AnalyticsEventConversions::IsRegistered(Engine::TypeId conversionType) {
    return Factories().count(conversionType) != 0;
}

void AnalyticsEventConversions::Clear() { Factories().clear(); }

} // namespace Verrin::Analytics::CustomEvents::FromEntityEvents
