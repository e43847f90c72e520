#pragma once
// The field tables of the skull's idle behaviours: "WildWeave.BonewickIdleBehaviorManager" and
// "WildWeave.BonewickSceneIdleBehavior" (the scene mask by flag names). Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterSkullIdleFieldTables();
}
