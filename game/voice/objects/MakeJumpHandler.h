#pragma once
// "Make it jump": throws the whole object the entity belongs to (its root) up.
// - The bodies of the root's scene object and its active children are gathered; without any, nothing.
// - The jump sound (when set) plays at the first body, spawned by the entity.
// - The first body alone gets an impulse of (the summed mass of all bodies) × (a speed drawn from
//   jumpVelocityRange) along world up tilted by 0 to 20 degrees about a random axis, so a one-body
//   object leaves at a speed inside the range.
// - The effect (when set) is spawned on the first body, parented to it, and goes 4 s of real time later.
// - IsBeingMadeJumpComponent is requested on the root under this handler as key and withdrawn from the
//   entity's root one second of scaled time later.
// A kinematic or attached entity is refused (IsValid). A physical locomotion; commands naming several
// objects play one after another. Main thread only.
#include "engine/core/Handle.h"
#include "game/voice/ObjectCommandVoiceEvents.h"
#include "game/voice/handlers/BaseMagicVoiceEventHandlerMultiple.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/math/Range.h"

namespace Verrin::WildWeave::Voice {

class MakeJumpHandler : public BaseMagicVoiceEventHandlerMultiple<MakeJumpVoiceEvent> {
public:
    static constexpr float MaxTiltDegrees = 20.0f;
    static constexpr float EffectLifetime = 4.0f;
    static constexpr float JumpMarkDuration = 1.0f;

    ::Verrin::Entities::Components::MagicImmunities MagicTypes() const override {
        return ::Verrin::Entities::Components::MagicImmunities::PhysicsLocomotion;
    }

    // Editor data.
    void SetJumpVelocityRange(::Verrin::Common::Range range) noexcept { _jumpVelocityRange = range; }
    ::Verrin::Common::Range jumpVelocityRange() const noexcept { return _jumpVelocityRange; }
    // Either may be empty.
    void SetReferences(::Verrin::Audio::AudioAsset* jumpAudioAssets, ::Verrin::Common::Prefab effect) {
        _jumpAudioAssets = jumpAudioAssets;
        _effect = effect;
    }

protected:
    bool IsValid(const MakeJumpVoiceEvent& voiceEvent, ::Verrin::Entities::Entity entity) override;
    void PlayEffect(MakeJumpVoiceEvent voiceEvent, ::Verrin::Entities::Entity entity) override;

private:
    ::Verrin::Common::Range _jumpVelocityRange{1.0f, 2.0f};
    Engine::Handle<::Verrin::Audio::AudioAsset> _jumpAudioAssets;
    ::Verrin::Common::Prefab _effect;
};

} // namespace Verrin::WildWeave::Voice
