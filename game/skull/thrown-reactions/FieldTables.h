#pragma once
// The stored fields of the skull's thrown reactions.
namespace WildWeave {
void RegisterSkullThrownReactionFieldTables();
}
