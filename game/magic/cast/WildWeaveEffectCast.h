#pragma once
// The default cast: what a throw casts when no charged spell takes it. It hears MagicThrownEvent and
// DesktopMagicThrownEvent on the user's entity last (After band, order 0) and never consumes them.
//
// A cast (FireProjectile) gathers the held particles within `radius` of the throw position (at most
// `particleCount` of them) into a new cluster spawned from the projectile template at that position
// (local scale: the user's scale in headset play), launches it along the direction with the active
// settings' spread, orbit and start speed, tags it (MagicEffectCastComponent under booster settings,
// HandThrownByComponent for a one-hand throw), plays the haptic on the throwing hand(s), regenerates
// half the particles the other hand's counter sees there, plays the cast sound and counts booster
// casts (the booster's MaxCastPerBooster-th cast reverts to the default look). Nothing is cast within
// the held magic's cast delay after a gather, for a throw toward the head (within 80 degrees) or
// without held particles. Any other throw raises the Wild Weave cast event on the user's entity before
// its cluster is spawned, also when it then takes no particle: that cluster is destroyed at once and
// nothing else follows (no haptic, regeneration, sound, booster count or slot).
//
// Steering, each frame (Update): each hand's slot holds the last cluster that hand cast (a two-hand
// cast fills both). A slot waits out its own warm-up (0.25 s) after its cast, then, while the cluster
// lives, moves its colour state toward the controlled colour while the hand is an empty closed fist
// (on the flat screen, the right slot: while the guide interaction runs) and toward the default colour
// otherwise, and while grabbed switches the cluster's swirl off and adds the hand's world velocity
// times the control gain to every particle; a particle faster than the damage speed of a damaging
// cluster shows the damage colour, the others the colour state. One Guide cast event goes out per
// steered cluster per frame. The particle copy is borrowed from a pool; nothing is allocated in the
// steady state. The right slot steers first.
//
// The guide interaction is offered to the indirect-interaction handler (priority -50) once the rig is
// loaded. Injected: the rig, the user's entities, the grab input, the held magic and the indirect-
// interaction handler (optional). The held particles are emptied on a pause by the held magic, which
// owns them. Particle positions and velocities are taken in world space (world-space systems).
// Main thread only.
// The particles a throw takes leave the held system at once, so the other hand's regeneration in the
// same call cannot copy them back.
#include <vector>
#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/magic/DesktopMagicThrownEvent.h"
#include "game/magic/MagicThrowType.h"
#include "game/magic/MagicThrownEvent.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/cast/GuideIndirectInteraction.h"
#include "game/magic/cluster/WildWeaveParticleCluster.h"
#include "game/magic/held/IWildWeaveEffectCast.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/haptics/IHapticAction.h"
#include "packages/interaction-indirect/IIndirectInteractionHandler.h"
#include "packages/particle-effectors/ParticleCountWithinRadius.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class WildWeaveEffectCast : public Engine::SceneComponent,
                            public Engine::IInjectableComponent,
                            public IWildWeaveEffectCast {
public:
    static constexpr int32_t LoopingParticlesSize = 3000;
    static constexpr float DefaultSpawnedParticleClusterCoolDownRequired = 0.25f;
    static constexpr float DefaultMaxAngleFromProjectileForDesktopGuiding = 30.0f;
    static constexpr int32_t GuideInteractionPriority = -50;
    // Degrees: a throw closer than this to the direction of the head casts nothing.
    static constexpr float MinAngleFromHead = 80.0f;
    // Seconds left to the cluster particles taken past the throw amount.
    static constexpr float SurplusLifetimeMin = 0.1f;
    static constexpr float SurplusLifetimeMax = 0.3f;

    WildWeaveEffectCast() = default;
    // Also freed without its disable callback (an engine reset): no listener may stay.
    ~WildWeaveEffectCast() override;

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data -----------------------------------------------------------------------------------
    // The template whose root carries WildWeaveParticleCluster.
    void SetProjectile(Verrin::Common::Prefab projectile) { _projectile = std::move(projectile); }
    void SetWildWeaveBehavior(Engine::Ref<WildWeaveBehavior> wildWeave) { _wildWeave = std::move(wildWeave); }
    void SetParticleCounters(Verrin::ParticleEffectors::ParticleCountWithinRadius* right,
                             Verrin::ParticleEffectors::ParticleCountWithinRadius* left) {
        _particleCounterR = right;
        _particleCounterL = left;
    }
    void SetHapticCast(Engine::Ref<Verrin::Input::IHapticAction> haptic) { _hapticCast = std::move(haptic); }
    void SetMaxAngleFromProjectileForDesktopGuiding(float degrees) noexcept { _maxAngleFromProjectileForDesktopGuiding = degrees; }
    void SetSpawnedParticleClusterCoolDownRequired(float seconds) noexcept { _spawnedParticleClusterCoolDownRequired = seconds; }

    // Normally injected.
    void SetUserInfo(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }
    void SetUserEntities(std::shared_ptr<Verrin::Entities::UserEntities> entities) { _userEntities = std::move(entities); }
    void SetGrabAction(std::shared_ptr<Verrin::Input::IInputAction_Boolean> grabAction) { _grabAction = std::move(grabAction); }
    void SetIndirectInteractionHandler(std::shared_ptr<Verrin::Interaction::Indirect::IIndirectInteractionHandler> handler) {
        _indirectInteractionHandler = std::move(handler);
    }

    // Queries ---------------------------------------------------------------------------------------
    int32_t ParticleCountRight() const override;
    int32_t ParticleCountLeft() const override;
    // The held magic's active settings; null without them.
    WildWeaveSettings* SettingsSO() const;
    // The last cluster each hand cast, while it lives: null once its entity is destroyed, also when the
    // pool has handed the same copy out again for another cast.
    WildWeaveParticleCluster* LastMagicParticleClusterRight() const {
        return LiveCluster(_spawnedParticleClusterRight, _spawnedParticleClusterEntityRight);
    }
    WildWeaveParticleCluster* LastMagicParticleClusterLeft() const {
        return LiveCluster(_spawnedParticleClusterLeft, _spawnedParticleClusterEntityLeft);
    }
    bool DesktopGuidingActive() const noexcept { return _desktopGuidingActive; }
    void SetDesktopGuidingActive(bool active) noexcept { _desktopGuidingActive = active; }
    float MaxAngleFromProjectileForDesktopGuiding() const noexcept { return _maxAngleFromProjectileForDesktopGuiding; }
    // Null until the rig loaded while enabled.
    GuideIndirectInteraction* GuideInteraction() const noexcept { return _guideIndirectInteraction.get(); }
    // Casts made under the current booster settings.
    int32_t BoosterEffectUsageCounter() const noexcept { return _boosterEffectUsageCounter; }
    // The right and the left steering colour states.
    Engine::Color SteeringColorRight() const noexcept { return _newestSpawnedParticleCastEffectColor; }
    Engine::Color SteeringColorLeft() const noexcept { return _newestSecondarySpawnedParticleCastEffectColor; }

    // Commands --------------------------------------------------------------------------------------
    void OnMagicThrownEvent(MagicThrownEvent& thrown, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    // Only a successful Wild Weave cast: the held system moves to the origin and makes the throw amount
    // there, which the right hand then casts.
    void OnDesktopMagicThrownEvent(DesktopMagicThrownEvent& thrown, Verrin::Entities::Entity target,
                                   Verrin::Entities::Entity source);
    // The cast; forceMultiplier is the throw speed in metres per second.
    void FireProjectile(Engine::Vector3 position, Engine::Vector3 direction, float forceMultiplier, float radius,
                        int32_t particleCount, MagicThrowType throwType);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend void RegisterCastFieldTables(); // the stored fields' table
    static WildWeaveParticleCluster* LiveCluster(const Engine::Handle<WildWeaveParticleCluster>& cluster,
                                                 Verrin::Entities::Entity entity);
    bool IsVR() const;
    float UserScale() const;
    void OnUserLoaded();
    void CreateGuideInteraction();
    void Unsubscribe();
    void LaunchSetup(WildWeaveParticleCluster& cluster, const WildWeaveSettings& settings, Engine::Vector3 direction,
                     float forceMultiplier) const;
    void FeedbackAndOtherHand(MagicThrowType throwType, int32_t particleCount);
    void Regenerate(const Verrin::ParticleEffectors::ParticleCountWithinRadius* counter);
    // Steers one cluster; true when it was steered by a grabbing hand with particles to steer.
    bool controlAllParticlesInCastedEffectLoop(WildWeaveParticleCluster& cluster, Engine::Vector3 velocity, bool grabbed,
                                               Engine::Color& colorState);
    Engine::Vector3 HandVelocityWorld(bool right) const;

    // The held and the cluster's particles at a launch, filled and read within one call; sized once.
    std::vector<Engine::Particle> _heldParticles = std::vector<Engine::Particle>(WildWeaveBehavior::ParticleArraySize);
    std::vector<Engine::Particle> _loopingParticles = std::vector<Engine::Particle>(LoopingParticlesSize);

    Verrin::Common::Prefab _projectile;
    Engine::Ref<WildWeaveBehavior> _wildWeave;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;
    std::shared_ptr<Verrin::Input::IInputAction_Boolean> _grabAction;
    std::shared_ptr<Verrin::Interaction::Indirect::IIndirectInteractionHandler> _indirectInteractionHandler;
    Engine::Handle<Verrin::ParticleEffectors::ParticleCountWithinRadius> _particleCounterR;
    Engine::Handle<Verrin::ParticleEffectors::ParticleCountWithinRadius> _particleCounterL;
    Engine::Ref<Verrin::Input::IHapticAction> _hapticCast;
    float _maxAngleFromProjectileForDesktopGuiding = DefaultMaxAngleFromProjectileForDesktopGuiding;
    Engine::Handle<WildWeaveParticleCluster> _spawnedParticleClusterRight;
    Engine::Handle<WildWeaveParticleCluster> _spawnedParticleClusterLeft;
    // The entity each slot's cluster was spawned as: a pooled copy is bound to a new one at every spawn.
    Verrin::Entities::Entity _spawnedParticleClusterEntityRight;
    Verrin::Entities::Entity _spawnedParticleClusterEntityLeft;
    float _spawnedParticleClusterCoolDownRight = 0.0f;
    float _spawnedParticleClusterCoolDownLeft = 0.0f;
    Engine::Color _newestSpawnedParticleCastEffectColor{0.0f, 0.0f, 0.0f, 0.0f};
    Engine::Color _newestSecondarySpawnedParticleCastEffectColor{0.0f, 0.0f, 0.0f, 0.0f};
    int32_t _boosterEffectUsageCounter = 0;
    float _spawnedParticleClusterCoolDownRequired = DefaultSpawnedParticleClusterCoolDownRequired;
    std::unique_ptr<GuideIndirectInteraction> _guideIndirectInteraction;
    bool _desktopGuidingActive = false;
    // The user entity and handler this listens on while enabled.
    Verrin::Entities::Entity _subscribedUser;
    std::shared_ptr<Verrin::Interaction::Indirect::IIndirectInteractionHandler> _guideHandler;
    bool _listening = false;
    bool _waitingForRig = false;
};

} // namespace WildWeave
