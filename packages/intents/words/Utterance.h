#pragma once
// A phrase template parsed into a sequence of grammar words, and the word contract itself.
//
// Utterance::Word is the base of every word kind (the grammar's own and the catalogue's). The
// classifier asks a word, for the words still unconsumed, how many matches it may report
// (GetMaxPossibleMatches) and then for the matches in the order they should be tried (GetMatches);
// only the words of the winning path are asked to write their meaning into the intent
// (AddComponents), with the view narrowed to the words they consumed. Words are shared by every
// template and graph node that names them (WordPtr), and are read-only once the graph is built.
//
// A word kind that the stored phrase graph may hold registers with WordTypes under its full type name
// and reads and writes its fields (WriteFields, ReadFields). The speech grammar asks each word for its
// JSGF expression (ToJsgf).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "packages/intents/classifier/Match.h"
#include "packages/intents/classifier/SpanList.h"
#include "packages/intents/classifier/SplitUtterance.h"
#include "packages/intents/words/UtteranceFwd.h"
#include "packages/intents/words/UtteranceTemplate.h"

namespace Engine {
class Hash128;
} // namespace Engine
namespace Engine::DI {
class DiContainer;
} // namespace Engine::DI

namespace Verrin::Intents {

class Intent;
class JsgfBuilder;
class WordTableWriter;
class WordTableReader;

class Utterance {
public:
    using Word = UtteranceWord;

    Utterance() = default;
    explicit Utterance(std::vector<WordPtr> words) : _words(std::move(words)) {}

    // An utterance over a copy of the words.
    static Utterance Create(std::span<const WordPtr> words) { return Utterance(std::vector<WordPtr>(words.begin(), words.end())); }
    // Parses a template (see UtteranceTemplate). FormatException for a hole that is not a plain integer
    // or names no argument; ArgumentOutOfRangeException for a "{" without a later "}".
    static Utterance FromText(const UtteranceTemplate& text);
    // Parses a template into a word list, the way FromText does.
    static void Parse(const UtteranceTemplate& text, std::vector<WordPtr>& words);

    int32_t WordCount() const noexcept { return static_cast<int32_t>(_words.size()); }
    const WordPtr& operator[](int32_t index) const { return _words.at(static_cast<std::size_t>(index)); }
    const std::vector<WordPtr>& Words() const noexcept { return _words; }

    // Disposes every word and empties the utterance.
    void Dispose();

private:
    std::vector<WordPtr> _words;
};

class UtteranceWord {
public:
    virtual ~UtteranceWord() = default;

    // Stable and distinct per kind: hashed, compared in the node order and stored.
    virtual std::string_view FullTypeName() const = 0;
    virtual int32_t Priority() const { return 0; }
    // NotImplementedException unless the kind can sit in a graph node.
    virtual int32_t GetMaxPossibleMatches(int32_t wordCount) const;
    virtual void GetMatches(const SplitUtterance& utterance, SpanList<Match>& matches) const;
    virtual void AddComponents(const SplitUtterance& utterance, Intent& intent, Match match) const;
    // Same object by default; false for none.
    virtual bool Equals(const UtteranceWord* other) const { return other == this; }
    // Higher priority first, then full type names ordinally, then what the kind compares (CompareSameKind).
    int32_t CompareTo(const UtteranceWord* other) const;
    virtual void AppendHash(Engine::Hash128& hash) const;
    virtual void Dispose() {}
    // The kind's short type name unless the kind has its own text.
    virtual std::string ToString() const;

    // Fills the members this word takes from the container (catalogue words need services).
    virtual void Inject(Engine::DI::DiContainer& container);
    // The word's fields in the stored graph; words it holds are stored by their table index.
    virtual void WriteFields(nlohmann::json& fields, WordTableWriter& words) const;
    virtual void ReadFields(const nlohmann::json& fields, WordTableReader& words);
    // A JSGF expression for what the word matches. By default a rule named after the kind, which the
    // recogniser fills in at run time (see JsgfBuilder).
    virtual std::string ToJsgf(JsgfBuilder& builder) const;

    std::string_view ShortTypeName() const;

protected:
    // Orders two words of the same kind and priority; 0 keeps them in insertion order.
    virtual int32_t CompareSameKind(const UtteranceWord& other) const;
};

} // namespace Verrin::Intents
