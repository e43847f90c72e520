#include "packages/intents/words/NumberWord.h"

#include "engine/core/Log.h"
#include "engine/text/EnglishNumberRecognizer.h"
#include "engine/text/FormatInvariant.h"
#include "packages/intents/Intent.h"
#include "packages/intents/graph/JsgfBuilder.h"
#include "packages/intents/NumberComponent.h"

namespace Verrin::Intents {

void NumberWord::GetMatches(const SplitUtterance& utterance, SpanList<Match>& matches) const {
    const auto number = Engine::EnglishNumberRecognizer::RecognizeAtStart(utterance.Text());
    if (!number) return;
    // Positions are counted with exactly one separator between words.
    int32_t position = 0;
    for (int32_t i = 0; i < utterance.WordCount(); ++i) {
        const int32_t end = position + static_cast<int32_t>(utterance[i].size());
        if (end >= number->End) {
            matches.Add(Match(static_cast<uint8_t>(i + 1)));
            return;
        }
        position = end + 1;
    }
}

void NumberWord::AddComponents(const SplitUtterance& utterance, Intent& intent, Match) const {
    const auto number = Engine::EnglishNumberRecognizer::RecognizeAtStart(utterance.Text());
    double value = 0;
    if (!number || !Engine::TryParseInvariant(number->ValueText(), value)) {
        Engine::Log::Error("This shouldn't happen!");
        return;
    }
    intent.Set(NumberComponent{value, utterance.CharacterRange()});
}

bool NumberWord::Equals(const UtteranceWord* other) const { return dynamic_cast<const NumberWord*>(other) != nullptr; }

std::string NumberWord::ToJsgf(JsgfBuilder& builder) const {
    const std::string units = "one | two | three | four | five | six | seven | eight | nine";
    const std::string teens = "ten | eleven | twelve | thirteen | fourteen | fifteen | sixteen | seventeen | eighteen | nineteen";
    const std::string tens = "twenty | thirty | forty | fifty | sixty | seventy | eighty | ninety";
    builder.Rule("numberUnit", units);
    builder.Rule("numberBelowHundred", "<numberUnit> | " + teens + " | (" + tens + ") [<numberUnit>]");
    builder.Rule("numberBelowThousand", "(<numberUnit> | a) hundred [[and] <numberBelowHundred>] | <numberBelowHundred>");
    return builder.Rule("number",
                        "zero | (<numberBelowThousand> | a) thousand [[and] <numberBelowThousand>] | <numberBelowThousand>");
}

} // namespace Verrin::Intents
