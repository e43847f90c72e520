#pragma once
// An installer that binds the scene services every scene shares: the spawn queue (SpawnManager) and the
// pooled one-shot audio player (AudioSpawner, made with the references given here), each once, to its
// interfaces and to itself, so that the container ticks the queue and initialises the player.
// Main thread only.
#include <utility>

#include "engine/di/Installer.h"
#include "packages/audio/AudioSpawner.h"

namespace Verrin::WildWeave {

class GlobalSceneManagementInstaller final : public Engine::DI::Installer {
public:
    // Editor data: the audio-source template and the mixer groups of the audio player.
    explicit GlobalSceneManagementInstaller(Audio::AudioSpawner::References audioSpawnerReferences = {})
        : _audioSpawnerReferences(std::move(audioSpawnerReferences)) {}

    void InstallBindings() override;

private:
    Audio::AudioSpawner::References _audioSpawnerReferences;
};

} // namespace Verrin::WildWeave
