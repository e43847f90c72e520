#pragma once

namespace WildWeave {

// The stored fields of the visiting skull ("WildWeave.BonewickDropIn") and of its scene trigger
// ("WildWeave.BonewickGenericDropIn" with its voice lines). Guarded.
void RegisterBonewickSnippetFieldTables();

} // namespace WildWeave
