#pragma once
// The stored fields and callable methods of the dungeon's buttons and doors (and of the courtyard's
// push button and the trigger broadcaster they are built with), for scene and template files.
// Guarded: every test and the runner may call it; main thread, at start-up.
namespace Verrin::WildWeave::TESSERA {

void RegisterMechanismsFieldTables();

} // namespace Verrin::WildWeave::TESSERA
