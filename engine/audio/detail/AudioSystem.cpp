#include "engine/audio/detail/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Time.h"

namespace Engine::Detail {

namespace {

struct State {
    std::vector<AudioSource*> sources;
    std::vector<AudioListener*> listeners;
    std::vector<AudioMixer*> mixers;
    bool paused = false;
    float volume = 1.0f;
};

State& S() {
    static State state;
    return state;
}

template <class T>
void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void Drop(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

void FrameUpdate() { AudioSystem::Update(Time::unscaledDeltaTime(), Time::deltaTime()); }

bool HasAudioRecord(const FrameLoopSystem& system) {
    if (system.type == &AudioFrameLoopSteps::AudioUpdate) return true;
    for (const FrameLoopSystem& child : system.subSystems)
        if (HasAudioRecord(child)) return true;
    return false;
}

} // namespace

void AudioSystem::RegisterSource(AudioSource& source) {
    Add(S().sources, &source);
    EnsureFrameRecord();
}
void AudioSystem::UnregisterSource(AudioSource& source) { Drop(S().sources, &source); }
void AudioSystem::RegisterListener(AudioListener& listener) { Add(S().listeners, &listener); }
void AudioSystem::UnregisterListener(AudioListener& listener) { Drop(S().listeners, &listener); }
AudioListener* AudioSystem::ActiveListener() noexcept { return S().listeners.empty() ? nullptr : S().listeners.front(); }
void AudioSystem::RegisterMixer(AudioMixer& mixer) { Add(S().mixers, &mixer); }
void AudioSystem::UnregisterMixer(AudioMixer& mixer) { Drop(S().mixers, &mixer); }

bool& AudioSystem::Paused() noexcept { return S().paused; }
float& AudioSystem::Volume() noexcept { return S().volume; }

void AudioSystem::EnsureFrameRecord() {
    FrameLoopSystem loop = FrameLoop::GetCurrentLoop();
    if (HasAudioRecord(loop)) return;
    FrameLoopSystem record;
    record.type = &AudioFrameLoopSteps::AudioUpdate;
    record.updateDelegate = Action::From(&FrameUpdate);
    auto& top = loop.subSystems;
    auto late = std::find_if(top.begin(), top.end(), [](const FrameLoopSystem& s) { return s.type == &FrameLoopSteps::LateUpdate; });
    if (late == top.end()) {
        Log::Warning("The frame loop has no LateUpdate group; audio advances at the end of the frame.");
        top.push_back(std::move(record));
    } else {
        top.insert(late + 1, std::move(record));
    }
    FrameLoop::SetLoop(std::move(loop));
}

void AudioSystem::Update(float unscaledDeltaTime, float deltaTime) {
    State& s = S();
    for (AudioMixer* mixer : s.mixers) mixer->Advance(unscaledDeltaTime, deltaTime);
    // By index: nothing here runs game code, but a clip released meanwhile only stops its sources.
    for (std::size_t i = 0; i < s.sources.size(); ++i) s.sources[i]->Advance(unscaledDeltaTime, s.paused);
}

} // namespace Engine::Detail

namespace Engine {

void Audio::Reset() { Detail::S() = Detail::State{}; }

} // namespace Engine
