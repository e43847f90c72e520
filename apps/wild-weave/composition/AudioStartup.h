#pragma once
// The game's sound at start-up: the audio spawner in the project container (over an audio-source
// template and a mixer with the four groups), and the audio entity spawner each scene needs.
namespace Engine {
class Scene;
}

namespace WildWeave {

// Before boot: adds the project installer that binds the audio spawner.
void RegisterAudioInstaller();
// In a scene's builder: the scene's one audio entity spawner.
void AddAudioEntitySpawner(Engine::Scene& scene);

} // namespace WildWeave
