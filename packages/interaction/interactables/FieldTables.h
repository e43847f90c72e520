#pragma once
// The field tables of the interactables (Grabbable, Touchable: no stored fields; an object that carries
// one can be grabbed or touched), for scene and template files. Guarded: every test and the runner may
// call it; main thread, at start-up.
namespace Verrin::Interaction::Interactables {

void RegisterInteractablesFieldTables();

} // namespace Verrin::Interaction::Interactables
