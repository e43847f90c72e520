#pragma once
// Maps a value from one interval onto another, linearly.
#include "engine/math/Mathf.h"
#include "packages/common/math/Range.h"

namespace Verrin::Common {

struct RemapRange {
    Range Input;
    Range Output;

    static const RemapRange ZeroToOne;
    static const RemapRange ZeroOneToNegativeOneOne;
    static const RemapRange NegativeOneOneToZeroOne;

    constexpr RemapRange() = default;
    constexpr RemapRange(Range input, Range output) : Input(input), Output(output) {}

    // The position of x in Input, clamped to 0..1 (0 when Input has zero length), carried onto Output.
    constexpr float Remap(float x) const {
        const float s =
            Input.min == Input.max ? 0.0f : Engine::Mathf::Clamp01((x - Input.min) / (Input.max - Input.min));
        return Output.min + s * (Output.max - Output.min);
    }
};

inline constexpr RemapRange RemapRange::ZeroToOne{Range::ZeroToOne, Range::ZeroToOne};
inline constexpr RemapRange RemapRange::ZeroOneToNegativeOneOne{Range::ZeroToOne, Range::NegativeOneToOne};
inline constexpr RemapRange RemapRange::NegativeOneOneToZeroOne{Range::NegativeOneToOne, Range::ZeroToOne};

} // namespace Verrin::Common
