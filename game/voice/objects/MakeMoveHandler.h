#pragma once
// "Bring it here": the object the entity belongs to (its root) floats without weight for
// totalTimeHovering seconds (scaled) and flies, body by body, to the nearest part of the user, then
// gets its weight back.
//
// Starting a move (PlayEffect): the root's earlier move loses its body list and its flight; the bodies
// of the root's scene object and its active children go into the root's MakeMoveListComponent (none:
// nothing happens); every grabbable part with an entity is marked IsBeingMovedByVoiceComponent and the
// root WeightlessEffectComponent, both requested under this handler as key; the move sound plays at
// the root; the flight and the restore routine begin (a restore already running for the root is
// replaced, so its timer starts again).
//
// The flight, once per frame until the hover time is over, the list is gone or a body arrived: each
// body in list order is aimed at the nearest user part (the head on a flat screen; in virtual reality
// the head, then the left hand, then the right hand, each only when strictly nearer to the body's
// centre of mass) at linearAddForce m/s, proportionally slower within 5 m (its velocity is replaced);
// the first body within distanceNeededToUser of its point ends the flight, the object keeps its last
// velocity and floats until the restore. It waits while the game is paused. Without a loaded user it
// does not fly.
//
// The restore (after totalTimeHovering, at a grab, or when the handler is disabled): the weightless
// request and the markers are withdrawn and the list component removed, which gives the list back.
// A hand grabbing any marked part (IsGrabbedComponent added; After band, order 0) restores the whole
// object at once and stops its flight.
//
// Refused (IsValid): an entity that is kinematic, attached or held. A physical locomotion; commands
// naming several objects play one after another. Main thread only.
// A repeated move stops the earlier flight before it takes a list. Grabbing any part of a moved object
// ends the whole move: the root's flight and restore stop and the root is restored at once. Disabling or
// destroying the handler mid-move restores every object it was moving.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "game/voice/ObjectCommandVoiceEvents.h"
#include "game/voice/handlers/BaseMagicVoiceEventHandlerMultiple.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::Voice {

class MakeMoveHandler : public BaseMagicVoiceEventHandlerMultiple<MakeMoveVoiceEvent>, public Engine::IInjectableComponent {
public:
    // On the moved object's root: the bodies being flown, in a pooled list the component owns
    // (removing the component gives it back).
    struct MakeMoveListComponent {
        std::vector<::Verrin::Common::PhysicsBody>* PhysicsBodies = nullptr;

        void Dispose(::Verrin::Entities::Entity) const {
            if (PhysicsBodies != nullptr) ::Verrin::Common::ListPool<::Verrin::Common::PhysicsBody>::Release(PhysicsBodies);
        }
    };

    // The speed falls off linearly inside this distance of the target point, in metres.
    static constexpr float SlowDownDistance = 5.0f;

    ~MakeMoveHandler() override { StopListeningToGrabs(); }

    void InjectMembers(Engine::DI::Injector& in) override { in.Optional(_userInfo); }
    void SetServices(std::shared_ptr<::Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    ::Verrin::Entities::Components::MagicImmunities MagicTypes() const override {
        return ::Verrin::Entities::Components::MagicImmunities::PhysicsLocomotion;
    }

    // Editor data.
    void SetTuning(float linearAddForce, float totalTimeHovering, float distanceNeededToUser) noexcept {
        _linearAddForce = linearAddForce;
        _totalTimeHovering = totalTimeHovering;
        _distanceNeededToUser = distanceNeededToUser;
    }
    void SetMoveAudio(::Verrin::Audio::AudioAsset* moveAudio) noexcept { _moveAudio = moveAudio; }
    float linearAddForce() const noexcept { return _linearAddForce; }
    float totalTimeHovering() const noexcept { return _totalTimeHovering; }
    float distanceNeededToUser() const noexcept { return _distanceNeededToUser; }

    // Whether a move of this root entity is under way (its restore not yet run).
    bool IsMoving(::Verrin::Entities::Entity root) const { return _makeNormalRoutines.contains(root); }
    // Whether the root's flight still steers its bodies.
    bool IsFlying(::Verrin::Entities::Entity root) const;

    // Ends the move of `entity`: withdraws its weightless request, forgets its routines (stopping them),
    // withdraws the markers of the grabbables that still exist and disposes its list.
    void ResetAfterMove(::Verrin::Entities::Entity entity,
                        const std::vector<Engine::Handle<::Verrin::Interaction::Interactables::Grabbable>>& grabbables);
    // Removes the entity's MakeMoveListComponent, which gives its list back to the pool.
    static void DisposeList(::Verrin::Entities::Entity entity);

    // The point the body flies to: the head on a flat screen; in virtual reality the nearest of head,
    // left hand and right hand to its centre of mass (ties keep the earlier). False without a user.
    bool TryGetNearestUserPart(const ::Verrin::Common::PhysicsBody& body, Engine::Vector3& target) const;
    // Replaces the body's velocity with `force` m/s towards the target, scaled down within 5 m.
    static void LinearShooting(const ::Verrin::Common::PhysicsBody& body, Engine::Vector3 targetPosition, float force);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool IsValid(const MakeMoveVoiceEvent& voiceEvent, ::Verrin::Entities::Entity entity) override;
    void PlayEffect(MakeMoveVoiceEvent voiceEvent, ::Verrin::Entities::Entity entity) override;

private:
    using Grabbables = std::vector<Engine::Handle<::Verrin::Interaction::Interactables::Grabbable>>;
    using GrabbedEvent =
        ::Verrin::Entities::Events::EntityComponentAddedEvent<::Verrin::Entities::Components::Interaction::IsGrabbedComponent>;

    struct Move {
        Engine::RoutineHandle Restore;
        Engine::RoutineHandle Flight;
        Grabbables Parts;
    };

    void StopListeningToGrabs();
    void OnGrabbed(GrabbedEvent& added, ::Verrin::Entities::Entity grabbed);
    void StopRoutines(Move& move);
    Engine::Routine FlightRoutine(::Verrin::Entities::Entity root, std::vector<::Verrin::Common::PhysicsBody>* bodies);
    Engine::Routine RestoreRoutine(::Verrin::Entities::Entity root, Grabbables grabbables);
    // One step of the flight; true when a body arrived.
    bool DistanceStep(const std::vector<::Verrin::Common::PhysicsBody>& bodies);
    static Grabbables GrabbablesOf(Engine::SceneObject& object);

    float _linearAddForce = 1.0f;
    Engine::Handle<::Verrin::Audio::AudioAsset> _moveAudio;
    float _totalTimeHovering = 5.0f;
    float _distanceNeededToUser = 1.5f;
    std::shared_ptr<::Verrin::Scene::User::IUserInfo> _userInfo;
    // One entry per moved object, keyed by its root entity.
    std::unordered_map<::Verrin::Entities::Entity, Move> _makeNormalRoutines;
    bool _listeningToGrabs = false;
};

} // namespace Verrin::WildWeave::Voice
