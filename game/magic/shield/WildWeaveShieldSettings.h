#pragma once
// The shield spell's tuning: the shield template, its effects, sounds and haptics, the fade and the
// shield's place on the hand. Editor data, set in code before the spell uses it. Main thread only.
#include <string>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/input/haptics/IHapticAction.h"

namespace WildWeave {

class WildWeaveShieldSettings : public Engine::Object {
public:
    WildWeaveShieldSettings() = default;
    explicit WildWeaveShieldSettings(std::string name) : Engine::Object(std::move(name)) {}

    const Verrin::Common::Prefab& ShieldPrefab() const noexcept { return _shieldPrefab; }
    const Verrin::Common::Prefab& HitEffect() const noexcept { return _hitEffect; }
    int32_t HitEffectCollisionMask() const noexcept { return _hitEffectCollisionMask; }
    const Verrin::Common::Prefab& DissolveEffect() const noexcept { return _dissolveEffect; }
    float FadeDuration() const noexcept { return _fadeDuration; }
    float DistanceInFrontOfHands() const noexcept { return _distanceInFrontOfHands; }
    float RotationalAngle() const noexcept { return _rotationalAngle; }
    Engine::Vector3 PositionalVector() const noexcept { return _positionalVector; }
    Verrin::Audio::AudioAsset* CastAudio() const noexcept { return _castAudio.Get(); }
    Verrin::Audio::AudioAsset* HitAudio() const noexcept { return _hitAudio.Get(); }
    Verrin::Audio::AudioAsset* BreakAudio() const noexcept { return _breakAudio.Get(); }
    Verrin::Audio::AudioAsset* ShieldStopAudio() const noexcept { return _shieldStopAudio.Get(); }
    Verrin::Input::IHapticAction* ShieldHaptics() const noexcept { return _shieldHaptics.Get(); }
    Verrin::Input::IHapticAction* HitHaptics() const noexcept { return _hitHaptics.Get(); }

    // Editor data ------------------------------------------------------------------------------------
    void SetShieldPrefab(Verrin::Common::Prefab prefab) { _shieldPrefab = std::move(prefab); }
    void SetHitEffect(Verrin::Common::Prefab prefab, int32_t collisionMask) {
        _hitEffect = std::move(prefab);
        _hitEffectCollisionMask = collisionMask;
    }
    void SetDissolveEffect(Verrin::Common::Prefab prefab) { _dissolveEffect = std::move(prefab); }
    void SetFadeDuration(float seconds) noexcept { _fadeDuration = seconds; }
    void SetDistanceInFrontOfHands(float metres) noexcept { _distanceInFrontOfHands = metres; }
    void SetRotationalAngle(float degrees) noexcept { _rotationalAngle = degrees; }
    void SetPositionalVector(Engine::Vector3 local) noexcept { _positionalVector = local; }
    void SetAudio(Verrin::Audio::AudioAsset* cast, Verrin::Audio::AudioAsset* hit, Verrin::Audio::AudioAsset* breaking,
                  Verrin::Audio::AudioAsset* stop) {
        _castAudio = cast;
        _hitAudio = hit;
        _breakAudio = breaking;
        _shieldStopAudio = stop;
    }
    void SetHaptics(Engine::Ref<Verrin::Input::IHapticAction> shield, Engine::Ref<Verrin::Input::IHapticAction> hit) {
        _shieldHaptics = std::move(shield);
        _hitHaptics = std::move(hit);
    }

private:
    Verrin::Common::Prefab _shieldPrefab;
    Verrin::Common::Prefab _hitEffect;
    int32_t _hitEffectCollisionMask = -1;
    Verrin::Common::Prefab _dissolveEffect;
    float _fadeDuration = 0.1f;
    float _distanceInFrontOfHands = 0.2f;
    float _rotationalAngle = 30.0f;
    Engine::Vector3 _positionalVector;
    Engine::Handle<Verrin::Audio::AudioAsset> _castAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _hitAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _breakAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _shieldStopAudio;
    Engine::Ref<Verrin::Input::IHapticAction> _shieldHaptics;
    Engine::Ref<Verrin::Input::IHapticAction> _hitHaptics;
};

} // namespace WildWeave
