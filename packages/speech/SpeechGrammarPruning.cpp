/*
 * Rewrites a JSGF speech grammar so that it uses only words the recogniser's dictionary knows.
 * Text passes through the tokenizer to a recursive-descent parser, which builds one tree per rule.
 * The pruner then reduces the trees again and again until no further rule turns out unmatchable or
 * empty, and the printer writes the remaining rules in their first order. Two outcomes steer the
 * reduction: Void, which can never match, and Null, which matches saying nothing. Malformed input,
 * an undefined rule that pruning reaches, or a public rule with nothing left throws
 * ArgumentException.
 */
#include "packages/speech/SpeechGrammarPruning.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Exceptions.h"

namespace Verrin::Speech {

namespace {

// For a Ref the text is the rule name without its angle brackets; for End it is empty.
struct Token {
    enum class Kind { Word, Ref, Symbol, End } kind = Kind::End;
    std::string text;
};

// Reads a view and copies only the token texts, so the grammar's characters must outlive it. Once
// the text is used up, Next keeps answering End.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : _text(text) {}

    std::size_t position() const noexcept { return _at; }

    Token Next() {
        SkipBlanks();
        if (_at >= _text.size()) return {};
        const char c = _text[_at];
        if (c == '<') {
            const std::size_t end = _text.find('>', _at);
            if (end == std::string_view::npos) Fail("a rule name without its '>'");
            Token token{Token::Kind::Ref, std::string(_text.substr(_at + 1, end - _at - 1))};
            _at = end + 1;
            return token;
        }
        // Each of these stands alone even without blanks: "[a|b]" gives five tokens.
        if (std::string_view("()[]|*+;=").find(c) != std::string_view::npos) {
            ++_at;
            return {Token::Kind::Symbol, std::string(1, c)};
        }
        if (std::string_view("{}\"/\\>").find(c) != std::string_view::npos)
            Fail(std::string("'") + c + "' (tags, weights and quoted tokens are not taken)");
        const std::size_t start = _at;
        // The first character has passed the tests above, so a word has at least one character.
        // Stopping at '/' lets a comment follow a word directly.
        while (_at < _text.size() && !IsBlank(_text[_at]) && std::string_view("<>()[]|*+;={}\"/\\").find(_text[_at]) == std::string_view::npos)
            ++_at;
        return {Token::Kind::Word, std::string(_text.substr(start, _at - start))};
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw Engine::ArgumentException("The speech grammar has " + what + " at character " + std::to_string(_at) + ".");
    }

private:
    static bool IsBlank(char c) noexcept { return std::isspace(static_cast<unsigned char>(c)) != 0; }
    void SkipBlanks() {
        // Loops because blanks and comments may follow one another in any order.
        for (;;) {
            while (_at < _text.size() && IsBlank(_text[_at])) ++_at;
            if (_text.substr(_at, 2) == "//") {
                const std::size_t end = _text.find('\n', _at);
                _at = end == std::string_view::npos ? _text.size() : end + 1;
            } else if (_text.substr(_at, 2) == "/*") {
                const std::size_t end = _text.find("*/", _at + 2);
                if (end == std::string_view::npos) Fail("a comment without its end");
                _at = end + 2;
            } else {
                return;
            }
        }
    }

    std::string_view _text;
    std::size_t _at = 0;
};

// Word and Ref use text; the other kinds use parts. Optional, Star and Plus have exactly one part.
struct Node {
    enum class Kind { Word, Ref, Sequence, Alternatives, Optional, Star, Plus, Void, Null } kind = Kind::Null;
    std::string text;
    std::vector<Node> parts;
};

// Looks one token ahead: current() is the token not yet consumed, and the constructor already
// loads the first. Each parsing method leaves current() on the token after what it has read.
class Parser {
public:
    explicit Parser(Tokenizer& tokens) : _tokens(tokens) { Advance(); }

    const Token& current() const noexcept { return _current; }
    void Advance() { _current = _tokens.Next(); }
    bool IsSymbol(const char* symbol) const { return _current.kind == Token::Kind::Symbol && _current.text == symbol; }
    void Expect(const char* symbol) {
        if (!IsSymbol(symbol)) _tokens.Fail(std::string("no '") + symbol + "' where one belongs");
        Advance();
    }

