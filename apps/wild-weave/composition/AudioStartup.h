#pragma once
// The game's sound at start-up: the audio spawner in the project container (over an audio-source
// template and a mixer with the four groups). Each scene file places its one audio entity spawner.

namespace WildWeave {

// Before boot: adds the project installer that binds the audio spawner.
void RegisterAudioInstaller();

} // namespace WildWeave
