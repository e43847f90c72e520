#pragma once
// Registers the first-run flow's records with the save framework: the answered notices and the
// voice-ring session record. Call once at start-up, before the save installers run; again changes nothing.
namespace Verrin::WildWeave::FirstRun {

void RegisterFirstRunSaveRecords();

} // namespace Verrin::WildWeave::FirstRun
