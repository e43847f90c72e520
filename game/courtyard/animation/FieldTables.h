#pragma once
// The field tables of the scrolling texture, the colour pulse and the random material. Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterCourtyardAnimationFieldTables();
}
