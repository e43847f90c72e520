/*
 * Turns templates into the text of a speech grammar. Each template is split into words, and the
 * words are written one after another into a single form, which joins one of three lists unless
 * the same text is already there. A word writes its own expression and is handed this builder, so
 * it can declare rules while it does so. Build joins what has been gathered so far, so templates
 * added later need another call.
 */
#include "packages/intents/graph/JsgfBuilder.h"

#include <algorithm>

#include "engine/text/Unicode.h"
#include "packages/intents/words/Utterance.h"

namespace Verrin::Intents {

namespace {
void AddOnce(std::vector<std::string>& forms, std::string form) {
    if (std::find(forms.begin(), forms.end(), form) == forms.end()) forms.push_back(std::move(form));
}

std::string Alternatives(const std::vector<std::string>& forms) {
    std::string text;
    for (std::size_t i = 0; i < forms.size(); ++i) {
        if (i > 0) text += "\n    | ";
        text += forms[i];
    }
    return text;
}
} // namespace

JsgfBuilder::JsgfBuilder(std::string grammarName) : _name(std::move(grammarName)) {}

void JsgfBuilder::AddTemplate(const UtteranceTemplate& text) {
    Utterance utterance = Utterance::FromText(text);
    // A template without words adds nothing, but one whose words all write "<NULL>" still adds
    // "<NULL>" as a form.
    if (utterance.WordCount() > 0) AddOnce(_forms, Sequence(utterance.Words()));
}

void JsgfBuilder::AddBeforeUtterance(const UtteranceTemplate& text) {
    Utterance utterance = Utterance::FromText(text);
    if (utterance.WordCount() > 0) AddOnce(_before, Sequence(utterance.Words()));
}

void JsgfBuilder::AddAfterUtterance(const UtteranceTemplate& text) {
    Utterance utterance = Utterance::FromText(text);
    if (utterance.WordCount() > 0) AddOnce(_after, Sequence(utterance.Words()));
}

std::string JsgfBuilder::Expression(const UtteranceWord& word) { return word.ToJsgf(*this); }

std::string JsgfBuilder::Sequence(const std::vector<WordPtr>& words) {
    std::string text;
    for (const WordPtr& word : words) {
        if (!word) continue;
        std::string part = Expression(*word);
        // Dropping empty parts keeps stray markers and spaces out: "make", "<NULL>", "bigger"
        // gives "make bigger".
        if (part == "<NULL>") continue;
        if (!text.empty()) text += ' ';
        text += part;
    }
    return text.empty() ? "<NULL>" : text;
}

std::string JsgfBuilder::Rule(const std::string& name, const std::string& body) {
    _rules.emplace(name, body);
    return "<" + name + ">";
}

std::string JsgfBuilder::Token(std::u16string_view word) {
    const std::string text = Engine::Unicode::Utf16ToUtf8(word);
    // The test runs on UTF-8 bytes, so an accented letter fails it just as a capital or a space
    // does. An empty word is quoted too.
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '\'' || c == '-';
    });
    if (plain) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::string JsgfBuilder::Build() const {
    std::string text = "#JSGF V1.0 UTF-8;\n\ngrammar " + _name + ";\n\n";
    std::string utterance = "public <utterance> = ";
    if (!_before.empty()) utterance += "<before>* ";
    // The parentheses keep <before>* in front of all the alternatives; without them it would bind
    // to the first one alone.
    utterance += _forms.empty() ? std::string("<VOID>") : "(" + Alternatives(_forms) + ")";
    if (!_after.empty()) utterance += " [<after>]";
    text += utterance + ";\n";
    if (!_before.empty()) text += "\n<before> = " + Alternatives(_before) + ";\n";
    if (!_after.empty()) text += "\n<after> = " + Alternatives(_after) + ";\n";
    for (const auto& [name, body] : _rules) text += "\n<" + name + "> = " + body + ";\n";
    return text;
}

} // namespace Verrin::Intents
