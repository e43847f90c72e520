/*
 * Carries one shield from spawn to destruction as a chain of routines: DelayedStartShield waits
 * for the hand, Shield raises and holds it, ShieldDisable takes it down. OnSpawned clears the
 * flags and starts the chain. The released grab and the hit component's break event both lead to
 * BeginDisable, where _disabling lets only the first through. The routines share _currentHand and
 * _handEntity, which the ending clears, so the steps that need the hand come before that. Missing
 * settings, renderer, hit component or services are tolerated: the steps that need them are
 * skipped or use neutral values.
 */
#include "game/magic/shield/WildWeaveSpectralShield.h"

#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Input::InputSource;


namespace {
void RegisterWildWeaveSpectralShieldCopy() {
    // A function-local static is initialised once, so the first shield constructed registers the
    // copy function and later constructors only pass over it. The comma expression is there to
    // give the static a value.
    static const bool registered = (Engine::ComponentTypes::Register<WildWeaveSpectralShield>(&WildWeaveSpectralShield::CopyFields), true);
    (void)registered;
}
} // namespace

WildWeaveSpectralShield::WildWeaveSpectralShield() { RegisterWildWeaveSpectralShieldCopy(); }

void WildWeaveSpectralShield::CopyFields(const WildWeaveSpectralShield& from, WildWeaveSpectralShield& to) {
    // Only editor data goes across. The hand, the owner key, the services and both flags are left
    // alone, so the spell has to supply a copy with its own.
    to._settings = from._settings;
    to._startParticles = from._startParticles;
    to._shieldHit = from._shieldHit;
}

// CopyFields left this handle on the source's hit component; the remap replaces it with the
// counterpart in the clone, so that a shield listens to its own hits.
void WildWeaveSpectralShield::OnAfterClone(const Engine::ComponentRemap& remap) { _shieldHit = remap.Map(_shieldHit.Get()); }

void WildWeaveSpectralShield::SetShieldHit(WildWeaveShieldHit* hit) { _shieldHit = hit; }

void WildWeaveSpectralShield::OnEnable() {
    Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), _entity);
    if (WildWeaveShieldHit* hit = _shieldHit.Get()) {
        // Remembered apart from _shieldHit because SetShieldHit may change that while the shield
        // is enabled. The listeners must come off the component they were added to; a newly set
        // one is listened to from the next OnEnable.
        _subscribedHit = hit;
        hit->ShieldBreakEvent.Add(Engine::Delegate<void()>::From<&WildWeaveSpectralShield::OnShieldBreakEvent>(this));
        hit->ShieldHitEvent.Add(Engine::Delegate<void()>::From<&WildWeaveSpectralShield::WildWeaveShieldHitOnShieldHitEvent>(this));
    }
}

void WildWeaveSpectralShield::OnDisable() {
    if (WildWeaveShieldHit* hit = _subscribedHit.Get()) {
        hit->ShieldBreakEvent.Remove(Engine::Delegate<void()>::From<&WildWeaveSpectralShield::OnShieldBreakEvent>(this));
        hit->ShieldHitEvent.Remove(Engine::Delegate<void()>::From<&WildWeaveSpectralShield::WildWeaveShieldHitOnShieldHitEvent>(this));
    }
    _subscribedHit = nullptr;
}

void WildWeaveSpectralShield::OnSpawned(bool) {
    Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), _entity);
    // A reused copy still has _disabling set from its last ending. Left so, BeginDisable would
    // return at once and the shield could never be taken down.
    _shieldActive = false;
    _disabling = false;
    _shieldRoutine = Engine::Routine();
    StartRoutine(DelayedStartShield());
}

// Polls both values because the spell sets them through separate setters. Starting with only one
// would leave the shield without a transform to follow or without an input source to read.
Engine::Routine WildWeaveSpectralShield::DelayedStartShield() {
    while (_handEntity.IsNull() || _currentHand == InputSource::None) co_yield nullptr;
    _shieldRoutine = Shield();
    StartRoutine(_shieldRoutine);
}

