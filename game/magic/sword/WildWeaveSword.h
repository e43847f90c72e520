#pragma once
// One hand's blade of light, on the hand (its container gives the hand, its input source and entity).
//
// Each frame: the blade goes in when the grab input is let go; it comes out when the grab is held, the
// hand has been free of any in-use mark (HandIsBeingUsedComponent) for HandLastUsedCooldown seconds
// and this hand's instance of the sword gesture holds on the newest frame of the body history (the
// gesture is evaluated only then). While out, the hum on this object's audio source follows the hand's
// speed (pitch by the curve, 0.65..2; volume clamped to VolumeRange), and a swing faster than 2.5 m/s
// plays a swing sound and haptic, once per swing (re-armed below 2.5 m/s) and at most once per
// SwingAudioCooldownTime seconds.
//
// Out: the blade object on, the hand marked in use under this component's key, the Sword cast event on
// the hand entity, the held magic's particles cleared, the hum, the coming-out sound, a kick back and
// the activation haptic. In: the blade off, the mark withdrawn, the hum stopped, the going sound and a
// burst of the close effect. A spoken Sword (not carried out by an earlier listener) brings the blade
// out at once on a free hand; the frame rule takes it in again unless the grab is held. Disabled, the
// blade goes in. Main thread only.
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/voice/WWPowerVoiceEvent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/Entity.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphInstance.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/haptics/IHapticAction.h"
#include "packages/scene/user/IUserInfo.h"

namespace Engine {
class ParticleSystem;
class SceneObject;
} // namespace Engine

namespace WildWeave {

class WildWeaveSword : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float SwingSpeed = 2.5f;
    static constexpr float MinimumPitch = 0.65f;
    static constexpr float MaximumPitch = 2.0f;
    static constexpr int32_t CloseEffectBurst = 150;

    WildWeaveSword();
    ~WildWeaveSword() override;

    void InjectMembers(Engine::DI::Injector& in) override;
    // Editor data a template copy takes over.
    static void CopyFields(const WildWeaveSword& from, WildWeaveSword& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    // Editor data ------------------------------------------------------------------------------------
    void SetSword(Engine::SceneObject* blade);
    void SetCloseEffect(Engine::ParticleSystem* closeEffect);
    void SetBehaviorGraph(Verrin::Gestures::BehaviorGraph* graph) { _behaviorGraph = graph; }
    void SetAudio(Verrin::Audio::AudioAsset* activate, Verrin::Audio::AudioAsset* deactivate, Verrin::Audio::AudioAsset* swings) {
        _swordActivate = activate;
        _swordDeactivate = deactivate;
        _swordSwingAudios = swings;
    }
    void SetPitchChangeCurve(Engine::AnimationCurve curve) { _pitchChangeCurve = std::move(curve); }
    void SetVolumeRange(Verrin::Common::Range range) noexcept { _volumeRange = range; }
    void SetHaptics(Engine::Ref<Verrin::Input::IHapticAction> activate, Engine::Ref<Verrin::Input::IHapticAction> swing) {
        _activateHaptics = std::move(activate);
        _swingHaptic = std::move(swing);
    }
    void SetSwingAudioCooldownTime(float seconds) noexcept { _swingAudioCooldownTime = seconds; }
    void SetHandLastUsedCooldown(float seconds) noexcept { _handLastUsedCooldown = seconds; }

    bool IsActive() const noexcept { return _isActive; }
    void SetActive(bool active);
    Verrin::Gestures::BehaviorGraphInstance* behaviorGraphInstance() const noexcept { return _behaviorGraphInstance.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend void RegisterSwordFieldTables(); // the stored fields' table
    void OnGrabChanged(Verrin::Input::IInputAction_Boolean& sender, Verrin::Input::InputSource source, bool grabbing);
    void ForceActivate(WWPowerVoiceEvent& voiceEvent);
    Engine::Vector3 SwordPosition() const;
    void PlayAt(Verrin::Audio::AudioAsset* audio, Engine::Vector3 position) const;

    Engine::Handle<Engine::SceneObject> _sword;
    Engine::Handle<Engine::ParticleSystem> _closeEffect;
    Engine::Handle<Verrin::Gestures::BehaviorGraph> _behaviorGraph;
    Engine::Handle<Verrin::Audio::AudioAsset> _swordActivate;
    Engine::Handle<Verrin::Audio::AudioAsset> _swordDeactivate;
    Engine::Handle<Verrin::Audio::AudioAsset> _swordSwingAudios;
    Engine::AnimationCurve _pitchChangeCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    Verrin::Common::Range _volumeRange{0.0f, 1.0f};
    Engine::Ref<Verrin::Input::IHapticAction> _activateHaptics;
    Engine::Ref<Verrin::Input::IHapticAction> _swingHaptic;
    float _swingAudioCooldownTime = 0.25f;
    float _handLastUsedCooldown = 0.75f;
    Verrin::Common::Hand _hand = Verrin::Common::Hand::Right;
    Verrin::Input::InputSource _inputSource = Verrin::Input::InputSource::None;
    Verrin::Entities::Entity _handEntity;
    Engine::Ref<WildWeaveBehavior> _wildWeave;
    std::shared_ptr<Verrin::Gestures::IUserHistory> _userHistory;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Verrin::Input::IInputAction_Boolean> _grabAction;
    std::shared_ptr<Verrin::Input::IInputAction_Boolean> _listenedGrabAction;
    bool _isGrabbing = false;
    bool _isActive = false;
    std::unique_ptr<Verrin::Gestures::BehaviorGraphInstance> _behaviorGraphInstance;
    Engine::Handle<Engine::AudioSource> _source;
    bool _canSwingAudio = true;
    float _swingAudioTimer = 0.0f;
    bool _listening = false;
};

} // namespace WildWeave