    // The loosest level of the grammar, called for a whole rule and again inside brackets. A
    // single alternative is returned without a wrapper, so "(a)" becomes just the word a.
    Node Alternatives() {
        Node node{Node::Kind::Alternatives, {}, {}};
        node.parts.push_back(Sequence());
        while (IsSymbol("|")) {
            Advance();
            node.parts.push_back(Sequence());
        }
        return node.parts.size() == 1 ? std::move(node.parts.front()) : node;
    }

private:
    Node Sequence() {
        Node node{Node::Kind::Sequence, {}, {}};
        // Any other token ends the sequence and is left to the caller, which expects '|', a
        // closing bracket or ';'.
        while (_current.kind == Token::Kind::Word || _current.kind == Token::Kind::Ref || IsSymbol("(") || IsSymbol("["))
            node.parts.push_back(Item());
        // Catches "a | | b" and "()"; an intentionally empty choice has to be written <NULL>.
        if (node.parts.empty()) _tokens.Fail("an empty alternative");
        return node.parts.size() == 1 ? std::move(node.parts.front()) : node;
    }
    Node Item() {
        Node node = Atom();
        // Repeat marks bind to the one atom before them, and may stack: "a b*" repeats b alone,
        // and "a*+" is a Plus around a Star.
        while (IsSymbol("*") || IsSymbol("+")) {
            node = Node{IsSymbol("*") ? Node::Kind::Star : Node::Kind::Plus, {}, {std::move(node)}};
            Advance();
        }
        return node;
    }
    Node Atom() {
        if (_current.kind == Token::Kind::Word || _current.kind == Token::Kind::Ref) {
            Node node{_current.kind == Token::Kind::Word ? Node::Kind::Word : Node::Kind::Ref, _current.text, {}};
            Advance();
            return node;
        }
        // Sequence calls Item only on a word, a reference, "(" or "[", so whatever is not "[" here
        // must be "(".
        const bool optional = IsSymbol("[");
        Advance();
        Node inner = Alternatives();
        Expect(optional ? "]" : ")");
        return optional ? Node{Node::Kind::Optional, {}, {std::move(inner)}} : inner;
    }

    Tokenizer& _tokens;
    Token _current;
};

struct Rule {
    std::string name;
    bool isPublic = false;
    Node expansion;
};

// Builds a reduced copy and leaves the parsed tree alone, so the same rule can be pruned again
// once more rules are known to be void or null. A rule may refer to itself, because references are
// looked up by name and not followed.
class Pruner {
public:
    Pruner(const std::function<bool(std::string_view)>& isKnownWord, const std::unordered_set<std::string>& defined)
        : _isKnownWord(isKnownWord), _defined(defined) {}

    std::unordered_set<std::string> voidRules, nullRules;
    std::set<std::string> missing;

