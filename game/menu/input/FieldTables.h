#pragma once
// Names the menu's input components for scene files (once per process) and its custom element types for
// documents (again on every call: they are the engine's state).
namespace Verrin::Menu {

void RegisterMenuInputFieldTables();

} // namespace Verrin::Menu
