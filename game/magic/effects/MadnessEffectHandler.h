#pragma once
// Madness: a hit entity with a physics body is thrown about. Each begin draws a new random vector for
// the handler, so every maddened body changes to it; each physics step every maddened body gets force
// and torque along it, times the force strength and the force curve at the handler's madness time.
// That time runs while some body is maddened and starts again from 0 when a body is maddened while
// none was, so each bout of madness follows the curve from its start. Glowing particles emit from the
// body's mesh, and the madness sound plays at the entity's centre of mass. When its effect is older
// than the effect duration (scaled game time) its marker is removed, which ends the effect and
// destroys its particles, and then it takes the damage amount as Generic damage from the user, passed
// on to its parents. An entity without a physics body only hears the sound. Physics-modification magic.
//
// Nothing runs per step while no body is maddened. Main thread only. The settings, the particles, the
// expiry and the damage are ParticleEffectHandler's.
#include <string_view>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "game/magic/effects/MagicEffectComponents.h"
#include "game/magic/effects/ParticleEffectHandler.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class MadnessEffectHandler final : public ParticleEffectHandler<MadnessEffectHandler, MadnessEffectComponent> {
public:
    static constexpr std::string_view HandlerName = "MadnessEffectHandler";

    // When the effect began on the entity, in scaled game time.
    struct MadnessDataComponent {
        float TimeWhenStarted = 0.0f;
    };
    using DataComponent = MadnessDataComponent;

    MadnessEffectHandler() noexcept : ParticleEffectHandler(Engine::Vector3(0.0f, 0.0f, 0.0f)) {}

    // Editor data.
    void SetEffectAudio(Verrin::Audio::AudioAsset* audio) { _effectAudio = audio; }
    void SetForceCurve(Engine::AnimationCurve curve) { _forceCurve = std::move(curve); }

    // Seconds of madness of the current bout, as the force curve reads them.
    float MadnessTime() const noexcept { return _timer; }
    // Whether the entity's body is thrown about now.
    bool IsMad(Verrin::Entities::Entity entity) const { return IsTracked(entity); }

protected:
    void OnBeginEffect(Verrin::Entities::Entity entity) override;
    void Move(float now) override;

private:
    friend void RegisterMagicEffectsFieldTables(); // the stored fields' table
    Engine::Handle<Verrin::Audio::AudioAsset> _effectAudio;
    Engine::AnimationCurve _forceCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float _timer = 0.0f;
};

} // namespace WildWeave
