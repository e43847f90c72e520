#include "packages/intents/words/Utterance.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/text/FormatInvariant.h"
#include "engine/text/Hash128.h"
#include "engine/text/Unicode.h"
#include "packages/intents/words/FormattableWord.h"
#include "packages/intents/graph/JsgfBuilder.h"
#include "packages/intents/words/TextWord.h"

namespace Verrin::Intents {

namespace {

void EndTextWord(std::u16string& buffer, std::vector<WordPtr>& words) {
    if (buffer.empty()) return;
    bool white = true;
    for (char16_t unit : buffer) white = white && Engine::Unicode::IsWhiteSpace(unit);
    if (!white) words.push_back(std::make_shared<TextWord>(buffer));
    buffer.clear();
}

int32_t ParseHole(std::u16string_view hole) {
    std::string ascii;
    for (char16_t unit : hole) {
        if (unit > 0x7F) throw Engine::FormatException("A template hole holds a plain integer.");
        ascii.push_back(static_cast<char>(unit));
    }
    std::string_view text = Engine::Unicode::Trim(std::string_view(ascii));
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw Engine::FormatException("The template hole {" + ascii + "} is not a plain integer.");
    return negative ? -value : value;
}

} // namespace

// ---- UtteranceTemplate ----

TemplateArgument::TemplateArgument(const char* value) {
    if (value == nullptr) return;
    kind = Kind::Text;
    text = value;
}

TemplateArgument::TemplateArgument(int32_t value) : kind(Kind::Text), text(std::to_string(value)) {}
TemplateArgument::TemplateArgument(double value) : kind(Kind::Text), text(Engine::FormatInvariant(value)) {}
TemplateArgument::TemplateArgument(const UtteranceTemplate& value)
    : kind(Kind::Word), word(std::make_shared<FormattableWord>(value)) {}

void UtteranceTemplate::AppendHash(Engine::Hash128& hash) const {
    hash.Append(std::string_view(_format));
    for (const TemplateArgument& argument : _arguments) {
        if (argument.kind == TemplateArgument::Kind::Word) argument.word->AppendHash(hash);
        else if (argument.kind == TemplateArgument::Kind::Text) hash.Append(std::string_view(argument.text));
    }
}

// ---- Utterance ----

void Utterance::Parse(const UtteranceTemplate& text, std::vector<WordPtr>& words) {
    const std::u16string format = Engine::Unicode::Utf8ToUtf16(text.Format());
    std::u16string buffer;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char16_t unit = format[i];
        if (Engine::Unicode::IsWhiteSpace(unit)) {
            EndTextWord(buffer, words);
        } else if (unit == u'{') {
            const std::size_t close = format.find(u'}', i + 1);
            if (close == std::u16string::npos)
                throw Engine::ArgumentOutOfRangeException("format", "A template hole has no closing \"}\".");
            const int32_t index = ParseHole(std::u16string_view(format).substr(i + 1, close - i - 1));
            if (index < 0 || static_cast<std::size_t>(index) >= text.ArgumentCount())
                throw Engine::FormatException("The template hole {" + std::to_string(index) + "} names no argument.");
            const TemplateArgument& argument = text.Arguments()[static_cast<std::size_t>(index)];
            if (argument.kind == TemplateArgument::Kind::Word) {
                EndTextWord(buffer, words);
                words.push_back(argument.word);
            } else if (argument.kind == TemplateArgument::Kind::Text) {
                buffer += Engine::Unicode::ToLowerInvariant(Engine::Unicode::Utf8ToUtf16(argument.text));
            }
            i = close;
        } else {
            buffer.push_back(Engine::Unicode::ToLowerInvariant(unit));
        }
    }
    if (!buffer.empty()) {
        words.push_back(std::make_shared<TextWord>(buffer));
        buffer.clear();
    }
}

Utterance Utterance::FromText(const UtteranceTemplate& text) {
    std::vector<WordPtr> words;
    Parse(text, words);
    return Utterance(std::move(words));
}

void Utterance::Dispose() {
    for (const WordPtr& word : _words)
        if (word) word->Dispose();
    _words.clear();
}

// ---- UtteranceWord ----

int32_t UtteranceWord::GetMaxPossibleMatches(int32_t) const {
    throw Engine::NotImplementedException(std::string(ShortTypeName()) + " is expanded by the graph builder; it never matches.");
}

void UtteranceWord::GetMatches(const SplitUtterance&, SpanList<Match>&) const {
    throw Engine::NotImplementedException(std::string(ShortTypeName()) + " is expanded by the graph builder; it never matches.");
}

void UtteranceWord::AddComponents(const SplitUtterance&, Intent&, Match) const {}

int32_t UtteranceWord::CompareTo(const UtteranceWord* other) const {
    if (other == nullptr) return 1;
    const int32_t a = other->Priority();
    const int32_t b = Priority();
    if (a != b) return a < b ? -1 : 1;
    const int order = FullTypeName().compare(other->FullTypeName());
    if (order != 0) return order < 0 ? -1 : 1;
    return CompareSameKind(*other);
}

int32_t UtteranceWord::CompareSameKind(const UtteranceWord&) const { return 0; }

void UtteranceWord::AppendHash(Engine::Hash128& hash) const { hash.Append(FullTypeName()); }

std::string UtteranceWord::ToString() const { return std::string(ShortTypeName()); }

std::string_view UtteranceWord::ShortTypeName() const {
    const std::string_view name = FullTypeName();
    const std::size_t cut = name.find_last_of(".+");
    return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

void UtteranceWord::Inject(Engine::DI::DiContainer&) {}
void UtteranceWord::WriteFields(nlohmann::json&, WordTableWriter&) const {}
void UtteranceWord::ReadFields(const nlohmann::json&, WordTableReader&) {}

std::string UtteranceWord::ToJsgf(JsgfBuilder& builder) const {
    return builder.Rule(std::string(ShortTypeName()), "<VOID>");
}

} // namespace Verrin::Intents
