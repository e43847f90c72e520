#pragma once
// The stored fields of the trash frog, its lid and its dissolving bottom, and the lid's mark.
namespace WildWeave {
void RegisterTrashFrogFieldTables();
}
