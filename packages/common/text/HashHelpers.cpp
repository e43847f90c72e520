#include "packages/common/text/HashHelpers.h"

#include "engine/text/Unicode.h"

namespace Verrin::Common {

int32_t HashHelpers::GetFixedHashCode(std::string_view utf8) {
    // UTF-8 never has fewer bytes than UTF-16 has units, so short texts convert on the stack.
    constexpr std::size_t StackUnits = 256;
    if (utf8.size() <= StackUnits) {
        char16_t units[StackUnits];
        const std::size_t n = Engine::Unicode::Utf8ToUtf16(utf8, std::span<char16_t>(units, StackUnits));
        return GetFixedHashCode(std::u16string_view(units, n));
    }
    return GetFixedHashCode(std::u16string_view(Engine::Unicode::Utf8ToUtf16(utf8)));
}

} // namespace Verrin::Common
