/*
 * Shows one unlockable as a sprite whose colour, scale and label follow its unlock state and the
 * highlight. Start, or a later enable, reads the state from UnlockablesManager, and an event
 * subscription reports an unlock while the sticker is enabled. With effects on, an unlock starts a
 * routine that breathes and emits particles until Highlight acknowledges it through
 * MakeFullyVisible. _isQueuedForUnlock joins the two: the routine waits on it and the
 * acknowledgement clears it. OnDisable has to undo whatever is running, because the routine does
 * not survive it.
 */
#include "game/courtyard/sticker-board/Sticker.h"

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioClipEntityContext.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"
#include "packages/unlockables/UnlockablesManager.h"

namespace WildWeave {

namespace {
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Unlockables::UnlockablesManager;

// The object's own particle system wins over one in its children, where inactive ones count too. A
// null object gives null, so callers can pass an expired handle's result.
Engine::ParticleSystem* ParticlesOf(Engine::SceneObject* object) {
    if (object == nullptr) return nullptr;
    if (auto* own = object->GetComponent<Engine::ParticleSystem>()) return own;
    return object->GetComponentInChildren<Engine::ParticleSystem>(true);
}

// Destroys the object after real seconds, unless it is gone by then.
void DestroyAfterRealtime(const Engine::SceneComponent* owner, Engine::Handle<Engine::SceneObject> object, float seconds) {
    // The effects are children of the sticker and may be destroyed with it before the delay ends,
    // so the action holds a handle and not a pointer.
    Verrin::Common::DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(owner, [object] {
                                                     if (Engine::SceneObject* alive = object.Get()) Engine::Object::Destroy(alive);
                                                 }),
                                                 seconds);
}
} // namespace

Sticker::Sticker() {
    static const bool registered = (Engine::ComponentTypes::Register<Sticker>(&Sticker::CopyFields), true);
    (void)registered;
}

// The subscription refers to this object, so it must not outlive it. After an OnDisable this call
// finds nothing left to do.
Sticker::~Sticker() { StopListening(); }

// Copies the authored fields only. Tweens, timers, the label and the listened entity belong to one
// sticker; sharing them would let a copy end or destroy the other's effects.
void Sticker::CopyFields(const Sticker& from, Sticker& to) {
    to._stickerText = from._stickerText;
    to._notVisibleColor = from._notVisibleColor;
    to._visibleColor = from._visibleColor;
    to._lockedHighlightColor = from._lockedHighlightColor;
    to._unlockedHighlightColor = from._unlockedHighlightColor;
    to._queuedUnlockColor = from._queuedUnlockColor;
    to._sprite = from._sprite;
    to._queuedUnlockEffect = from._queuedUnlockEffect;
    to._unlockEffect = from._unlockEffect;
    to._unlockAudio = from._unlockAudio;
    to._effectsActive = from._effectsActive;
    to._canBeHighlighted = from._canBeHighlighted;
    to._disabledUntilUnlocked = from._disabledUntilUnlocked;
    to._Unlockable = from._Unlockable;
}

void Sticker::Awake() {
    if (const Verrin::Unlockables::Unlockable* unlockable = _Unlockable.Get();
        unlockable != nullptr && !unlockable->Platform().Includes(Verrin::WildWeave::PlatformSpecificObject::CurrentPlatform())) {
        // Start and OnEnable test this flag, so the sticker stays inert even if something
        // activates its object again.
        _offPlatform = true;
        sceneObject().SetActive(false);
        return;
    }
    // Taken before any tween has run. Breathing, highlighting and the resets all start from this
    // value, so it must be the resting scale.
    _originalScale = transform().localScale();
}

void Sticker::Start() {
    if (_offPlatform) return;
    InitializeState();
}

// There are three outcomes: a locked sticker that hides until unlocked only has its sprite
// switched off, a queued one goes through UnlockResponse, and any other takes its base colour at
// once.
void Sticker::InitializeState() {
    if (!UnlockablesManager::IsUnlocked(_Unlockable) && _disabledUntilUnlocked) {
        if (Engine::SpriteRenderer* sprite = Sprite()) sprite->SetEnabled(false);
        return;
    }
    if (UnlockablesManager::IsQueuedForDisplay(_Unlockable)) UnlockResponse();
    else SetColor(GetBaseColorToUse(UnlockablesManager::IsUnlocked(_Unlockable)));
}

