#pragma once
// The Larvops's reaction system (bound under "Reactions"). While enabled it listens to its entity:
// - a spotted enemy: it looks at it, restarts the attack cooldown and runs the spotted reaction
//   (unforced, so it waits its turn and is dropped while another reaction runs);
// - damage: Resistance × ReducedAmount is summed; a sum reaching _damageRequiredForReaction starts
//   over from 0, plays _damagedAudio and (with _shouldPlayDamagedReactionAnimation) starts the damaged
//   reaction, forced. With _shouldDamageInterruptAttack off, a running attack is stopped first and the
//   next attack pushed back by half a cooldown. Damage while dead or in a damaged reaction is neither
//   reacted to nor summed;
// - being lifted by telekinesis: the damaged reaction, forced, on a copy of _damagedSettings whose
//   spin lasts exactly the lift's DischargeDuration when the entity has one;
// - its killed event (after band, order -999): the first one is held back (consumed) while the death
//   reaction spins, then raised again from the same source for every other listener.
// A damaged reaction pushes the next attack back by half a cooldown before and after it, and ends
// with the damage's author (its root parent's root spawner) as the current threat. The damaged state
// ends only with the damaged reaction that began it, so a lift that replaces one keeps it until the
// lift's own reaction ends. Its sequences run on this component and stop when it is disabled.
// Namespace Verrin::WildWeave::Agents::Larvops. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "game/agents/larvops/LarvopsReactionAssets.h"
#include "game/damage/types/DamageResistanceComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/magic/TelekinesisHoverComponent.h"
#include "packages/ai/interfaces/IAttackingBehavior.h"
#include "packages/ai/interfaces/IGaze.h"
#include "packages/ai/reactions/BaseReactionarySystem.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/components/RequireEntityComponentAttribute.h"

namespace Engine::DI {
class DiContainer;
}

namespace Verrin::WildWeave::Agents::Larvops {

class LarvopsReactionSystem : public AI::ReactionarySystem::BaseReactionarySystem, public Common::IGetComponentAttributeContainer {
public:
    static constexpr Verrin::Entities::Components::RequireEntityComponentAttribute RequiredComponents[] = {
        Verrin::Entities::Components::RequireEntityComponentAttribute(Engine::TypeId::Of<::WildWeave::HealthComponent>()),
        Verrin::Entities::Components::RequireEntityComponentAttribute(Engine::TypeId::Of<::WildWeave::DamageResistanceComponent>())};
    static constexpr int32_t KilledOrder = -999;

    LarvopsReactionSystem();
    LarvopsReactionSystem(const LarvopsReactionSystem& other);
    ~LarvopsReactionSystem() override;
    static void CopyFields(const LarvopsReactionSystem& from, LarvopsReactionSystem& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // The killed event of its entity (a listener method: the dispatch keeps no pointer to a component).
    void OnEntityEvent(::WildWeave::EntityKilledEvent& killed, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    // Finds the body on its object or its parents.
    void Run() override;

    bool IsInDamagedReaction() const noexcept { return _isInDamagedReaction; }
    float AccumulatedDamage() const noexcept { return _accumulatedDamage; }
    bool HasStartedDeath() const noexcept { return _hasStartedDeath; }
    Engine::RigidBody* Body() const noexcept { return _rigidbody.Get(); }

    // Editor data.
    Engine::Handle<Audio::AudioAsset> _spotsUser;
    Engine::Handle<Engine::AnimationClip> _spotsUserAnimation;
    Engine::Handle<Audio::AudioAsset> _spotsUserMumbling;
    Engine::Handle<Actions::LarvopsDamagedReactionScriptableObject> _damagedSettings;
    Engine::Handle<Audio::AudioAsset> _damagedAudio;
    Engine::Handle<Engine::AnimationClip> _damagedAnimation;
    Engine::Handle<Actions::LarvopsDeathReactionScriptableObject> _deathSettings;
    Engine::Handle<Engine::SceneObject> _deathTrailEffect;
    Engine::Handle<Engine::AnimationClip> _deathAnimation;
    float _damageRequiredForReaction = 10.0f;
    bool _shouldPlayDamagedReactionAnimation = true;
    bool _shouldDamageInterruptAttack = true;

protected:
    void OnComponentCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnEnemySpottedEvent(Verrin::Entities::Entity enemy) override;

private:
    void TakeContainer(Engine::DI::DiContainer& container);
    void OnDamaged(::WildWeave::EntityHealthDamagedEvent& damaged, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void OnLifted(Verrin::Entities::Events::EntityComponentAddedEvent<::WildWeave::TelekinesisHoverComponent>& added,
                  Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void StartDamaged(Verrin::Entities::Entity source, Actions::LarvopsDamagedReactionScriptableObject* settings,
                      std::unique_ptr<Actions::LarvopsDamagedReactionScriptableObject> ownedCopy);
    void Unlisten() noexcept;
    void ResetAttackTimerByHalf();
    static Engine::Routine SpottedSequence(Engine::Handle<LarvopsReactionSystem> self, Verrin::Entities::Entity enemy);
    static Engine::Routine DamagedSequence(Engine::Handle<LarvopsReactionSystem> self, Verrin::Entities::Entity source,
                                           Engine::Handle<Actions::LarvopsDamagedReactionScriptableObject> settings,
                                           std::unique_ptr<Actions::LarvopsDamagedReactionScriptableObject> ownedCopy);
    static Engine::Routine DeathSequence(Engine::Handle<LarvopsReactionSystem> self, Verrin::Entities::Entity source);

    Engine::Ref<AI::Interfaces::IGaze> _gaze;
    Engine::Ref<AI::Interfaces::IAttackingBehavior> _attackingBehavior;
    std::weak_ptr<Engine::DI::DiContainer> _container;
    Verrin::Entities::Entity _thisEntity;
    Engine::Handle<Engine::RigidBody> _rigidbody;
    // The entity the listeners were added to.
    Verrin::Entities::Entity _listeningTo;

    bool _isInDamagedReaction = false;
    float _accumulatedDamage = 0.0f;
    bool _hasStartedDeath = false;
    // Counts damaged reactions begun; each clears the damaged state only if none began after it.
    uint64_t _damagedReactionsBegun = 0;
};

} // namespace Verrin::WildWeave::Agents::Larvops
