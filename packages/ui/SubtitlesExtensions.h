#pragma once
// Subtitles shown for as long as they take to read at 200 words a minute, plus a fifth, and never less
// than 1.5 s: max(words / 200 x 60 x 1.2, 1.5) seconds, a word being a run of characters between white
// space (so leading, trailing and repeated white space count nothing).
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "packages/ui/ISubtitle.h"
#include "packages/ui/ISubtitles.h"

namespace Verrin::UI {

struct SubtitlesExtensions {
    SubtitlesExtensions() = delete;

    static int32_t WordCount(const std::string& text) {
        int32_t words = 0;
        bool inWord = false;
        for (const char c : text) {
            const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
            if (!space && !inWord) ++words;
            inWord = !space;
        }
        return words;
    }
    static float DisplayTime(const std::string& text) {
        return std::max(static_cast<float>(WordCount(text)) / 200.0f * 60.0f * 1.2f, 1.5f);
    }
    static Engine::Ref<ISubtitle> Add(ISubtitles& subtitles, const std::string& text) {
        return subtitles.Add(text, DisplayTime(text));
    }
};

} // namespace Verrin::UI
