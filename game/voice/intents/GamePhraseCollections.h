#pragma once
// The game's whole vocabulary as one set of phrase collections, and the stored graph built from it.
// The build step compiles RegisterGamePhraseCollections into the stored graph; the game loads it with
// LoadGamePhraseGraph. Main thread, at start-up.
#include <filesystem>
#include <memory>

#include "packages/intents/graph/CompiledUtterances.h"
#include "packages/intents/compiler/PhraseCollections.h"

namespace Verrin::WildWeave::Voice::Intents {

// The name recorded with the game's graph.
inline constexpr const char* GamePhraseCollectionsName = "Verrin.WildWeave.Voice";

// Registers the catalogue's types, then adds the phrases before and after every command and every
// command collection of the catalogue, in a fixed order.
void RegisterGamePhraseCollections(::Verrin::Intents::PhraseCollections& collections);

// Registers the catalogue's types and loads a stored graph (FileNotFoundException,
// CompiledUtterancesFormatException as CompiledUtterances::Load).
std::shared_ptr<::Verrin::Intents::CompiledUtterances> LoadGamePhraseGraph(const std::filesystem::path& path);

} // namespace Verrin::WildWeave::Voice::Intents
