#pragma once
// The field table of the user's mark (UserComponent), a value of entity component lists in scene and
// template files. Guarded; main thread, at start-up.
namespace Verrin::Entities::Components {
void RegisterEntitiesHierarchyFieldTables();
}
