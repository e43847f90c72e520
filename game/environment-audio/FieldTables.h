#pragma once
// The field tables of the world's sound components that scene files place: the random players, the
// speed-driven loop, the distance limiter, the audio and footstep zones with their manager. Guarded;
// main thread, at start-up.
namespace WildWeave {
void RegisterEnvironmentAudioFieldTables();
}
