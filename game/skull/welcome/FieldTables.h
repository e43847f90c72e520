#pragma once
// The stored fields of the welcome and the ward comments: "WildWeave.BonewickWelcomeManager",
// "WildWeave.DefaultBonewickWelcomeBehavior" (lines as "WildWeave.BonewickWelcomes" {PlatformMask by
// flag names, WelcomeAudioAsset}) and "WildWeave.BonewickWardCommentsManager". Idempotent; main thread,
// at start-up.
namespace WildWeave {

void RegisterSkullWelcomeFieldTables();

} // namespace WildWeave
