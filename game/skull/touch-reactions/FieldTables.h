#pragma once
// The stored fields of the skull's kiss, finger bite and dunking reactions.
namespace WildWeave {
void RegisterSkullTouchReactionFieldTables();
}
