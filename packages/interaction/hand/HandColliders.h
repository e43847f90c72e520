#pragma once
// The physical colliders of one hand: given a shared high-friction material, moved into a container of
// their own ("<source> Colliders Parent" / "Colliders"), their contacts reported to the touch handler and
// to this component's events, and collisions with chosen colliders switched off and on.
//
// Contacts with static scenery, with objects without a physics body and with bodies heavier than 100000
// switch collisions with that collider off for good at the first contact and are not reported. Stay
// contacts are gathered per physics step and reported once after it. Main thread only.
//
// A hand collider destroyed on its own reads null and is dropped at the next physics step; the touch
// and grab handlers may go before the hand. A copy (a hand's template) keeps its colliders, pointed at its
// own tree.
#include <memory>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/common/physics/CombinedCollisions.h"
#include "packages/input/actions/InputSource.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/hand/HandCollider.h"
#include "packages/interaction/hand/IHandColliders.h"

namespace Verrin::Interaction::Handlers {
class TouchHandler;
} // namespace Verrin::Interaction::Handlers

namespace Verrin::Interaction::Hand {

class HandColliders final : public Engine::SceneComponent, public IHandColliders, public Engine::IInjectableComponent {
    friend void RegisterInteractionHandFieldTables();
public:
    static constexpr float MaxCollidingMass = 100000.0f;

    HandColliders();

    using HandCollisionEnterEventHandler = Engine::Delegate<void(HandColliders&, const Engine::Collision&)>;
    using HandCollisionStayEventHandler = Engine::Delegate<void(HandColliders&, const Common::CombinedCollisions&)>;
    using HandCollisionExitEventHandler = Engine::Delegate<void(HandColliders&, const Engine::Collision&)>;

    // Container: the hand's InputSource (required), its TouchHandler and IGrabHandler (when bound). Injected
    // before the component wakes.
    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data, set before the component wakes.
    void SetFingerColliders(std::vector<Engine::Collider*> colliders);
    void SetPalmColliders(std::vector<Engine::Collider*> colliders);
    // The editor data; the services come from the copy's container.
    static void CopyFields(const HandColliders& from, HandColliders& to);

    // Shared by both hands: "Hand High Friction", made on first use; the engine's state keeps it.
    static Engine::PhysicMaterial* HighFrictionMaterial();

    bool IsEnabled() const override { return enabled(); }
    void SetIsEnabled(bool value) override { SetEnabled(value); }
    void SetIgnoreCollisionWith(Engine::Collider* collider, bool ignore) override;

    // The finger colliders in order, then the first palm collider, less those destroyed since (valid for
    // the caller's frame).
    std::vector<HandCollider*> Colliders() const;
    // The same as handles, without copying; one destroyed since reads null until the next physics step.
    const std::vector<Engine::Handle<HandCollider>>& ColliderHandles() const noexcept { return _handColliders; }
    Engine::Transform* CollidersContainerParent() const noexcept { return _collidersContainerParent.Get(); }
    Engine::Transform* CollidersContainer() const noexcept { return _collidersContainer.Get(); }

    void ReportCollisionEnter(const Engine::Collision* collision);
    void ReportCollisionStay(const Engine::Collision* collision);
    void ReportCollisionExit(const Engine::Collision* collision);

    Engine::CallbackList<void(HandColliders&, const Engine::Collision&)> HandCollisionEnterEvent;
    Engine::CallbackList<void(HandColliders&, const Common::CombinedCollisions&)> HandCollisionStayEvent;
    Engine::CallbackList<void(HandColliders&, const Engine::Collision&)> HandCollisionExitEvent;

    Input::InputSource InputSource = Input::InputSource::None;
    Engine::Ref<Handlers::IGrabHandler> GrabHandler;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    void SetUpCollider(Engine::Collider& collider, HandCollider::ColliderType type, bool moveToContainer);
    // At the start of each physics step: clears the stay contacts and drops colliders destroyed since.
    void OnPhysicsStepBegin();
    Engine::Routine StayRoutine();

    // Every collider set up, the palm colliders left in place included.
    std::vector<Engine::Handle<HandCollider>> _allHandColliders;
    std::vector<Engine::Handle<Engine::Collider>> _fingerColliders;
    std::vector<Engine::Handle<Engine::Collider>> _palmColliders;
    // A handle: the touch handler sits on another object and may go first.
    Engine::Handle<Handlers::TouchHandler> _touchHandler;
    std::vector<Engine::Handle<HandCollider>> _handColliders;
    bool _firstEnable = true;
    bool _set = false;
    Common::CombinedCollisions _stayCollisions;
    Engine::Handle<Engine::Transform> _collidersContainer;
    Engine::Handle<Engine::PhysicMaterial> _currentPhysicMaterial;
    Engine::Handle<Engine::Transform> _collidersContainerParent;
    Engine::Subscription _stepBegin;
};

} // namespace Verrin::Interaction::Hand
