#pragma once
// The field tables of a hand's grab-interact handler (no stored fields: what it needs is injected) and
// of the grab-interact attribute of a held object, for scene and template files. Guarded: every test
// and the runner may call it; main thread, at start-up.
namespace Verrin::Interaction::Handlers {

void RegisterInteractionArtificialFieldTables();

} // namespace Verrin::Interaction::Handlers
