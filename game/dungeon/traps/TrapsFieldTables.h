#pragma once
// The stored fields of the ice spike traps (the four variants) and the spike, for template files, with
// the pool's mark their spike templates carry. Guarded: every test and the runner may call it; main
// thread, at start-up.
namespace WildWeave::Prototypes {

void RegisterIceSpikeTrapFieldTables();

} // namespace WildWeave::Prototypes
