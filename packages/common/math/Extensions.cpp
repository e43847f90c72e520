/*
 * Flattens vectors and counts words; the pointer overload of the counter only checks for null,
 * then hands over to the scanning one.
 */
#include "packages/common/math/Extensions.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/text/Unicode.h"

namespace Verrin::Common {

Engine::Vector3 Flattened(const Engine::Vector3& vector) {
    return Engine::Vector3(vector.x, 0.0f, vector.z).normalized();
}

int CountWords(std::string_view text) {
    // White space is judged per UTF-16 unit, as stored words are.
    const std::u16string units = Engine::Unicode::Utf8ToUtf16(text);
    int words = 0;
    // Words are counted at their first unit, so text ending mid-word needs no closing step: " a
    // bc" gives 2.
    bool inWord = false;
    for (char16_t unit : units) {
        const bool space = Engine::Unicode::IsWhiteSpace(unit);
        if (!space && !inWord) ++words;
        inWord = !space;
    }
    return words;
}

int CountWords(const char* text) {
    if (text == nullptr) throw Engine::NullReferenceException();
    return CountWords(std::string_view(text));
}

} // namespace Verrin::Common
