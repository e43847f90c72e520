#pragma once
// IMicrophone over the engine's capture devices. A selected device that has left the list is
// forgotten at the next start (the system default records instead). Main thread only.
#include <cstdint>
#include <string>

#include "engine/core/Handle.h"
#include "packages/speech/IMicrophone.h"

namespace Verrin::Speech {

class VanticMicrophone final : public IMicrophone {
public:
    Engine::AudioClip* Start(int32_t lengthSeconds, int32_t frequency) override;
    void Stop() override;
    void Update() override {}
    int32_t GetCurrentPosition() override;
    void GetData(std::span<float> samples, int32_t offsetSamples) override;
    MicMuteStatus GetMuteStatus() override { return MicMuteStatus::Unknown; }
    bool TryGetUserSpecifiedGain(float& gain) override {
        gain = 0.0f;
        return false;
    }
    std::vector<std::string> GetMicrophoneNames() override;
    void SetMicrophone(const std::string& micName) override { _activeMicrophone = micName; }
    std::string GetCurrentDefaultMicrophone() override;

    const std::string& activeMicrophone() const noexcept { return _activeMicrophone; }

private:
    Engine::Handle<Engine::AudioClip> _audioClip;
    std::string _activeMicrophone;
    int32_t _activeMicrophoneId = 0;
};

} // namespace Verrin::Speech
