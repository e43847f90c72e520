#pragma once
// The grammar's spell word: the spoken names of spells. Its table maps a synonym (kept in lower case,
// as the cleaned utterance is) to the spell's name as the spell handlers know it; the spell handlers
// fill it at run time for the spells of the platform played. The table belongs to the process: it
// survives scene loads and only UnregisterSynonym removes from it. An entry counts for every utterance
// matched after it was registered. Main thread only.
#include <string>
#include <string_view>
#include <unordered_map>

namespace Verrin::WildWeave::Voice {

class SpellWord {
public:
    // Maps the synonym to the spell, replacing an earlier mapping of the same synonym.
    // ArgumentException for an empty synonym (it could never be spoken).
    static void RegisterSynonym(std::string_view spell, std::string_view synonym);
    // Removes the synonym; nothing happens when it is absent.
    static void UnregisterSynonym(std::string_view synonym);

    // The spell the spoken text names (compared in lower case).
    static bool TryGetSpell(std::string_view text, std::string& spell);
    static bool IsSynonym(std::string_view text);

private:
    static std::string Key(std::string_view text);

    inline static std::unordered_map<std::string, std::string> _spellSynonyms;
};

} // namespace Verrin::WildWeave::Voice
