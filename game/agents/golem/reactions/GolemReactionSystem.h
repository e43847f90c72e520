#pragma once
// The golem's reaction system (bound under "Reactions"): its waking, its stagger when hurt and its
// headless-chicken end, each a reaction that takes the main behaviour's action away.
//
// Waking: the first spotted enemy starts the waking reaction (unforced) and, once it ended, pushes the
// next attack 4 s later; it happens once per golem. Stagger: while enabled it listens for damage to the
// golem's entity and adds Resistance × ReducedAmount up; a sum reaching _damageRequiredForReaction
// resets it, plays _damaged, runs _damagedEvent and (with _shouldPlayDamagedReactionAnimation) starts
// the stagger: gaze reset, next attack 5 s later, motion stopped, the damaged reaction forced. Damage
// while staggered, while a headless chicken, while dead, or while attacking (unless
// _shouldDamageInterruptAttack) is neither staggering nor counted. StartHeadlessChicken: once; a golem
// that rolled the chance on its start becomes a headless chicken (forced), any other is killed at once.
// Its own sequences run on this component and stop when it is disabled. Main thread only.
#include <memory>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "game/damage/types/DamageResistanceComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/ai/interfaces/IAttackingBehavior.h"
#include "packages/ai/interfaces/IGaze.h"
#include "packages/ai/interfaces/IMotion.h"
#include "packages/ai/reactions/BaseReactionarySystem.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/RequireEntityComponentAttribute.h"

namespace Engine::DI {
class DiContainer;
}

namespace Verrin::WildWeave::Agents::Golem {

class GolemReactionSystem : public AI::ReactionarySystem::BaseReactionarySystem {
public:
    static constexpr Verrin::Entities::Components::RequireEntityComponentAttribute RequiredComponents[] = {
        Verrin::Entities::Components::RequireEntityComponentAttribute(Engine::TypeId::Of<::WildWeave::HealthComponent>()),
        Verrin::Entities::Components::RequireEntityComponentAttribute(Engine::TypeId::Of<::WildWeave::DamageResistanceComponent>())};
    static constexpr float AttackDelayAfterWaking = 4.0f;
    static constexpr float AttackDelayAfterStagger = 5.0f;

    GolemReactionSystem();
    GolemReactionSystem(const GolemReactionSystem& other);
    ~GolemReactionSystem() override;
    static void CopyFields(const GolemReactionSystem& from, GolemReactionSystem& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // Called by the template's events (a severed limb's, say).
    void StartHeadlessChicken(bool lookAroundAtFirst);

    bool HasWokenUp() const noexcept { return _hasWokenUp; }
    bool IsInDamagedReaction() const noexcept { return _isInDamagedReaction; }
    bool IsHeadlessChicken() const noexcept { return _isHeadlessChicken; }
    bool CanBecomeHeadlessChicken() const noexcept { return _canBecomeHeadlessChicken; }
    float AccumulatedDamage() const noexcept { return _accumulatedDamage; }

    // Editor data.
    Engine::Handle<Audio::AudioAsset> _awaken;
    Engine::Handle<Audio::AudioAsset> _userSpotted;
    Engine::Handle<Audio::AudioAsset> _damaged;
    float _probabilityOfChickeness = 0.33f;
    Engine::Handle<Audio::AudioAsset> _headlessChicken;
    float _damageRequiredForReaction = 30.0f;
    Common::Range _damagedReactionIncapacitatedDuration{0.5f, 1.5f};
    bool _shouldPlayDamagedReactionAnimation = true;
    bool _shouldDamageInterruptAttack = false;
    std::vector<Engine::Action> _damagedEvent;
    Common::Range _perlinXMultiplier;
    Common::Range _perlinYMultiplier;
    Common::Range _collapseTimer;
    float _wanderDistance = 0.0f;
    Engine::Handle<Engine::Transform> _audioParent;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnEnemySpottedEvent(Verrin::Entities::Entity enemy) override;

private:
    void TakeContainer(Engine::DI::DiContainer& container);
    void OnDamaged(::WildWeave::EntityHealthDamagedEvent& damaged);
    void Unlisten() noexcept;
    static Engine::Routine WakeUp(Engine::Handle<GolemReactionSystem> self, Verrin::Entities::Entity enemy);
    static Engine::Routine Stagger(Engine::Handle<GolemReactionSystem> self);
    static Engine::Routine BecomeHeadlessChicken(Engine::Handle<GolemReactionSystem> self, bool lookAround);

    std::weak_ptr<Engine::DI::DiContainer> _container;
    Engine::Ref<AI::Interfaces::IMotion> _motion;
    Verrin::Entities::Entity _thisEntity;
    Engine::Ref<AI::Interfaces::IGaze> _gaze;
    Engine::Ref<AI::Interfaces::IAttackingBehavior> _attackingBehavior;
    // The entity the damage listener was added to.
    Verrin::Entities::Entity _listeningTo;

    bool _isInDamagedReaction = false;
    bool _isHeadlessChicken = false;
    bool _hasWokenUp = false;
    float _accumulatedDamage = 0.0f;
    bool _canBecomeHeadlessChicken = false;
};

} // namespace Verrin::WildWeave::Agents::Golem
