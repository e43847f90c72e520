#pragma once
// How words that hold other words are stored: every word of a stored graph sits once in one table,
// and a word names the words it holds by their index there, so words shared by several nodes stay
// one object after loading.
#include <cstdint>

#include "packages/intents/words/UtteranceFwd.h"

namespace Verrin::Intents {

class WordTableWriter {
public:
    virtual ~WordTableWriter() = default;
    // The word's index in the table, adding it (and the words it holds) when new; -1 for none.
    virtual int32_t Add(const WordPtr& word) = 0;
};

class WordTableReader {
public:
    virtual ~WordTableReader() = default;
    // The word at that index, read when first asked for; none for -1. CompiledUtterancesFormatException
    // for an index outside the table or a word that holds itself.
    virtual WordPtr Get(int32_t index) = 0;
};

} // namespace Verrin::Intents
