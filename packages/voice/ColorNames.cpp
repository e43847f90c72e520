/*
 * Matches a hue against a fixed table of ranges and hands out the matching words one at a time.
 * GetMatchingHues turns a colour into an iterator, and each MoveNext scores further table entries
 * with HueSimilarity until one is above zero. The iterator carries its own hue and position; the
 * table is shared and built on first use.
 */
#include "packages/voice/ColorNames.h"

#include <algorithm>

namespace Verrin::Voice {

namespace {

constexpr Common::Range Around(float centre) { return {centre - 5.0f, centre + 5.0f}; }

} // namespace

const std::array<ColorHueName, 10>& ColorNames::ColorHueNames() noexcept {
    static const std::array<ColorHueName, 10> table{{
        {{-10, 10}, "red"},
        {Around(30), "orange"},
        {{40, 70}, "yellow"},
        {{80, 145}, "green"},
        {Around(160), "turquoise"},
        {Around(172), "cyan"},
        {{160, 256}, "blue"},
        {{262, 290}, "purple"},
        {{290, 305}, "magenta"},
        {{290, 330}, "pink"},
    }};
    return table;
}

const std::array<std::string_view, 10>& ColorNames::AllColorNames() noexcept {
    // Built from ColorHueNames on the first call, so index i means the same word in both arrays.
    static const std::array<std::string_view, 10> names = [] {
        std::array<std::string_view, 10> words{};
        for (std::size_t i = 0; i < words.size(); ++i) words[i] = ColorHueNames()[i].Name;
        return words;
    }();
    return names;
}

float ColorNames::HueSimilarity(float hue, const ColorHueName& hueName) noexcept {
    // Hue 350 becomes -10 and matches "red" fully; unshifted it would lie 340 degrees away and
    // score 0.
    if (hueName.Range.min < 0.0f && hue > 180.0f) hue -= 360.0f;
    float distance = 0.0f;
    if (hue < hueName.Range.min) distance = hueName.Range.min - hue;
    else if (hue > hueName.Range.max) distance = hue - hueName.Range.max;
    // Hue 75 is 5 degrees from both yellow and green, so each scores 1 - 5/15, about 0.67.
    return 1.0f - std::min(1.0f, distance / 15.0f);
}

bool ColorNames::MatchingHuesIterator::MoveNext() noexcept {
    const auto& table = ColorHueNames();
    while (_index < static_cast<int>(table.size())) {
        // The index advances before the test, so the next call resumes after the entry returned.
        const ColorHueName& entry = table[static_cast<std::size_t>(_index++)];
        const float similarity = HueSimilarity(_hue, entry);
        if (similarity > 0.0f) {
            _current = {entry.Name, similarity};
            return true;
        }
    }
    return false;
}

ColorNames::MatchingHuesIterator ColorNames::GetMatchingHues(Engine::Color color) noexcept {
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
    Engine::Color::RGBToHSV(color, h, s, v);
    return MatchingHuesIterator(h * 360.0f);
}

} // namespace Verrin::Voice
