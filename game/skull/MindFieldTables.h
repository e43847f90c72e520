#pragma once
// The stored fields of the skull's reactor, emotion and reflex components (type names "WildWeave.<Class>").
// Idempotent.
namespace WildWeave {

void RegisterSkullMindFieldTables();

} // namespace WildWeave
