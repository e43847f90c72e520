#pragma once
// Asks the floating voice suggestions for a fresh random word: their trigger raises it and their text
// manager answers it. A plain entity event, no voice command.
namespace Verrin::WildWeave::Voice {

struct MakeWordRefreshEvent {};

} // namespace Verrin::WildWeave::Voice
