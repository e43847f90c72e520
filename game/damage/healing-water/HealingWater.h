#pragma once
// A pool that heals the player. In virtual reality the player heals by holding a missing finger fully
// in the water (all three of its bones, of either hand or both together); on a flat screen, while
// interacting with the pool (its entity carries IsInteractedComponent). Healing adds _healthPerSecond x
// the physics step to the player's health in every physics step, clamped at 1, and announces it with
// the component's changed event (no EntityHealedEvent), to which the fingers answer.
//
// The pool's trigger forwards its contacts through a TriggerBroadcaster aimed at this object. Hand
// colliders of finger bones are counted per finger as they enter and leave; everything staying in the
// water whose body has an entity gets ApplyWetPlaneLitDecalEvent every step with the water plane (the
// reference's forward as normal, through its position) and _waterPlaneColor.
//
// Of all enabled pools only the one nearest to the player's head shows its indicator object
// (_objectToDisable); it is chosen each frame while the head is known, the first of equally near pools
// in the order they were enabled winning. Main thread only.
// The finger component is looked up again while it has not been found, so a pool made before the
// player's rig still heals. A finger's count of bones in the water never goes below zero (an exit
// without its enter). A pool without a water-plane reference marks nothing wet, and a player without
// health is not healed.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/damage/fingers/FingerHealthDismemberment.h"
#include "game/tower-services/ITriggerCasterReceiver.h"
#include "game/user/UserEntity.h"
#include "packages/common/types/Finger.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::Damage {

class HealingWater : public Engine::SceneComponent,
                     public Engine::IInjectableComponent,
                     public ::WildWeave::TowerServices::ITriggerCasterReceiver {
public:
    using InteractedAddedEvent =
        ::Verrin::Entities::Events::EntityComponentAddedEvent<::Verrin::Entities::Components::Interaction::IsInteractedComponent>;
    using InteractedRemovedEvent =
        ::Verrin::Entities::Events::EntityComponentRemovedEvent<::Verrin::Entities::Components::Interaction::IsInteractedComponent>;

    // The user's entity and rig.
    void InjectMembers(Engine::DI::Injector& injector) override;

    // Editor data.
    void SetHealthPerSecond(float health) noexcept { _healthPerSecond = health; }
    void SetObjectToDisable(Engine::SceneObject* object) { _objectToDisable = object; }
    void SetWaterPlaneReference(Engine::Transform* reference) { _waterPlaneReference = reference; }
    void SetWaterPlaneColor(Engine::Color color) noexcept { _waterPlaneColor = color; }

    // Finger-bone colliders of that finger (of both hands) in the water now.
    int NumberOfBonesSubmerged(Common::Finger finger) const;
    bool InteractionActive() const noexcept { return _interactionActive; }
    // Whether this step heals (see the header comment).
    bool IsHealing() const;
    // The pool whose indicator is shown, or null.
    static HealingWater* ClosestInstance();

    // The finger of a finger-bone collider type (0..14, three per finger); false for the palm and
    // anything else.
    static bool TryGetFingerFrom(int colliderType, Common::Finger& finger);

    void OnTriggerCasterEnter(Engine::Collider& other) override;
    void OnTriggerCasterStay(Engine::Collider& other) override;
    void OnTriggerCasterExit(Engine::Collider& other) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    friend void RegisterHealingWaterFieldTables(); // the stored fields' table
    // The finger of a hand collider's own bone; false for any other collider.
    static bool TryGetSubmergedFinger(const Engine::Collider& collider, Common::Finger& finger);
    FingerHealthDismemberment* Fingers();
    void OnInteractedAdded(InteractedAddedEvent& entityEvent);
    void OnInteractedRemoved(InteractedRemovedEvent& entityEvent);
    void ChooseClosestInstance();

    float _healthPerSecond = 0.0f;
    Engine::Handle<Engine::SceneObject> _objectToDisable;
    Engine::Handle<Engine::Transform> _waterPlaneReference;
    Engine::Color _waterPlaneColor = Engine::Color(1, 1, 1, 1);
    ::Verrin::Entities::Entity _entity;
    Entities::UserEntity _userEntity;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    Engine::Handle<FingerHealthDismemberment> _fingerHealthDismemberment;
    std::array<int, FingerHealthDismemberment::FingerCount> _numberOfBonesSubmerged{};
    bool _interactionActive = false;
    double _prevTime = -1.0;
    ::Verrin::Entities::Entity _listenedEntity;
};

} // namespace Verrin::WildWeave::Damage
