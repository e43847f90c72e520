/*
 * Records from an engine capture device into a clip and reads stretches of that clip back as a
 * ring. Start settles the device id and keeps a handle to the clip, and GetCurrentPosition and
 * GetData work from what the last Start kept. Without a usable clip the reads give silence.
 */
#include "packages/speech/VanticMicrophone.h"

#include <algorithm>
#include <exception>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Log.h"

namespace Verrin::Speech {

Engine::AudioClip* VanticMicrophone::Start(int32_t lengthSeconds, int32_t frequency) {
    const std::vector<std::string>& names = Engine::Microphone::devices();
    if (!_activeMicrophone.empty() && std::find(names.begin(), names.end(), _activeMicrophone) == names.end())
        _activeMicrophone.clear();
    // An empty name stands for the system default, both for the id looked up here and for the
    // start below.
    _activeMicrophoneId = 0;
    if (!_activeMicrophone.empty()) _activeMicrophoneId = Engine::Microphone::GetDeviceId(_activeMicrophone);
    else _activeMicrophoneId = Engine::Microphone::GetDeviceId({});
    Engine::AudioClip* clip = Engine::Microphone::Start(_activeMicrophone, true, lengthSeconds, frequency);
    _audioClip = Engine::Handle<Engine::AudioClip>(clip);
    return clip;
}

void VanticMicrophone::Stop() { Engine::Microphone::End(_activeMicrophone); }

int32_t VanticMicrophone::GetCurrentPosition() { return Engine::Microphone::GetRecordPosition(_activeMicrophoneId); }

void VanticMicrophone::GetData(std::span<float> samples, int32_t offsetSamples) {
    const Engine::AudioClip* clip = _audioClip.Get();
    // The check for zero samples also keeps the remainder below from dividing by zero.
    if (clip == nullptr || clip->samples() == 0) {
        std::fill(samples.begin(), samples.end(), 0.0f);
        return;
    }
    // The clip reads at most its own length in one call.
    const auto length = static_cast<std::size_t>(clip->samples());
    // The remainder takes the sign of the offset, so a negative one is lifted back into the clip:
    // with 1000 samples, -100 becomes 900 and 1100 becomes 100.
    int32_t offset = offsetSamples % clip->samples();
    if (offset < 0) offset += clip->samples();
    // A request longer than the clip goes round it: 2500 samples from a clip of 1000 are read as
    // 1000, 1000 and 500.
    for (std::size_t done = 0; done < samples.size();) {
        const std::size_t n = std::min(length, samples.size() - done);
        clip->GetData(samples.subspan(done, n), offset);
        done += n;
        offset = static_cast<int32_t>((static_cast<std::size_t>(offset) + n) % length);
    }
}

std::vector<std::string> VanticMicrophone::GetMicrophoneNames() { return Engine::Microphone::devices(); }

// The name is found by matching the default device's id against the list; no match or an exception
// gives an empty string.
std::string VanticMicrophone::GetCurrentDefaultMicrophone() {
    try {
        const int32_t id = Engine::Microphone::GetDeviceId({});
        for (int32_t i = 0; i < Engine::Microphone::deviceCount(); ++i)
            if (Engine::Microphone::device(i).id == id) return Engine::Microphone::device(i).name;
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("GetCurrentDefaultMicrophone failed: ") + e.what());
    }
    return {};
}

} // namespace Verrin::Speech
