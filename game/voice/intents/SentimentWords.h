#pragma once
// The sentiment word list the game ships: a JSON file {"words": {"<word or phrase>": <value>, ...}}
// with signed values from -128 to 127, read into the word collection the sentiment words consult.
#include <filesystem>
#include <memory>

#include "packages/common/text/WordCollection.h"

namespace Verrin::WildWeave::Voice::Intents {

// FileNotFoundException for a missing file; FormatException (naming the file and the entry) for bad
// JSON, a missing "words" object or a value that is no integer in range.
std::shared_ptr<Common::WordCollection> LoadSentimentWords(const std::filesystem::path& path);

} // namespace Verrin::WildWeave::Voice::Intents
