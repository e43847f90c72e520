#pragma once
// A word the player is not to read, shown as shaking symbols.
#include <string>

#include "engine/core/Random.h"

namespace Scavenger_Update {

inline constexpr char BlurSymbols[] = {'!', '@', '#', '%', '&', '*', '?'};

// n symbols of BlurSymbols, none equal to the one before it, in a shake of the given amplitude ("0.01").
inline std::string BlurredWord(int n, const char* amplitude) {
    constexpr int symbolCount = static_cast<int>(sizeof(BlurSymbols));
    std::string symbols;
    char previous = '\0';
    for (int i = 0; i < n; ++i) {
        char symbol = BlurSymbols[Engine::Random::Range(0, symbolCount)];
        while (symbol == previous) symbol = BlurSymbols[Engine::Random::Range(0, symbolCount)];
        symbols += symbol;
        previous = symbol;
    }
    return std::string("<shake a=") + amplitude + ">" + symbols + "</shake>";
}

} // namespace Scavenger_Update
