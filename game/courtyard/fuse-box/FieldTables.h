#pragma once
// The stored fields and stored-event steps of the fuse box, and the fuse spark's sounds.
namespace WildWeave {
void RegisterFuseBoxFieldTables();
}
