#pragma once
// The stored fields of the armor catcher, and the marks of what it catches and clanks at.
namespace WildWeave {
void RegisterArmorCatcherFieldTables();
}
