#pragma once
// The stored fields of the wall-eye creature and its eye blinkers.
namespace WildWeave {
void RegisterWallEyeFieldTables();
}
