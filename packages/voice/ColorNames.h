#pragma once
// The colour words a player uses for a colour, from its hue alone: ten words with hue ranges in degrees,
// each fading out linearly over 15 degrees beyond its range. Saturation, value and alpha play no part,
// so grey and black (hue 0) match "red". Ranges overlap, so one hue may match several words fully.
// Immutable table; any thread.
#include <array>
#include <string_view>
#include <utility>

#include "engine/math/Color.h"
#include "packages/common/math/Range.h"

namespace Verrin::Voice {

struct ColorHueName {
    Common::Range Range;
    std::string_view Name;
};

class ColorNames {
public:
    ColorNames() = delete;

    static const std::array<ColorHueName, 10>& ColorHueNames() noexcept;
    static const std::array<std::string_view, 10>& AllColorNames() noexcept;

    // 1 inside the word's range (bounds included), falling to 0 at 15 degrees outside. For "red" (the
    // range below 0) a hue above 180 counts as hue - 360.
    static float HueSimilarity(float hue, const ColorHueName& hueName) noexcept;

    // The words whose similarity to a hue is above 0, in table order (not by similarity).
    class MatchingHuesIterator {
    public:
        explicit MatchingHuesIterator(float hue) noexcept : _hue(hue) {}
        bool MoveNext() noexcept;
        const std::pair<std::string_view, float>& Current() const noexcept { return _current; }
        MatchingHuesIterator GetEnumerator() const noexcept { return *this; }

    private:
        float _hue;
        int _index = 0;
        std::pair<std::string_view, float> _current;
    };

    // The colour's HSV hue times 360, with an iterator at the first table entry.
    static MatchingHuesIterator GetMatchingHues(Engine::Color color) noexcept;
};

} // namespace Verrin::Voice
