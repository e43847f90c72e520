#pragma once
// The stored fields of the welcome and the ward comments: "WildWeave.BonewickWelcomeManager",
// "WildWeave.DefaultBonewickWelcomeBehavior" (lines as "WildWeave.BonewickWelcomes" {PlatformMask by
// flag names, WelcomeAudioAsset}), "WildWeave.BonewickWardCommentsManager" and
// "WildWeave.BonewickVoiceReminder" (tips as data asset ids). Idempotent; main thread, at start-up.
namespace WildWeave {

void RegisterSkullWelcomeFieldTables();

} // namespace WildWeave