// On the first enable _wasDisabled is not yet set, so the initial state is left to Start. The
// check for a null _listenedEntity keeps the sticker from subscribing twice.
void Sticker::OnEnable() {
    if (_offPlatform) return;
    if (Verrin::Unlockables::Unlockable* unlockable = _Unlockable.Get(); unlockable != nullptr && _listenedEntity.IsNull()) {
        _listenedEntity = unlockable->Entity();
        EntityEventListenerDelegateExtensions::SubscribeTo<&Sticker::OnUnlockableUnlocked>(_listenedEntity, this, 0);
    }
    // A presentation cut short by a disable starts again, whatever _effectsActive says.
    if (_wasDisabled && (!_effectsActive || _presentationInterrupted)) {
        // Cleared before the state is read, since InitializeState may start a new presentation
        // that can itself be interrupted later.
        _presentationInterrupted = false;
        InitializeState();
    }
}

void Sticker::OnDisable() {
    StopListening();
    _wasDisabled = true;
    // Covers both the random wait at the start of the routine and the breathing that follows it.
    if (_presentationRunning || _isQueuedForUnlock) {
        // The routine stops with the component: its breathing and particles would otherwise run on.
        _presentationInterrupted = true;
        _presentationRunning = false;
        _isQueuedForUnlock = false;
        EndPresentationEffects();
        // Comes after the breathing tween has been killed; a live tween would overwrite the
        // restored scale.
        transform().SetLocalScale(_originalScale);
    }
    if (_isHighlighted || _isShowingText) {
        DropText();
        _isShowingText = false;
        _isHighlighted = false;
        // Finish carries out a pending removal of a fading label now, while Cancel drops a label
        // that has not appeared yet.
        _delayedDestroyText.Finish();
        _delayedShowText.Cancel();
        // The tweens go first, or they would go on writing over the scale, depth and colour set
        // below.
        KillHighlightTweens();
        transform().SetLocalScale(_originalScale);
        Engine::Vector3 local = transform().localPosition();
        // Zero is the resting depth, the same one Unhighlight moves back to.
        local.z = 0.0f;
        transform().SetLocalPosition(local);
        SetColor(GetBaseColorToUse(UnlockablesManager::IsUnlocked(_Unlockable)));
    }
}

// A null _listenedEntity means that there is no subscription, so repeated calls do nothing.
void Sticker::StopListening() {
    if (_listenedEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&Sticker::OnUnlockableUnlocked>(_listenedEntity, this);
    _listenedEntity = Verrin::Entities::Entity::Null;
}

void Sticker::OnUnlockableUnlocked(Verrin::Unlockables::UnlockableUnlockedEvent&) { UnlockResponse(); }

// With effects on, the sticker only starts its presentation and waits to be highlighted. Without
// them it takes the visible colour and is reported as observed right away.
void Sticker::UnlockResponse() {
    if (_disabledUntilUnlocked)
        if (Engine::SpriteRenderer* sprite = Sprite()) sprite->SetEnabled(true);
    if (_effectsActive) {
        // Both the initial state and the unlock event lead here, so the running flag prevents a
        // second routine. An inactive component could not run one.
        if (!_presentationRunning && isActiveAndEnabled()) StartRoutine(QueuedUnlockPresentation());
        return;
    }
    SetColor(_visibleColor);
    MakeFullyVisible();
}

// Both flags are set before the first yield, so a highlight or a disable during the wait already
// finds a presentation to end.
Engine::Routine Sticker::QueuedUnlockPresentation() {
    _presentationRunning = true;
    _isQueuedForUnlock = true;
    // Stickers queued together start at different moments instead of breathing in step.
    co_yield Engine::WaitForSeconds{Engine::Random::Range(0.0f, MaxQueuedStartDelay)};
    // Seen already during the wait: nothing left to present.
    if (!_isQueuedForUnlock) {
        _presentationRunning = false;
        co_return;
    }

    SetColor(_queuedUnlockColor);
    if (_queuedUnlockEffect) {
        const Verrin::Entities::Entity effect = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_queuedUnlockEffect)
                                                    .WithParent(&transform())
                                                    .WithLocalPosition(Engine::Vector3::zero())
                                                    .SpawnedBy(_entity);
        // Kept in a member so that EndPresentationEffects can reach the object from the routine as
        // well as from OnDisable.
        _queuedEffectObject = Verrin::Entities::Components::GetGameObject(effect);
        if (Engine::ParticleSystem* particles = ParticlesOf(_queuedEffectObject.Get())) {
            // Particles are emitted from the shape of the sprite; with no gravity and no start
            // speed they stay where they appear.
            particles->shape().shapeType = Engine::ParticleSystemShapeType::SpriteRenderer;
            particles->shape().spriteRenderer = _sprite;
            particles->main().gravityModifier = Engine::MinMaxCurve(0.0f);
            particles->main().startSpeed = Engine::MinMaxCurve(0.0f);
            particles->Play();
        }
    }
    _breathingTween = Engine::Tweens::Scale(transform(), _originalScale * BreathingScale, BreathingDuration);
    // Minus one loops without end, so the tween stops only when it is killed. Unscaled time keeps
    // it moving while the game's time scale is 0.
    _breathingTween.SetLoops(-1, Engine::LoopType::Yoyo).SetEase(Engine::Ease::InOutSine).SetUpdate(Engine::TweenTime::Unscaled);

    while (_isQueuedForUnlock) co_yield nullptr;

    // Reached once MakeFullyVisible has cleared _isQueuedForUnlock. On a disable the routine never
    // gets here, so OnDisable does the same clean-up itself.
    _presentationRunning = false;
    EndPresentationEffects();
}