// Must run before Shield clears the alpha and shrinks the renderer: the colour and scale read here
// are what its tweens work towards.
void WildWeaveSpectralShield::SetShieldSettings() {
    if (WildWeaveShieldHit* hit = _shieldHit.Get()) hit->SetSettings(_settings.Get());
    Engine::Renderer* renderer = GetComponent<Engine::Renderer>();
    _shieldRenderer = renderer;
    if (renderer != nullptr) {
        _startScale = renderer->transform().localScale();
        if (Engine::Material* material = renderer->material()) _startColor = material->GetColor(HighlightColorProperty);
    }
}

// Null when the renderer is missing or has no material; callers then leave out the fade.
Engine::Material* WildWeaveSpectralShield::ShieldMaterial() const {
    Engine::Renderer* renderer = _shieldRenderer.Get();
    return renderer != nullptr ? renderer->material() : nullptr;
}

// The holding loop ends in two ways: the grab is released, or a break has run ShieldDisable, which
// sets _currentHand to None. _disabling tells them apart afterwards, so the stop sound is not
// played on top of the break sound.
Engine::Routine WildWeaveSpectralShield::Shield() {
    _shieldActive = true;
    SetShieldSettings();
    const WildWeaveShieldSettings* settings = _settings.Get();
    const float fade = settings != nullptr ? settings->FadeDuration() : 0.0f;

    Engine::Transform* hand = nullptr;
    if (Verrin::Entities::Components::TryGetTransform(_handEntity, hand) && hand != nullptr) {
        transform().SetParent(hand, true);
        transform().SetLocalPosition(settings != nullptr ? settings->PositionalVector() : Engine::Vector3::zero());
        const float angle = settings != nullptr ? settings->RotationalAngle() : 0.0f;
        transform().SetRotation(Engine::Quaternion::LookRotation(hand->up()) * Engine::Quaternion::AngleAxis(angle, hand->right()));
    }
    if (settings != nullptr) PlayAtShield(settings->CastAudio());
    if (_startParticles) {
        const Entity particles = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_startParticles)
                                     .WithParent(&transform())
                                     .WithPosition(transform().localPosition())
                                     .WithRotation(Engine::Quaternion::identity())
                                     .SpawnedBy(_handEntity);
        particles.DelayedDestroy(StartParticlesLifetime, true);
    }
    if (Engine::Material* material = ShieldMaterial()) {
        // The alpha is set to 0 first so that the fade has a distance to cover up to
        // _startColor.a. The other channels keep their values.
        Engine::Color clear = material->GetColor(HighlightColorProperty);
        clear.a = 0.0f;
        material->SetColor(HighlightColorProperty, clear);
        Engine::Tweens::MaterialFade(*material, _startColor.a, HighlightColorProperty, fade);
    }
    if (Engine::Renderer* renderer = _shieldRenderer.Get()) {
        // The user's scale enters only the target. With a start scale of 1 and a user scale of 2,
        // the renderer grows from 0.01 to 2.
        renderer->transform().SetLocalScale(_startScale * StartScaleFraction);
        Engine::Tweens::Scale(renderer->transform(), _startScale * UserScale(), fade);
    }
    if (settings != nullptr) PlayHaptics(settings->ShieldHaptics());
    if (WildWeaveShieldHit* hit = _shieldHit.Get()) hit->SetCurrentHandEntity(_handEntity);

    while (_currentHand != InputSource::None && IsGrabHeld()) co_yield nullptr;
    // A break has begun the ending already.
    if (!_disabling) OnShieldStop();
}

void WildWeaveSpectralShield::OnShieldStop() {
    if (const WildWeaveShieldSettings* settings = _settings.Get()) PlayAtShield(settings->ShieldStopAudio());
    BeginDisable();
}

void WildWeaveSpectralShield::OnShieldBreakEvent() {
    // Tested here as well as in BeginDisable, because the sound comes first: a break during an
    // ending would otherwise still be heard.
    if (_disabling) return;
    if (const WildWeaveShieldSettings* settings = _settings.Get()) PlayAtShield(settings->BreakAudio());
    BeginDisable();
}

