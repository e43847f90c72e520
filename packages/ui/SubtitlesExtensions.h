#pragma once
// Subtitles shown for as long as they take to read: max(words / 200 x 60 x 1.2, 1.5) seconds, words
// counted as runs of characters between white space.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "packages/ui/ISubtitles.h"

namespace Verrin::UI {

struct SubtitlesExtensions {
    SubtitlesExtensions() = delete;

    static float DisplayTime(const std::string& text) {
        int32_t words = 0;
        bool inWord = false;
        for (const char c : text) {
            const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
            if (!space && !inWord) ++words;
            inWord = !space;
        }
        return std::max(static_cast<float>(words) / 200.0f * 60.0f * 1.2f, 1.5f);
    }
    static int32_t Add(ISubtitles& subtitles, const std::string& text) { return subtitles.Add(text, DisplayTime(text)); }
};

} // namespace Verrin::UI
