#pragma once
// The field tables of the verlet ropes and their behaviour kinds. Guarded; main thread, at start-up.
namespace Verrin::Verlet {
void RegisterVerletFieldTables();
}
