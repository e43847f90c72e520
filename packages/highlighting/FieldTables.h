#pragma once
// The field tables of the highlight manager, the highlight camera and the no-highlighting marker.
// Guarded; main thread, at start-up.
void RegisterHighlightingFieldTables();
