#pragma once
// The silverfish's main behaviour (bound under "Actions"). Its routines (Idle, FindRandomPointAndMove,
// RunAwayFromUser, FollowTransform, MoveToPos) build an action, inject it from the silverfish's
// container, run it through this behaviour's wrapper unforced and end when the wrapper ends; the
// silverfish's graph or scene calls them. Idle sets the mover's speed to 1, running away to 1.8; the
// others keep the speed last set. It chirps every 6 to 12 s (after the frame's updates), is scaled by a
// random [-1, 0] on each axis when created, and Kill sets "isDead" and plays the loud death sound.
// A killed silverfish stays still and silent: Kill stops its action and its mover, later routines end
// at once, and it chirps no more.
// Namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish. Main thread only.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "game/agents/silverfish/SilverfishMover.h"
#include "packages/ai/behaviour/AgentBehavior.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"

namespace Engine::DI {
class DiContainer;
}

namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish {

class SilverfishBehavior : public AI::Behavior::AgentBehavior,
                           public Engine::IInjectableComponent,
                           public Common::IGetComponentAttributeContainer {
public:
    static constexpr float IdleSpeed = 1.0f;
    static constexpr float RunAwaySpeed = 1.8f;
    static constexpr Common::Range ChirpInterval{6.0f, 12.0f};
    static constexpr float DeathVolumeMultiplier = 10.0f;
    static int32_t Dead();

    SilverfishBehavior();
    SilverfishBehavior(const SilverfishBehavior& other);
    static void CopyFields(const SilverfishBehavior& from, SilverfishBehavior& to);

    void InjectMembers(Engine::DI::Injector& in) override;
    // Finds the silverfish's entity on this object or above it.
    void Run() override;

    Engine::Routine Idle();
    Engine::Routine FindRandomPointAndMove();
    Engine::Routine RunAwayFromUser();
    Engine::Routine FollowTransform(Engine::Transform* transformToMoveTo);
    Engine::Routine MoveToPos(Engine::Vector3 posToMoveTo);
    void Kill();
    bool IsDead() const noexcept { return _isDead; }

    float RandomChirpTimer() const noexcept { return randomChirpTimer; }
    float ChirpTimer() const noexcept { return chirpTimer; }

    // Editor data.
    Engine::Handle<Engine::Transform> _silverFishParent;
    Common::Range _idleTime{2.0f, 4.0f};
    Engine::Handle<Engine::Animator> _silverFish;
    Engine::LayerMask _layersToCheck{0};
    Engine::Handle<Audio::AudioAsset> _chirpSound;
    Engine::Handle<Audio::AudioAsset> _deathSound;
    int SamplePositionRetries = 1;
    Common::Range SampleForwardDistance{6.0f, 10.0f};
    Common::Range SampleRadius{1.5f, 3.0f};
    float AngleIncrement = 22.5f;
    Engine::Handle<SilverfishMover> _mover;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void TakeContainer(Engine::DI::DiContainer& container);
    static Engine::Routine RunInjected(Engine::Handle<SilverfishBehavior> self, std::shared_ptr<AI::Actions::BaseAction> action);
    std::shared_ptr<AI::Actions::BaseAction> MakeWander(int howOftenToIterate) const;
    void SetSpeed(float speed);
    void PlayFromEntity(Audio::AudioAsset* audio, float volumeMultiplier) const;

    ::Verrin::Entities::Entity _entity;
    std::weak_ptr<Engine::DI::DiContainer> _container;
    float randomChirpTimer = 0.0f;
    float chirpTimer = 0.0f;
    bool _isDead = false;
};

} // namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish
