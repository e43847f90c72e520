#pragma once
// The blade's slice sound and feel. Each frame a ray from the hand along its forward axis
// (SwordDistance long, on the layers to collide) tells whether the blade touches something: the first
// frame it does raises EntityStartSlice, the first frame it does not raises EntityStopSlice.
//
// A slice start plays the slicing loop and, when the hand moves at SwordVelocityNeeded or faster, a
// short pulse on the hand (0.02 s at half amplitude) every time, and the two slice sounds (volume and
// pitch by the hand's speed) at most once per SwordAudioCooldown seconds. A slice end stops the loop and
// plays the one-shot haptic. While the loop plays its volume follows the hand's speed (0.25..1). The
// hand's speed is its raw pose velocity in world space. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/haptics/IHapticAction.h"
#include "packages/input/haptics/IHapticsExecutor.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class WildWeaveSwordSliceAudioAndHaptics : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float SlicePulseDuration = 0.02f;
    static constexpr float SlicePulseAmplitude = 0.5f;

    Engine::CallbackList<void()> EntityStartSlice;
    Engine::CallbackList<void()> EntityStopSlice;

    WildWeaveSwordSliceAudioAndHaptics();
    ~WildWeaveSwordSliceAudioAndHaptics() override;

    // Editor data a template copy takes over.
    static void CopyFields(const WildWeaveSwordSliceAudioAndHaptics& from, WildWeaveSwordSliceAudioAndHaptics& to);

    // The rig and the raw pose input are required; the haptics executor and the hand are optional.
    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetSwordDistance(float metres) noexcept { _swordDistance = metres; }
    void SetSwordVelocityNeeded(float speed) noexcept { _swordVelocityNeeded = speed; }
    void SetSwordAudioCooldown(float seconds) noexcept { _swordAudioCooldown = seconds; }
    void SetSliceAudios(Verrin::Audio::AudioAsset* slice, Verrin::Audio::AudioAsset* magical) {
        _swordSliceAudios = slice;
        _swordSliceAudiosMagical = magical;
    }
    void SetOneShotHaptic(Engine::Ref<Verrin::Input::IHapticAction> haptic) { _oneShotHaptic = std::move(haptic); }
    void SetLayersToCollide(int32_t layers) noexcept { _layersToCollide = layers; }
    void SetInputSource(Verrin::Input::InputSource inputSource) { _inputSource = inputSource; }
    // Normally injected.
    void SetHapticsExecutor(std::shared_ptr<Verrin::Input::IHapticsExecutor> executor) { _hapticsExecutor = std::move(executor); }

    bool WasSlicing() const noexcept { return _wasSlicing; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend void RegisterSwordFieldTables(); // the stored fields' table
    void SliceDecalDrawerOnEntityStartSlice();
    void SliceDecalDrawerOnEntityStopSlice();
    float HandSpeed() const;

    Engine::Handle<Engine::AudioSource> _source;
    float _swordDistance = 0.8f;
    float _swordVelocityNeeded = 0.5f;
    float _swordAudioCooldown = 0.25f;
    Engine::Handle<Verrin::Audio::AudioAsset> _swordSliceAudios;
    Engine::Handle<Verrin::Audio::AudioAsset> _swordSliceAudiosMagical;
    Engine::Ref<Verrin::Input::IHapticAction> _oneShotHaptic;
    int32_t _layersToCollide = -1;
    std::shared_ptr<Verrin::Input::IInputAction_Pose> _poseAction;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Verrin::Input::IHapticsExecutor> _hapticsExecutor;
    std::optional<Verrin::Input::InputSource> _inputSource;
    float _swordSliceCountDown = 0.0f;
    bool _wasSlicing = false;
    bool _listening = false;
};

} // namespace WildWeave
