#pragma once
// The field table of the skull's riddle question: "WildWeave.BonewickRiddleIdleQuestion". Guarded; main
// thread, at start-up.
namespace WildWeave {
void RegisterSkullIdleQuestionFieldTables();
}
