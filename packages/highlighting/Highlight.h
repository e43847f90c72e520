#pragma once
// Names one outline that HighlightManager started. A plain value: copies name the same outline. The
// default value names none.
#include <cstdint>

namespace Verrin::Highlighting {

struct Highlight {
    uint64_t Id = 0;

    constexpr bool IsNull() const noexcept { return Id == 0; }
    constexpr friend bool operator==(Highlight a, Highlight b) noexcept { return a.Id == b.Id; }
};

} // namespace Verrin::Highlighting
