#pragma once
// The stored fields of the modulators and their output records, for scene and template files. Guarded:
// every test and the runner may call it; main thread, at start-up. Registers the particle effectors'
// tables too, which the effector records refer to.
namespace Verrin::Modulators {

void RegisterModulatorsFieldTables();

} // namespace Verrin::Modulators
