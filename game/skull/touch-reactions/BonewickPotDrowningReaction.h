#pragma once
// The skull dunked into the cauldron: a short dip draws a complaint; held under long enough it gurgles,
// passes out (it sleeps), and pulled out it stays out cold for a while before it comes to and comments.
// On the skull's template; the skull entity is that of its object or the nearest parent with one.
//
// The skull itself puts IsDrowningComponent on while its drown point is in the water. Each time it
// appears, unless a dunk is being handled (a dunk in the last 2 s of one restarts it), the reaction
// reservation is asked for and, when granted, one sequence runs on pause-aware real time:
//   - out again before a draw of _timeToStartDrowning: _afterQuickDipReaction, and it ends;
//   - otherwise SkullDrowningReactionTriggeredEvent on the skull, _drowningReaction once the skull is
//     silent, and asleep once that line has ended (woken under water, it gurgles and passes out again);
//   - pulled out: the skull's speech is interrupted; asleep, it stays out cold for a draw of
//     _durationToStayUnconscious after it was last under water (or until something wakes it) and then
//     says _afterUnconsciousDrowningReaction, else _afterDrowningReaction at once (Igor's line instead,
//     once, when his sign asked for the drowning); the skull wakes 0.1 s later.
// The after-lines are forced; all lines are reserved, immediate-or-forced and uninterruptible.
// Disabled, the reaction hears nothing and gives up its reservation; the engine stops its sequence.
// Main thread only.
#include "engine/scene/Routine.h"
#include "game/concepts/features/FeatureReservation.h"
#include "game/entities/SkullStateComponents.h"
#include "game/skull/reactions/ReactionReservation.h"
#include "game/voice/events/IgorEvents.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

// Raised on the skull when a dunk turns into drowning; Igor's sign can name it.
struct SkullDrowningReactionTriggeredEvent {};

class BonewickPotDrowningReaction final : public Verrin::Common::WiredComponent<BonewickPotDrowningReaction> {
public:
    // In the last seconds of a sequence a new dunk starts a fresh one.
    static constexpr float RestartWindow = 2.0f;
    static constexpr float WakeDelay = 0.1f;

    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentInParentsAttribute(&BonewickPotDrowningReaction::_entity));
    }

    BonewickPotDrowningReaction();
    static void CopyFields(const BonewickPotDrowningReaction& from, BonewickPotDrowningReaction& to);

    Verrin::Common::Range _timeToStartDrowning{1.5f, 1.5f};
    Verrin::Common::Range _durationToStayUnconscious{2.0f, 5.0f};
    Engine::Handle<Verrin::Audio::AudioAsset> _afterQuickDipReaction;
    Engine::Handle<Verrin::Audio::AudioAsset> _drowningReaction;
    Engine::Handle<Verrin::Audio::AudioAsset> _afterDrowningReaction;
    Engine::Handle<Verrin::Audio::AudioAsset> _afterUnconsciousDrowningReaction;
    Engine::Handle<Verrin::Audio::AudioAsset> _igorDrowningReaction;
    SerializedFeatureReservationRequest _reservationRequest;

    bool isDrowning() const noexcept { return _isDrowning; }
    bool isRunning() const noexcept { return _drowningRoutine.IsRunning(); }
    bool igorOverrideActive() const noexcept { return _igorOverrideActive; }
    const ReactionReservation& featureReservation() const noexcept { return _featureReservation; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnIgorEnteredWithSign(IgorEnteredWithSignEvent& entityEvent);
    void OnDrowningAdded(Verrin::Entities::Events::EntityComponentAddedEvent<IsDrowningComponent>& added);
    void OnDrowningRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<IsDrowningComponent>& removed);
    Engine::Routine Drown();
    void Say(Verrin::Audio::AudioAsset* line, bool forced);

    Verrin::Entities::Entity _entity;
    bool _isDrowning = false;
    Engine::RoutineHandle _drowningRoutine;
    bool _canCancelRoutine = false;
    bool _igorOverrideActive = false;
    ReactionReservation _featureReservation;

    Verrin::Entities::Entity _subscribed;
    bool _listeningGlobally = false;
};

} // namespace WildWeave