    Node Prune(const Node& node) {
        switch (node.kind) {
        case Node::Kind::Word:
            // The word is looked up exactly as spelled in the grammar.
            if (_isKnownWord(node.text)) return node;
            missing.insert(node.text);
            return Void();
        case Node::Kind::Ref:
            // VOID and NULL are built-in names and are tested before the defined rules.
            if (node.text == "VOID" || voidRules.count(node.text) != 0) return Void();
            if (node.text == "NULL" || nullRules.count(node.text) != 0) return Null();
            if (_defined.count(node.text) == 0)
                throw Engine::ArgumentException("The speech grammar refers to the undefined rule <" + node.text + ">.");
            return node;
        case Node::Kind::Sequence: {
            Node out{Node::Kind::Sequence, {}, {}};
            for (const Node& part : node.parts) {
                Node pruned = Prune(part);
                // One part that cannot match makes the whole sequence unmatchable, so the parts
                // after it are not examined.
                if (pruned.kind == Node::Kind::Void) return Void();
                // With x unknown, "(a b | x) c" leaves the sequence a b inside another; splicing
                // it in gives "a b c" without parentheses.
                if (pruned.kind == Node::Kind::Sequence) // a group left with one alternative
                    for (Node& inner : pruned.parts) out.parts.push_back(std::move(inner));
                else if (pruned.kind != Node::Kind::Null)
                    out.parts.push_back(std::move(pruned));
            }
            if (out.parts.empty()) return Null();
            return out.parts.size() == 1 ? std::move(out.parts.front()) : out;
        }
        case Node::Kind::Alternatives: {
            Node out{Node::Kind::Alternatives, {}, {}};
            // An alternative that may be silent is not lost: "a | <NULL>" becomes "[a]".
            // Unmatchable alternatives simply drop out.
            bool canBeEmpty = false;
            for (const Node& part : node.parts) {
                Node pruned = Prune(part);
                if (pruned.kind == Node::Kind::Null) canBeEmpty = true;
                else if (pruned.kind != Node::Kind::Void) out.parts.push_back(std::move(pruned));
            }
            // With no words left, one silent alternative is enough to make the choice Null;
            // otherwise nothing can match.
            if (out.parts.empty()) return canBeEmpty ? Null() : Void();
            Node kept = out.parts.size() == 1 ? std::move(out.parts.front()) : std::move(out);
            return canBeEmpty ? Node{Node::Kind::Optional, {}, {std::move(kept)}} : kept;
        }
        case Node::Kind::Optional:
        case Node::Kind::Star: {
            // Both forms allow zero occurrences, so an unmatchable inside leaves silence and not
            // failure: with x unknown, "please [x] go" becomes "please go".
            Node pruned = Prune(node.parts.front());
            if (pruned.kind == Node::Kind::Void || pruned.kind == Node::Kind::Null) return Null();
            return Node{node.kind, {}, {std::move(pruned)}};
        }
        case Node::Kind::Plus: {
            // At least one occurrence is required, so an unmatchable inside makes the repetition
            // unmatchable too.
            Node pruned = Prune(node.parts.front());
            if (pruned.kind == Node::Kind::Void || pruned.kind == Node::Kind::Null) return pruned;
            return Node{node.kind, {}, {std::move(pruned)}};
        }
        // The parser builds neither kind; it reads <VOID> and <NULL> as references.
        case Node::Kind::Void:
        case Node::Kind::Null:
            return node;
        }
        return node;
    }

private:
    static Node Void() { return Node{Node::Kind::Void, {}, {}}; }
    static Node Null() { return Node{Node::Kind::Null, {}, {}}; }

    // Held by reference: the predicate and the set must outlive the pruner.
    const std::function<bool(std::string_view)>& _isKnownWord;
    const std::unordered_set<std::string>& _defined;
};

// Precedence: 0 alternatives, 1 sequence, 2 an atom; a part of lower precedence than its place wants is
// put in parentheses.
std::string Print(const Node& node, int place, const char* separator = " | ") {
    std::string out;
    switch (node.kind) {
    case Node::Kind::Word: return node.text;
    case Node::Kind::Ref: return "<" + node.text + ">";
    case Node::Kind::Void: return "<VOID>";
    case Node::Kind::Null: return "<NULL>";
    // The brackets already group, so the inside starts again at precedence 0.
    case Node::Kind::Optional: return "[" + Print(node.parts.front(), 0) + "]";
    // A sequence or a choice needs parentheses here: without them "(a b)*" would print as "a b*"
    // and repeat only b.
    case Node::Kind::Star: return Print(node.parts.front(), 2) + "*";
    case Node::Kind::Plus: return Print(node.parts.front(), 2) + "+";
    case Node::Kind::Sequence:
        for (const Node& part : node.parts) out += (out.empty() ? "" : " ") + Print(part, 2);
        return place > 1 ? "(" + out + ")" : out;
    case Node::Kind::Alternatives:
        // The caller's separator applies to this level only; nested choices fall back to " | " and
        // stay on one line.
        for (std::size_t i = 0; i < node.parts.size(); ++i) out += (i == 0 ? "" : separator) + Print(node.parts[i], 1);
        return place > 0 ? "(" + out + ")" : out;
    }
    return out;
}

} // namespace

