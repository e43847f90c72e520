#pragma once
// The sense that predicts whether a moving object will pass through the agent's body. Each update it
// looks at the entities within _personalSpaceRadius of the eyes (triggers included), in the vision's
// field (full angle) and with a velocity, and follows each one's straight path for the next 50 s: when
// the path comes within _intimateSpaceRadius of the agent's vertical axis (from the reference point,
// raised by the offset, _intimateSpaceHeight up), the object moves faster than _velocityThreshold and
// the hit is more than _hitTimeThreshold seconds away, it raises EntityIncomingThreatEvent on the
// agent from the object. The agent's own body, paths parallel to the axis and closest points beyond
// either segment are skipped, and so are entities without a centre of mass. It keeps no state between
// updates.
#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Transform.h"
#include "packages/ai/senses/BaseSense.h"
#include "packages/ai/senses/Vision.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Agents {

class SensoryMotion : public Verrin::AI::BaseSense, public Engine::IInjectableComponent {
public:
    // How far ahead an object's straight flight is followed, in seconds.
    static constexpr float PredictionSeconds = 50.0f;

    SensoryMotion();
    SensoryMotion(const SensoryMotion& other);

    void InjectMembers(Engine::DI::Injector& in) override;
    void UpdateSense() override;

    // Agent Settings
    float _intimateSpaceHeight = 0.0f;
    float _intimateSpaceRadius = 0.0f;
    float _personalSpaceRadius = 0.0f;
    // Optional: the bottom of the axis; this component's transform when unset.
    Engine::Handle<Engine::Transform> _intimateSpaceReferencePoint;
    float _intimateSpaceReferencePointHeightOffset = 0.0f;
    // Conditions
    float _velocityThreshold = 1.0f;
    float _hitTimeThreshold = 0.25f;
    // Debug
    bool _drawGizmos = false;

    // The agent's entity; when not bound, the entity of this object or its nearest parent with one.
    Verrin::Entities::Entity _thisEntity;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Handle<Verrin::AI::SensorySystem::Vision::Vision> _vision;
};

} // namespace Verrin::WildWeave::Agents