// Can run after the breathing has already been killed or when no effect was spawned, because each
// part is checked first.
void Sticker::EndPresentationEffects() {
    if (_breathingTween.IsActive()) _breathingTween.Kill();
    if (Engine::ParticleSystem* particles = ParticlesOf(_queuedEffectObject.Get())) {
        particles->main().gravityModifier = Engine::MinMaxCurve(0.02f);
        particles->main().startSpeed = Engine::MinMaxCurve(0.2f);
        // Only the emission stops. Living particles finish, and the object is kept for
        // EffectLifetime seconds to let them.
        particles->Stop(true, Engine::ParticleSystemStopBehavior::StopEmitting);
    }
    if (_queuedEffectObject.Get() != nullptr) DestroyAfterRealtime(this, _queuedEffectObject, EffectLifetime);
    // Emptied so that a later call does not schedule the same object again.
    _queuedEffectObject = {};
}

void Sticker::MakeFullyVisible() {
    // The waiting routine notices this when it next resumes and then winds down its particles.
    _isQueuedForUnlock = false;
    if (_effectsActive) {
        // The breathing ends here, so that it never fights the highlight's own scaling.
        if (_breathingTween.IsActive()) _breathingTween.Kill();
        if (_unlockEffect) {
            const Verrin::Entities::Entity effect = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_unlockEffect)
                                                        .WithParent(&transform())
                                                        .WithLocalPosition(Engine::Vector3::zero())
                                                        .WithLocalRotation(Engine::Quaternion::identity())
                                                        .SpawnedBy(_entity);
            DestroyAfterRealtime(this, Verrin::Entities::Components::GetGameObject(effect), EffectLifetime);
        }
        if (Verrin::Audio::AudioAsset* audio = _unlockAudio.Get())
            AudioClipComponentExtensions::AsNewEntity(*audio)
                .WithParent(&transform())
                .WithLocalPosition(Engine::Vector3::zero())
                .SpawnedBy(Verrin::Entities::Entity::World);
    }
    // Stands outside the branch, so an unlock shown without effects is reported to the manager
    // too.
    UnlockablesManager::Observed(_Unlockable);
}

void Sticker::SetColor(Engine::Color color) {
    if (Engine::SpriteRenderer* sprite = Sprite()) sprite->SetColor(color);
}

void Sticker::KillHighlightTweens() {
    if (_colorTween.IsActive()) _colorTween.Kill();
    if (_scaleTween.IsActive()) _scaleTween.Kill();
    if (_liftTween.IsActive()) _liftTween.Kill();
}

// Running tweens are killed first, so that no two drive the same property and a reversal begins at
// the values reached so far. Without a sprite, the scale and depth still move.
void Sticker::TweenTo(Engine::Color color, Engine::Vector3 scale, float depth) {
    KillHighlightTweens();
    // The colour callbacks run over many frames, in which the renderer may be destroyed, so they
    // look it up through a handle each time.
    const Engine::Handle<Engine::SpriteRenderer> sprite = _sprite;
    if (Engine::SpriteRenderer* renderer = sprite.Get()) {
        _colorTween = Engine::Tweens::To(Engine::Delegate<Engine::Color()>::FromLambda(this, [sprite] {
                                             const Engine::SpriteRenderer* s = sprite.Get();
                                             return s != nullptr ? s->color() : Engine::Color();
                                         }),
                                         Engine::Delegate<void(Engine::Color)>::FromLambda(this, [sprite](Engine::Color value) {
                                             if (Engine::SpriteRenderer* s = sprite.Get()) s->SetColor(value);
                                         }),
                                         color, HighlightDuration);
        _colorTween.SetTarget(renderer).SetUpdate(Engine::TweenTime::Unscaled);
    }
    _scaleTween = Engine::Tweens::Scale(transform(), scale, HighlightDuration);
    _scaleTween.SetUpdate(Engine::TweenTime::Unscaled);
    _liftTween = Engine::Tweens::LocalMove(transform(), Engine::Axis::Z, depth, LiftDuration);
    _liftTween.SetUpdate(Engine::TweenTime::Unscaled);
}

