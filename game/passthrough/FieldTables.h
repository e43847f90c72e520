#pragma once
// The field tables of the mixed-reality room's components and of the contact shadows. Guarded; main
// thread, at start-up.
namespace Verrin::WildWeave::Passthrough {
void RegisterPassthroughFieldTables();
}
