#pragma once
#include <memory>

namespace Verrin::Intents {

class Utterance;
// The base of every grammar word, also reachable as Utterance::Word.
class UtteranceWord;
using WordPtr = std::shared_ptr<UtteranceWord>;

} // namespace Verrin::Intents
