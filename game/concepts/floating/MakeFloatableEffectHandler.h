#pragma once
// Makes entities float: weightless near an anchor, bobbing up and down, turning slowly, pulled back
// when they drift too far. Features add MakeFloatableComponent to an entity and remove it to end the
// effect. While enabled the handler implements that component's added and removed events on every
// entity (During band, order 0) and drives every floating body once per physics step (FixedUpdate).
//
// Added: the entity gets an AnchorComponent from its transform unless it has one (an existing anchor is
// kept, so floating again starts from the first anchor); then, unless it floats already, zero gravity
// is requested with the handler as key and FloatableSettings is added. Removed: the request and the
// settings go; the anchor stays.
//
// Each step, for each floating entity (the settings are applied as the fields' comments say; a 0 in
// the component's HoverDistance, MaxDistanceDelta or MaxDistanceFromAnchor takes the handler's value):
// the body is turned towards the anchor's rotation plus the accumulated slow turn, pulled back towards
// the anchor by at most the delta when it is farther than the leash, and its velocity is moved towards
// the bob's target by at most the delta. Velocity and angular velocity set are limited in length.
// Floating ends by itself, after all entities were driven, for an entity whose body is gone and for
// every floating entity of a hierarchy any entity of which is grabbed or reach-assisted. An entity that
// lost MakeFloatableComponent while the handler was disabled (so its removal went unheard) is not driven;
// its request and settings go in the next step.
//
// The step allocates nothing once warm: the release list comes from the list pool and the hierarchy
// buffer is reused. Main thread only.
// An entity without an anchor and without a transform to take one from is logged (a warning) and its
// physics is asked nothing. When the anchor was removed while floating, the turn goes toward the
// identity rotation.
#include <vector>

#include "engine/scene/SceneComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/components/StandardComponents.h"

namespace WildWeave {

class MakeFloatableEffectHandler : public Engine::SceneComponent {
public:
    ~MakeFloatableEffectHandler() override;

    // Editor data.
    // Degrees per second of the slow turn.
    void SetRotationMultiplier(float value) { _rotationMultiplier = value; }
    // Largest angular velocity set.
    void SetAngularVelocityLimit(float value) { _angularVelocityLimit = value; }
    // Default bob amplitude.
    void SetHoverDistance(float value) { _hoverDistance = value; }
    // Default largest change per step of velocity, angular velocity and corrective position.
    void SetMaxDistanceDelta(float value) { _maxDistanceDelta = value; }
    // Default distance beyond which the body is pulled back.
    void SetMaxDistanceFromAnchor(float value) { _maxDistanceFromAnchor = value; }
    // Largest velocity set.
    void SetVelocityLimit(float value) { _velocityLimit = value; }

    float RotationMultiplier() const noexcept { return _rotationMultiplier; }
    float AngularVelocityLimit() const noexcept { return _angularVelocityLimit; }
    float HoverDistance() const noexcept { return _hoverDistance; }
    float MaxDistanceDelta() const noexcept { return _maxDistanceDelta; }
    float MaxDistanceFromAnchor() const noexcept { return _maxDistanceFromAnchor; }
    float VelocityLimit() const noexcept { return _velocityLimit; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    using Entity = Verrin::Entities::Entity;
    using Floatable = Verrin::Entities::Components::MakeFloatableComponent;

    void OnAdded(Verrin::Entities::Events::EntityComponentAddedEvent<Floatable>&, Entity entity);
    void OnRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<Floatable>&, Entity entity);
    // Drops the zero-gravity request and the settings.
    void EndFloating(Entity entity);
    // When an entity of e's hierarchy is held or pulled, puts every floating entity of it on the list.
    void ReleaseIfHandled(Entity entity, std::vector<Entity>& release);

    float _rotationMultiplier = 50.0f;
    float _angularVelocityLimit = 1.0f;
    float _hoverDistance = 0.05f;
    float _maxDistanceDelta = 0.25f;
    float _maxDistanceFromAnchor = 10.0f;
    float _velocityLimit = 5.0f;
    std::vector<Entity> _entityBuffer;
    bool _listening = false;
};

} // namespace WildWeave
