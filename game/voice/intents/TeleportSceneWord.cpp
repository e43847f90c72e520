/*
 * Maps spoken names to scenes and recognises those names at the start of an utterance.
 * RegisterSynonym fills a table in engine state; GetMatches compares growing prefixes with its
 * keys and reports only their lengths, and AddComponents looks the matched text up again to write
 * the scene. The utterance's words are used as they stand, so they must already have the form that
 * Detail::Key gives the names.
 */
#include "game/voice/intents/TeleportSceneWord.h"

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"
#include "packages/intents/Intent.h"

namespace Verrin::WildWeave::Voice::Intents {

namespace {
struct TeleportSceneWordTable {
    Grammar::FastStringDictionary<std::string> synonyms;
};
} // namespace

Grammar::FastStringDictionary<std::string>& TeleportSceneWord::SceneSynonyms() {
    return Engine::EngineState::Get<TeleportSceneWordTable>(Engine::TeardownRank::Services).synonyms;
}

void TeleportSceneWord::RegisterSynonym(std::string_view scene, std::string_view synonym) {
    WW_ASSERT_MAIN_THREAD("TeleportSceneWord::RegisterSynonym");
    if (synonym.empty()) throw Engine::ArgumentException("A scene synonym is at least one character long.", "synonym");
    SceneSynonyms().Add(Detail::Key(synonym), std::string(scene));
}

bool TeleportSceneWord::TryGetScene(std::string_view text, std::string& scene) {
    // A miss must not disturb the caller's string, so the look-up fills a local.
    std::string found;
    if (!SceneSynonyms().TryGetValue(Detail::Key(text), found)) return false;
    scene = std::move(found);
    return true;
}

void TeleportSceneWord::GetMatches(const Grammar::SplitUtterance& words, Grammar::SpanList<Grammar::Match>& matches) const {
    const auto& synonyms = SceneSynonyms();
    // With "cave" and "cave mouth" registered, "cave mouth" gives a match of 1 word and then one
    // of 2.
    for (int32_t k = 1; k <= words.WordCount(); ++k)
        if (synonyms.ContainsKey(Detail::WordsText(words, 0, k))) matches.Add(Grammar::Match(static_cast<uint8_t>(k)));
}

void TeleportSceneWord::AddComponents(const Grammar::SplitUtterance& words, Grammar::Intent& intent, Grammar::Match) const {
    std::string scene;
    if (SceneSynonyms().TryGetValue(words.Text(), scene)) intent.Set(TeleportSceneComponent{std::move(scene)});
}

bool TeleportSceneWord::Equals(const Grammar::UtteranceWord* other) const {
    return dynamic_cast<const TeleportSceneWord*>(other) != nullptr;
}

} // namespace Verrin::WildWeave::Voice::Intents
