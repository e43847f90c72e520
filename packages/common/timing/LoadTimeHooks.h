#pragma once
// Registers this package's load-time hooks with the engine; the game's bootstrap calls it once, before
// booting.
namespace Verrin::Common {

void RegisterLoadTimeHooks();

} // namespace Verrin::Common
