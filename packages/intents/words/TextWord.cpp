#include "packages/intents/words/TextWord.h"

#include <nlohmann/json.hpp>

#include "engine/text/Hash128.h"
#include "engine/text/Unicode.h"
#include "packages/intents/graph/JsgfBuilder.h"

namespace Verrin::Intents {

int32_t TextWord::GetMaxPossibleMatches(int32_t) const { return 1; }

void TextWord::GetMatches(const SplitUtterance& utterance, SpanList<Match>& matches) const {
    if (utterance.WordCount() >= 1 && utterance[0] == std::u16string_view(_text)) matches.Add(Match(1));
}

bool TextWord::Equals(const UtteranceWord* other) const {
    const auto* text = dynamic_cast<const TextWord*>(other);
    return text != nullptr && text->_text == _text;
}

int32_t TextWord::CompareSameKind(const UtteranceWord& other) const {
    const auto* text = dynamic_cast<const TextWord*>(&other);
    if (text == nullptr) return 0;
    const int order = _text.compare(text->_text);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void TextWord::AppendHash(Engine::Hash128& hash) const {
    UtteranceWord::AppendHash(hash);
    hash.Append(std::string_view(Engine::Unicode::Utf16ToUtf8(_text)));
}

std::string TextWord::ToString() const { return Engine::Unicode::Utf16ToUtf8(_text); }

void TextWord::WriteFields(nlohmann::json& fields, WordTableWriter&) const { fields["_text"] = Engine::Unicode::Utf16ToUtf8(_text); }

void TextWord::ReadFields(const nlohmann::json& fields, WordTableReader&) {
    _text = Engine::Unicode::Utf8ToUtf16(fields.at("_text").get<std::string>());
}

std::string TextWord::ToJsgf(JsgfBuilder&) const { return JsgfBuilder::Token(_text); }

} // namespace Verrin::Intents