PrunedSpeechGrammar PruneSpeechGrammar(std::string_view grammar, const std::function<bool(std::string_view)>& isKnownWord) {
    // The self-identifying header and the grammar's name are kept as they are.
    std::size_t bodyStart = 0;
    // The header is cut off before tokenizing because it does not follow the syntax of the rules.
    if (grammar.substr(0, 5) == "#JSGF") {
        const std::size_t end = grammar.find(';');
        if (end == std::string_view::npos) throw Engine::ArgumentException("The speech grammar's header has no ';'.");
        bodyStart = end + 1;
    }
    const std::string header(grammar.substr(0, bodyStart));
    Tokenizer tokens(grammar.substr(bodyStart));
    Parser parser(tokens);
    if (parser.current().kind != Token::Kind::Word || parser.current().text != "grammar")
        tokens.Fail("no grammar declaration");
    parser.Advance();
    if (parser.current().kind != Token::Kind::Word) tokens.Fail("no grammar name");
    const std::string name = parser.current().text;
    parser.Advance();
    parser.Expect(";");

    std::vector<Rule> rules;
    // Filled completely before pruning begins, so a rule may refer to one defined further down.
    std::unordered_set<std::string> defined;
    while (parser.current().kind != Token::Kind::End) {
        Rule rule;
        if (parser.current().kind == Token::Kind::Word && parser.current().text == "public") {
            rule.isPublic = true;
            parser.Advance();
        }
        if (parser.current().kind != Token::Kind::Ref) tokens.Fail("no rule definition (imports are not taken)");
        rule.name = parser.current().text;
        // Names must be unique, since the void and null sets identify a rule by name alone.
        if (!defined.insert(rule.name).second) tokens.Fail("a second definition of <" + rule.name + ">");
        parser.Advance();
        parser.Expect("=");
        rule.expansion = parser.Alternatives();
        parser.Expect(";");
        rules.push_back(std::move(rule));
    }

    // Rules found empty or unmatchable make the rules that refer to them so too: again until none changes.
    Pruner pruner(isKnownWord, defined);
    std::vector<Node> pruned(rules.size());
    // Take <a> = <b>; <b> = x; with x unknown. Pass one marks b void, pass two then marks a, and
    // pass three changes nothing and ends the loop. The sets only grow, so the passes must come to
    // an end.
    for (bool changed = true; changed;) {
        changed = false;
        // Every pass starts from the parsed rules and gathers the words anew, so the result holds
        // those of the last pass.
        pruner.missing.clear();
        for (std::size_t i = 0; i < rules.size(); ++i) {
            pruned[i] = pruner.Prune(rules[i].expansion);
            if (pruned[i].kind == Node::Kind::Void) changed |= pruner.voidRules.insert(rules[i].name).second;
            if (pruned[i].kind == Node::Kind::Null) changed |= pruner.nullRules.insert(rules[i].name).second;
        }
    }

    PrunedSpeechGrammar result;
    result.text = header + (header.empty() ? "" : "\n\n") + "grammar " + name + ";\n";
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const Node::Kind kind = pruned[i].kind;
        // The last pass changed nothing, so no rule that is kept still refers to one dropped here.
        if (kind == Node::Kind::Void || kind == Node::Kind::Null) {
            if (rules[i].isPublic)
                throw Engine::ArgumentException("The speech grammar's public rule <" + rules[i].name +
                                                "> has no sentence left that the dictionary can say.");
            result.droppedRules.push_back(rules[i].name);
            continue;
        }
        // Rules are printed from their trees, so comments and spacing of the input's body do not
        // survive.
        result.text += std::string("\n") + (rules[i].isPublic ? "public " : "") + "<" + rules[i].name +
                       "> = " + Print(pruned[i], 0, "\n    | ") + ";\n";
    }
    // The set has already sorted the words and removed duplicates.
    result.missingWords.assign(pruner.missing.begin(), pruner.missing.end());
    return result;
}

} // namespace Verrin::Speech
