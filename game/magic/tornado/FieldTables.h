#pragma once
// The stored fields of the tornado's detections, hand behaviour, whirl and thrown tornado, for scene and template files.
// Guarded: every test and the runner may call it; main thread, at start-up.
namespace WildWeave {

void RegisterTornadoFieldTables();

} // namespace WildWeave
