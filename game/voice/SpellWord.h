#pragma once
// The spell word lives with the grammar words of the catalogue (game/voice/intents), one table for the
// voice road and the spell handlers.
#include "game/voice/intents/SpellWord.h"

namespace Verrin::WildWeave::Voice {
using Intents::SpellWord;
} // namespace Verrin::WildWeave::Voice
