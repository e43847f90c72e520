#pragma once
// One reward of the sticker collection on the board. It rests at _notVisibleColor while its unlockable
// is locked (or, with _disabledUntilUnlocked, is not drawn at all) and at _visibleColor once unlocked.
// A reward unlocked but not yet seen (the unlockables' display queue, also one unlocked in an earlier
// run) breathes in _queuedUnlockColor with its particles, starting 0 to 0.5 s late so that several
// stickers are out of step, until the board highlights it: then the unlock effect and sound play once
// and the unlockable is marked observed, so later runs show it plainly.
//
// The board calls Highlight and Unhighlight as the gaze enters and leaves; a highlight lifts, tints and
// enlarges the sticker and, after 0.5 s of gaze (real time, also while paused), shows the reward's name
// in a _stickerText label below it. All tweens and label timers are real time.
//
// At Awake a sticker whose unlockable is not offered on the current platform switches its object off
// and does nothing more. Disabled, it drops its label and highlight at once and ends a running
// presentation (the reward stays queued, so the presentation starts again when it is enabled).
// `_entity` is wired from the own object (its entity proxy). Keeps nothing of its own: the state is the
// unlockables' record. Main thread only.
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextAnimation.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/unlockables/Unlockable.h"
#include "packages/unlockables/UnlockableEvents.h"

namespace WildWeave {

class Sticker final : public Verrin::Common::WiredComponent<Sticker> {
public:
    static constexpr float MaxQueuedStartDelay = 0.5f;
    static constexpr float BreathingScale = 0.7f;
    static constexpr float BreathingDuration = 1.25f;
    static constexpr float HighlightScale = 1.1f;
    static constexpr float HighlightDuration = 0.25f;
    static constexpr float LiftDepth = -0.001f;
    static constexpr float LiftDuration = 0.1f;
    static constexpr float TextDelay = 0.5f;
    static constexpr float TextDrop = 0.015f;
    static constexpr float TextFadeOutTime = 2.0f;
    static constexpr float EffectLifetime = 5.0f;

    static constexpr auto Wiring() { return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&Sticker::_entity)); }

    Sticker();
    ~Sticker() override;
    static void CopyFields(const Sticker& from, Sticker& to);

    // Only while it can be highlighted and is active and enabled.
    void Highlight();
    void Unhighlight();

    void SetColor(Engine::Color color);
    Engine::Color GetBaseColorToUse(bool isUnlocked) const noexcept { return isUnlocked ? _visibleColor : _notVisibleColor; }
    Engine::SpriteRenderer* Sprite() const { return _sprite.Get(); }
    const Engine::Handle<Verrin::Unlockables::Unlockable>& Unlockable() const noexcept { return _Unlockable; }
    // The board placer's.
    void SetUnlockable(Engine::Handle<Verrin::Unlockables::Unlockable> unlockable) { _Unlockable = unlockable; }

    bool IsQueuedForUnlock() const noexcept { return _isQueuedForUnlock; }
    bool IsHighlighted() const noexcept { return _isHighlighted; }
    bool IsShowingText() const noexcept { return _isShowingText; }
    Engine::SceneObject* ActiveText() const { return _activeTextObject.Get(); }
    Engine::Vector3 OriginalScale() const noexcept { return _originalScale; }

    // Editor data.
    Verrin::Common::Prefab _stickerText;
    Engine::Color _notVisibleColor{1.0f, 0.0f, 0.0f, 1.0f};
    Engine::Color _visibleColor{0.0f, 0.5f, 0.0f, 1.0f};
    Engine::Color _lockedHighlightColor{0.95f, 0.5f, 0.0f, 1.0f};
    Engine::Color _unlockedHighlightColor{0.95f, 0.5f, 0.0f, 1.0f};
    Engine::Color _queuedUnlockColor{0.75f, 0.5f, 0.0f, 1.0f};
    Engine::Handle<Engine::SpriteRenderer> _sprite;
    Verrin::Common::Prefab _queuedUnlockEffect;
    Verrin::Common::Prefab _unlockEffect;
    Engine::Handle<Verrin::Audio::AudioAsset> _unlockAudio;
    bool _effectsActive = true;
    bool _canBeHighlighted = true;
    bool _disabledUntilUnlocked = false;
    // Set by the board placer.
    Engine::Handle<Verrin::Unlockables::Unlockable> _Unlockable;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitializeState();
    void OnUnlockableUnlocked(Verrin::Unlockables::UnlockableUnlockedEvent& unlocked);
    void UnlockResponse();
    Engine::Routine QueuedUnlockPresentation();
    void EndPresentationEffects();
    void MakeFullyVisible();
    void ShowText();
    void DropText();
    void KillHighlightTweens();
    // Real-time tweens of the colour and scale (0.25 s) and the local depth (0.1 s).
    void TweenTo(Engine::Color color, Engine::Vector3 scale, float depth);
    void StopListening();
    bool CanHighlight() const noexcept { return _canBeHighlighted && isActiveAndEnabled(); }

    Verrin::Entities::Entity _entity;
    Verrin::Entities::Entity _listenedEntity = Verrin::Entities::Entity::Null;
    bool _offPlatform = false;
    bool _isQueuedForUnlock = false;
    bool _presentationRunning = false;
    bool _presentationInterrupted = false;
    Engine::Vector3 _originalScale = Engine::Vector3::one();
    bool _wasDisabled = false;
    Engine::Handle<Engine::SceneObject> _activeTextObject;
    Engine::Handle<Engine::TextAnimation> _activeTextAnimatorPlayer;
    Verrin::Common::DelayedInvoke _delayedShowText;
    Verrin::Common::DelayedInvoke _delayedDestroyText;
    bool _isShowingText = false;
    bool _isHighlighted = false;
    Engine::Handle<Engine::SceneObject> _queuedEffectObject;
    Engine::Tween _breathingTween;
    Engine::Tween _colorTween;
    Engine::Tween _scaleTween;
    Engine::Tween _liftTween;
};

} // namespace WildWeave
