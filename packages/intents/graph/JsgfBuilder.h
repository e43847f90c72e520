#pragma once
// Writes the JSGF grammar that constrains the speech recogniser to the sentences of the phrase
// templates. One public rule, <utterance>, lists every sentence form:
//
//   public <utterance> = <before>* ( form | form | ... ) [ <after> ];
//
// with <before> and <after> the before- and after-utterances. Words whose spoken words come at run
// time (the catalogue's labels, spells, concepts; the wildcard) become private rules named after their
// kind, written as <VOID> until the recogniser fills them in at run time with the live words; until
// then a form that needs one is not recognised by speech (typing still reaches the classifier).
// Numbers are one written-out rule.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "packages/intents/words/UtteranceFwd.h"

namespace Verrin::Intents {

class UtteranceTemplate;

class JsgfBuilder {
public:
    explicit JsgfBuilder(std::string grammarName = "utterances");

    void AddTemplate(const UtteranceTemplate& text);
    void AddBeforeUtterance(const UtteranceTemplate& text);
    void AddAfterUtterance(const UtteranceTemplate& text);

    // The expression of a word, as its kind writes it.
    std::string Expression(const UtteranceWord& word);
    // The expression of a sequence of words ("<NULL>" when empty).
    std::string Sequence(const std::vector<WordPtr>& words);
    // A private rule, declared once: a second declaration of the same name keeps the first body.
    // Returns the reference "<name>".
    std::string Rule(const std::string& name, const std::string& body);
    // A word spelled in the grammar: lower-case ASCII letters, digits, apostrophes and hyphens as they
    // are; anything else is quoted.
    static std::string Token(std::u16string_view word);

    // The grammar text.
    std::string Build() const;

private:
    std::string _name;
    std::vector<std::string> _forms;
    std::vector<std::string> _before;
    std::vector<std::string> _after;
    std::map<std::string, std::string> _rules;
};

} // namespace Verrin::Intents
