#pragma once
// The field tables of the UI stand-ins (rectangles, layout, rich text and its animation), by the names
// "Engine.<class>". Guarded; main thread, at start-up.
namespace Engine {
void RegisterUIFieldTables();
}
