#pragma once
// The shield spell's tuning (a data asset): the shield template, its effects, sounds and haptics, the
// fade and the shield's place on the hand. Read from its data-asset JSON (AssetTypeName):
//
//   {"type": "WildWeaveShieldSettings", "name": ..., "_shieldPrefab", "_hitEffect", "_dissolveEffect":
//    <template key or null>, "_hitEffectCollisionMask": int, "_fadeDuration", "_distanceInFrontOfHands",
//    "_rotationalAngle": number, "_positionalVector": {"x", "y", "z"}, "_castAudio", "_hitAudio",
//    "_breakAudio", "_shieldStopAudio": <sound asset key or null>, "_shieldHaptics": <HapticActionAudioClipSO
//    key or null>, "_hitHaptics": <HapticActionSO key or null>}
//
// A field left out keeps its default. Reading refuses (ArgumentException naming the field, the loader
// drops the asset) a value of the wrong kind, a number that is not finite, a negative fade, and a key
// that names no loaded asset of the field's kind. The setters are the same data set from code. Main
// thread only.
#include <cstdint>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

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
    static constexpr const char* AssetTypeName = "WildWeaveShieldSettings";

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

    friend void from_json(const nlohmann::json& json, WildWeaveShieldSettings& settings);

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
