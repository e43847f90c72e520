#pragma once
// The stored fields of the intercom, its start and end lines and the lines' installers, for scene and
// template files. Guarded: every test and the runner may call it; main thread, at start-up.
namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Intercom::Code {

void RegisterIntercomFieldTables();

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Intercom::Code
