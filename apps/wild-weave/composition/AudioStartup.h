#pragma once
// The game's sound at start-up: the audio spawner in the project container (over an audio-source
// template and a mixer with the four groups). Each scene file places its one audio entity spawner.
//
// The mixer also carries what the scenes' place sound writes to, registered by asset key while the
// project context lives so that the scene files name them:
//   "Master Mixer Group"     the master group; the master exposes the reverb blend's parameters
//                            (ReverbRoom .. ReverbReverbDelay, ReverbWetness, silent at -80 dB)
//   "Tower Snapshot", "Courtyard Snapshot", "Open Air Snapshot" (the fallback away from every zone),
//   and the dungeon's "MainSettings" and "StartEndSettings" (by the mixer's snapshot names);
//   "Game Audio Mixer", the mixer itself, with the skull's "Bonewick Rewind" snapshot
// and the world's sounds (silent clips: there are no sound files to ship, and clips have no data form
// yet), each as a clip asset of the SFX group under its name, the collections under theirs:
//   "Courtyard Birds" (Bird Call 1, Bird Call 2), "Tower Creaks" (Tower Creak), "Gravel Steps"
//   (Gravel Step), "Distant Bell", "Cart Rumble" (looping); the ambience loops' clips "Tower Hum", "Courtyard Wind" and the menu's
//   "Menu Ambience" as clips; the cauldron brew's "Cauldron Brew Loop" and its "Brew Splash 1" and
//   "Brew Splash 2" as clips.
#include <string_view>

namespace WildWeave {

inline constexpr std::string_view MasterMixerGroupKey = "Master Mixer Group";
inline constexpr std::string_view TowerSnapshotKey = "Tower Snapshot";
inline constexpr std::string_view CourtyardSnapshotKey = "Courtyard Snapshot";
inline constexpr std::string_view OpenAirSnapshotKey = "Open Air Snapshot";
inline constexpr std::string_view GameAudioMixerKey = "Game Audio Mixer";

// Before boot: adds the project installer that binds the audio spawner.
void RegisterAudioInstaller();

} // namespace WildWeave
