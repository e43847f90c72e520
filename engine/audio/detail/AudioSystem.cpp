#include "engine/audio/detail/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Audio.h"
#include "engine/audio/detail/AudioFilters.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/scene/FrameLoopHook.h"
#include "engine/scene/Time.h"

namespace Engine::Detail {

namespace {

void FrameUpdate() { AudioSystem::Update(Time::unscaledDeltaTime(), Time::deltaTime()); }

struct Registered {
    std::vector<AudioSource*> sources;
    std::vector<AudioListener*> listeners;
    std::vector<AudioMixer*> mixers;
    bool paused = false;
    float volume = 1.0f;
};

// The frame record lives and dies with what it updates; a reset forgets the registered parts only.
struct State : Registered {
    FrameLoopHook hook{FrameLoopSteps::LateUpdate, Action::From(&FrameUpdate), &AudioFrameLoopSteps::AudioUpdate};
};

// Released after the scene content and the templates, whose sources and listeners leave it as they go.
State& S() { return EngineState::Get<State>(TeardownRank::Services); }

template <class T>
void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void Drop(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

void AudioSystem::RegisterSource(AudioSource& source) {
    WW_ASSERT_MAIN_THREAD("AudioSystem::RegisterSource");
    Add(S().sources, &source);
    EnsureFrameRecord();
}
void AudioSystem::UnregisterSource(AudioSource& source) { Drop(S().sources, &source); }
void AudioSystem::RegisterListener(AudioListener& listener) {
    WW_ASSERT_MAIN_THREAD("AudioSystem::RegisterListener");
    Add(S().listeners, &listener);
}
void AudioSystem::UnregisterListener(AudioListener& listener) { Drop(S().listeners, &listener); }
AudioListener* AudioSystem::ActiveListener() noexcept { return S().listeners.empty() ? nullptr : S().listeners.front(); }
void AudioSystem::RegisterMixer(AudioMixer& mixer) {
    WW_ASSERT_MAIN_THREAD("AudioSystem::RegisterMixer");
    Add(S().mixers, &mixer);
}
void AudioSystem::UnregisterMixer(AudioMixer& mixer) { Drop(S().mixers, &mixer); }

bool& AudioSystem::Paused() noexcept { return S().paused; }
float& AudioSystem::Volume() noexcept { return S().volume; }

void AudioSystem::EnsureFrameRecord() {
    WW_ASSERT_MAIN_THREAD("AudioSystem::EnsureFrameRecord");
    S().hook.Ensure();
}

void AudioSystem::Update(float unscaledDeltaTime, float deltaTime) {
    State& s = S();
    for (AudioMixer* mixer : s.mixers) mixer->Advance(unscaledDeltaTime, deltaTime);
    // By index: nothing here runs game code, but a clip released meanwhile only stops its sources.
    // The filters' blocks are cut from what each source is about to play.
    for (std::size_t i = 0; i < s.sources.size(); ++i) {
        AudioFilters::MakeBlocks(*s.sources[i], unscaledDeltaTime, s.paused);
        s.sources[i]->Advance(unscaledDeltaTime, s.paused);
    }
    AudioFilters::Flush();
}

} // namespace Engine::Detail

namespace Engine {

void Audio::Reset() {
    static_cast<Detail::Registered&>(Detail::S()) = Detail::Registered{};
    Detail::AudioFilters::Reset();
}

} // namespace Engine
