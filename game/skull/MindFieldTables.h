#pragma once
// The stored fields of the skull's reactor and emotion components (type names "WildWeave.<Class>").
// Idempotent.
namespace WildWeave {
void RegisterSkullMindFieldTables();
}
