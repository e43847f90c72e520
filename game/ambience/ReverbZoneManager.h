#pragma once
// Blends the reverb of every zone around the user's head into the exposed reverb parameters of the
// master group's mixer, each frame. A zone weighs 1 within its inner radius, falling linearly to 0 at its
// outer one; the eight used settings become weighted means and "ReverbWetness" 20·log10 of the largest
// weight (0 dB at full weight). When the last zone loses its weight the wetness is tweened to −80 dB over
// 1 s, once; coming back into a zone ends that tween. Without a user head, a mixer or zones nothing is
// written (a fade already asked for goes on). The scan allocates nothing. Main thread only.
#include <array>
#include <memory>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/tween/Tween.h"
#include "game/ambience/ReverbZone.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class ReverbZoneManager : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    // The exposed names, in the order they are written; the wetness follows them.
    static constexpr std::array<const char*, 8> ParameterNames{
        "ReverbRoom", "ReverbRoomHF", "ReverbDecayTime", "ReverbDecayHFRatio",
        "ReverbReflections", "ReverbReflectDelay", "ReverbReverb", "ReverbReverbDelay"};
    static constexpr const char* WetnessName = "ReverbWetness";
    static constexpr float SilentWetness = -80.0f;

    // The blend of one frame: W, the sum of the weights; M, the largest; the weighted sums of the used
    // settings in ParameterNames order.
    struct Blend {
        float TotalWeight = 0.0f;
        float MaxWeight = 0.0f;
        std::array<float, 8> Sums{};

        void Add(const ReverbZone::ReverbZoneSettings& settings, float weight) noexcept;
    };

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetMasterAudioMixerGroup(Engine::AudioMixerGroup* group) { _masterAudioMixerGroup = Engine::Handle<Engine::AudioMixerGroup>(group); }
    void SetUserInfo(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    // Every enabled zone's weight at the position, summed in.
    static Blend BlendAt(Engine::Vector3 position);

    bool WasReverbActive() const noexcept { return _wasReverbActive; }

protected:
    void Update() override;

private:
    friend void RegisterAmbienceFieldTables();

    Engine::Handle<Engine::AudioMixerGroup> _masterAudioMixerGroup;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    bool _wasReverbActive = false;
    Engine::Tween _fadeOut;
};

} // namespace WildWeave
