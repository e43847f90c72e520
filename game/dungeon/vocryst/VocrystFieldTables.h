#pragma once
// The stored fields of the voice crystal and its button, for scene and template files. Guarded: every
// test and the runner may call it; main thread, at start-up.
namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code {

void RegisterVocrystFieldTables();

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code
