#pragma once
// Editor data for an array field: the member of each element whose value titles it in lists.
// Declared beside the field as a static constant; nothing reads it at run time.
#include <string_view>

namespace Verrin::Common {

struct ArrayElementTitleAttribute {
    std::string_view TitleProperty;

    constexpr explicit ArrayElementTitleAttribute(std::string_view titleProperty) : TitleProperty(titleProperty) {}
};

} // namespace Verrin::Common
