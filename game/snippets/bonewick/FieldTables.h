#pragma once

namespace WildWeave {

// The stored fields of the visiting skull ("WildWeave.BonewickDropIn") and of its scene trigger
// ("WildWeave.BonewickGenericDropIn" with its voice lines), of the one-line skulls ("WildWeave.BonewickLobby",
// "WildWeave.BonewickWW"), the bell comments and the ending trigger. Guarded.
void RegisterBonewickSnippetFieldTables();

} // namespace WildWeave
