#pragma once
// The golem's dodge: on an EntityIncomingThreatEvent raised on the golem's entity (After band, order 0,
// while enabled) it leans and twists out of the way for the time the threat needs to arrive.
//
// A threat is taken unless: _dontDodgeIfInAttack and the attacking behaviour is attacking; _onlyDodgeUser
// and the source's root parent neither is nor was caused by the player; a dodge runs; engine time is
// not past the next allowed dodge (the cooldown also runs from Start); the source is the last non-player
// thing dodged. Taking one restarts the cooldown, also when the dodge is later abandoned.
//
// The sequence waits one physics step, then gives up without a velocity on the source, or when the
// source's centre of mass stays nearer than _reactionDistance to the point ahead of the hit for more
// than _fallbackTimer. Otherwise, for T = distance to the hit / speed (clamped to _reactionTimeRange)
// it pushes the affectors each physics step, ramping from zero in its first step: attractors towards the
// point one flat forward ahead of the hit, distractors along the hit line bent away from the threat by
// a random factor in _backwardsDodgeFactor. Each force is weighted by the affector's w(L) for the
// lateral offset L and by m, which falls towards 0 when the last three completed dodges were recent
// within _fallbackDurationWindow. It also glances at the threat, plays _dodgeAudio at m times its
// volume, switches _gameObjectsToToggle on for its length and, when asked, a thrown cluster's orbital
// swirl off. Bodies missing, without an entity or of another root entity (severed) are skipped.
//
// All work runs in physics steps on the main thread; one wait object is reused for every step.
// Namespace Verrin::WildWeave::Agents::Golem.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/agents/golem/dodge/ArticulationAffector.h"
#include "game/damage/explosions/EntityIncomingThreatEvent.h"
#include "packages/ai/interfaces/IAttackingBehavior.h"
#include "packages/ai/interfaces/IGaze.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/collections/MovingAverageFloat.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {
class WildWeaveParticleCluster;
}

namespace Verrin::WildWeave::Agents::Golem {

class GolemDodge final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int DodgeHistory = 3;

    GolemDodge();
    ~GolemDodge() override;
    static void CopyFields(const GolemDodge& from, GolemDodge& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // No dodge starts before engine time + duration.
    void ForceCooldown(float duration);

    bool IsDodging() const noexcept { return _isDodging; }
    float TimeOfNextAllowedDodge() const noexcept { return _timeOfNextAllowedDodge; }
    ::Verrin::Entities::Entity LastEntityDodged() const noexcept { return _lastEntityDodged; }
    // The strength a dodge starting now would have, from the completed dodges' times.
    float DodgeStrength() const;

    // Editor data: "Misc".
    bool _onlyDodgeUser = false;
    Engine::Handle<Audio::AudioAsset> _dodgeAudio;
    float _cooldown = 4.0f;
    float _reactionDistance = 1.0f;
    float _fallbackTimer = 1.0f;
    Common::Range _reactionTimeRange;
    bool _disableOrbital = false;
    float _disableOrbitalDelay = 0.25f;
    std::vector<Engine::Handle<Engine::SceneObject>> _gameObjectsToToggle;
    bool _dontDodgeIfInAttack = false;
    // "Glance".
    Common::Range _glanceDuration{0.5f, 1.3f};
    Common::Range _distanceToGlanceTo{1.0f, 2.0f};
    // "Attraction" and "Distraction".
    std::vector<ArticulationAffector> _bodiesToAttract;
    std::vector<ArticulationAffector> _bodiesToDistract;
    Common::Range _backwardsDodgeFactor;
    // "Fallback".
    float _exponentOfWeightAverage = 2.0f;
    float _fallbackDurationWindow = 5.0f;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void StopListening();
    void OnIncomingThreat(::WildWeave::EntityIncomingThreatEvent& threat, ::Verrin::Entities::Entity target, ::Verrin::Entities::Entity source);
    Engine::Routine DodgeSequence(::Verrin::Entities::Entity incoming, ::WildWeave::EntityIncomingThreatEvent threat);
    Engine::Routine SwitchOrbitalOffAfter(Engine::Handle<::WildWeave::WildWeaveParticleCluster> cluster, float delay);
    // Pushes every affector of the list that may be pushed; distract when `away`.
    void PushBodies(std::vector<ArticulationAffector>& affectors, bool away, float lateralOffset, float strength,
                    Engine::Vector3 aheadPoint, Engine::Vector3 dodgeLine, Engine::Vector3 threatCentre, float backwards);
    bool MayPush(const ArticulationAffector& affector, float lateralOffset, Engine::ArticulationBody*& body) const;
    void ToggleObjects(bool active);
    Engine::Vector3 FlatForward() const;

    Common::MovingAverageFloat _timesOfLastDodges{DodgeHistory};
    ::Verrin::Entities::Entity _entity;
    Engine::Ref<AI::Interfaces::IGaze> _gaze;
    Engine::Ref<AI::Interfaces::IAttackingBehavior> _attackingBehavior;
    bool _isDodging = false;
    float _timeOfNextAllowedDodge = 0.0f;
    ::Verrin::Entities::Entity _lastEntityDodged;
    ::Verrin::Entities::Entity _subscribed;
    Engine::RoutineHandle _dodgeSequence;
    Engine::WaitForFixedUpdate _waitForPhysicsStep;
};

} // namespace Verrin::WildWeave::Agents::Golem
