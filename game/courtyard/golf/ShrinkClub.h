#pragma once
// A golf club whose shaft shortens when its head is pushed into the ground or a wall, so that a held club
// never sinks in. Each physics step while held, a ray from _raycastBegin to _raycastEnd (ignoring
// triggers and _ignoreRaycastCollisionLayers) measures how deep the club would reach: a share r of its
// length scales the shaft's local z down to (1 - r) of its first scale and lifts the head by r times
// _shaftEnd's local y. Nothing in the way puts both back; a released club keeps its last shape.
// A held club (IsGrabbedComponent on its entity) is on layer GolfLayers::Cup, a dropped one on
// GolfLayers::Ball, with all objects below it but those named "Trigger". `_entity` is wired from the own
// object. Physics steps.
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class ShrinkClub final : public Verrin::Common::WiredComponent<ShrinkClub> {
public:
    // Objects of this name keep their layer when the club is taken or dropped.
    static constexpr const char* TriggerName = "Trigger";

    static constexpr auto Wiring() { return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&ShrinkClub::_entity)); }

    ShrinkClub();
    static void CopyFields(const ShrinkClub& from, ShrinkClub& to);

    bool IsGrabbed() const noexcept { return _isGrabbed; }

    Engine::LayerMask _ignoreRaycastCollisionLayers;
    Engine::Handle<Engine::Transform> _raycastBegin;
    Engine::Handle<Engine::Transform> _raycastEnd;
    Engine::Handle<Engine::Transform> _shaftEnd;
    Engine::Handle<Engine::SceneObject> _shaft;
    Engine::Handle<Engine::SceneObject> _head;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    using GrabbedEvent = Verrin::Entities::Events::EntityComponentAddedEvent<Verrin::Entities::Components::Interaction::IsGrabbedComponent>;
    using ReleasedEvent = Verrin::Entities::Events::EntityComponentRemovedEvent<Verrin::Entities::Components::Interaction::IsGrabbedComponent>;
    void OnGrabbed(GrabbedEvent& event);
    void OnReleased(ReleasedEvent& event);
    void SetLayers(int layer);
    void Restore();

    Verrin::Entities::Entity _entity;
    Verrin::Entities::Entity _subscribed;
    Engine::Vector3 _headOriginPosition;
    Engine::Vector3 _shaftOriginalScale{1.0f, 1.0f, 1.0f};
    Engine::RaycastHit _rayHit;
    bool _isGrabbed = false;
};

} // namespace WildWeave
