#pragma once
// The skull's protest when it goes out of a window, and its remark when it is back. On the skull's
// template; the skull entity is that of its object or the nearest parent with one.
//
// One of the skull's colliders entering a trigger whose object is named "Window", while the skull is
// not already out (thrownOutWindow()), in this order: requests (keyed by this component) for
// PreventRespawnComponent, MuteSpeechComponent, IsBeingUsedComponent and DontPlayConceptEffectsComponent;
// an override making the skull's RespawnDelayDurationComponent WindowRespawnDelay long; the reaction
// reservation and, only when granted, a line (immediate, uninterruptible, forced and reserved): Igor's
// when his sign named BonewickThrownOutEvent (once), else the first-time line for the first counted
// throw, else the repeated one, counting each; the skull is out; THROW_BONEWICK_OUT_WINDOW unlocked
// after AchievementDelay real seconds; BonewickThrownOutEvent raised globally. CleanupDelay scaled
// seconds later the reservation goes, weightlessness, pinning and magic are stripped with every owner's
// request for them, the multipliers are reverted and the in-use and no-respawn requests withdrawn, so the
// skull comes back only once the respawn delay after that has passed.
//
// WasRespawnedEvent on the skull while it is out: it is in again, and ComebackDelay scaled seconds
// later the mute request, the override and the concept-effects request go and the skull says its
// come-back line. Disabled, it hears nothing more and gives up its reservation; calls already
// scheduled still run. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/events/WasRespawnedEvent.h"
#include "game/concepts/features/FeatureReservation.h"
#include "game/concepts/physics-effects/RespawnDelayDurationComponent.h"
#include "game/skull/reactions/ReactionReservation.h"
#include "game/voice/events/IgorEvents.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/physics/ITriggerEnterListener.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/IComponentOverride.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class BonewickThrownOutTheWindowReaction final : public Verrin::Common::WiredComponent<BonewickThrownOutTheWindowReaction>,
                                                 public Verrin::Common::ColliderEvents::ITriggerEnterListener {
public:
    static constexpr const char* WindowName = "Window";
    static constexpr float WindowRespawnDelay = 7.5f;
    static constexpr float AchievementDelay = 2.0f;
    static constexpr float CleanupDelay = 5.0f;
    static constexpr float ComebackDelay = 2.0f;

    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(
            Verrin::Common::GetComponentInParentsAttribute(&BonewickThrownOutTheWindowReaction::_entity));
    }

    BonewickThrownOutTheWindowReaction();
    static void CopyFields(const BonewickThrownOutTheWindowReaction& from, BonewickThrownOutTheWindowReaction& to);

    void OnOtherTriggerEnter(Engine::SceneObject& thisGameObject, Engine::Collider& otherCollider) override;

    Engine::Handle<Verrin::Audio::AudioAsset> _firstTimeThrownOutTheWindowReactionAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _repeatedThrownOutWindowReactionAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _respawnedAfterThrownOutWindowReactionAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _igorSignThrownOutWindowReactionAudio;
    SerializedFeatureReservationRequest _reservationRequest;

    bool thrownOutWindow() const noexcept { return _thrownOutWindow; }
    bool igorReactionActive() const noexcept { return _igorReactionActive; }
    int thrownOutTheWindowCounter() const noexcept { return _thrownOutTheWindowCounter; }
    const ReactionReservation& featureReservation() const noexcept { return _featureReservation; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    class DelayOverride final : public Verrin::Entities::Components::Overrides::IComponentOverride<RespawnDelayDurationComponent> {
    public:
        void Override(RespawnDelayDurationComponent& component) override { component.DelayDuration = WindowRespawnDelay; }
    };

    void OnIgorEnteredWithSign(IgorEnteredWithSignEvent& entityEvent);
    void OnWasRespawned(WasRespawnedEvent& entityEvent);
    void ThrownOut();
    void CleanUp();
    void CameBack();

    Verrin::Entities::Entity _entity;
    bool _thrownOutWindow = false;
    bool _igorReactionActive = false;
    int _thrownOutTheWindowCounter = 0;
    ReactionReservation _featureReservation;
    std::shared_ptr<DelayOverride> _delayOverride = std::make_shared<DelayOverride>();
    // The skull had its own delay component: removing the override must leave it.
    bool _hadDelayComponent = false;
    Verrin::Common::DelayedInvoke _cleanup;
    Verrin::Common::DelayedInvoke _comeback;

    // What OnEnable subscribed to, so OnDisable undoes exactly that.
    Verrin::Entities::Entity _subscribed;
    Engine::Handle<Engine::SceneObject> _listenedObject;
    bool _listeningGlobally = false;
};

} // namespace WildWeave
