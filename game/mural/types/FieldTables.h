#pragma once
// The field table of the mural piece, for the piece's template file. Guarded; main thread, at start-up.
namespace Verrin::WildWeave {
void RegisterMuralTypesFieldTables();
}
