#pragma once
// The stored fields of the skull's answers: "WildWeave.BonewickWhatIsThisHandler",
// "WildWeave.BonewickWhatCanThisDoHandler" (comments as "WildWeave.ObjectComment" {Name, AudioClip}),
// "WildWeave.BonewickGameTips" (tips as "WildWeave.BonewickAudioTip" {AudioAsset, CheckIfRingIsUnlocked,
// SceneMask by flag names}) and "WildWeave.VoiceRepeatHandler". Idempotent; main thread, at start-up.
namespace WildWeave {

void RegisterSkullAnswerFieldTables();

} // namespace WildWeave
