#pragma once
// The field tables of the timed-event schedulers and the visitor's summoning spot that scene files place
// (the template events are data assets named by key; the sound events are written in place, with their
// spawn point and asset). Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterTimedEventsFieldTables();
}
