#pragma once
// The Observer Vessel's reactions (bound under "Reactions"), all animations of general reactions:
// - a greeting each time the perception spots an enemy (unforced: it waits its turn);
// - a defence against each incoming threat, from a row of _defences that fits where and how it will
//   hit, played faster the sooner the hit; a repeat threat from the source being defended, or any
//   threat while teleporting, is ignored. After _sequentialDodgeTarget defences (drawn in
//   [_minSequentialDodgeCount, _maxSequentialDodgeCount)), or when no row fits, it teleports away at
//   speed 3 and the count starts again;
// - when hurt by DamageThreshold weighted damage (resistance × reduced amount, summed), a red pulse of
//   the shared material and a teleport at speed 2, leaving the count alone. A dead vessel ignores damage.
// The teleport itself happens at its animation's event (the mover's). A newer defence replaces a
// running one. Disabling stops listening, the reaction and the defence. Namespace
// Verrin::WildWeave::Agents::Vessel. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Routine.h"
#include "game/agents/attacks/ProjectileAttacks.h"
#include "game/agents/reactions/AgentGeneralReactionScriptableObject.h"
#include "game/agents/vessel/DodgeAndBlockDefence.h"
#include "game/courtyard/CombineMaterialsToSingleInstance.h"
#include "game/damage/explosions/EntityIncomingThreatEvent.h"
#include "game/damage/types/DamageResistanceComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/ai/interfaces/IGaze.h"
#include "packages/ai/reactions/BaseReactionarySystem.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/Entity.h"

namespace Engine::DI {
class DiContainer;
}
namespace WildWeave {
class WildWeaveParticleCluster;
}

namespace Verrin::WildWeave::Agents::Vessel {

class ObserverVesselReactionSystem : public AI::ReactionarySystem::BaseReactionarySystem {
public:
    static constexpr float DamageThreshold = 10.0f;
    static constexpr float DefenceTeleportSpeed = 3.0f;
    static constexpr float HurtTeleportSpeed = 2.0f;
    static inline const Engine::Color HurtEmission{5.656854f, 0.0f, 0.0f, 5.656854f};

    ObserverVesselReactionSystem();
    ObserverVesselReactionSystem(const ObserverVesselReactionSystem& other);
    ~ObserverVesselReactionSystem() override;
    static void CopyFields(const ObserverVesselReactionSystem& from, ObserverVesselReactionSystem& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    bool IsDodging() const noexcept { return _isDodging; }
    bool IsTeleporting() const noexcept { return _isTeleporting; }
    bool IsInDamagedReaction() const noexcept { return _isInDamagedReaction; }
    int DodgeCount() const noexcept { return _dodgeCount; }
    int SequentialDodgeTarget() const noexcept { return _sequentialDodgeTarget; }
    float AccumulatedDamage() const noexcept { return _accumulatedDamage; }

    // Editor data.
    Engine::Handle<Reactions::AgentGeneralReactionScriptableObject> _userSpotted;
    Engine::Handle<Audio::AudioAsset> _userSpottedAudio;
    int _minSequentialDodgeCount = 1;
    int _maxSequentialDodgeCount = 4;
    std::vector<DodgeAndBlockDefence> _defences;
    Engine::Handle<Audio::AudioAsset> _damagedAudio;
    Engine::Handle<Audio::AudioAsset> _dodgeAudio;
    Engine::Handle<Reactions::AgentGeneralReactionScriptableObject> _teleportReaction;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnEnemySpottedEvent(Verrin::Entities::Entity enemy) override;

private:
    void TakeContainer(Engine::DI::DiContainer& container);
    void OnIncomingThreat(::WildWeave::EntityIncomingThreatEvent& threat, Verrin::Entities::Entity, Verrin::Entities::Entity source);
    void OnDamaged(::WildWeave::EntityHealthDamagedEvent& damaged);
    void Unlisten() noexcept;
    void DrawDodgeTarget();
    void StartTeleportDodge(float speed);
    std::shared_ptr<AI::Actions::BaseAction> Reaction(Reactions::AgentGeneralReactionScriptableObject* settings, float speed);
    static Engine::Routine Greet(Engine::Handle<ObserverVesselReactionSystem> self, Verrin::Entities::Entity enemy);
    static Engine::Routine Defend(Engine::Handle<ObserverVesselReactionSystem> self, Verrin::Entities::Entity source,
                                  ::WildWeave::EntityIncomingThreatEvent threat);
    static Engine::Routine TeleportDodge(Engine::Handle<ObserverVesselReactionSystem> self, float speed);
    static Engine::Routine Hurt(Engine::Handle<ObserverVesselReactionSystem> self);
    static Engine::Routine SwitchOrbitalOffAfter(Engine::Handle<::WildWeave::WildWeaveParticleCluster> cluster, float delay);

    std::weak_ptr<Engine::DI::DiContainer> _container;
    Engine::Ref<AI::Interfaces::IGaze> _gaze;
    Verrin::Entities::Entity _entity;
    Engine::Ref<Agents::AnimationEventManager> _animationEventManager;
    Engine::Ref<::WildWeave::CombineMaterialsToSingleInstance> _combinedMaterials;
    // The entity the listeners were added to.
    Verrin::Entities::Entity _listeningTo;

    bool _isDodging = false;
    bool _isTeleporting = false;
    bool _isInDamagedReaction = false;
    Verrin::Entities::Entity _entityCurrentlyDodging;
    int _dodgeCount = 0;
    int _sequentialDodgeTarget = 0;
    float _accumulatedDamage = 0.0f;
    Engine::RoutineHandle _defenceSequence;
};

} // namespace Verrin::WildWeave::Agents::Vessel
