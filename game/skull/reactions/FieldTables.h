#pragma once
// The stored fields of the skull's one-off reactions (type names "WildWeave.<Class>"). Idempotent.
namespace WildWeave {

void RegisterSkullReactionFieldTables();

} // namespace WildWeave
