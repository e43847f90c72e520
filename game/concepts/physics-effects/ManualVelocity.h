#pragma once
// The velocity of an object that moves without physics (animated, carried by a script): measured from
// its position every physics step ((position - last position) / fixed step), and answered for every
// read of its entity's VelocityComponent while enabled (an override at order 0). The first step after
// Start measures from where the object was at Start.
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"

namespace WildWeave {

class ManualVelocity : public Engine::SceneComponent {
public:
    Engine::Vector3 Velocity() const noexcept { return _velocity; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void Override(Verrin::Entities::Components::VelocityComponent& component);

    Verrin::Entities::Entity _thisEntity;
    Engine::Vector3 _lastPos;
    Engine::Vector3 _velocity;
    bool _overriding = false;
};

} // namespace WildWeave
