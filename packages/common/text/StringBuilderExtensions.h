#pragma once
#include <string>
#include <string_view>

namespace Verrin::Common {

// Appends word after one space (U+0020), the space left out when the text is empty or already ends
// in white space (any Unicode white space, judged on the last code point).
void AppendWord(std::string& builder, std::string_view word);

} // namespace Verrin::Common
