#pragma once
// Commands bound to a snap of the fingers or a clap of the hands ("when I clap, make it jump").
//
// - A spoken intent carrying WhenScenarioComponent (UserUtteredIntentEvent, During band, order -100,
//   before the invoker) is consumed. While the user's VoiceMagicBlockerComponent is present and enabled
//   VoiceMagicBlockedEvent is raised and the old binding stays; otherwise the component is taken off the
//   intent, the intent replaces the gesture's binding in the session record, and SuccessfulVoiceEvent
//   then WhenScenarioUsedEvent are raised. Other intents go on to the invoker untouched.
// - Each frame: while the cooldown runs it counts down in unscaled time (also while paused) and nothing
//   is detected; otherwise, unless the game is paused, the snap graph's instance of the left hand, else
//   of the right hand, is evaluated on the user's history and a snap raises EntityPerformedSnapEvent on
//   that hand's entity, then the clap graph is evaluated and a clap replays the clap binding. Each
//   detection starts the cooldown.
// - EntityPerformedSnapEvent on any entity, from any source (During band, order 0), is always consumed
//   and replays the snap binding.
// Replaying raises UserGesturedIntentEvent with the bound intent (no target); the invoker maps it to its
// voice event and target like a spoken one. A binding is never used up. A gesture without a binding
// replays nothing.
//
// When created it binds, where the record has nothing yet, the snap to "move this" (MakeMoveIntent) and
// the clap to "make this jump" (MakeJumpIntent), both with DemonstrativeComponent This. The snap
// graph's two instances (its "Hand" set to Left and Right) live while the component is enabled.
// Main thread only.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/events/EntityPerformedSnapEvent.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "game/voice/intents/IntentComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphInstance.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/intents/Intent.h"
#include "packages/saving/SessionSaveData.h"

namespace Verrin::WildWeave::Voice {

class WhenScenarioVoiceEventHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t UtteredIntentOrder = -100;
    static constexpr int32_t SnapOrder = 0;

    // The bound commands, one per gesture, for the rest of the run (never written; the session reset
    // empties it). The record owns the intents.
    class SessionData : public ::Verrin::Saving::SessionSaveData {
    public:
        std::unordered_map<Intents::WhenScenarioType, std::shared_ptr<::Verrin::Intents::Intent>> ScenarioActions;

    protected:
        void Reset() override { ScenarioActions.clear(); }
    };

    ~WhenScenarioVoiceEventHandler() override;

    void InjectMembers(Engine::DI::Injector& in) override;
    void SetServices(std::shared_ptr<::Verrin::Gestures::IUserHistory> userHistory,
                     std::shared_ptr<::Verrin::Entities::UserEntities> userEntities, std::shared_ptr<SessionData> sessionData) {
        _userHistory = std::move(userHistory);
        _userEntities = std::move(userEntities);
        _sessionData = std::move(sessionData);
    }

    // Editor data, set before the component is enabled: the snap graph (one hand, its "Hand"
    // parameter) and the clap graph (both hands).
    void SetBehaviors(::Verrin::Gestures::BehaviorGraph* snapping, ::Verrin::Gestures::BehaviorGraph* clapping) noexcept {
        _snappingBehavior = snapping;
        _clappingBehavior = clapping;
    }
    void SetCooldown(float seconds) noexcept { _cooldown = seconds; }
    float cooldown() const noexcept { return _cooldown; }
    float cooldownTimer() const noexcept { return _cooldownTimer; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend void RegisterVoiceWhenScenarioFieldTables(); // the stored fields' table

    void StopListening();
    void DetectSnapping();
    void DetectClapping();
    void Replay(Intents::WhenScenarioType type);
    void OnUserUtteredIntentEvent(UserUtteredIntentEvent& uttered);
    void OnEntityPerformedSnappedEvent(::WildWeave::EntityPerformedSnapEvent& snap, ::Verrin::Entities::Entity target,
                                       ::Verrin::Entities::Entity source);

    Engine::Handle<::Verrin::Gestures::BehaviorGraph> _snappingBehavior;
    Engine::Handle<::Verrin::Gestures::BehaviorGraph> _clappingBehavior;
    float _cooldown = 0.2f;
    ::Verrin::Gestures::BehaviorGraphInstance _leftSnapping;
    ::Verrin::Gestures::BehaviorGraphInstance _rightSnapping;
    float _cooldownTimer = 0.0f;
    std::shared_ptr<::Verrin::Gestures::IUserHistory> _userHistory;
    std::shared_ptr<::Verrin::Entities::UserEntities> _userEntities;
    std::shared_ptr<SessionData> _sessionData;
    bool _listening = false;
};

} // namespace Verrin::WildWeave::Voice
