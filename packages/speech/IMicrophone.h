#pragma once
// The device layer under the microphone capture service: one looping capture of the selected device.
// Main thread only.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
}

namespace Verrin::Speech {

enum class MicMuteStatus : int32_t { Unknown = 0, Unmuted = 1, MutedByUser = 2, MutedOther = 3 };

class IMicrophone {
public:
    virtual ~IMicrophone() = default;
    // Starts looping capture on the selected device into a new buffer owned by the caller; null when
    // the device gave none.
    virtual Engine::AudioClip* Start(int32_t lengthSeconds, int32_t frequency) = 0;
    virtual void Stop() = 0;
    virtual void Update() = 0;
    // The device's write position in the buffer, in samples.
    virtual int32_t GetCurrentPosition() = 0;
    // Copies samples.size() samples from `offsetSamples`, wrapping at the end of the buffer; zeros when
    // there is no buffer.
    virtual void GetData(std::span<float> samples, int32_t offsetSamples) = 0;
    virtual MicMuteStatus GetMuteStatus() = 0;
    virtual bool TryGetUserSpecifiedGain(float& gain) = 0;
    virtual std::vector<std::string> GetMicrophoneNames() = 0;
    // Empty selects the system default for the next start.
    virtual void SetMicrophone(const std::string& micName) = 0;
    // Empty when there is none.
    virtual std::string GetCurrentDefaultMicrophone() = 0;
};

} // namespace Verrin::Speech
