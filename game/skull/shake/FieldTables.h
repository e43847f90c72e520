#pragma once
// The stored fields of the skull's shake and its detector. Idempotent.
namespace WildWeave {
void RegisterSkullShakeFieldTables();
}
