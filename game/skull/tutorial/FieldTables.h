#pragma once
// The field tables of the skull's voice tutorial: "WildWeave.BonewickVoiceTutorial", its sections and
// lines, "WildWeave.TargetNumber" and the four reactions a line may hold ("WildWeave.VoiceTutorialReaction",
// "WildWeave.UserGiantFinishedReaction", "WildWeave.SpellActivatedReaction",
// "WildWeave.DelayedTutorialReaction"); actions, comparisons and spells by name. Guarded; main thread,
// at start-up.
namespace WildWeave {
void RegisterBonewickVoiceTutorialFieldTables();
}
