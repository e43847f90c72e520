#pragma once
// Three ways a creature's body goes limp when it dies, one per kind of body, behind IMakeRagdoll. Each
// acts once: after the first Ragdoll() further calls do nothing, and there is no way back. Every piece
// that stays in the scene is handed to the dungeon's despawner when one is bound. Missing (destroyed or
// unset) entries of the arrays are skipped. Namespace Verrin::WildWeave::Agents. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/dungeon/despawn/DungeonObjectDespawner.h"
#include "packages/ai/interfaces/IMakeRagdoll.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Agents {

// An articulated creature. Ragdoll() marks it ragdolled at once and goes limp after _ragdollDelay
// scaled seconds on the global routine host (at once for a delay of 0; never, for a delay, when the host
// does not exist yet, nor when this component is gone by then). Going limp: the death sound plays at the
// component, spawned by its entity; every part is enabled; every part is moved under this component's
// parent (world pose kept); a part's entity gets its Grabbable enabled, its collision damage running
// again, its object on RagdollLayer and an enabled health set to 0 without any event; each part then
// receives as an impulse the linear velocity of the fastest part (the first met among equals), turned by
// a random angle in _randomFinalRotation degrees about a random axis and scaled by _velocityMultiplier.
class MakeRagdollArticulation final : public Engine::SceneComponent,
                                      public Engine::IInjectableComponent,
                                      public IMakeRagdoll {
public:
    // The layer the pieces of dead creatures use.
    static constexpr int RagdollLayer = 8;

    MakeRagdollArticulation();
    static void CopyFields(const MakeRagdollArticulation& from, MakeRagdollArticulation& to);

    void InjectMembers(Engine::DI::Injector& in) override;
    void Ragdoll() override;
    bool HasRagdolled() const noexcept { return _hasRagdolled; }

    // The fastest velocity of the present parts: the first of the largest squared length, zero when
    // none moves.
    static Engine::Vector3 FastestVelocity(const std::vector<Engine::Handle<Engine::ArticulationBody>>& parts);

    // Editor data.
    Engine::Handle<Verrin::Audio::AudioAsset> _deathAudio;
    std::vector<Engine::Handle<Engine::ArticulationBody>> _bodyParts;
    float _ragdollDelay = 1.0f;
    float _velocityMultiplier = 1.0f;
    Common::Range _randomFinalRotation{0.0f, 30.0f};

private:
    void GoLimp();

    bool _hasRagdolled = false;
    Engine::Ref<TESSERA::DungeonObjectDespawner> _objectDespawner;
};

// A drone of separate parts, at once: the top part shows; the objects of _disable hide; the broken parts
// show and leave for this component's parent; the parts of _makePhysical get their collider back, leave
// for the parent and fall as rigid bodies with continuous collision detection; the main body keeps
// falling with linear damping 0.65 and angular damping 0.05. A part of _makePhysical without a collider
// is a set-up error: it is logged and the part still falls.
class MakeRagdollDrone final : public Engine::SceneComponent, public Engine::IInjectableComponent, public IMakeRagdoll {
public:
    static constexpr float LinearDamping = 0.65f;
    static constexpr float AngularDamping = 0.05f;

    MakeRagdollDrone();
    static void CopyFields(const MakeRagdollDrone& from, MakeRagdollDrone& to);

    void InjectMembers(Engine::DI::Injector& in) override;
    void Ragdoll() override;
    bool HasRagdolled() const noexcept { return _hasRagdolled; }

    std::vector<Engine::Handle<Engine::SceneObject>> _brokenBodyParts;
    std::vector<Engine::Handle<Engine::SceneObject>> _makePhysical;
    std::vector<Engine::Handle<Engine::SceneObject>> _disable;
    Engine::Handle<Engine::SceneObject> _topPart;
    Engine::Handle<Engine::RigidBody> _mainRigidbody;

private:
    void Despawn(Engine::SceneObject& object);

    bool _hasRagdolled = false;
    Engine::Ref<TESSERA::DungeonObjectDespawner> _objectDespawner;
};

// A chain of rigid bodies, at once: every present body stops being kinematic and is handed to the
// despawner.
class MakeRagdollRigidbody final : public Engine::SceneComponent,
                                   public Engine::IInjectableComponent,
                                   public IMakeRagdoll {
public:
    MakeRagdollRigidbody();
    static void CopyFields(const MakeRagdollRigidbody& from, MakeRagdollRigidbody& to);

    void InjectMembers(Engine::DI::Injector& in) override;
    void Ragdoll() override;
    bool HasRagdolled() const noexcept { return _hasRagdolled; }

    std::vector<Engine::Handle<Engine::RigidBody>> _bodyParts;

private:
    bool _hasRagdolled = false;
    Engine::Ref<TESSERA::DungeonObjectDespawner> _objectDespawner;
};

} // namespace Verrin::WildWeave::Agents
