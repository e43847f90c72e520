/*
 * Drives the circle's particles from the user's distance and plays a burst when a level or the
 * random level is chosen. Update recomputes the distance-based values each frame, while the two
 * event handlers recolour the particles and start tweens on the same particle system. The two
 * effect flags divide the work: they pick Update's formulas and keep it from writing values that a
 * tween owns. A new effect has to kill the tweens of the last one first, which works because they
 * all carry the circle as their target.
 */
#include "game/flow/places/SummoningCircleEffectHandler.h"

#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace Verrin::WildWeave {

using Entities::Events::EntityEvents;

namespace {

// A tween of one float of the circle, read and written through its handle so that a destroyed circle is
// never touched; the circle is its target.
Engine::Tween CircleTween(const Engine::SceneComponent* owner, Engine::ParticleSystem& circle, float (*get)(Engine::ParticleSystem&),
                          void (*set)(Engine::ParticleSystem&, float), float end, float duration) {
    Engine::Handle<Engine::ParticleSystem> handle(&circle);
    Engine::Tween tween = Engine::Tweens::To(
        Engine::Delegate<float()>::FromLambda(owner, [handle, get] {
            Engine::ParticleSystem* system = handle.Get();
            return system != nullptr ? get(*system) : 0.0f;
        }),
        Engine::Delegate<void(float)>::FromLambda(owner, [handle, set](float value) {
            if (Engine::ParticleSystem* system = handle.Get()) set(*system, value);
        }),
        end, duration);
    // StartEffect kills tweens by this target; a tween without it would run on into the next
    // effect.
    tween.SetTarget(&circle);
    return tween;
}

float Radius(Engine::ParticleSystem& s) { return s.shape().radius; }
void SetRadius(Engine::ParticleSystem& s, float v) { s.shape().radius = v; }
float Speed(Engine::ParticleSystem& s) { return s.velocityOverLifetime().speedModifier.multiplier(); }
void SetSpeed(Engine::ParticleSystem& s, float v) { s.velocityOverLifetime().speedModifier.SetMultiplier(v); }
float StartSize(Engine::ParticleSystem& s) { return s.main().startSizeMultiplier(); }
void SetStartSize(Engine::ParticleSystem& s, float v) { s.main().SetStartSizeMultiplier(v); }

} // namespace

void SummoningCircleEffectHandler::Awake() {
    if (auto* proxy = sceneObject().GetComponent<Entities::EntityBehavior>()) _entity = proxy->Entity();
    // Kept now because StartEffect overwrites the start colour; OnLevelChanged uses this copy to
    // bring the first colour back.
    if (Engine::ParticleSystem* circle = _summoningCircleParticleSystem.Get())
        _changeLevelColor = circle->main().startColor;
}

void SummoningCircleEffectHandler::OnEnable() {
    EntityEvents::Implement<&SummoningCircleEffectHandler::OnLevelChanged>(this, 0);
    EntityEvents::Implement<&SummoningCircleEffectHandler::OnRandomLevelSelected>(this, 0);
}

void SummoningCircleEffectHandler::OnDisable() {
    EntityEvents::UnsubscribeFrom<&SummoningCircleEffectHandler::OnLevelChanged>(this);
    EntityEvents::UnsubscribeFrom<&SummoningCircleEffectHandler::OnRandomLevelSelected>(this);
}

void SummoningCircleEffectHandler::Update() {
    Engine::ParticleSystem* circle = _summoningCircleParticleSystem.Get();
    if (circle == nullptr || _userInfo == nullptr) return;
    const Tuning& t = _tuning;
    // d is the user's distance from the circle's edge, less the offset: centres 5 apart, a radius
    // of 1 and an offset of 0.5 give 3.5.
    const float d = Engine::Vector3::Distance(circle->transform().position(), _userInfo->Transform().position()) -
                    circle->shape().radius - t._userDistanceOffset;
    const float span = t._maxRadius - t._minRadius;
    // c runs from 0 at the minimum radius to 1 at the maximum: with radii 1 and 6, d = 3.5 gives
    // 0.5. Equal radii would divide by zero, so c is then 0 and the formulas below give their near
    // values.
    const float c = span == 0.0f ? 0.0f : Engine::Mathf::Clamp01((d - t._minRadius) / span);
    // In random mode gravity goes from 0 to half the maximum and speed from 1 to 2. Start size is
    // left alone because OnRandomLevelSelected tweens it, and a write in each frame would undo
    // that tween.
    if (_randomLevelEffectPlaying) {
        circle->main().SetGravityModifierMultiplier(t._maxGravity * 0.5f * c);
        SetSpeed(*circle, c + 1.0f);
    } else {
        circle->main().SetGravityModifierMultiplier(t._minGravity + c * (t._maxGravity - t._minGravity));
        circle->emission().SetRateOverTimeMultiplier(t._minRateOverTime + c * (t._maxRateOverTime - t._minRateOverTime));
        // Size starts from 0.1 rather than 0: with a maximum of 0.9, c = 0.5 gives 0.5.
        circle->main().SetStartSizeMultiplier(0.1f + c * (t._maxSizeMultiplier - 0.1f));
        SetSpeed(*circle, 0.6f + 0.4f * c);
    }
    // With either flag set the radius belongs to the tweens of TweenRadiusOutAndBack, which this
    // write would otherwise override in each frame.
    if (!_randomLevelEffectPlaying && !_changeLevelEffectPlaying)
        circle->shape().radius = Engine::Mathf::Clamp(d, t._minRadius, t._maxRadius);
}