void Sticker::Highlight() {
    if (!CanHighlight()) return;
    const bool unlocked = UnlockablesManager::IsUnlocked(_Unlockable);
    // Must be read before MakeFullyVisible clears the flag. An unlocked sticker still queued goes
    // to _visibleColor, one already seen to _unlockedHighlightColor, and a locked one to
    // _lockedHighlightColor.
    const bool queued = _isQueuedForUnlock;
    const Engine::Color color = !unlocked ? _lockedHighlightColor : (queued ? _visibleColor : _unlockedHighlightColor);
    if (queued) MakeFullyVisible();

    // The target is built from the resting scale and not the current one, so repeated highlights
    // do not make the sticker grow further.
    TweenTo(color, _originalScale * HighlightScale, LiftDepth);

    // A label still fading goes now rather than never.
    _delayedDestroyText.Finish();
    // Highlighting again restarts the wait for the label; if one is already up, ShowText leaves it
    // alone.
    _delayedShowText.Cancel();
    // Through a handle: the timer may outlive the sticker.
    const Engine::Handle<Sticker> self(this);
    _delayedShowText = Verrin::Common::DelayedInvoke::DelayedUnscaledIgnorePause(Engine::Action::FromLambda(this, [self] {
                                                                                     if (Sticker* sticker = self.Get()) sticker->ShowText();
                                                                                 }),
                                                                                 TextDelay);
    _isHighlighted = true;
}

// A live _activeTextObject blocks a second label. The label is a child of the sticker but is
// placed in world space, TextDrop below it along world down.
void Sticker::ShowText() {
    if (!_stickerText || _activeTextObject.Get() != nullptr) return;
    const Engine::Vector3 at = transform().position() + Engine::Vector3::down() * TextDrop;
    const Verrin::Entities::Entity label = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_stickerText)
                                               .WithParent(&transform())
                                               .WithPosition(at)
                                               .WithRotation(transform().rotation())
                                               .SpawnedBy(_entity);
    Engine::SceneObject* object = Verrin::Entities::Components::GetGameObject(label);
    _activeTextObject = object;
    Engine::TextAnimation* player = object != nullptr ? object->GetComponentInChildren<Engine::TextAnimation>(true) : nullptr;
    _activeTextAnimatorPlayer = player;
    if (player != nullptr) {
        const Verrin::Unlockables::Unlockable* unlockable = _Unlockable.Get();
        // Set before the text starts, so that it also plays while game time stands still.
        player->SetUseUnscaledTime(true);
        player->ShowText(unlockable != nullptr ? unlockable->Name() : std::string());
    }
    // Set even if the label has no text player, so that Unhighlight and OnDisable still remove the
    // object.
    _isShowingText = true;
}

void Sticker::DropText() {
    // Removed at once and without the fade, as OnDisable leaves no time for one.
    if (Engine::SceneObject* text = _activeTextObject.Get()) Engine::Object::DestroyImmediate(text);
    _activeTextObject = {};
    _activeTextAnimatorPlayer = {};
}

void Sticker::Unhighlight() {
    if (!CanHighlight() || !_isHighlighted) return;
    TweenTo(GetBaseColorToUse(UnlockablesManager::IsUnlocked(_Unlockable)), _originalScale, 0.0f);

    // If the highlight ends before TextDelay has passed, the label never appears.
    _delayedShowText.Cancel();
    if (_isShowingText) {
        if (Engine::TextAnimation* player = _activeTextAnimatorPlayer.Get()) player->StartDisappearingText();
        // The removal timer takes its own handle because the members are emptied below, which lets
        // ShowText create a new label on the next highlight.
        const Engine::Handle<Engine::SceneObject> text = _activeTextObject;
        _delayedDestroyText = Verrin::Common::DelayedInvoke::DelayedUnscaledIgnorePause(Engine::Action::FromLambda(this, [text] {
                                                                                          if (Engine::SceneObject* alive = text.Get())
                                                                                              Engine::Object::Destroy(alive);
                                                                                      }),
                                                                                      TextFadeOutTime);
        _activeTextObject = {};
        _activeTextAnimatorPlayer = {};
        _isShowingText = false;
    }
    _isHighlighted = false;
}

} // namespace WildWeave
