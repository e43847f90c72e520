#pragma once
// The Observer Vessel's motion: it never walks. Moves place the container at once and arrive at once;
// it changes place only by teleporting, at the teleport event of its animations (the animation-event
// manager's TeleportRequested, heard while enabled).
//
// A teleport looks for a free spot around the current or last threat: behind it, else in front of it,
// else around the vessel (kept at least _offsetFromUser.min from the threat), first at _offsetFromUser,
// then at _fallbackOffsetFromUser. Without a threat only the spots around the vessel are tried. When all
// fail the vessel is hidden out of play at HiddenSpot. A spot is free when the perception finds a floor
// under it and the dungeon's wall distance there is above MinWallDistance; without a scene volume
// system every spot counts as walled in. Spots are tried over a fan of `retries` directions, starting at
// a random one and wrapping; a single try takes the unrotated direction. The gaze must be the
// framework's GazeBehavior (InvalidCastException otherwise); the vessel turns to its gaze target from
// where it lands. Namespace Verrin::WildWeave::Agents::Vessel. Main thread only.
#include <memory>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "game/agents/attacks/ProjectileAttacks.h"
#include "game/dungeon/volumes/SceneVolumeSystem.h"
#include "packages/ai/interfaces/IGaze.h"
#include "packages/ai/interfaces/IMotion.h"
#include "packages/ai/interfaces/IPerception.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Agents::Vessel {

class ObserverVesselMover : public Engine::SceneComponent, public AI::Interfaces::IMotion, public Engine::IInjectableComponent {
public:
    static constexpr float MinWallDistance = 0.5f;
    static inline const Engine::Vector3 HiddenSpot{999.0f, 0.0f, 999.0f};

    ObserverVesselMover();
    ObserverVesselMover(const ObserverVesselMover& other);
    static void CopyFields(const ObserverVesselMover& from, ObserverVesselMover& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    bool MoveToDestination(Engine::Vector3 target) override;
    // The offset is not used.
    bool MoveToDestination(Engine::Transform* target, Engine::Vector3 offsetFromTarget = Engine::Vector3::zero()) override;
    bool HasReachedDestination() override { return true; }
    bool IsPathPending() override { return false; }
    float DistanceToDestination() override { return 0.0f; }
    void StopMoving() override {}
    void ResetTargets() override {}
    Engine::Vector3 CurrentPosition() override;
    Engine::Vector3 CurrentTrajectory() override { return Engine::Vector3::zero(); }
    float CurrentSpeed() override { return 0.0f; }
    bool IsStuck() override { return false; }

    // Always true: the last resort hides the vessel.
    bool TeleportToUser();
    // The gaze target is the target's centre of mass in every case.
    bool TryTeleportTargetPositions(Verrin::Entities::Entity target, Common::Range offsetFromUser, Engine::Vector3& gazeTarget,
                                    Engine::Vector3& teleportTarget);
    // Spots at `offsetFromUser` from `target` over `retries` directions spread `angleAroundUser` degrees
    // about the way from `source` to `target` (behind) or back (in front). The distance check, when
    // asked and given a point, keeps spots at least _offsetFromUser.min from it horizontally. False and
    // the zero vector when none is free.
    bool TeleportToTarget(Engine::Vector3 target, Engine::Vector3 source, float angleAroundUser, bool teleportBehindTarget, int retries,
                          Common::Range offsetFromUser, Engine::Vector3& teleportTarget, bool checkDistance,
                          const Engine::Vector3* targetToCheckDistance = nullptr);

    // Editor data.
    Common::Range _offsetFromUser{};
    Common::Range _fallbackOffsetFromUser{};
    float _offsetFromFloor = 0.5f;
    float _angleOfTeleportBehindUser = 270.0f;
    int _maxRetries = 0;
    int _maxFrontRetries = 0;
    Engine::Handle<Engine::Transform> _moveContainer;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTeleportEvent(const Engine::AnimationEvent& event);
    Engine::Transform* Container();
    bool IsFreeSpot(Engine::Vector3 candidate, Engine::Vector3& floorPoint);

    Engine::Ref<AI::Interfaces::IPerception> _perception;
    Engine::Ref<AI::Interfaces::IGaze> _gaze;
    std::shared_ptr<::WildWeave::SceneVolumeSystem> _sceneVolumeSystem;
    Engine::Ref<Agents::AnimationEventManager> _animationEventManager;
    Engine::Subscription _teleportSubscription;
};

} // namespace Verrin::WildWeave::Agents::Vessel
