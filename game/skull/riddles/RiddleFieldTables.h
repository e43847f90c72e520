#pragma once
// The stored fields of the riddle game: "WildWeave.BonewickRiddleHandler", its riddles as
// "WildWeave.BonewickRiddleHandler.Riddle" {Identifier, RiddleAudio, Answers} and its reward lines as
// "WildWeave.BonewickRiddleHandler.TimedReaction" {Reaction, Delay}. Idempotent; main thread, at start-up.
namespace WildWeave {

void RegisterSkullRiddleFieldTables();

} // namespace WildWeave
