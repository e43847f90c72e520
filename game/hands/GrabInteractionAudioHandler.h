/*
 * Declares the component behind a hand's grab and throw sounds, together with its editor settings.
 * The setters and the injector supply assets, ranges and the hand entity, and the private event
 * handlers read them when an event arrives, so a changed asset or range counts from the next sound
 * on. The hand entity differs: its subscriptions are fixed from OnEnable to OnDisable.
 */
#pragma once
// The sounds of a hand's grabbing: a grab sound and an optional loop while holding, a release or throw
// sound on letting go (the throw sound, louder the faster the hand, once the hand is faster than the
// throw range's minimum), and an optional loop while a throw is charged. Loops fade in from silence.
// A missing sound asset plays nothing.
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "game/entities/AudioEntity.h"
#include "game/entities/HandEntity.h"
#include "game/hands/DesktopIsThrowChargingComponent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/modifiable/OverrideProperty.h"

namespace WildWeave {

class GrabInteractionAudioHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float grabFadeDuration = 0.25f;
    static constexpr Engine::Ease grabEase = Engine::Ease::Linear;
    static constexpr float throwChargeFadeDuration = 0.25f;
    static constexpr Engine::Ease throwEase = Engine::Ease::Linear;

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetAudioParent(Engine::Transform* parent) {
        // The second argument is the override flag, so passing null switches the override off and
        // AudioParent goes back to this component's transform.
        _audioParent = Verrin::Common::OverrideProperty<Engine::Handle<Engine::Transform>>(parent, parent != nullptr);
    }
    void SetGrabAudio(Verrin::Audio::AudioAsset* asset) { _grabAudio = asset; }
    // Null clears the override flag, and the grab handler then starts no loop at all.
    void SetLoopedWhileGrabbingAudio(Verrin::Audio::AudioAsset* asset) {
        _loopedWhileGrabbingAudio = Verrin::Common::OverrideProperty<Engine::Handle<Verrin::Audio::AudioAsset>>(asset, asset != nullptr);
    }
    void SetThrowChargeAudio(Verrin::Audio::AudioAsset* asset) {
        _throwChargeAudio = Verrin::Common::OverrideProperty<Engine::Handle<Verrin::Audio::AudioAsset>>(asset, asset != nullptr);
    }
    void SetReleaseAudio(Verrin::Audio::AudioAsset* asset) { _releaseAudio = asset; }
    void SetThrowAudio(Verrin::Audio::AudioAsset* asset) { _throwAudio = asset; }
    // The minimum does two jobs: it is the speed above which letting go counts as a throw, and the
    // low end of the volume scaling.
    void SetThrowVelocityRange(Verrin::Common::Range range) { _throwVelocityRange = range; }
    void SetVelocityVolumeRange(Verrin::Common::Range range) { _velocityVolumeRange = range; }
    // While the component is enabled, this does not move the event subscriptions; they follow at
    // the next OnEnable. The throwing velocity is read from the new entity at once.
    void SetHandEntity(HandEntity hand) { _handEntity = hand; }

    // The result may be invalid, for instance before the first grab or when no loop asset is set,
    // so check IsValid before using it.
    AudioEntity LoopedGrabAudio() const { return _loopedGrabAudio; }
    AudioEntity LoopedThrowChargeAudio() const { return _loopedThrowChargeAudio; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using IsGrabbing = Verrin::Entities::Components::Interaction::IsGrabbingComponent;
    template <class T>
    using Added = Verrin::Entities::Events::EntityComponentAddedEvent<T>;
    template <class T>
    using Removed = Verrin::Entities::Events::EntityComponentRemovedEvent<T>;

    void OnGrabbingAdded(Added<IsGrabbing>&);
    void OnGrabbingRemoved(Removed<IsGrabbing>&);
    void OnChargingAdded(Added<DesktopIsThrowChargingComponent>&);
    void OnChargingRemoved(Removed<DesktopIsThrowChargingComponent>&);

    Engine::Transform* AudioParent() const;
    // Shared by one-shots and loops; callers that play a one-shot drop the returned entity, while
    // StartLoop needs it to set the volume.
    AudioEntity Play(Verrin::Audio::AudioAsset* asset, float volumeMultiplier = 1.0f, bool loop = false) const;
    // Returns the loop at once, while its fade is still running, so the caller can store it and
    // stop it at any time.
    AudioEntity StartLoop(Verrin::Audio::AudioAsset* asset, float fadeDuration, Engine::Ease ease);

    Verrin::Common::OverrideProperty<Engine::Handle<Engine::Transform>> _audioParent;
    Engine::Handle<Verrin::Audio::AudioAsset> _grabAudio;
    Verrin::Common::OverrideProperty<Engine::Handle<Verrin::Audio::AudioAsset>> _loopedWhileGrabbingAudio;
    Verrin::Common::OverrideProperty<Engine::Handle<Verrin::Audio::AudioAsset>> _throwChargeAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _releaseAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _throwAudio;
    // Hand speeds: letting go at 2.0 or less is a release, and the volume scaling spans 2.0 to
    // 9.5.
    Verrin::Common::Range _throwVelocityRange{2.0f, 9.5f};
    // Volume multipliers for the two ends of the throw range. With both at 1, throws play at
    // unchanged volume whatever their speed.
    Verrin::Common::Range _velocityVolumeRange{1.0f, 1.0f};
    HandEntity _handEntity;
    // The entity the current subscriptions belong to, which may differ from _handEntity after
    // SetHandEntity.
    Verrin::Entities::Entity _subscribed;
    // Kept from the start of a loop so that the matching removed event can stop it.
    AudioEntity _loopedGrabAudio;
    AudioEntity _loopedThrowChargeAudio;
};

} // namespace WildWeave
