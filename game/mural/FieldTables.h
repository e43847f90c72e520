#pragma once
// The field tables of the mural's scene components that scene files place (the courtyard's frame and
// its text labels). Guarded; main thread, at start-up.
namespace Verrin::WildWeave {
void RegisterMuralFieldTables();
}