void SummoningCircleEffectHandler::StartEffect(Engine::ParticleSystemShapeType shape,
                                               const Engine::MinMaxGradient& color) {
    Engine::ParticleSystem* circle = _summoningCircleParticleSystem.Get();
    // Without a circle the teleportation column keeps its colour too, since the return comes
    // before both.
    if (circle == nullptr) return;
    // Must come before the handlers start their own tweens, as it would end those as well. It
    // keeps an earlier radius or start-size tween from writing against the new effect.
    Engine::TweenManager::Kill(circle);
    circle->shape().shapeType = shape;
    circle->main().startColor = color;
    if (Engine::ParticleSystem* column = _teleportationParticleSystem.Get()) column->main().startColor = color;
}

// Takes two seconds: one out to the maximum radius, slowing down, then one back to the minimum,
// speeding up.
void SummoningCircleEffectHandler::TweenRadiusOutAndBack(Engine::ParticleSystem& circle) {
    Engine::Sequence radius = Engine::Tweens::CreateSequence();
    radius.Append(CircleTween(this, circle, &Radius, &SetRadius, _tuning._maxRadius, 1.0f).SetEase(Engine::Ease::OutQuad));
    radius.Append(CircleTween(this, circle, &Radius, &SetRadius, _tuning._minRadius, 1.0f).SetEase(Engine::Ease::InQuad));
    // The sequence needs the target as well as its parts, so that StartEffect can end it as a
    // whole.
    radius.SetTarget(&circle);
}

void SummoningCircleEffectHandler::OnLevelChanged(LevelChangedEvent&) {
    // The flags exclude each other and change before the circle is looked up, so the mode switches
    // even when there is no circle to animate.
    _changeLevelEffectPlaying = true;
    _randomLevelEffectPlaying = false;
    StartEffect(Engine::ParticleSystemShapeType::Circle, _changeLevelColor);
    if (Engine::ParticleSystem* circle = _summoningCircleParticleSystem.Get()) {
        TweenRadiusOutAndBack(*circle);
        Engine::Sequence speed = Engine::Tweens::CreateSequence();
        speed.Append(CircleTween(this, *circle, &Speed, &SetSpeed, 2.0f, 1.5f).SetEase(Engine::Ease::InQuad));
        speed.Append(CircleTween(this, *circle, &Speed, &SetSpeed, 1.0f, 1.0f).SetEase(Engine::Ease::OutQuad));
        speed.SetTarget(circle);
    }
    // Stands outside the check above, so the event is consumed whether or not the circle still
    // exists.
    EntityEvents::ConsumeEvent();
}

void SummoningCircleEffectHandler::OnRandomLevelSelected(RandomLevelSelectedEvent&) {
    _randomLevelEffectPlaying = true;
    _changeLevelEffectPlaying = false;
    StartEffect(Engine::ParticleSystemShapeType::Sphere, Engine::MinMaxGradient(_randomLevelParticleColor));
    if (Engine::ParticleSystem* circle = _summoningCircleParticleSystem.Get()) {
        // Not part of the radius sequence, so both run side by side: size reaches its maximum at
        // 1.5 s, when the radius is already halfway through its second on the way back.
        CircleTween(this, *circle, &StartSize, &SetStartSize, _tuning._maxSizeMultiplier, 1.5f);
        TweenRadiusOutAndBack(*circle);
        if (Audio::AudioAsset* audio = _randomLevelAudioAsset.Get())
            ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audio)
                .WithPosition(circle->transform().position())
                .SpawnedBy(_entity);
    }
    EntityEvents::ConsumeEvent();
}

} // namespace Verrin::WildWeave
