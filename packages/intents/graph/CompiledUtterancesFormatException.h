#pragma once
// Stored phrase-graph data that cannot be read: the message says what is wrong and where.
#include <string>

#include "engine/base/Exceptions.h"

namespace Verrin::Intents {

class CompiledUtterancesFormatException : public Engine::FormatException {
public:
    explicit CompiledUtterancesFormatException(const std::string& detail)
        : Engine::FormatException("Compiled utterances: " + detail), _detail(detail) {}
    // The message without its prefix.
    const std::string& Detail() const noexcept { return _detail; }

private:
    std::string _detail;
};

} // namespace Verrin::Intents
