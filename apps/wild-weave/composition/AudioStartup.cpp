#include "AudioStartup.h"

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Installer.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/ObjectTemplate.h"
#include "packages/audio/AudioSpawner.h"

namespace WildWeave {

namespace {

// Until the audio content is loaded from assets: a plain source template and a mixer, made with the
// project context and released with it (engine objects must not outlive the engine's shutdown).
class AudioContent final : public Engine::DI::IDisposable {
public:
    AudioContent() {
        _template = Engine::ObjectTemplate::Create("AudioSource");
        _template->root().AddComponent<Engine::AudioSource>()->SetPlayOnAwake(false);
        Engine::AudioMixer* mixer = Engine::AudioMixer::Create("Mixer");
        _mixer = mixer;
        references = {&_template->root(), mixer->masterGroup(), mixer->AddGroup("SFX"), mixer->AddGroup("Music"),
                      mixer->AddGroup("Dialog")};
    }
    void Dispose() override {
        if (Engine::ObjectTemplate* t = _template.Get()) Engine::Object::DestroyImmediate(t);
        if (Engine::AudioMixer* m = _mixer.Get()) Engine::Object::DestroyImmediate(m);
    }

    Verrin::Audio::AudioSpawner::References references;

private:
    Engine::Handle<Engine::ObjectTemplate> _template;
    Engine::Handle<Engine::AudioMixer> _mixer;
};

class AudioInstaller final : public Engine::DI::Installer {
public:
    void InstallBindings() override {
        auto content = std::make_shared<AudioContent>();
        Container().BindInterfacesTo<AudioContent>().FromInstance(content);
        Container().BindInterfacesAndSelfTo<Verrin::Audio::AudioSpawner>().AsSingle().WithArguments(content->references);
    }
};

} // namespace

void RegisterAudioInstaller() {
    Engine::GameRuntime::AddProjectInstaller([] { return std::make_shared<AudioInstaller>(); });
}

} // namespace WildWeave