// Hits that arrive once the ending has cleared _currentHand give no pulse, since PlayHaptics
// ignores the None source.
void WildWeaveSpectralShield::WildWeaveShieldHitOnShieldHitEvent() {
    if (const WildWeaveShieldSettings* settings = _settings.Get()) PlayHaptics(settings->HitHaptics());
}

void WildWeaveSpectralShield::BeginDisable() {
    if (_disabling) return;
    // Raised before the routine starts, so a further call finds it set however soon it comes.
    _disabling = true;
    StartRoutine(ShieldDisable());
}

Engine::Routine WildWeaveSpectralShield::ShieldDisable() {
    const WildWeaveShieldSettings* settings = _settings.Get();
    if (settings != nullptr && settings->DissolveEffect()) {
        // Given no parent, so the effect is placed where the shield stood instead of being
        // attached to the hand.
        const Entity dissolve = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(settings->DissolveEffect())
                                    .WithPosition(transform().position())
                                    .WithRotation(transform().rotation())
                                    .SpawnedBy(Entity::Null);
        dissolve.DelayedDestroy(DissolveLifetime, true);
        Engine::Transform* effect = nullptr;
        const WildWeaveShieldHit* hit = _shieldHit.Get();
        // Colour and scale both depend on the hit component; without it the effect keeps its
        // template's look.
        if (hit != nullptr && Verrin::Entities::Components::TryGetTransform(dissolve, effect) && effect != nullptr) {
            const Engine::MinMaxGradient color(hit->ParticleColor());
            if (auto* system = effect->sceneObject().GetComponent<Engine::ParticleSystem>()) {
                system->transform().SetLocalScale(system->transform().localScale() * UserScale());
                system->main().startColor = color;
            }
            // Only direct children are recoloured; deeper particle systems keep their own colour.
            for (std::size_t i = 0; i < effect->childCount(); ++i)
                if (auto* child = effect->GetChild(i).sceneObject().GetComponent<Engine::ParticleSystem>())
                    child->main().startColor = color;
        }
    }
    // The mark and the haptics need the hand, so both come before it is cleared. Clearing it also
    // ends Shield's holding loop after a break and makes a reused copy wait for a new hand.
    if (!_handEntity.IsNull()) _handEntity.WantToRemove<HandIsBeingUsedComponent>(_handInUseOwner);
    if (settings != nullptr) PlayHaptics(settings->ShieldHaptics());
    _currentHand = InputSource::None;
    _handEntity = Entity::Null;

    const float fade = settings != nullptr ? settings->FadeDuration() : 0.0f;
    if (Engine::Material* material = ShieldMaterial()) Engine::Tweens::MaterialFade(*material, 0.0f, HighlightColorProperty, fade);
    co_yield Engine::WaitForSeconds{fade};
    // Stays true through the fade, so during the ending ShieldActive and IsDisabling are both
    // true.
    _shieldActive = false;
    if (!_entity.IsNull()) _entity.Destroy();
}

// Without a grab action this is false, so a shield raised before SetServices ends at its first
// check.
bool WildWeaveSpectralShield::IsGrabHeld() const { return _grabAction != nullptr && _grabAction->GetState(_currentHand); }

float WildWeaveSpectralShield::UserScale() const { return _userInfo != nullptr ? _userInfo->Scale() : 1.0f; }

void WildWeaveSpectralShield::PlayHaptics(Verrin::Input::IHapticAction* haptics) const {
    if (haptics != nullptr && _currentHand != InputSource::None) haptics->Execute(_currentHand);
}

void WildWeaveSpectralShield::PlayAtShield(Verrin::Audio::AudioAsset* audio) const {
    // The sound is an entity of its own and not a child of the shield, so destroying the shield
    // does not take the break or stop sound with it.
    if (audio != nullptr) AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(transform().position()).SpawnedBy(Entity::Null);
}

} // namespace WildWeave
