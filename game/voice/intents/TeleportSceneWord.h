#pragma once
// The spoken names of the scenes the player can travel to, registered at run time by the scene
// teleport handler (lower case; a later mapping of a name replaces the earlier one). Matches the
// shortest name first and writes TeleportSceneComponent. All scene words are equal. The names are kept
// in the engine's state. Main thread only.
#include <string>
#include <string_view>

#include "game/voice/intents/CatalogueWord.h"
#include "game/voice/intents/IntentComponents.h"
#include "packages/intents/classifier/FastStringDictionary.h"
#include "packages/intents/words/Utterance.h"

namespace Verrin::WildWeave::Voice::Intents {

class TeleportSceneWord final : public Grammar::UtteranceWord {
public:
    static void RegisterSynonym(std::string_view scene, std::string_view synonym);
    // A failed look-up leaves `scene` alone.
    static bool TryGetScene(std::string_view text, std::string& scene);

    std::string_view FullTypeName() const override { return "Verrin.WildWeave.Voice.Intents.TeleportSceneWord"; }
    int32_t GetMaxPossibleMatches(int32_t wordCount) const override { return wordCount; }
    void GetMatches(const Grammar::SplitUtterance& words, Grammar::SpanList<Grammar::Match>& matches) const override;
    void AddComponents(const Grammar::SplitUtterance& words, Grammar::Intent& intent, Grammar::Match match) const override;
    bool Equals(const Grammar::UtteranceWord* other) const override;

private:
    static Grammar::FastStringDictionary<std::string>& SceneSynonyms();
};

} // namespace Verrin::WildWeave::Voice::Intents
