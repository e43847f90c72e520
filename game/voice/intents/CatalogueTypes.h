#pragma once
// Registers what a stored phrase graph of the game names: the grammar's own kinds, the catalogue's
// word kinds, its intent components and every intent type of the catalogue. Call before loading the
// game's graph; idempotent. Main thread, at start-up.
namespace Verrin::WildWeave::Voice::Intents {

void RegisterCatalogueWordTypes();
void RegisterCatalogueTypes();

} // namespace Verrin::WildWeave::Voice::Intents
