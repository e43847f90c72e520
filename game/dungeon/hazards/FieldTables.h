#pragma once
// The stored fields of the dungeon's traps (and their triggers' broadcaster), for scene and template
// files. Guarded: every test and the runner may call it; main thread, at start-up.
namespace TESSERA::Code::Snippets {

void RegisterHazardFieldTables();

} // namespace TESSERA::Code::Snippets
